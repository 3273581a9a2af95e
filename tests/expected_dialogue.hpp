#pragma once

// The dialogue's texts as a player sees them, written out here on their own so
// that a slip in the program's copy shows up as a failure.

#include <cstddef>
#include <string>

namespace veldarin::expected {

inline const std::string banner = "=== Veldarin made by Pemberlin ===\n";
inline const std::string prompts[] = {
    "Mode 입력 (0=상비도스, 1=아비도스): ",
    "희귀 재료 개수: ",
    "고급 재료 개수: ",
    "일반 재료 개수: ",
    "가루 개수: ",
    "10개당 골드: ",
};
inline const std::string entry_names[] = {
    "Mode", "희귀 재료 개수", "고급 재료 개수", "일반 재료 개수", "가루 개수", "10개당 골드",
};
inline const std::string closing_prompt = "Press Enter to exit...";

inline const std::string typical_input = "1\n200\n2000\n5000\n1000\n30\n";
inline const std::string typical_results =
    "\n=== 결과 ===\n"
    "제작 상자 수 : 21\n"
    "고급재료 -> 가루: 21\n"
    "일반재료 -> 가루: 29\n"
    "가루 -> 희귀재료: 50\n"
    "총 골드: 630 G\n";

// The banner and every prompt up to and including the one at `position`.
inline std::string prompts_through(std::size_t position) {
    std::string text = banner;
    for (std::size_t i = 0; i <= position; ++i) {
        text += prompts[i];
    }
    return text;
}

inline const std::string typical_output = prompts_through(5) + typical_results + closing_prompt;

// The first `count` lines of the typical input.
inline std::string typical_input_lines(std::size_t count) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < count; ++i) {
        end = typical_input.find('\n', end) + 1;
    }
    return typical_input.substr(0, end);
}

}  // namespace veldarin::expected
