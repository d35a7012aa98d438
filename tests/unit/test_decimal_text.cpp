// Numbers held or typed as text, read the way atoi reads them: by the pages,
// the configuration blocks and the report listener's port edit.
#include <gtest/gtest.h>

#include <climits>

#include "model/decimal_text.h"

namespace kvr {
namespace {

TEST(AtoiValue, ReadsLikeAtoiAndSaturates) {
    const std::pair<const char*, int> cases[] = {
        {"", 0},          {"abc", 0},       {"42", 42},         {"  42", 42},
        {"\t7x", 7},      {"\t42", 42},     {"12abc", 12},      {"12ab", 12},
        {"-5", -5},       {"  -5", -5},     {"+3", 3},          {"+7", 7},
        {"-1", -1},       {"- 3", 0},       {"- 1", 0},         {"1 2", 1},
        {"007", 7},       {"0012", 12},     {"0x10", 0},        {"16800", 16800},
        {"65535", 65535}, {"2147483647", INT_MAX},
        // Out of the int range: held at its ends, never wrapping into a range.
        {"4294967297", INT_MAX}, {"99999999999", INT_MAX}, {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN}, {"-99999999999", INT_MIN},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(AtoiValue(text), value) << '"' << text << '"';
}

}  // namespace
}  // namespace kvr
