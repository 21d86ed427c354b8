// ComputedRun: a whole calculation over tables whose inventory is set, for
// tests of what is written from a finished run.
#pragma once

#include "Tables.h"
#include "calc/BuildSpecMatrix.h"
#include "calc/Calc.h"
#include "calc/ClassSearch.h"
#include "calc/Similarities.h"
#include "exports/ExportSource.h"

#include <string>
#include <utility>
#include <vector>

namespace tarnwick::test {

struct ComputedRun {
    Tables tables;
    Calc calc;

    ExportSource Source(std::string title = {}, PhoneOrder order = PhoneOrder::Inventory) const {
        return {tables, calc, std::move(title), order};
    }
};

// The similarity table of the run, a line each, without the line ends.
inline std::vector<std::string> SimilarityTableLines(const ComputedRun& run) {
    StringSink table;
    WriteSimilarities(run.tables, run.calc, table);
    std::vector<std::string> lines;
    const std::string& text = table.Text();
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

inline ComputedRun Computed(Tables tables) {
    ComputedRun run{std::move(tables), {}};
    BuildSpecMatrix(run.tables, run.calc);
    FindNaturalClasses(run.tables, run.calc, nullptr);
    return run;
}

} // namespace tarnwick::test
