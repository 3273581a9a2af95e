#include "cheapest_purchase.hpp"

#include "best_plan.hpp"
#include "plan_steps.hpp"

#include <algorithm>
#include <initializer_list>

namespace veldarin {
namespace {

using steps::ceil_div;
using steps::floor_div;

constexpr std::size_t rare = 0;
constexpr std::size_t advanced = 1;
constexpr std::size_t common = 2;
constexpr std::size_t powder = 3;

// A bundle of each kind beyond what the boxes take, in the rare it brings in
// tens (an exchange's worth): a rare bundle 10, a powder bundle one
// exchange, an advanced bundle two lots and a common bundle one, each lot
// 80 powder pooled with the rest.
constexpr whole tens_per_rare_bundle = units_per_bundle / rare_per_exchange;
constexpr whole lots_per_advanced_bundle = units_per_bundle / advanced_per_lot;
constexpr whole lots_per_common_bundle = units_per_bundle / common_per_lot;
// Five lots are 400 powder, four exchanges exactly; 25 common bundles are
// 25 lots, 20 exchanges, two rare bundles; 25 advanced bundles four.
constexpr whole lots_per_round = 5;
constexpr whole tens_per_round = lots_per_round * powder_per_lot / powder_per_rare_exchange;
constexpr whole bundles_per_trade = 25;

// What a purchase costs in whole gold and how many bundles it buys, the
// bundles deciding between purchases of one cost. A stock's bundles times
// its price stay below 2^120, so four of them fit a signed 128-bit figure.
struct outlay {
    whole gold;
    whole bundles;

    friend bool operator<(const outlay& left, const outlay& right) {
        return left.gold < right.gold || (left.gold == right.gold && left.bundles < right.bundles);
    }
};

outlay times(whole count, const outlay& each) {
    return {count * each.gold, count * each.bundles};
}

// Everything the search is asked, fixed for it. The boxes' own advanced and
// common are bought first (nothing else gives them); what is asked then is
// the rare still short, which every kind of bundle beyond that brings.
class purchase_search {
public:
    purchase_search(const recipe& chosen, const stocks& held, const prices& asked, whole target) {
        const std::array<std::optional<std::int64_t>, stock_kinds> price = {
            asked.rare, asked.advanced, asked.common, asked.powder};
        for (std::size_t kind = 0; kind < stock_kinds; ++kind) {
            each_.at(kind) = {price.at(kind).value_or(0), 1};
            room_.at(kind) =
                price.at(kind) ? (largest_entry - held.*each_stock.at(kind)) / units_per_bundle : 0;
        }
        const material_cost cost = chosen.cost;
        const whole advanced_beyond = held.advanced - target * cost.b_material;
        const whole common_beyond = held.common - target * cost.c_material;
        first_.at(advanced) = std::max(ceil_div(-advanced_beyond, units_per_bundle), whole{0});
        first_.at(common) = std::max(ceil_div(-common_beyond, units_per_bundle), whole{0});
        const whole pooled =
            held.powder +
            powder_per_lot *
                (floor_div(advanced_beyond + units_per_bundle * first_.at(advanced),
                           advanced_per_lot) +
                 floor_div(common_beyond + units_per_bundle * first_.at(common), common_per_lot));
        begun_ = pooled % powder_per_rare_exchange;
        tens_short_ = ceil_div(target * cost.a_material - held.rare -
                                   rare_per_exchange * (pooled / powder_per_rare_exchange),
                               rare_per_exchange);
    }

