#include "unicode.hpp"

#include <gtest/gtest.h>

namespace veldarin::common {
namespace {

// Spot checks of the generated table that run on every target, WebAssembly
// included; unicode_test compares every code point with ICU where ICU is.
struct character_case {
    char32_t code_point;
    int digit;  // -1: not a decimal digit
    bool white_space;
};

TEST(CharacterTable, DigitsAndWhiteSpaceOfSeveralScripts) {
    const character_case cases[] = {
        {U'0', 0, false},    {U'9', 9, false},    {U' ', -1, true},      {U'\t', -1, true},
        {U'a', -1, false},   {U'_', -1, false},   {0x0085, -1, true},    {0x00A0, -1, true},
        {0x00B2, -1, false}, {0x0660, 0, false},  {0x0669, 9, false},    {0x06F4, 4, false},
        {0x0966, 0, false},  {0x180E, -1, false}, {0x200B, -1, false},   {0x2028, -1, true},
        {0x2460, -1, false}, {0x3000, -1, true},  {0x3007, -1, false},   {0x4E00, -1, false},
        {0xFEFF, -1, false}, {0xFF10, 0, false},  {0xFF19, 9, false},    {0x1D7CE, 0, false},
        {0x1D7FF, 9, false}, {0x1FBF0, 0, false}, {0x10FFFF, -1, false},
    };
    for (const character_case& test : cases) {
        SCOPED_TRACE(testing::Message()
                     << "U+" << std::hex << static_cast<unsigned>(test.code_point));
        EXPECT_EQ(decimal_digit_value(test.code_point), test.digit);
        EXPECT_EQ(is_white_space(test.code_point), test.white_space);
    }
}

}  // namespace
}  // namespace veldarin::common
