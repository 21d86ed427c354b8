// ComputedRun: the core's computation over tables whose inventory is set, for
// tests of what is written from a finished run.
#pragma once

#include "api/Compute.h"
#include "calc/Similarities.h"
#include "tables/TextSink.h"

#include <string>
#include <utility>
#include <vector>

namespace tarnwick::test {

// The similarity table of the run, a line each, without the line ends.
inline std::vector<std::string> SimilarityTableLines(const Computation& run) {
    StringSink table;
    WriteSimilarities(run.tables, run.calc, table);
    std::vector<std::string> lines;
    const std::string& text = table.Text();
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

inline Computation Computed(Tables tables) {
    InventoryReading reading;
    reading.tables = std::move(tables);
    return Compute(std::move(reading));
}

} // namespace tarnwick::test
