// CaseName: names each case of a parameterised test after its `name` member,
// so that test lists read "Cases/FieldSyntax.ReadsTheseFields/QuotedComma"
// and stay the same from run to run.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace tarnwick::test {

struct CaseName {
    template <typename Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

} // namespace tarnwick::test
