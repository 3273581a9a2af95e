/*
 * Checks which texts parse_entry and parse_amount turn into a 64-bit integer and which reason they
 * give for refusing the others. Both return either a value or a refusal. One table of accepted
 * lines and one of refused lines serve both functions, since they must agree on every line there
 * except refused ones with a comma. Commas have a table of their own, and the last tests fix the
 * length limit, counted in bytes, and the rule that nothing past the end of the given view is
 * read.
 */
#include "entry.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace veldarin::common {
namespace {

using namespace std::string_view_literals;

// Makes control bytes visible in trace messages. Bytes from 0x80 up pass unchanged, so UTF-8 text
// stays readable.
std::string shown(std::string_view line) {
    std::string text;
    for (const char ch : line) {
        // Where plain char is signed, a byte such as 0xff would be negative and pass for a control
        // byte without this cast.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7f) {
            text += "\\x" + std::to_string(byte);
        } else {
            text += ch;
        }
    }
    return text;
}

struct accepted_case {
    std::string_view line;
    std::int64_t value;
};

// A single underscore may stand between two digits, and leading zeros do not count towards the
// range. The smallest value has no positive counterpart in 64 bits, so it cannot be reached by
// reading the digits as a signed 64-bit number and then negating.
const accepted_case accepted_cases[] = {
    {"12", 12},
    {"0", 0},
    {"-0", 0},
    {"+5", 5},
    {"-30", -30},
    {"007", 7},
    {"1_000", 1000},
    {"1_2_3", 123},
    {" 12 ", 12},
    {"\t12\t", 12},
    {"12\r", 12},  // what a CR LF line end leaves
    {"\v\f12 ", 12},
    {"\u300012\u3000", 12},        // ideographic space
    {"\u00a012\u00a0", 12},        // no-break space
    {"\u2003-12\u2028", -12},      // em space, line separator
    {"\u008512", 12},              // next line
    {"\uff11\uff12", 12},          // full-width digits
    {"\u0661\u0662", 12},          // Arabic-Indic digits
    {"\u0967\u0968", 12},          // Devanagari digits
    {"\U0001D7CF\U0001D7D0", 12},  // mathematical bold digits
    {"1\uff12_\u0663", 123},       // scripts may mix
    {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
    {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
    {"+0009_223_372_036_854_775_807", std::numeric_limits<std::int64_t>::max()},
    {"-\uff19\uff12\uff12\uff13\uff13\uff17\uff12\uff10\uff13\uff16\uff18\uff15\uff14\uff17\uff17"
     "\uff15"
     "\uff18\uff10\uff18",
     std::numeric_limits<std::int64_t>::min()},
};

TEST(ParseEntry, Accepts) {
    for (const accepted_case& test : accepted_cases) {
        SCOPED_TRACE(shown(test.line));
        const parsed_entry parsed = parse_entry(test.line);
        // Stops the test here when the line was refused; std::get would throw on the wrong
        // alternative.
        ASSERT_TRUE(std::holds_alternative<std::int64_t>(parsed));
        EXPECT_EQ(std::get<std::int64_t>(parsed), test.value);
    }
}

struct refused_case {
    std::string_view line;
    refusal reason;
};

// A named object defined before the table, because the table keeps only a view of it and the view
// needs its characters to stay alive. Being all spaces, it would be refused for its form if its
// length were not judged first.
const std::string one_byte_too_long(max_entry_bytes + 1, ' ');

// Where a line has several faults, the expected reason shows the order of judgement: length, then
// UTF-8, then form, then range. So "abc\xff" is not_utf8, and twenty nines followed by "x" are
// not_whole_number. The `sv` suffix keeps the NUL in the view's length; a plain literal would end
// before it.
const refused_case refused_cases[] = {
    {"", refusal::not_whole_number},
    {"   ", refusal::not_whole_number},
    {"\u3000", refusal::not_whole_number},
    {"abc", refusal::not_whole_number},
    {"12abc", refusal::not_whole_number},
    {"1.5", refusal::not_whole_number},
    {"1e3", refusal::not_whole_number},
    {"1,000", refusal::not_whole_number},
    {"1__0", refusal::not_whole_number},
    {"10_", refusal::not_whole_number},
    {"_10", refusal::not_whole_number},
    {"-_1", refusal::not_whole_number},
    {"+", refusal::not_whole_number},
    {"-", refusal::not_whole_number},
    {"+-1", refusal::not_whole_number},
    {"- 1", refusal::not_whole_number},
    {"1 2", refusal::not_whole_number},
    {"0x10", refusal::not_whole_number},
    {"\uff0b1", refusal::not_whole_number},  // full-width plus sign
    {"\u2167", refusal::not_whole_number},   // Roman numeral eight is a number, not a digit
    {"\u00b2", refusal::not_whole_number},   // superscript two
    {"\u200b1", refusal::not_whole_number},  // zero-width space is not white space
    {"1\0"sv, refusal::not_whole_number},
    {"\0"sv, refusal::not_whole_number},
    {"9223372036854775808", refusal::out_of_range},
    {"-9223372036854775809", refusal::out_of_range},
    {"99999999999999999999999999999999999999999", refusal::out_of_range},
    {"99999999999999999999x", refusal::not_whole_number},  // the form is judged before the range
    {"\xff", refusal::not_utf8},
    {"1\x80", refusal::not_utf8},
    {"\xc3", refusal::not_utf8},              // cut short
    {"\xc0\xb1", refusal::not_utf8},          // overlong form of '1'
    {"\xed\xa0\x80", refusal::not_utf8},      // surrogate
    {"\xf4\x90\x80\x80", refusal::not_utf8},  // past U+10FFFF
    {"abc\xff", refusal::not_utf8},
    {one_byte_too_long, refusal::too_long},
};

TEST(ParseEntry, Refuses) {
    for (const refused_case& test : refused_cases) {
        // Forty bytes are enough to tell the cases apart and keep the over-long line out of the
        // message.
        SCOPED_TRACE(shown(test.line.substr(0, 40)));
        const parsed_entry parsed = parse_entry(test.line);
        ASSERT_TRUE(std::holds_alternative<refusal>(parsed));
        EXPECT_EQ(std::get<refusal>(parsed), test.reason);
    }
}

// The page reads an amount as the console reads an entry, and also with
// commas grouping its digits by thousands.
TEST(ParseEntry, AmountsReadEveryEntryAsTheConsoleDoes) {
    for (const accepted_case& test : accepted_cases) {
        SCOPED_TRACE(shown(test.line));
        EXPECT_EQ(parse_amount(test.line), parsed_entry{test.value});
    }
    for (const refused_case& test : refused_cases) {
        SCOPED_TRACE(shown(test.line.substr(0, 40)));
        // Lines with a comma are left out because the two functions may differ there: "1,000" is
        // refused as an entry but is 1000 as an amount.
        if (test.line.find(',') == std::string_view::npos) {
            EXPECT_EQ(parse_amount(test.line), parsed_entry{test.reason});
        }
    }
}

TEST(ParseEntry, AmountsWithCommasGroupingThousands) {
    struct amount_case {
        std::string_view text;
        parsed_entry parsed;
    };
    // Once a comma is used, the first group has one to three digits and each later one exactly
    // three, and underscores may not be mixed in. misplaced_comma is kept for texts whose only
    // fault is the grouping: a space inside, letters or a lone comma give not_whole_number, and
    // bad UTF-8 is still reported as such.
    const amount_case cases[] = {
        {"11,250", 11250},
        {"1,234,567", 1234567},
        {" -1,000 ", -1000},
        {"+999,999", 999999},
        {"\uff11,\uff12\uff13\uff14", 1234},
        {"9,223,372,036,854,775,807", std::numeric_limits<std::int64_t>::max()},
        {"9,223,372,036,854,775,808", refusal::out_of_range},
        {"1,23", refusal::misplaced_comma},
        {"1234,567", refusal::misplaced_comma},
        {"1,2345", refusal::misplaced_comma},
        {",100", refusal::misplaced_comma},
        {"100,", refusal::misplaced_comma},
        {"1,,000", refusal::misplaced_comma},
        {"1,000_000", refusal::misplaced_comma},
        {"1_000,000", refusal::misplaced_comma},
        {"1,000 ,000", refusal::not_whole_number},
        {"abc,def", refusal::not_whole_number},
        {",", refusal::not_whole_number},
        {"1,000\xff", refusal::not_utf8},
    };
    for (const amount_case& test : cases) {
        SCOPED_TRACE(shown(test.text));
        EXPECT_EQ(parse_amount(test.text), test.parsed);
    }
    // Three bytes past the limit, and wrongly grouped as well; the length is reported.
    EXPECT_EQ(parse_amount(std::string(max_entry_bytes - 1, '1') + ",000"),
              parsed_entry{refusal::too_long});
}

TEST(ParseEntry, LengthLimitCountsBytesWithoutTheLineEnd) {
    // Padding counts: the spaces and the "7" fill the limit exactly, so one more space is too long
    // although the value is still 7.
    std::string at_limit(max_entry_bytes - 1, ' ');
    at_limit += '7';
    EXPECT_EQ(std::get<std::int64_t>(parse_entry(at_limit)), 7);
    EXPECT_EQ(std::get<refusal>(parse_entry(at_limit + " ")), refusal::too_long);
}

// An amount's limit counts its commas too: at the limit it is read, a byte
// past it is too long even where the digits alone would fit.
TEST(ParseEntry, AmountLengthLimitCountsTheCommas) {
    // "1,000" takes five bytes, so the text is exactly at the limit. With one more space it would
    // fit only if the comma were not counted.
    const std::string at_limit = std::string(max_entry_bytes - 5, ' ') + "1,000";
    EXPECT_EQ(parse_amount(at_limit), parsed_entry{1000});
    EXPECT_EQ(parse_amount(at_limit + " "), parsed_entry{refusal::too_long});
}

// An amount is read from the text it is given, not from what follows it.
TEST(ParseEntry, AmountsReadOnlyTheirOwnText) {
    struct part_case {
        std::string_view text;
        std::size_t length;
        parsed_entry parsed;
    };
    // Both views are cut to "1,000" while the characters behind them go on. Reading past the cut
    // would find a fourth digit in the first case and another group in the second.
    const part_case cases[] = {
        {"1,0001", 5, 1000},
        {"1,000,000", 5, 1000},
    };
    for (const part_case& test : cases) {
        SCOPED_TRACE(shown(test.text));
        EXPECT_EQ(parse_amount(test.text.substr(0, test.length)), test.parsed);
    }
}

}  // namespace
}  // namespace veldarin::common
