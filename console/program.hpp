#pragma once

#include <iosfwd>

namespace veldarin::console {

// Exit statuses of a run.
inline constexpr int exit_ok = 0;             // results shown (input may end at the closing pause)
inline constexpr int exit_bad_entry = 1;      // an entry was refused or input ended before it
inline constexpr int exit_output_failed = 2;  // standard output could not be written

// The whole program: the dialogue, then the closing pause. Problems are
// reported as one line on `err`; returns the exit status.
int run(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace veldarin::console
