#pragma once

#include <span>
#include <string>
#include <string_view>

namespace veldarin::console {

// What the command line asks for. With no arguments the program holds its
// dialogue; the two arguments every command answers are taken besides.
struct command_line {
    enum class kind { dialogue, help, version, unknown_argument };
    kind what = kind::dialogue;
    std::string_view unknown;  // the argument not understood, with unknown_argument
};

command_line parse_command_line(std::span<const std::string> arguments);

}  // namespace veldarin::console
