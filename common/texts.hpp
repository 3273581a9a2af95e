#pragma once

#include "after_plan.hpp"
#include "best_plan.hpp"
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

// The six entries, in the order they are asked for.
enum class entry_name { mode, rare, advanced, common, powder, gold };
inline constexpr std::size_t entry_count = 6;

// What an entry is called: the prompt without its colon ("Mode" for the first).
std::string_view entry_label(entry_name entry);

// The prompt written before an entry is read: its label, a colon and a space.
std::string prompt(entry_name entry);

// The names of the two recipes: mode 0, then every other mode.
std::string_view recipe_name(std::int64_t mode);

// Why an entry was refused, in the player's words.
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

// The header and the five result lines, each ended by a line end.
std::string result_block(const plan& result);

// A stock's name, its entry's label without " 개수": rare, advanced, common, powder.
std::string_view stock_name(std::size_t stock);

inline constexpr std::size_t after_plan_line_count = 2 * stock_kinds;

// What the page shows below a plan: what is left of each stock ("희귀 재료 7개
// 남음"), then what one more box takes of each ("희귀 재료 26개 더", or
// "희귀 재료만으로는 늘지 않음" where that stock alone cannot add one).
std::array<std::string, after_plan_line_count> after_plan_lines(
    const stock_amounts& left, const std::array<std::optional<whole>, stock_kinds>& more);

// What the page says below the plan of the rules, `rules`, of the best plan
// the stock allows, `best`: where it does better, a sentence saying what to do
// differently, then its five result lines; otherwise one sentence saying the
// plan already is the best. Each line ended by a line end.
std::string best_plan_text(const plan& rules, const plan& best);

}  // namespace veldarin::common
