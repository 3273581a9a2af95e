/*
 * Judges a command line by its first argument, and accepts that argument only when it stands
 * alone.
 */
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
        // `unknown` is a view into `arguments`, so those strings must outlive the result.
        return {.what = asked, .unknown = first};
    }
    if (arguments.size() > 1) {
        return {.what = kind::unknown_argument, .unknown = arguments[1]};
    }
    return {.what = asked, .unknown = {}};
}

}  // namespace veldarin::console
