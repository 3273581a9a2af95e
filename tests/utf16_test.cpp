#include "unicode.hpp"

#include <gtest/gtest.h>

#include <string>

namespace veldarin::common {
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
    // The edges of each UTF-8 length and of the surrogate ranges.
    {"U+007F, last of one byte", u"\x7F", "\x7F"},
    {"U+0080, first of two bytes", u"\u0080", "\xC2\x80"},
    {"U+00A0, no-break space", u"\u00A0", "\xC2\xA0"},
    {"U+07FF, last of two bytes", u"\u07FF", "\xDF\xBF"},
    {"U+0800, first of three bytes", u"\u0800", "\xE0\xA0\x80"},
    {"U+D7FF, just below the surrogates", u"\uD7FF", "\xED\x9F\xBF"},
    {"U+E000, just above the surrogates", u"\uE000", "\xEE\x80\x80"},
    {"U+FFFF, last of three bytes", u"\uFFFF", "\xEF\xBF\xBF"},
    {"U+10000, first of four bytes", u"\U00010000", "\xF0\x90\x80\x80"},
    {"U+10FFFF, the last code point", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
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

// Only a high surrogate directly followed by a low one is a pair; a unit
// just outside either range, or a lone half beside any other unit, stands
// alone as its three bytes.
TEST(Utf16, SurrogatesPairOnlyHighThenLow) {
    const struct {
        const char* what;
        std::u16string utf16;
        std::string utf8;
    } cases[] = {
        {"U+D7FF then a low surrogate",
         {char16_t{0xD7FF}, char16_t{0xDC00}},
         "\xED\x9F\xBF\xED\xB0\x80"},
        {"a digit then a low surrogate", {u'1', char16_t{0xDC00}}, "1\xED\xB0\x80"},
        {"a high surrogate then a digit",
         {char16_t{0xD835}, u'1'},
         "\xED\xA0\xB5"
         "1"},
        {"two low surrogates", {char16_t{0xDC00}, char16_t{0xDC00}}, "\xED\xB0\x80\xED\xB0\x80"},
        {"two high surrogates", {char16_t{0xD800}, char16_t{0xDBFF}}, "\xED\xA0\x80\xED\xAF\xBF"},
        {"a high surrogate then U+E000",
         {char16_t{0xD800}, char16_t{0xE000}},
         "\xED\xA0\x80\xEE\x80\x80"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(utf8_from_utf16(test.utf16), test.utf8);
    }
}

// Output text is always well-formed; should it not be, each bad sequence
// shows as the replacement character, never as a wrong character.
TEST(Utf16, IllFormedUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(utf16_from_utf8("1\xFF"
                              "2\xED\xA0\x80"),
              u"1\uFFFD2\uFFFD\uFFFD\uFFFD");
}

// A high surrogate at the very end has nothing after it to pair with; the
// conversion must not look past the text for one.
TEST(Utf16, HighSurrogateAtTheEndStandsAlone) {
    const std::u16string pair = u"\U0001D7CF";
    EXPECT_EQ(utf8_from_utf16(std::u16string_view(pair).substr(0, 1)), "\xED\xA0\xB5");
}

}  // namespace
}  // namespace veldarin::common
