#pragma once

#include "plan.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace veldarin {

// What a player asks once the plan is known: what is left to carry into next
// week, and what to gather for one more box.

// The four stocks, in the order they are entered: rare, advanced, common, powder.
inline constexpr std::size_t stock_kinds = 4;
using stock_amounts = std::array<whole, stock_kinds>;

// Each stock after carrying out `result`, the plan for these entries, in its
// order: the lots to powder, then powder to rare, then the boxes.
stock_amounts stock_left(std::int64_t mode, std::int64_t a_input, std::int64_t b, std::int64_t c,
                         std::int64_t powder_input, const plan& result) noexcept;

// For each stock alone, the others as entered: the least amount which, added
// to it, makes the plan yield more boxes, the sum still an entry (at most the
// largest 64-bit number); none where no such amount exists.
std::array<std::optional<whole>, stock_kinds> more_for_one_more_box(
    std::int64_t mode, std::int64_t a_input, std::int64_t b, std::int64_t c,
    std::int64_t powder_input) noexcept;

// The same beyond the best plan's boxes (best_plan.hpp), for stocks none of
// them negative.
std::array<std::optional<whole>, stock_kinds> more_for_one_more_best_box(
    std::int64_t mode, std::int64_t a_input, std::int64_t b, std::int64_t c,
    std::int64_t powder_input) noexcept;

}  // namespace veldarin
