#include "program.hpp"

#include "command_line.hpp"
#include "console_texts.hpp"
#include "dialogue.hpp"
#include "line_input.hpp"

#include <string>

namespace veldarin::console {
namespace {

// On a terminal, a prompt that no typed line end followed would have the next
// text glued to it.
void end_open_line(console_io& io, bool line_open) {
    if (line_open && io.output_is_terminal()) {
        io.write_output("\n");
    }
}

// What the player typed ahead must not run as commands in the shell after us.
void discard_typed_ahead(console_io& io) {
    if (io.input_is_terminal()) {
        io.discard_pending_input();
    }
}

int output_failed(console_io& io) {
    discard_typed_ahead(io);
    io.write_error(output_failed_line());
    return exit_output_failed;
}

// Holds the console open until the player presses Enter. False if the
// prompt could not be written.
bool closing_pause(console_io& io, line_input& input) {
    if (!io.write_output(closing_prompt())) {
        return false;
    }
    const line_read pause = input.skip_line();
    end_open_line(io, !pause.line_end_read);
    return true;
}

}  // namespace

int run(console_io& io, std::span<const std::string> arguments) {
    const command_line asked = parse_command_line(arguments);
    switch (asked.what) {
    case command_line::kind::help:
        return io.write_output(help_text()) ? exit_ok : output_failed(io);
    case command_line::kind::version:
        return io.write_output(version_text()) ? exit_ok : output_failed(io);
    case command_line::kind::unknown_argument:
        io.write_error(unknown_argument_text(asked.unknown));
        return exit_usage;
    case command_line::kind::dialogue:
        break;
    }

    line_input input(io);
    const dialogue_outcome outcome = main(io, input);
    if (outcome.end == dialogue_outcome::kind::output_failed) {
        return output_failed(io);
    }
    if (outcome.end != dialogue_outcome::kind::completed) {
        end_open_line(io, outcome.prompt_line_open);
        discard_typed_ahead(io);
        io.write_error(ended_early_line(outcome));
        if (io.console_closes_on_exit()) {
            closing_pause(io, input);
        }
        return exit_bad_entry;
    }

    if (!closing_pause(io, input)) {
        return output_failed(io);
    }
    return exit_ok;
}

}  // namespace veldarin::console
