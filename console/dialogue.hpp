#pragma once

#include "console_io.hpp"
#include "entry.hpp"
#include "line_input.hpp"
#include "texts.hpp"

namespace veldarin::console {

// How a dialogue ended.
struct dialogue_outcome {
    enum class kind {
        completed,      // the result block was written
        refused,        // an entry did not parse; `reason` says why
        input_ended,    // input ended before the entry was given
        input_failed,   // input could not be read
        output_failed,  // standard output could not be written
    };
    kind end = kind::completed;
    common::entry_name entry = common::entry_name::mode;  // the entry it ended at, unless completed
    common::refusal reason = common::refusal::not_whole_number;
    // No line end followed the last prompt: input ended or failed before one came.
    bool prompt_line_open = false;
};

// The dialogue from the banner to the last result line. Stops at the first
// entry that is refused or missing, or when output fails.
// Not the program entry: the checker's rule that `main` must not throw is for that one.
dialogue_outcome main(console_io& io, line_input& input);  // NOLINT(bugprone-exception-escape)

}  // namespace veldarin::console
