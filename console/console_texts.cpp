/*
 * Composes what the console says besides its questions and results: help, version, error lines and
 * the closing prompt. help_text draws labels, recipe names and number limits from the common code,
 * so a changed label shows up in the help as well, and sharing_ending folds names that end alike.
 * ended_early_line turns a dialogue's outcome into one error line, with the reason from
 * problem_of. These functions write nothing themselves; the text they return ends its last line,
 * except for the closing prompt.
 */
#include "console_texts.hpp"

#include "texts.hpp"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace veldarin::console {
namespace {

using common::entry_label;
using common::entry_name;

// Words that end alike, written once with their ending and `separator`
// between the rest: "희귀/고급/일반 재료 개수".
std::string sharing_ending(std::initializer_list<std::string_view> words,
                           std::string_view separator) {
    // Starts with the whole first word, so the list must not be empty, and drops bytes from the
    // front until every word ends with what is left. This stops at the latest when nothing is
    // left, as any word ends with an empty string. Cutting by bytes may leave part of a character
    // in front, which the step after the loop removes by starting at the first space; without a
    // space the ending becomes empty and the words are joined whole.
    std::string_view ending = *words.begin();
    for (const std::string_view word : words) {
        while (!word.ends_with(ending)) {
            ending.remove_prefix(1);
        }
    }
    // The ending starts at a word, never inside a character.
    ending = ending.substr(std::min(ending.find(' '), ending.size()));

    std::string text;
    for (const std::string_view word : words) {
        if (!text.empty()) {
            text += separator;
        }
        // The subtraction cannot wrap, since the loop above made the ending a suffix of each word.
        // For "희귀 재료 개수" the ending is " 재료 개수", which leaves "희귀".
        text += word.substr(0, word.size() - ending.size());
    }
    text += ending;
    return text;
}

// The outcome's reason is read for a refusal alone; a kind without a case of its own is reported
// as input that could not be read.
std::string_view problem_of(const dialogue_outcome& outcome) {
    switch (outcome.end) {
    case dialogue_outcome::kind::refused:
        return common::refusal_text(outcome.reason);
    case dialogue_outcome::kind::input_ended:
        return "입력이 끝났습니다";
    default:
        return "입력을 읽을 수 없습니다";
    }
}

}  // namespace

std::string help_text() {
    // The questions, named by their labels' words.
    std::string text =
        "사용법: veldarin [-h | --help | --version]\n"
        "\n"
        "상자 제작을 계획합니다. 레시피, ";
    // The stock names come without " 개수", so this gives "희귀·고급·일반 재료", and the count is named once
    // for all four stocks further on.
    text +=
        sharing_ending({common::stock_name(0), common::stock_name(1), common::stock_name(2)}, "·");
    text += "와 ";
    text += common::stock_name(3);
    text += "의 개수, ";
    text += entry_label(entry_name::gold);
    // The material names and the number of questions in this passage are fixed text, so a change
    // to the labels or entries has to be carried over here by hand.
    text +=
        "를\n"
        "차례로 묻고, 만들 수 있는 상자 수, 가루로 바꿀 고급·일반 재료 묶음 수, 가루를\n"
        "희귀 재료로 바꾸는 횟수와 총 골드를 알려 줍니다.\n"
        "\n"
        "질문은 여섯 개입니다. 질문마다 정수 하나를 입력하고 Enter 키를 누르세요.\n";
    text += "  ";
    text += common::mode_question();
    text += "           ";
    // Each recipe's own mode, then the one every other value chooses.
    for (std::size_t mode = 0; mode + 1 < recipes.size(); ++mode) {
        // With two recipes this runs once, for mode 0, and the last recipe follows as the choice
        // for all other numbers.
        text += ' ';
        text += common::decimal(whole(mode));
        text += "은 ";
        text += recipes.at(mode).name;
        text += ',';
    }
    text += " 그 밖의 수는 모두 ";
    text += recipes.back().name;
    text += "\n  ";
    text += sharing_ending({entry_label(entry_name::rare), entry_label(entry_name::advanced),
                            entry_label(entry_name::common)},
                           "/");
    text += ", ";
    text += entry_label(entry_name::powder);
    text += ", ";
    text += entry_label(entry_name::gold);
    text +=
        "\n"
        "숫자 앞뒤의 공백, + 또는 - 부호, 1_000처럼 숫자 사이의 밑줄 하나, 전각 숫자(１２)를\n"
        "쓸 수 있습니다. 1,000이나 1 000은 받지 않으니 1000 또는 1_000으로 쓰세요. 범위는\n";
    // Taken from the same type limits as the out-of-range refusal, so the help and that message
    // name the same range.
    text += common::decimal(std::numeric_limits<std::int64_t>::min());
    text += "부터 ";
    text += common::decimal(std::numeric_limits<std::int64_t>::max());
    text +=
        "까지입니다. 잘못 입력하면 오류를\n"
        "알리고 끝나므로 처음부터 다시 실행하세요.\n"
        "\n"
        "옵션:\n"
        "  -h, --help   이 도움말을 보이고 끝냅니다\n"
        "  --version    버전을 보이고 끝냅니다\n"
        "\n"
        "종료 상태:\n"
        "  0  결과를 보였습니다 (도움말이나 버전도)\n"
        "  1  입력이 잘못되었거나, 끝났거나, 읽을 수 없었습니다\n"
        "  2  표준 출력에 쓸 수 없었거나, 알 수 없는 인수가 주어졌습니다\n"
        "\n"
        "자세한 설명: man veldarin (Windows에서는 함께 받은 README.md)\n";
    return text;
}

std::string version_text() {
    // The first operand is made a std::string because + does not join two string literals.
    return std::string("veldarin ") + VELDARIN_VERSION + "\n";
}

std::string unknown_argument_text(std::string_view argument) {
    std::string text = "veldarin: 알 수 없는 인수: '";
    text += argument;
    text += "' (도움말: veldarin --help)\n";
    return text;
}

std::string_view output_failed_line() {
    return "오류: 표준 출력에 쓸 수 없습니다\n";
}

// Powder entered as "abc", for example, gives "오류: 가루 개수: 정수가 아닙니다".
std::string ended_early_line(const dialogue_outcome& outcome) {
    std::string line = "오류: ";
    line += entry_label(outcome.entry);
    line += ": ";
    line += problem_of(outcome);
    line += '\n';
    return line;
}

std::string_view closing_prompt() {
    return "Press Enter to exit...";
}

}  // namespace veldarin::console
