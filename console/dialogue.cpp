#include "dialogue.hpp"

#include "plan.hpp"
#include "texts.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace veldarin::console {

dialogue_outcome main(console_io& io, line_input& input) {  // NOLINT(bugprone-exception-escape)
    using kind = dialogue_outcome::kind;
    // Text goes out in one write per prompt: the banner with the first.
    std::string shown = "=== ";
    shown += program_title;
    shown += " ===\n";

    std::array<std::int64_t, entry_count> entries{};
    for (std::size_t i = 0; i < entry_count; ++i) {
        const auto entry = static_cast<entry_name>(i);
        shown += prompt(entry);
        if (!io.write_output(shown)) {
            return {.end = kind::output_failed, .entry = entry};
        }
        shown.clear();
        const line_read line = input.read_line(max_entry_bytes);
        const bool line_open = line.status != line_read::kind::too_long && !line.line_end_read;
        if (line.status == line_read::kind::ended) {
            return {.end = kind::input_ended, .entry = entry, .prompt_line_open = line_open};
        }
        if (line.status == line_read::kind::failed) {
            return {.end = kind::input_failed, .entry = entry, .prompt_line_open = line_open};
        }
        // An over-long line holds one byte past the limit, which the parser refuses as too long.
        const parsed_entry parsed = parse_entry(line.text);
        if (const auto* reason = std::get_if<refusal>(&parsed)) {
            return {.end = kind::refused,
                    .entry = entry,
                    .reason = *reason,
                    .prompt_line_open = line_open};
        }
        entries[i] = std::get<std::int64_t>(parsed);
    }

    const auto [mode, a, b, c, powder, gold] = entries;
    const plan result = calculate(mode, a, b, c, powder, gold);

    // The blank line stands between the entries and the header.
    shown += '\n';
    shown += result_block(result);
    if (!io.write_output(shown)) {
        return {.end = kind::output_failed, .entry = entry_name::gold};
    }
    return {};
}

}  // namespace veldarin::console
