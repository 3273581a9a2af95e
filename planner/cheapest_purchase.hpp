#pragma once

#include "gold.hpp"
#include "plan.hpp"
#include "prices.hpp"

#include <array>
#include <cstdint>
#include <optional>

namespace veldarin {

// Units of each material bought, in stock order, and what they cost.
struct purchase {
    stock_amounts units;
    gold_hundredths cost;
};

// The cheapest way to a number of boxes at the player's prices.
struct cheapest_purchase {
    // The purchase of whole units of the priced materials, each stock with its
    // purchase still an entry, after which the best plan's rule makes the
    // boxes, at the least cost; of those as cheap, the fewest units. None
    // where no such purchase makes them.
    std::optional<purchase> bought;
    // Where there is none: the fewest materials without a price which, bought
    // as well, would make the boxes (of as few, the first in the order rare,
    // advanced, common, powder, and by the second material after that). None
    // set where not even every material at the largest entry makes them.
    std::array<bool, stock_kinds> price_needed;
};

// None when a stock or a price is negative: no holding or market has them.
// A target the stocks already make needs nothing bought.
std::optional<cheapest_purchase> cheapest_purchase_for(const recipe& chosen, const stocks& held,
                                                       const prices& asked,
                                                       std::int64_t target) noexcept;

}  // namespace veldarin
