// ComputedRun: a whole calculation over tables whose inventory is set, for
// tests of what is written from a finished run.
#pragma once

#include "calc/BuildSpecMatrix.h"
#include "calc/Calc.h"
#include "calc/ClassSearch.h"
#include "exports/ExportSource.h"
#include "Tables.h"

#include <string>
#include <utility>

namespace tarnwick::test {

struct ComputedRun {
    Tables tables;
    Calc calc;

    ExportSource Source(std::string title = {}, PhoneOrder order = PhoneOrder::Inventory) const {
        return {tables, calc, std::move(title), order};
    }
};

inline ComputedRun Computed(Tables tables) {
    ComputedRun run{std::move(tables), {}};
    BuildSpecMatrix(run.tables, run.calc);
    FindNaturalClasses(run.tables, run.calc, nullptr);
    return run;
}

} // namespace tarnwick::test