    // The cheapest purchase, none where none makes the boxes.
    //
    // Beyond the boxes' share, x advanced, y common, q powder and r rare
    // bundles bring ⌊(begun + 80 (2x + y)) / 100⌋ + q + 10 r tens of rare.
    // In the cheapest purchase (of the least cost, then the fewest bundles)
    // no exchange of bundles that brings the same rare does better, where
    // the stocks' room allows it: one advanced for two common (the same
    // lots), and 25 advanced for 4 rare or 25 common for 2 rare (50 or 25
    // lots, 40 or 20 tens). Each such trade, one way or the other, does
    // better, since the two sides never have as many bundles. So of x and
    // y, the one whose lot costs more is at most 1 (or the other at its
    // room), which leaves three ways to fix it; and of the lots' kind left
    // and the rare, one is within a trade of 0 or of its room (the rare is
    // never near its room). The powder
    // is then the least that completes the rare. With the rare fixed, the
    // cost along every fifth bundle of the lots' kind (whole exchanges) is
    // convex; with the lots fixed, the cost along the rare is: the least of
    // each lies where the powder runs out or comes to nothing, or at an end.
    [[nodiscard]] std::optional<purchase> cheapest() {
        if (first_.at(advanced) > room_.at(advanced) || first_.at(common) > room_.at(common)) {
            return std::nullopt;
        }
        const whole spare_advanced = room_.at(advanced) - first_.at(advanced);
        const whole spare_common = room_.at(common) - first_.at(common);
        if (each_.at(advanced) < times(lots_per_advanced_bundle, each_.at(common))) {
            for (const whole common_bought : {whole{0}, whole{1}}) {
                fix_lots(advanced, common_bought);
            }
            fix_lots(common, spare_advanced);
        } else {
            fix_lots(common, 0);
            for (const whole common_bought : {spare_common, spare_common - 1}) {
                if (common_bought >= 0) {
                    fix_lots(advanced, common_bought);
                }
            }
        }
        if (!best_) {
            return std::nullopt;
        }
        // In hundredths the cost can pass a signed 128-bit figure: each
        // stock's units, within an entry, at its price a hundred units.
        purchase bought{{}, gold_hundredths(0)};
        for (std::size_t kind = 0; kind < stock_kinds; ++kind) {
            const whole bundles = first_.at(kind) + best_->at(kind);
            bought.bundles.at(kind) = bundles;
            bought.cost = bought.cost + priced(units_per_bundle * bundles, each_.at(kind).gold);
        }
        return bought;
    }

private:
    // The kind of lots searched, the other kind's extra bundles fixed.
    struct lots_search {
        std::size_t kind;
        whole lots_each;   // lots a bundle of it gives
        whole room;        // its bundles beyond the boxes' share
        whole lots_fixed;  // the lots of the other kind's bundles
        std::size_t other;
        whole other_bought;
    };

    // The purchases with `other_bought` extra bundles of the kind that is
    // not `kind`: the rare near an end with the best lots of `kind`, and the
    // lots near the end a trade with rare leaves them at with the best rare.
    void fix_lots(std::size_t kind, whole other_bought) {
        const std::size_t other = kind == advanced ? common : advanced;
        const whole other_room = room_.at(other) - first_.at(other);
        if (other_bought > other_room) {
            return;
        }
        const whole lots_each =
            kind == advanced ? lots_per_advanced_bundle : lots_per_common_bundle;
        const lots_search lots{
            kind,
            lots_each,
            room_.at(kind) - first_.at(kind),
            other_bought * (other == advanced ? lots_per_advanced_bundle : lots_per_common_bundle),
            other,
            other_bought};
        // The rare a trade of 25 of the lots' bundles is worth.
        const whole rare_trade =
            bundles_per_trade * lots_each / lots_per_round * tens_per_round / tens_per_rare_bundle;
        // The rare within a trade of 0, each with the best lots. Never near
        // its room: a box takes less rare than advanced, so where rare is
        // short the room for it is a quarter of the largest entry and more,
        // far past the rare a purchase needs.
        for (whole rare_bought = 0; rare_bought < rare_trade && rare_bought <= room_.at(rare);
             ++rare_bought) {
            best_lots(lots, rare_bought);
        }
        // Lots within a trade of where the trade with rare would do better:
        // 0 where the rare is the cheaper side, else the room; each with the
        // best rare.
        const bool rare_cheaper =
            times(rare_trade, each_.at(rare)) < times(bundles_per_trade, each_.at(kind));
        for (whole near = 0; near < bundles_per_trade && near <= lots.room; ++near) {
            best_rare(lots, rare_cheaper ? near : lots.room - near);
        }
    }

    [[nodiscard]] whole tens_from_lots(whole lots) const {
        return (begun_ + powder_per_lot * lots) / powder_per_rare_exchange;
    }

    // With `rare_bought` rare bundles, the best count of the lots' bundles:
    // along each count modulo five, the powder falls by a fixed amount a
    // step until it comes to nothing, so the cost is convex.
    void best_lots(const lots_search& lots, whole rare_bought) {
        const whole short_of = tens_short_ - tens_per_rare_bundle * rare_bought;
        const whole tens_a_step = lots.lots_each * tens_per_round;
        for (whole first = 0; first < lots_per_round && first <= lots.room; ++first) {
            const whole tens = tens_from_lots(lots.lots_fixed + lots.lots_each * first);
            const whole steps_high = (lots.room - first) / lots_per_round;
            const whole steps_low =
                std::max(ceil_div(short_of - tens - room_.at(powder), tens_a_step), whole{0});
            const whole no_powder = ceil_div(short_of - tens, tens_a_step);
            for (const whole step : {steps_low, steps_high, no_powder - 1, no_powder}) {
                if (step >= steps_low && step <= steps_high) {
                    const whole bought = first + lots_per_round * step;
                    try_purchase(lots, bought, rare_bought, short_of - tens - tens_a_step * step);
                }
            }
        }
    }

