// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Names for the cases of a parameterised test: readable, the same on every build, and plain
// identifiers, so that ctest lists them as they are and one case can be run by its name.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zud4::test {

// The description as an identifier: ASCII letters and digits kept, every run of other bytes one "_",
// none at either end, at most 60 characters; "empty" when nothing is left.
[[nodiscard]] std::string case_name(std::string_view description);

// Names each case by one of its members, which must tell the cases apart:
// INSTANTIATE_TEST_SUITE_P(Prefix, Suite, testing::Values(...), test::NamedBy<&Case::label>()).
template <auto Member>
struct NamedBy
{
    template <class Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const
    {
        return case_name(info.param.*Member);
    }
};

// For a table of texts that only their punctuation may tell apart (JSON, filters): the case's place
// in the table, then what is readable of the text.
template <auto Member = nullptr>
struct NumberedBy
{
    template <class Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const
    {
        if constexpr (Member == nullptr) {
            return "n" + std::to_string(info.index) + "_" + case_name(info.param);
        } else {
            return "n" + std::to_string(info.index) + "_" + case_name(info.param.*Member);
        }
    }
};

} // namespace zud4::test
