#pragma once

#include "entry.hpp"
#include "plan.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace veldarin::common {

// The program's texts, in one place for every front end: the console
// dialogue and the web page show the same words and the same numbers.

// The program's name as the banner and the page's heading show it.
inline constexpr std::string_view program_title = "Veldarin made by Pemberlin";
// Its name where only a short one fits, under an app's icon on a home screen:
// the title's first word.
inline constexpr std::string_view program_short_title =
    program_title.substr(0, program_title.find(' '));

// The six entries, in the order they are asked for.
enum class entry_name { mode, rare, advanced, common, powder, gold };
inline constexpr std::size_t entry_count = 6;

// What an entry is called: the prompt without its colon ("Mode" for the first).
std::string_view entry_label(entry_name entry);

// What the first question asks for, before the recipes it names: "Mode 입력".
std::string mode_question();

// The prompt written before an entry is read: its label, a colon and a space.
std::string prompt(entry_name entry);

// Why the console refused an entry, in the player's words: one of the reasons
// `parse_entry` gives.
std::string_view refusal_text(refusal reason);

// A whole number in plain decimal: a minus sign when negative, no grouping,
// no padding.
std::string decimal(whole value);

inline constexpr std::string_view result_header = "=== 결과 ===";
inline constexpr std::size_t result_line_count = 5;

// The five result lines in the order they are shown (Box, B, C, A, Gold),
// each without its line end.
std::array<std::string, result_line_count> result_lines(const plan& result);

// The same lines with `stand_in` where each number would be, for a plan not
// yet made.
std::array<std::string, result_line_count> result_lines_without_plan(std::string_view stand_in);

// What the result lines show where a number will stand once there is a plan.
inline constexpr std::string_view no_plan_mark = "—";

// The header and the five result lines, each ended by a line end.
std::string result_block(const plan& result);

// A stock's name, its entry's label without " 개수": rare, advanced, common, powder.
std::string_view stock_name(std::size_t stock);

}  // namespace veldarin::common
