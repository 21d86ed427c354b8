// ExportCases: the rows of the export table as test parameters, named and
// printed by their flags.
#pragma once

#include "exports/Exports.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tarnwick {

// Found by gtest through the row's namespace: "--matrix" rather than bytes.
inline void PrintTo(const Export& row, std::ostream* out) {
    *out << row.flag;
}

namespace test {

// "--classes-tsv" becomes "classes_tsv", a name gtest accepts.
inline std::string ExportCaseName(const testing::TestParamInfo<Export>& info) {
    std::string name;
    for (const char c : info.param.flag.substr(info.param.flag.find_first_not_of('-')))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

} // namespace test
} // namespace tarnwick
