// ExportCases: the rows of the export table as test parameters, named and
// printed by their ids; the rows a flag asks for apart.
#pragma once

#include "exports/Exports.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tarnwick {

// Found by gtest through the row's namespace: "--matrix" rather than bytes.
inline void PrintTo(const Export& row, std::ostream* out) {
    *out << row.id;
}

namespace test {

inline std::string ExportCaseName(const testing::TestParamInfo<Export>& info) {
    return std::string(info.param.id);
}

// The rows the command line's flags ask for: every row but the two files every calculation writes.
inline std::vector<Export> FlaggedExports() {
    std::vector<Export> rows;
    for (const Export& row : kExports)
        if (!row.Always())
            rows.push_back(row);
    return rows;
}

} // namespace test
} // namespace tarnwick
