#include "unicode.hpp"

#include <gtest/gtest.h>

#include <string>

namespace veldarin::console {
namespace {

struct conversion_case {
    const char* what;
    std::u16string utf16;
    std::string utf8;
};

const conversion_case both_ways[] = {
    {"ASCII", u"1200\r\n", "1200\r\n"},
    {"Hangul", u"희귀 재료 개수: ", "희귀 재료 개수: "},
    {"full-width digits and an ideographic space", u"\u3000\uff11\uff12", "\u3000\uff11\uff12"},
    {"a surrogate pair", u"\U0001D7CF", "\U0001D7CF"},
    {"empty", u"", ""},
};

TEST(Utf16, ConvertsBothWays) {
    for (const conversion_case& test : both_ways) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(utf8_from_utf16(test.utf16), test.utf8);
        EXPECT_EQ(utf16_from_utf8(test.utf8), test.utf16);
    }
}

// An unpaired surrogate must come out as bytes that the entry parser refuses
// as ill-formed, never as a replacement character that looks like input.
TEST(Utf16, UnpairedSurrogateBecomesIllFormedUtf8) {
    for (const std::u16string& text :
         {std::u16string(u"1") + char16_t{0xD835}, std::u16string(1, char16_t{0xDFCF}) + u"2",
          std::u16string{char16_t{0xDFCF}, char16_t{0xD835}}}) {
        const std::string bytes = utf8_from_utf16(text);
        bool ill_formed_seen = false;
        for (std::size_t offset = 0; offset < bytes.size();) {
            const bool this_one = next_code_point(bytes, offset) == ill_formed;
            ill_formed_seen = ill_formed_seen || this_one;
        }
        EXPECT_TRUE(ill_formed_seen);
    }
}

}  // namespace
}  // namespace veldarin::console
