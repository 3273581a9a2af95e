#pragma once

#include "gold.hpp"
#include "plan.hpp"
#include "prices.hpp"

#include <array>
#include <cstdint>
#include <optional>

namespace veldarin {

// Whole bundles of each material bought (units_per_bundle units each), in
// stock order, and what they cost at the prices.
struct purchase {
    stock_amounts bundles;
    gold_hundredths cost;
};

// The cheapest way to a number of boxes at the player's prices.
struct cheapest_purchase {
    // The purchase of whole bundles of the priced materials, each stock with
    // its purchase still an entry, after which some plan of lots, exchanges
    // and boxes makes the boxes, at the least cost; of those as cheap, the
    // fewest bundles. None where no such purchase makes them.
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

// The stocks once `bought` is added to them: each still an entry.
stocks with_purchase(const stocks& held, const purchase& bought) noexcept;

}  // namespace veldarin
