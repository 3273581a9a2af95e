#pragma once

#include "dialogue.hpp"

#include <string>
#include <string_view>

namespace veldarin::console {

// The texts only the console shows, in one place; the words it shares with
// the page (the questions, the recipes, the results) are common/texts.hpp's.

// The texts of --help and --version, and the line for an argument not understood.
std::string help_text();
std::string version_text();
std::string unknown_argument_text(std::string_view argument);

// The line written to standard error when standard output cannot be written.
std::string_view output_failed_line();

// The line written to standard error when a dialogue ends before the plan:
// the entry it ended at and why.
std::string ended_early_line(const dialogue_outcome& outcome);

// The prompt that holds the console open at the end.
std::string_view closing_prompt();

}  // namespace veldarin::console
