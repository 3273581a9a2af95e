#pragma once

#include "entry.hpp"

#include <iosfwd>

namespace veldarin::console {

// The six entries, in the order they are asked for.
enum class entry_name { mode, rare, advanced, common, powder, gold };

// How a dialogue ended.
struct dialogue_outcome {
    enum class kind {
        completed,      // the result block was written
        refused,        // an entry did not parse; `reason` says why
        input_ended,    // input ended before the entry was given
        input_failed,   // input could not be read
        output_failed,  // the output stream could not be written
    };
    kind end = kind::completed;
    entry_name entry = entry_name::mode;  // the entry it ended at, unless completed
    refusal reason = refusal::not_whole_number;
};

// The dialogue from the banner to the last result line, on the given streams.
// Stops at the first entry that is refused or missing, or when output fails.
// Not the program entry: the checker's rule that `main` must not throw is for that one.
dialogue_outcome main(std::istream& in, std::ostream& out);  // NOLINT(bugprone-exception-escape)

}  // namespace veldarin::console
