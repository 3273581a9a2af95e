/*
 * Checks how typed text becomes a signed 64-bit whole number or a refusal with its reason.
 * parse_entry reads a plain number, and parse_amount also takes grouped digits, Korean number
 * units and the word for pieces or gold. Most inputs sit in tables that a loop walks, with shown
 * making the text printable for the failure message. Refusals are compared by reason, so the rows
 * also fix which reason wins when a text has several things wrong with it. The limits on length
 * and on the text read have tests of their own, built around max_entry_bytes and cut views.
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

// Makes a row's text fit for a failure message: control bytes are escaped, while bytes from 0x80
// up pass through as they are, so Korean text stays readable and malformed UTF-8 is not repaired.
std::string shown(std::string_view line) {
    std::string text;
    for (const char ch : line) {
        // Where char is signed, a UTF-8 byte such as 0xEA would be negative and pass the test for
        // less than 0x20, so without the cast Korean text would be escaped as control bytes.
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
        // std::get throws on the wrong alternative, so the kind is asserted first. A failed
        // assertion leaves the whole test, and the rows after it are not tried.
        ASSERT_TRUE(std::holds_alternative<std::int64_t>(parsed));
        EXPECT_EQ(std::get<std::int64_t>(parsed), test.value);
    }
}

struct refused_case {
    std::string_view line;
    refusal reason;
};

// This must stay above refused_cases: namespace-scope objects in a file are initialised in order,
// and the table's last row takes a view of this string, which needs it already built. It is all
// spaces, which a shorter line has refused as not_whole_number, so getting too_long shows that the
// length is judged before the form.
const std::string one_byte_too_long(max_entry_bytes + 1, ' ');

// The rows with a zero byte need the sv suffix. As plain literals their views would end at the
// first zero, turning "1\0" into an accepted 1 and "\0" into the empty line. Where two reasons
// could apply, the order is fixed here: "abc\xff" is not_utf8 rather than not_whole_number, so the
// encoding is judged before the form.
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
        // The cut keeps the overlong row from filling the message with spaces; substr from 0 is
        // valid for the empty line too.
        SCOPED_TRACE(shown(test.line.substr(0, 40)));
        const parsed_entry parsed = parse_entry(test.line);
        ASSERT_TRUE(std::holds_alternative<refusal>(parsed));
        EXPECT_EQ(std::get<refusal>(parsed), test.reason);
    }
}

// The expected result is a whole parsed_entry, so one table can mix values and refusals. Two of
// them are equal only when they hold the same alternative with the same value.
struct amount_case {
    std::string_view text;
    parsed_entry parsed;
};

// The array is taken by reference so that its length is deduced; as a pointer it could not be
// walked by the range loop. EXPECT rather than ASSERT lets the remaining rows run after a
// mismatch.
template <std::size_t count>
void expect_amounts(const amount_case (&cases)[count], amount_unit unit) {
    for (const amount_case& test : cases) {
        SCOPED_TRACE(shown(test.text));
        EXPECT_EQ(parse_amount(test.text, unit), test.parsed);
    }
}

TEST(ParseEntry, AmountsWithDigitsGroupedByThousands) {
    // A grouped number has a first group of one to three digits, then groups of exactly three, all
    // split by one kind of separator. So "1 234 567" is read, while "1234,567" and "1,2345" are
    // refused. A space and a no-break space count as one kind, a thin and a narrow no-break space
    // as another. A bad grouping by spaces is also reported as misplaced_comma, but two spaces in
    // a row make the text not_whole_number.
    const amount_case cases[] = {
        {"11,250", 11250},
        {"1,234,567", 1234567},
        {" -1,000 ", -1000},
        {"+999,999", 999999},
        {"\uff11,\uff12\uff13\uff14", 1234},
        {"11 250", 11250},
        {"1 234 567", 1234567},
        {"11\u2009250", 11250},                           // thin space
        {"\uff11\uff11\uff0c\uff12\uff15\uff10", 11250},  // all full width, comma too
        {"11\uff0c250", 11250},
        {"9,223,372,036,854,775,807", std::numeric_limits<std::int64_t>::max()},
        {"-9 223 372 036 854 775 808", std::numeric_limits<std::int64_t>::min()},
        {"9,223,372,036,854,775,808", refusal::out_of_range},
        {"-9 223 372 036 854 775 809", refusal::out_of_range},
        {"1,23", refusal::misplaced_comma},
        {"1234,567", refusal::misplaced_comma},
        {"1,2345", refusal::misplaced_comma},
        {",100", refusal::misplaced_comma},
        {"100,", refusal::misplaced_comma},
        {"1,,000", refusal::misplaced_comma},
        {"1,000_000", refusal::misplaced_comma},
        {"1_000,000", refusal::misplaced_comma},
        {"1,000 ,000", refusal::misplaced_comma},
        {"2,000 ,", refusal::misplaced_comma},
        {"2000 ,", refusal::misplaced_comma},
        {"11,", refusal::misplaced_comma},  // on the way to 11,250
        {"1 2", refusal::misplaced_comma},
        {"12 34", refusal::misplaced_comma},
        {"1234 567", refusal::misplaced_comma},
        {"1,000 000", refusal::misplaced_comma},  // one kind in a number
        {"1\u2009000 000", refusal::misplaced_comma},
        {"11\u00a0250", 11250},  // a no-break space is a space
        {"1 000\u00a0000", 1000000},
        {"\u00a01\u00a0000\u00a0", 1000},
        {"11\u202f250", 11250},  // a narrow no-break space is a thin space
        {"1\u2009000\u202f000", 1000000},
        {"1\u00a0000\u2009000", refusal::misplaced_comma},
        {"1\u202f000 000", refusal::misplaced_comma},
        {"1\u00a02", refusal::misplaced_comma},
        {"1\u00a0\u00a0000", refusal::not_whole_number},
        {"1\uff0c000,000", refusal::misplaced_comma},
        {"1  000", refusal::not_whole_number},      // two spaces split two numbers
        {"1\u3000000", refusal::not_whole_number},  // ideographic space groups nothing
        {"abc,def", refusal::not_whole_number},
        {",", refusal::not_whole_number},
        {"1,000\xff", refusal::not_utf8},
    };
    expect_amounts(cases, amount_unit::pieces);
    // This text is three bytes past the limit. Its first group is also far too long and its value
    // out of range, so the row shows that the length is judged ahead of both.
    EXPECT_EQ(parse_amount(std::string(max_entry_bytes - 1, '1') + ",000", amount_unit::pieces),
              parsed_entry{refusal::too_long});
}

TEST(ParseEntry, AmountsWithTheirWord) {
    // The word may follow the number once, with or without a space, and only the word of the unit
    // asked for is taken. "만개" is 10,000 because a number unit alone counts one, but "개" alone has
    // no number to count.
    const amount_case pieces[] = {
        {"11250개", 11250},
        {"11,250개", 11250},
        {" 30 개 ", 30},
        {"1만개", 10000},
        {"1만 개", 10000},
        {"만개", 10000},
        {"\uff13\uff10개", 30},
        {"개", refusal::not_whole_number},
        {"30개개", refusal::not_whole_number},
        {"개30", refusal::not_whole_number},
        {"30개 5", refusal::not_whole_number},
        {"-개", refusal::not_whole_number},
        {"30G", refusal::not_whole_number},
        {"30골드", refusal::not_whole_number},
    };
    expect_amounts(pieces, amount_unit::pieces);
    // Gold has two words, G and 골드. The letter's case matters, and half of the Korean word is
    // refused.
    const amount_case gold[] = {
        {"30G", 30},
        {"30 G", 30},
        {"30골드", 30},
        {"1,500 골드 ", 1500},
        {"2만G", 20000},
        {"30개", refusal::not_whole_number},
        {"30g", refusal::not_whole_number},
        {"30골", refusal::not_whole_number},
        {"30드", refusal::not_whole_number},
        {"30GG", refusal::not_whole_number},
        {"G", refusal::not_whole_number},
        {"골드", refusal::not_whole_number},
        {"G30", refusal::not_whole_number},
    };
    expect_amounts(gold, amount_unit::gold);
}

TEST(ParseEntry, AmountsWithKoreanNumberUnits) {
    // The units are 천 for 1,000, 만 for 10,000 and 억 for 100,000,000. 천 can also multiply a larger
    // unit: "1억 2천만" is 100,000,000 + 2,000 × 10,000 = 120,000,000. Units must fall from left to
    // right, and what follows one must be less than it, so "1.5만 9999" is 24,999 but "1.5만 10000"
    // is misplaced_unit. A decimal count is taken before 만 and 억 if the result is whole: "1.2345만"
    // is 12,345, while "1.23456만" would be 12,345.6. Before 천 it is refused even when whole, as in
    // "2.5천".
    const amount_case cases[] = {
        {"1만", 10'000},
        {"12만 5천", 125'000},
        {"12만5천", 125'000},
        {"3억 2000만", 320'000'000},
        {"1억 2천만", 120'000'000},
        {"1천만", 10'000'000},
        {"5천", 5'000},
        {"9천", 9'000},
        {"1천 999", 1'999},
        {"1만 2500", 12'500},
        {"1천 500", 1'500},
        {"3억 5천", 300'005'000},
        {"12345만", 123'450'000},
        {"1,000만", 10'000'000},
        {"1억 2,000만", 120'000'000},
        {"-3억", -300'000'000},
        {"+1만", 10'000},
        {"\uff11\uff12만", 120'000},
        {"12 만", 120'000},
        {"0만", 0},
        {"2.5만", 25'000},
        {"2\uff0e5만", 25'000},
        {"1.2345만", 12'345},
        {"1.23450000만", 12'345},
        {"0.5억", 50'000'000},
        {"1.23456789억", 123'456'789},
        {"3억 2.5만", 300'025'000},
        {"92233720368억 5477만 5807", std::numeric_limits<std::int64_t>::max()},
        {"-92233720368억 5477만 5808", std::numeric_limits<std::int64_t>::min()},
        {"922,3372,0368억", refusal::misplaced_comma},
        {"92233720368억 5477만 5808", refusal::out_of_range},
        {"92233720369억", refusal::out_of_range},
        {"922337203685.4775808억", refusal::out_of_range},
        {"1.5만 5천", 20'000},  // what follows a decimal count is added
        {"1.5만 5000", 20'000},
        {"2.5만 3천", 28'000},
        {"1.5억 5000만", 200'000'000},
        {"1.5억 2.5만 3천", 150'028'000},
        {"1.5만 9999", 24'999},
        {"1.5만 1만", refusal::misplaced_unit},
        {"1.5만 10000", refusal::misplaced_unit},
        {"1.5억 10000만", refusal::misplaced_unit},
        {"만", 10'000},  // a unit with no number before it counts one
        {"억", 100'000'000},
        {"천", 1'000},
        {"만 5천", 15'000},
        {"만5천", 15'000},
        {"\u00a0만\u00a05천\u00a0", 15'000},
        {"억 만", 100'010'000},
        {"천만", 10'000'000},
        {"만 천", 11'000},
        {"만1", 10'001},
        {"-만", -10'000},
        {"+천", 1'000},
        {"1.23456만", refusal::fraction},
        {"1.000000001억", refusal::fraction},
        {"2.5천", refusal::fraction},
        {"1.5", refusal::fraction},
        {"2.5", refusal::fraction},
        {"1.57", refusal::fraction},
        {"1,000.5", refusal::fraction},
        {"\uff11\uff0e\uff15", refusal::fraction},
        {"1만 2.5", refusal::fraction},
        {"1.5x", refusal::not_whole_number},  // the form is judged first
        {"1,00.5", refusal::fraction},        // then the decimals, before the commas
        {"1천 2.5만", refusal::not_whole_number},
        {".5만", refusal::not_whole_number},
        {"2.만", refusal::not_whole_number},
        {"만-1", refusal::not_whole_number},  // a sign only before the number
        {"만 -1", refusal::not_whole_number},
        {"1만만", refusal::misplaced_unit},
        {"만만", refusal::misplaced_unit},
        {"1만 0만", refusal::misplaced_unit},  // a unit twice, even of none
        {"1만 0억", refusal::misplaced_unit},
        {"1억억", refusal::misplaced_unit},
        {"1천천", refusal::misplaced_unit},
        {"천천", refusal::misplaced_unit},
        {"만 억", refusal::misplaced_unit},
        {"만 12345", refusal::misplaced_unit},
        {"1만 2억", refusal::misplaced_unit},
        {"1만 1만", refusal::misplaced_unit},
        {"1천 2천", refusal::misplaced_unit},
        {"12천", refusal::misplaced_unit},
        {"10천", refusal::misplaced_unit},
        {"1만 12500", refusal::misplaced_unit},
        {"1억 12345만", refusal::misplaced_unit},
        {"1천 1000", refusal::misplaced_unit},
        {"1만 2 500", 12'500},
        {"1만 25 00", refusal::misplaced_comma},
        {"1만_000", refusal::not_whole_number},
        {"1만,000", refusal::misplaced_comma},
    };
    expect_amounts(cases, amount_unit::pieces);
}

TEST(ParseEntry, LengthLimitCountsBytesWithoutTheLineEnd) {
    // One byte is left for the digit, so the line is exactly max_entry_bytes long.
    std::string at_limit(max_entry_bytes - 1, ' ');
    at_limit += '7';
    EXPECT_EQ(std::get<std::int64_t>(parse_entry(at_limit)), 7);
    // A short line may end in a space, which is ignored; here that space still counts towards the
    // length.
    EXPECT_EQ(std::get<refusal>(parse_entry(at_limit + " ")), refusal::too_long);
}

// An amount's limit counts its commas too: at the limit it is read, a byte
// past it is too long even where the digits alone would fit.
TEST(ParseEntry, AmountLengthLimitCountsTheCommas) {
    // "1,000" takes five bytes, so the spaces before it bring the text to exactly the limit.
    const std::string at_limit = std::string(max_entry_bytes - 5, ' ') + "1,000";
    EXPECT_EQ(parse_amount(at_limit, amount_unit::pieces), parsed_entry{1000});
    EXPECT_EQ(parse_amount(at_limit + " ", amount_unit::pieces), parsed_entry{refusal::too_long});
}

// An amount is read from the text it is given, not from what follows it.
TEST(ParseEntry, AmountsReadOnlyTheirOwnText) {
    struct part_case {
        std::string_view text;
        std::size_t length;
        parsed_entry parsed;
    };
    // Both texts are cut after "1,000". A reader going past the end would meet a fourth digit in
    // the first, which breaks the grouping, and another full group in the second, which would give
    // 1,000,000.
    const part_case cases[] = {
        {"1,0001", 5, 1000},
        {"1,000,000", 5, 1000},
    };
    for (const part_case& test : cases) {
        SCOPED_TRACE(shown(test.text));
        // The cut must stay a view into the longer literal, so that the other characters really
        // follow it in memory. A std::string copy would end in a zero byte instead, and reading
        // too far could go unnoticed.
        EXPECT_EQ(parse_amount(test.text.substr(0, test.length), amount_unit::pieces), test.parsed);
    }
}

}  // namespace
}  // namespace veldarin::common
