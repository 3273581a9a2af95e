#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace veldarin::common {

// The character classes the entry parser needs, from a table generated from
// ICU (unicode_table.cpp), so that every build answers as ICU does without
// linking it.

// The value of a decimal digit of any script (general category Nd), or -1.
int decimal_digit_value(char32_t code_point);

// Whether the code point has the White_Space property.
bool is_white_space(char32_t code_point);

// Marks a byte sequence that is not well-formed UTF-8.
inline constexpr char32_t ill_formed = 0xFFFFFFFF;

// Decodes the code point that starts at `offset` and moves `offset` past it.
// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF and
// no cut-off sequences. On such bytes it returns `ill_formed` and moves past
// the longest start of a valid sequence (at least one byte).
char32_t next_code_point(std::string_view bytes, std::size_t& offset);

// UTF-16 text as UTF-8. An unpaired surrogate is written as the three bytes
// it would take as a code point, which no strict UTF-8 reader accepts, so
// that it is refused like any ill-formed input rather than silently replaced.
std::string utf8_from_utf16(std::u16string_view text);

// Well-formed UTF-8 text as UTF-16.
std::u16string utf16_from_utf8(std::string_view text);

namespace unicode_table {

struct code_point_range {
    char32_t first;
    char32_t last;
};

// Sorted, disjoint ranges; each digit range is whole blocks from digit zero to nine.
extern const std::span<const code_point_range> decimal_digits;
extern const std::span<const code_point_range> white_space;

}  // namespace unicode_table

}  // namespace veldarin::common
