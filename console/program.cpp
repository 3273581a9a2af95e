#include "program.hpp"

#include "dialogue.hpp"

#include <array>
#include <istream>
#include <limits>
#include <ostream>
#include <string_view>

namespace veldarin::console {
namespace {

constexpr std::string_view output_failed_line = "오류: 표준 출력에 쓸 수 없습니다\n";

std::string_view name_of(entry_name entry) {
    constexpr std::array<std::string_view, 6> names = {
        "Mode", "희귀 재료 개수", "고급 재료 개수", "일반 재료 개수", "가루 개수", "10개당 골드",
    };
    return names.at(static_cast<std::size_t>(entry));
}

std::string_view explain(refusal reason) {
    constexpr std::array<std::string_view, 4> reasons = {
        "정수가 아닙니다",
        "범위를 벗어났습니다 (-9223372036854775808 ~ 9223372036854775807)",
        "올바른 UTF-8이 아닙니다",
        "입력이 너무 깁니다",
    };
    return reasons.at(static_cast<std::size_t>(reason));
}

// One line on `err` naming the entry and what is wrong with it.
int complain(std::ostream& err, entry_name entry, std::string_view problem) {
    err << "오류: " << name_of(entry) << ": " << problem << '\n';
    return exit_bad_entry;
}

}  // namespace

int run(std::istream& in, std::ostream& out, std::ostream& err) {
    const dialogue_outcome outcome = main(in, out);
    switch (outcome.end) {
    case dialogue_outcome::kind::refused:
        return complain(err, outcome.entry, explain(outcome.reason));
    case dialogue_outcome::kind::input_ended:
        return complain(err, outcome.entry, "입력이 끝났습니다");
    case dialogue_outcome::kind::input_failed:
        return complain(err, outcome.entry, "입력을 읽을 수 없습니다");
    case dialogue_outcome::kind::output_failed:
        err << output_failed_line;
        return exit_output_failed;
    case dialogue_outcome::kind::completed:
        break;
    }

    out << "Press Enter to exit..." << std::flush;
    if (!out) {
        err << output_failed_line;
        return exit_output_failed;
    }
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    return exit_ok;
}

}  // namespace veldarin::console
