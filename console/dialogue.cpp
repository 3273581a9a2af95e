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
    shown += common::program_title;
    shown += " ===\n";

    std::array<std::int64_t, common::entry_count> entries{};
    for (std::size_t i = 0; i < common::entry_count; ++i) {
        const auto entry = static_cast<common::entry_name>(i);
        shown += common::prompt(entry);
        if (!io.write_output(shown)) {
            return {.end = kind::output_failed, .entry = entry};
        }
        shown.clear();
        const line_read line = input.read_line(common::max_entry_bytes);
        const bool line_open = line.status != line_read::kind::too_long && !line.line_end_read;
        if (line.status == line_read::kind::ended) {
            return {.end = kind::input_ended, .entry = entry, .prompt_line_open = line_open};
        }
        if (line.status == line_read::kind::failed) {
            return {.end = kind::input_failed, .entry = entry, .prompt_line_open = line_open};
        }
        // An over-long line holds one byte past the limit, which the parser refuses as too long.
        const common::parsed_entry parsed = common::parse_entry(line.text);
        if (const auto* reason = std::get_if<common::refusal>(&parsed)) {
            return {.end = kind::refused,
                    .entry = entry,
                    .reason = *reason,
                    .prompt_line_open = line_open};
        }
        entries[i] = std::get<std::int64_t>(parsed);
    }

    const auto [mode, a, b, c, powder, gold] = entries;
    const plan result = calculate(recipe_for(mode), a, b, c, powder, gold);

    // The blank line stands between the entries and the header.
    shown += '\n';
    shown += common::result_block(result);
    if (!io.write_output(shown)) {
        return {.end = kind::output_failed, .entry = common::entry_name::gold};
    }
    return {};
}

}  // namespace veldarin::console
