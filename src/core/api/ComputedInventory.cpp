/*
 * Turns a finished Computation into a ComputedInventory that keeps names, classes and pair counts
 * but lets the tables go, and flattens a class table into compressed rows for bindings. The pair
 * accessors only forward to PairMatrix.
 */
#include "api/ComputedInventory.h"

#include "calc/SetBits.h"

namespace tarnwick {

int ComputedInventory::Shared(int i, int j) const {
    return pairs.Shared(i, j);
}

int ComputedInventory::Total(int i, int j) const {
    return pairs.Total(i, j);
}

double ComputedInventory::Ratio(int i, int j) const {
    return pairs.Ratio(i, j);
}

ComputedInventory ComputedInventory::From(Computation computation, int threads) {
    ComputedInventory computed;
    computed.name = std::move(computation.name);
    computed.phones = PhoneNames(computation.tables);
    computed.unusable = std::move(computation.unusable);
    computed.warnings = std::move(computation.warnings);
    // Values run from 1 to NumValues, so value k lands at valueNames[k - 1].
    for (int k = 1; k <= computation.calc.NumValues(); ++k)
        computed.valueNames.push_back(computation.calc.Value(k).Name);
    // Must come before the classes are moved out of calc on the next line, since the pair counts
    // are built from calc.
    computed.pairs = PairMatrix(computation.tables, computation.calc, threads);
    computed.classes = std::move(computation.calc.Classes);
    // Drops spare capacity, as a front end may hold many of these at once.
    computed.classes.ShrinkToFit();
    return computed;
}

ClassRows RowsOf(const ClassTable& classes) {
    ClassRows rows;
    rows.sizes.reserve(static_cast<std::size_t>(classes.Count()));
    rows.memberCounts.reserve(static_cast<std::size_t>(classes.Count()));
    // Example: class 1 with values {2, 5} and phones 1 and 3 appends sizes {2}, values {2, 5},
    // memberCounts {2}, members {1, 3}; SetBits gives positions from 0, hence the + 1.
    for (int c = 1; c <= classes.Count(); ++c) {
        const auto values = classes.Values(c);
        rows.sizes.push_back(static_cast<int>(values.size()));
        rows.values.insert(rows.values.end(), values.begin(), values.end());
        const std::size_t before = rows.members.size();
        for (const std::size_t p : SetBits(classes.Members(c)))
            rows.members.push_back(static_cast<int>(p) + 1);
        rows.memberCounts.push_back(static_cast<int>(rows.members.size() - before));
    }
    return rows;
}

} // namespace tarnwick
