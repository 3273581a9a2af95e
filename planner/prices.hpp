#pragma once

#include <cstdint>
#include <optional>

namespace veldarin {

// What the player's market asks for each material, in whole gold per 100
// units, the way a market lists bundles. A unit's price is a hundredth of
// that, so an amount of units times its price is a figure in hundredths of
// gold, exact in whole numbers. A price left empty is no price: the material
// is worth nothing when a plan is valued and cannot be bought.
struct prices {
    std::optional<std::int64_t> rare;
    std::optional<std::int64_t> advanced;
    std::optional<std::int64_t> common;
    std::optional<std::int64_t> powder;
};

}  // namespace veldarin