    // With `bought` of the lots' bundles, the best count of rare bundles:
    // each one saves ten powder bundles until the powder comes to nothing.
    void best_rare(const lots_search& lots, whole bought) {
        const whole short_of =
            tens_short_ - tens_from_lots(lots.lots_fixed + lots.lots_each * bought);
        const whole rare_low =
            std::max(ceil_div(short_of - room_.at(powder), tens_per_rare_bundle), whole{0});
        const whole rare_high = room_.at(rare);
        for (const whole rare_bought :
             {rare_low, rare_high, floor_div(short_of, tens_per_rare_bundle),
              ceil_div(short_of, tens_per_rare_bundle)}) {
            if (rare_bought >= rare_low && rare_bought <= rare_high) {
                try_purchase(lots, bought, rare_bought,
                             short_of - tens_per_rare_bundle * rare_bought);
            }
        }
    }

    // A candidate: the powder is what is still short after the others. The
    // counts are each named where they are passed.
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
    void try_purchase(const lots_search& lots, whole bought, whole rare_bought, whole still_short) {
        const whole powder_bought = std::max(still_short, whole{0});
        if (powder_bought > room_.at(powder)) {
            return;
        }
        stock_amounts extra{};
        extra.at(rare) = rare_bought;
        extra.at(lots.kind) = bought;
        extra.at(lots.other) = lots.other_bought;
        extra.at(powder) = powder_bought;
        outlay spent{0, 0};
        for (std::size_t kind = 0; kind < stock_kinds; ++kind) {
            const outlay part = times(extra.at(kind), each_.at(kind));
            spent = {spent.gold + part.gold, spent.bundles + part.bundles};
        }
        if (!best_ || spent < best_outlay_) {
            best_ = extra;
            best_outlay_ = spent;
        }
    }

    std::array<outlay, stock_kinds> each_{};  // a bundle's gold, and itself
    stock_amounts room_{};                    // bundles a stock has room for
    stock_amounts first_{};                   // the boxes' own advanced and common
    whole begun_ = 0;                         // pooled powder past whole hundreds
    whole tens_short_ = 0;                    // exchanges' worth of rare still short
    std::optional<stock_amounts> best_;       // the extra bundles of the cheapest so far
    outlay best_outlay_{0, 0};
};

// The stocks with every material of `bought` at the largest entry: the
// most any purchase of them can bring.
stocks with_the_most_of(stocks held, unsigned bought) {
    for (std::size_t kind = 0; kind < stock_kinds; ++kind) {
        if ((bought & (1U << kind)) != 0) {
            held.*each_stock.at(kind) = static_cast<std::int64_t>(largest_entry);
        }
    }
    return held;
}

// Every set of materials, as bits in stock order, by size and then as words.
constexpr std::array<unsigned, 15> sets_by_size = {1,  2,  4, 8,  3,  5,  9, 6,
                                                   10, 12, 7, 11, 13, 14, 15};

}  // namespace

std::optional<cheapest_purchase> cheapest_purchase_for(const recipe& chosen, const stocks& held,
                                                       const prices& asked,
                                                       std::int64_t target) noexcept {
    const std::array<std::optional<std::int64_t>, stock_kinds> price = {asked.rare, asked.advanced,
                                                                        asked.common, asked.powder};
    if (any_negative(held) ||
        std::any_of(price.begin(), price.end(), [](const auto& one) { return one && *one < 0; })) {
        return std::nullopt;
    }
    cheapest_purchase result{purchase_search(chosen, held, asked, target).cheapest(), {}};
    if (result.bought) {
        return result;
    }
    unsigned priced = 0;
    for (std::size_t kind = 0; kind < stock_kinds; ++kind) {
        priced |= price.at(kind) ? 1U << kind : 0U;
    }
    for (const unsigned unpriced : sets_by_size) {
        if ((unpriced & priced) == 0 &&
            makes_boxes(chosen, with_the_most_of(held, priced | unpriced), target)) {
            for (std::size_t kind = 0; kind < stock_kinds; ++kind) {
                result.price_needed.at(kind) = (unpriced & (1U << kind)) != 0;
            }
            break;
        }
    }
    return result;
}

stocks with_purchase(const stocks& held, const purchase& bought) noexcept {
    stocks grown = held;
    for (std::size_t kind = 0; kind < stock_kinds; ++kind) {
        grown.*each_stock.at(kind) = static_cast<std::int64_t>(
            held.*each_stock.at(kind) + units_per_bundle * bought.bundles.at(kind));
    }
    return grown;
}

}  // namespace veldarin
