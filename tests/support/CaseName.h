// Names the instances of a table of cases after each case's `what` field.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace lmwtest {

struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& param) const {
        return param.param.what;
    }
};

}  // namespace lmwtest
