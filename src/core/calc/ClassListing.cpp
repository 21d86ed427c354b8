#include "calc/ClassListing.h"

#include "phonecodes/PhoneLabel.h"

#include <algorithm>
#include <bit>

namespace tarnwick {

std::vector<ClassEntry> ListClasses(const Calc& calc) {
    std::vector<ClassEntry> entries;
    entries.reserve(static_cast<std::size_t>(calc.NumClasses()));
    for (int c = 1; c <= calc.NumClasses(); ++c) {
        ClassEntry entry;
        entry.number = c;
        entry.size = calc.Classes.Size(c);
        for (const int k : calc.Classes.Values(c))
            entry.specs.push_back(calc.Value(k).Name);
        const auto members = calc.Classes.Members(c);
        for (std::size_t w = 0; w < members.size(); ++w)
            for (Word bits = members[w]; bits != 0; bits &= bits - 1)
                entry.members.push_back(static_cast<int>(w * 64) + std::countr_zero(bits));
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool Holds(const ClassEntry& entry, int phone) {
    return std::binary_search(entry.members.begin(), entry.members.end(), phone);
}

bool Keeps(const ClassEntry& entry, int first, int second, PairFilter filter) {
    const int held = static_cast<int>(Holds(entry, first)) + static_cast<int>(Holds(entry, second));
    switch (filter) {
    case PairFilter::Both:
        return held == 2;
    case PairFilter::One:
        return held == 1;
    case PairFilter::Neither:
        return held == 0;
    }
    return false;
}

void WriteClassesTsv(const Tables& tables, const Calc& calc, TextSink& out) {
    std::vector<std::string> labels;
    for (int p = 1; p <= tables.NumPhones(); ++p)
        labels.push_back(PhoneLabel(tables, tables.Inventory[static_cast<std::size_t>(p)]));
    out.WriteText("class\tsize\tfeature_values\tmember\n");
    for (const ClassEntry& entry : ListClasses(calc)) {
        std::string head = std::to_string(entry.number) + "\t" + std::to_string(entry.size) + "\t";
        for (std::size_t s = 0; s < entry.specs.size(); ++s)
            head += (s == 0 ? "" : " ") + entry.specs[s];
        head += "\t";
        if (entry.members.empty())
            out.WriteText(head + "\n");
        for (const int p : entry.members)
            out.WriteText(head + labels[static_cast<std::size_t>(p)] + "\n");
    }
}

} // namespace tarnwick
