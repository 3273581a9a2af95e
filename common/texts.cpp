#include "texts.hpp"

#include "fixed_text.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace veldarin::common {
namespace {

// Kept in the order of entry_name, because entry_label casts the enumerator to an index; moving a
// label alone would put it on another question.
constexpr std::array<std::string_view, entry_count> entry_labels = {
    "Mode", "희귀 재료 개수", "고급 재료 개수", "일반 재료 개수", "가루 개수", "10개당 골드",
};

// The stocks' entries are asked for as "<stock> 개수".
constexpr std::string_view count_suffix = " 개수";
// stock_name cuts the suffix off by its length without looking, so the assertion below stops the
// build if a stock's label ends differently.
constexpr std::size_t first_stock_entry = static_cast<std::size_t>(entry_name::rare);
static_assert(std::all_of(entry_labels.begin() + first_stock_entry,
                          entry_labels.begin() + first_stock_entry + stock_kinds,
                          [](std::string_view label) { return label.ends_with(count_suffix); }));

// The refusal of a number out of range names the range.
constexpr fixed_text<96> out_of_range_text = [] {
    // Built at compile time, so refusal_text can return a view of it. In UTF-8 the text takes 30 +
    // 20 + 3 + 19 + 1 = 73 bytes, which leaves 23 of the 96 for a longer wording.
    fixed_text<96> text;
    text += "범위를 벗어났습니다 (";
    text += std::numeric_limits<std::int64_t>::min();
    text += " ~ ";
    text += std::numeric_limits<std::int64_t>::max();
    text += ')';
    return text;
}();

// The result lines' labels and units, in the order the lines are shown.
struct result_line_form {
    std::string_view label;
    std::string_view unit;
};
constexpr std::array<result_line_form, result_line_count> result_forms = {{
    {"제작 상자 수 : ", ""},
    {"고급재료 -> 가루: ", ""},
    {"일반재료 -> 가루: ", ""},
    {"가루 -> 희귀재료: ", ""},
    {"총 골드: ", " G"},
}};

template <typename Value>
std::array<std::string, result_line_count> lines_of(
    const std::array<Value, result_line_count>& values) {
    std::array<std::string, result_line_count> lines;
    for (std::size_t i = 0; i < result_line_count; ++i) {
        lines.at(i) = result_forms.at(i).label;
        lines.at(i) += values.at(i);
        lines.at(i) += result_forms.at(i).unit;
    }
    return lines;
}

}  // namespace

std::string_view entry_label(entry_name entry) {
    return entry_labels.at(static_cast<std::size_t>(entry));
}

std::string mode_question() {
    std::string text(entry_label(entry_name::mode));
    text += " 입력";
    return text;
}

std::string prompt(entry_name entry) {
    std::string text;
    if (entry == entry_name::mode) {
        // The first also names the recipes that each mode stands for.
        text = mode_question();
        // Opens the list before the first recipe and becomes a comma after it, giving " (0=...,
        // 1=...".
        std::string_view before = " (";
        for (std::size_t mode = 0; mode < recipes.size(); ++mode) {
            text += before;
            before = ", ";
            text += decimal(whole(mode));
            text += '=';
            text += recipes.at(mode).name;
        }
        text += ')';
    } else {
        text = entry_label(entry);
    }
    text += ": ";
    return text;
}

// A case for every refusal, with no default: a refusal without its text does
// not compile.
std::string_view refusal_text(refusal reason) {
    switch (reason) {
    case refusal::not_whole_number:
        return "정수가 아닙니다";
    case refusal::out_of_range:
        return out_of_range_text.view();
    case refusal::not_utf8:
        return "올바른 UTF-8이 아닙니다";
    case refusal::too_long:
        return "입력이 너무 깁니다";
    // Only the page refuses these, in words of its own (page_refusal_text).
    case refusal::misplaced_comma:
    case refusal::below_zero:
    case refusal::misplaced_unit:
    case refusal::below_one:
    case refusal::fraction:
    case refusal::fraction_of_price:
        break;
    }
    return {};
}

std::string decimal(whole value) {
    return std::string(in_decimal(value).view());
}

std::array<std::string, result_line_count> result_lines(const plan& result) {
    // B belongs to the 고급재료 line, C to 일반재료 and A to 가루 -> 희귀재료, hence the order. All are strings,
    // so a swap would still compile and show numbers under the wrong labels.
    return lines_of(std::array<std::string, result_line_count>{
        decimal(result.Box), decimal(result.B), decimal(result.C), decimal(result.A),
        decimal(result.Gold)});
}

std::array<std::string, result_line_count> result_lines_without_plan(std::string_view stand_in) {
    std::array<std::string_view, result_line_count> values{};
    values.fill(stand_in);
    return lines_of(values);
}

std::string result_block(const plan& result) {
    std::string block(result_header);
    block += '\n';
    for (const std::string& line : result_lines(result)) {
        block += line;
        block += '\n';
    }
    return block;
}

std::string_view stock_name(std::size_t stock) {
    // Stock 0 is entry 1, "희귀 재료 개수", and becomes "희귀 재료". The stock must be below stock_kinds:
    // the entry after the stocks is the gold's, whose label lacks the suffix.
    std::string_view name = entry_labels.at(first_stock_entry + stock);
    name.remove_suffix(count_suffix.size());
    return name;
}

}  // namespace veldarin::common
