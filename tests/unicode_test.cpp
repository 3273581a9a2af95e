// The generated character table and the UTF-8 decoder, checked against ICU,
// the authority the table was generated from.
#include "unicode.hpp"

#include <gtest/gtest.h>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace veldarin::common {
namespace {

const char* const regenerate =
    "common/unicode_table.cpp no longer matches this ICU; regenerate it with "
    "`cmake --build --preset dev --target unicode_table` and commit the result";

TEST(UnicodeTable, AgreesWithIcuOnEveryCodePoint) {
    std::size_t mismatches = 0;
    // The bound is inclusive and surrogates are not skipped, so the table must answer for them as
    // well.
    for (UChar32 cp = 0; cp <= UCHAR_MAX_VALUE; ++cp) {
        // Anything but a decimal digit counts as -1, which decimal_digit_value has to return too:
        // U+0037 gives 7, U+0041 gives -1.
        const int icu_digit = u_charType(cp) == U_DECIMAL_DIGIT_NUMBER ? u_charDigitValue(cp) : -1;
        const bool icu_space = u_isUWhiteSpace(cp) != 0;
        const auto code_point = static_cast<char32_t>(cp);
        if (decimal_digit_value(code_point) != icu_digit ||
            is_white_space(code_point) != icu_space) {
            // Every mismatch is counted but only the first five are printed, since a stale table
            // could differ in a great many places.
            if (++mismatches <= 5) {
                ADD_FAILURE() << "U+" << std::hex << cp << ": " << regenerate;
            }
        }
    }
    EXPECT_EQ(mismatches, 0U) << regenerate;
}

// Code points with the decoder's and with ICU's U8_NEXT, and where each stops.
struct decoded {
    std::vector<std::int64_t> code_points;  // -1 for ill-formed bytes
    std::vector<std::size_t> offsets;
    // Comparing offsets as well catches decoders that report the same values but resume at
    // different bytes after an ill-formed sequence.
    bool operator==(const decoded&) const = default;
};

decoded decode_with_ours(std::string_view bytes) {
    decoded result;
    // next_code_point moves `offset` itself, and the loop ends only because each call advances it.
    // The bytes 31 FF 32 give the code points 0x31, -1, 0x32 and the offsets 1, 2, 3.
    for (std::size_t offset = 0; offset < bytes.size();) {
        const char32_t cp = next_code_point(bytes, offset);
        result.code_points.push_back(cp == ill_formed ? -1 : std::int64_t{cp});
        result.offsets.push_back(offset);
    }
    return result;
}

decoded decode_with_icu(std::string_view bytes) {
    decoded result;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<std::int32_t>(bytes.size());
    for (std::int32_t offset = 0; offset < length;) {
        UChar32 cp = 0;
        // U8_NEXT is a macro that advances `offset` and sets `cp`, negative for ill-formed bytes;
        // its exact negative value is folded into -1 below to match the other decoder.
        U8_NEXT(data, offset, length, cp);
        result.code_points.push_back(cp < 0 ? -1 : std::int64_t{cp});
        result.offsets.push_back(static_cast<std::size_t>(offset));
    }
    return result;
}

std::string hex(std::string_view bytes) {
    std::string text;
    for (const char ch : bytes) {
        constexpr std::string_view digits = "0123456789abcdef";
        // Where char is signed, a byte such as 0xED would be negative and index outside `digits`;
        // as unsigned it splits into 14 and 13, giving "ed".
        const auto byte = static_cast<unsigned char>(ch);
        text += digits[byte >> 4U];
        text += digits[byte & 15U];
        text += ' ';
    }
    return text;
}

std::size_t count_differences(const std::vector<std::string>& samples) {
    std::size_t differences = 0;
    for (const std::string& bytes : samples) {
        // The && raises the count only for samples that differ, so seven differences print five
        // messages and return 7.
        if (decode_with_ours(bytes) != decode_with_icu(bytes) && ++differences <= 5) {
            ADD_FAILURE() << "decoders differ on " << hex(bytes);
        }
    }
    return differences;
}

TEST(Utf8Decoder, AgreesWithIcuOnEveryShortSequenceOfTellingBytes) {
    // Bytes at the edges of every class a decoder tells apart.
    const std::vector<std::uint8_t> telling = {
        0x00, 0x30, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF,
        0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xF8, 0xFF,
    };
    std::vector<std::string> samples = {""};
    std::vector<std::string> shorter = {""};
    // Each round appends all 26 bytes to every string of the previous length, up to four, the
    // longest well-formed UTF-8 sequence. With the empty string that makes 1 + 26 + 676 + 17,576 +
    // 456,976 = 475,255 samples.
    for (int length = 1; length <= 4; ++length) {
        std::vector<std::string> longer;
        for (const std::string& prefix : shorter) {
            for (const std::uint8_t byte : telling) {
                longer.push_back(prefix + static_cast<char>(byte));
            }
        }
        // The copy into `samples` must come before the move below, which gives the strings away.
        samples.insert(samples.end(), longer.begin(), longer.end());
        shorter = std::move(longer);
    }
    EXPECT_EQ(count_differences(samples), 0U);
}

TEST(Utf8Decoder, AgreesWithIcuOnTheFuzzCorpusAndRandomBytes) {
    std::vector<std::string> samples;
    for (const char* harness : {"entry", "dialogue"}) {
        for (const auto& file : std::filesystem::directory_iterator(
                 std::filesystem::path(VELDARIN_FUZZ_CORPUS) / harness)) {
            // Binary mode keeps line ends and other control bytes as stored in the corpus file.
            std::ifstream stream(file.path(), std::ios::binary);
            samples.emplace_back(std::istreambuf_iterator<char>(stream),
                                 std::istreambuf_iterator<char>());
        }
    }
    // Stops the test if the corpus is nearly empty, which would otherwise pass unnoticed behind
    // the random samples.
    ASSERT_GT(samples.size(), 50U);
    // The fixed seed repeats the same samples on every run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> size(1, 12);
    // Three samples in four have the top bit set in every byte (0x41 becomes 0xC1); the fourth
    // keeps the full range, so ASCII also turns up next to broken sequences.
    for (int i = 0; i < 100'000; ++i) {
        std::string bytes(static_cast<std::size_t>(size(random)), '\0');
        for (char& ch : bytes) {
            // Mostly the upper half, where the multi-byte forms live.
            ch = static_cast<char>(byte(random) | (i % 4 != 0 ? 0x80 : 0));
        }
        samples.push_back(std::move(bytes));
    }
    EXPECT_EQ(count_differences(samples), 0U);
}

}  // namespace
}  // namespace veldarin::common
