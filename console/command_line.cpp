#include "command_line.hpp"

namespace veldarin::console {

command_line parse_command_line(std::span<const std::string> arguments) {
    using kind = command_line::kind;
    if (arguments.empty()) {
        return {};
    }
    const std::string& first = arguments.front();
    kind asked = kind::unknown_argument;
    if (first == "--help" || first == "-h") {
        asked = kind::help;
    } else if (first == "--version") {
        asked = kind::version;
    }
    if (asked == kind::unknown_argument) {
        return {.what = asked, .unknown = first};
    }
    if (arguments.size() > 1) {
        return {.what = kind::unknown_argument, .unknown = arguments[1]};
    }
    return {.what = asked, .unknown = {}};
}

std::string_view help_text() {
    return "사용법: veldarin [-h | --help | --version]\n"
           "\n"
           "상자 제작을 계획합니다. 레시피, 희귀·고급·일반 재료와 가루의 개수, 10개당 골드를\n"
           "차례로 묻고, 만들 수 있는 상자 수, 가루로 바꿀 고급·일반 재료 묶음 수, 가루를\n"
           "희귀 재료로 바꾸는 횟수와 총 골드를 알려 줍니다.\n"
           "\n"
           "질문은 여섯 개입니다. 질문마다 정수 하나를 입력하고 Enter 키를 누르세요.\n"
           "  Mode 입력            0은 상비도스, 그 밖의 수는 모두 아비도스\n"
           "  희귀/고급/일반 재료 개수, 가루 개수, 10개당 골드\n"
           "숫자 앞뒤의 공백, + 또는 - 부호, 1_000처럼 숫자 사이의 밑줄 하나, 전각 숫자(１２)를\n"
           "쓸 수 있습니다. 1,000이나 1 000은 받지 않으니 1000 또는 1_000으로 쓰세요. 범위는\n"
           "-9223372036854775808부터 9223372036854775807까지입니다. 잘못 입력하면 오류를\n"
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
}

std::string version_text() {
    return std::string("veldarin ") + VELDARIN_VERSION + "\n";
}

std::string unknown_argument_text(std::string_view argument) {
    std::string text = "veldarin: 알 수 없는 인수: '";
    text += argument;
    text += "' (도움말: veldarin --help)\n";
    return text;
}

}  // namespace veldarin::console
