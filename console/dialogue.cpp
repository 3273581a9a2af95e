#include "dialogue.hpp"

#include "plan.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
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

// A result line: the label, the value in plain decimal (a minus sign when
// negative, no grouping, no padding), the unit if any.
void add_result_line(std::string& text, std::string_view label, whole value,
                     std::string_view unit = {}) {
    std::array<char, 48> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    text += label;
    text.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
    text += unit;
    text += '\n';
}

}  // namespace

dialogue_outcome main(console_io& io, line_input& input) {  // NOLINT(bugprone-exception-escape)
    using kind = dialogue_outcome::kind;
    // Text goes out in one write per prompt: the banner with the first.
    std::string shown = "=== Veldarin made by Pemberlin ===\n";

    std::array<std::int64_t, prompts.size()> entries{};
    for (std::size_t i = 0; i < prompts.size(); ++i) {
        const auto entry = static_cast<entry_name>(i);
        shown += prompts[i];
        if (!io.write_output(shown)) {
            return {.end = kind::output_failed, .entry = entry};
        }
        shown.clear();
        const line_read line = input.read_line(max_entry_bytes);
        const bool line_open = line.status != line_read::kind::too_long && !line.line_end_read;
        if (line.status == line_read::kind::ended) {
            return {.end = kind::input_ended, .entry = entry, .prompt_line_open = line_open};
        }
        if (line.status == line_read::kind::failed) {
            return {.end = kind::input_failed, .entry = entry, .prompt_line_open = line_open};
        }
        // An over-long line holds one byte past the limit, which the parser refuses as too long.
        const parsed_entry parsed = parse_entry(line.text);
        if (const auto* reason = std::get_if<refusal>(&parsed)) {
            return {.end = kind::refused,
                    .entry = entry,
                    .reason = *reason,
                    .prompt_line_open = line_open};
        }
        entries[i] = std::get<std::int64_t>(parsed);
    }

    const auto [mode, a, b, c, powder, gold] = entries;
    const plan result = calculate(mode, a, b, c, powder, gold);

    shown = "\n=== 결과 ===\n";
    add_result_line(shown, "제작 상자 수 : ", result.Box);
    add_result_line(shown, "고급재료 -> 가루: ", result.B);
    add_result_line(shown, "일반재료 -> 가루: ", result.C);
    add_result_line(shown, "가루 -> 희귀재료: ", result.A);
    add_result_line(shown, "총 골드: ", result.Gold, " G");
    if (!io.write_output(shown)) {
        return {.end = kind::output_failed, .entry = entry_name::gold};
    }
    return {};
}

}  // namespace veldarin::console
