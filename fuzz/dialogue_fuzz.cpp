// Arbitrary bytes as the whole standard input of a run.
#include "expected_dialogue.hpp"
#include "fuzz_check.hpp"
#include "memory_console.hpp"
#include "program.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace expected = veldarin::expected;
namespace console = veldarin::console;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    veldarin::testing_support::memory_console io(
        std::string(reinterpret_cast<const char*>(data), size));
    const int status = console::run(io);
    const std::string& shown = io.output;
    const std::string& complaint = io.errors;
    const std::string results_header = "\n=== 결과 ===\n";

    if (status == console::exit_ok) {
        // The whole dialogue, one result block, the closing prompt, and no complaint.
        FUZZ_CHECK(shown.starts_with(expected::prompts_through(5) + results_header));
        FUZZ_CHECK(shown.find(results_header) == shown.rfind(results_header));
        FUZZ_CHECK(shown.ends_with(" G\n" + expected::closing_prompt));
        FUZZ_CHECK(complaint.empty());
        return 0;
    }

    // A refusal: the prompts up to one entry, then exactly one line of complaint naming it.
    FUZZ_CHECK(status == console::exit_bad_entry);
    FUZZ_CHECK(shown.find(results_header) == std::string::npos);
    bool ends_at_a_prompt = false;
    for (std::size_t position = 0; position < 6; ++position) {
        if (shown == expected::prompts_through(position)) {
            ends_at_a_prompt = true;
            FUZZ_CHECK(complaint.starts_with("오류: " + expected::entry_names[position] + ": "));
        }
    }
    FUZZ_CHECK(ends_at_a_prompt);
    FUZZ_CHECK(!complaint.empty() && complaint.find('\n') == complaint.size() - 1);
    return 0;
}
