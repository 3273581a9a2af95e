#pragma once

#include "console_io.hpp"

#include <span>
#include <string>

namespace veldarin::console {

// Exit statuses of a run.
inline constexpr int exit_ok = 0;             // results shown (input may end at the closing pause)
inline constexpr int exit_bad_entry = 1;      // an entry was refused or input ended before it
inline constexpr int exit_output_failed = 2;  // standard output could not be written
inline constexpr int exit_usage = 2;          // an argument was not understood

// The whole program: with no arguments the dialogue, then the closing pause;
// or what --help or --version asks for. Problems are reported as one line on
// standard error; returns the exit status.
int run(console_io& io, std::span<const std::string> arguments = {});

}  // namespace veldarin::console
