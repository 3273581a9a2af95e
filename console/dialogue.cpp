#include "dialogue.hpp"

#include "line_reader.hpp"
#include "plan.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string_view>

namespace veldarin::console {
namespace {

constexpr std::array<std::string_view, 6> prompts = {
    "Mode 입력 (0=상비도스, 1=아비도스): ",
    "희귀 재료 개수: ",
    "고급 재료 개수: ",
    "일반 재료 개수: ",
    "가루 개수: ",
    "10개당 골드: ",
};

// Plain decimal: a minus sign when negative, no grouping, no padding.
std::string_view to_decimal(whole value, std::array<char, 48>& buffer) {
    const char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

void write_result_line(std::ostream& out, std::string_view label, whole value,
                       std::string_view unit = {}) {
    std::array<char, 48> buffer{};
    out << label << to_decimal(value, buffer) << unit << '\n';
}

}  // namespace

dialogue_outcome main(std::istream& in, std::ostream& out) {  // NOLINT(bugprone-exception-escape)
    using kind = dialogue_outcome::kind;
    out << "=== Veldarin made by Pemberlin ===\n";

    std::array<std::int64_t, prompts.size()> entries{};
    for (std::size_t i = 0; i < prompts.size(); ++i) {
        const auto entry = static_cast<entry_name>(i);
        out << prompts[i] << std::flush;
        if (!out) {
            return {.end = kind::output_failed, .entry = entry};
        }
        const read_line_result line = read_line(in, max_entry_bytes);
        if (line.status == read_line_result::kind::ended) {
            return {.end = kind::input_ended, .entry = entry};
        }
        if (line.status == read_line_result::kind::failed) {
            return {.end = kind::input_failed, .entry = entry};
        }
        const parsed_entry parsed = parse_entry(line.text);
        if (const auto* reason = std::get_if<refusal>(&parsed)) {
            return {.end = kind::refused, .entry = entry, .reason = *reason};
        }
        entries[i] = std::get<std::int64_t>(parsed);
    }

    const auto [mode, a, b, c, powder, gold] = entries;
    const plan result = calculate(mode, a, b, c, powder, gold);

    out << "\n=== 결과 ===\n";
    write_result_line(out, "제작 상자 수 : ", result.Box);
    write_result_line(out, "고급재료 -> 가루: ", result.B);
    write_result_line(out, "일반재료 -> 가루: ", result.C);
    write_result_line(out, "가루 -> 희귀재료: ", result.A);
    write_result_line(out, "총 골드: ", result.Gold, " G");
    out << std::flush;
    if (!out) {
        return {.end = kind::output_failed, .entry = entry_name::gold};
    }
    return {};
}

}  // namespace veldarin::console
