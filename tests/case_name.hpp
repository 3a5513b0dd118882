#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Test tables are arrays of cases with a `name` field: it names each
// generated test and stands for the case in messages.
namespace case_table {

struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& case_info) const {
        return case_info.param.name;
    }
};

template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace case_table
