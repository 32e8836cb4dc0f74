#pragma once

#include <gtest/gtest.h>
#include <string>

// Names a parameterised test's row as the row prints itself (its PrintTo), so the row's name and
// what a failure shows of it are written once.
struct RowName {
    template <class Row>
    std::string operator()(const testing::TestParamInfo<Row> &row) const {
        return testing::PrintToString(row.param);
    }
};
