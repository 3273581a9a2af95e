#include "cheapest_purchase.hpp"

#include "best_plan.hpp"
#include "plan_steps.hpp"

#include <algorithm>

namespace veldarin {
namespace {

using steps::ceil_div;
using steps::floor_div;

constexpr std::size_t rare = 0;
constexpr std::size_t advanced = 1;
constexpr std::size_t common = 2;
constexpr std::size_t powder = 3;

// What a purchase costs and how many units it buys, the units deciding
// between purchases of the same cost.
struct outlay {
    gold_hundredths cost;
    whole units;

    friend bool operator<(const outlay& left, const outlay& right) {
        return left.cost < right.cost || (left.cost == right.cost && left.units < right.units);
    }
};

outlay operator+(const outlay& left, const outlay& right) {
    return {left.cost + right.cost, left.units + right.units};
}

// Prices in stock order; a unit costs its hundredth of the price per 100, so
// units times the price is the cost in hundredths.
using price_list = std::array<std::optional<std::int64_t>, stock_kinds>;

outlay outlay_of(const stock_amounts& units, const price_list& price) {
    outlay total{{}, 0};
    for (std::size_t kind = 0; kind < stock_kinds; ++kind) {
        total = total + outlay{priced(units.at(kind), price.at(kind).value_or(0)), units.at(kind)};
    }
    return total;
}

// Lots of advanced or common bought beyond the boxes' share: units short of a
// whole lot only cost, so a purchase buys the units that complete the lot
// already begun, then whole lots.
struct extra_lots {
    whole begun;      // units held beyond the boxes' share, modulo a lot
    whole lot_units;  // units in a lot
    whole most;       // lots that keep the stock an entry; 0 when not priced
    std::size_t kind;
    std::int64_t price;

    [[nodiscard]] whole units_for(whole lots) const {
        return lots == 0 ? 0 : lots * lot_units - begun;
    }
};

// A run of lots bought at the same cost each: the one that completes a begun
// lot, or the whole ones after it.
struct lot_run {
    outlay each;
    whole length;
    std::size_t kind;
};

// The extra lots taken cheapest first: each kind's first lot costs no more
// than its later ones, so the cheapest K lots are the first K of the runs in
// order of cost, whichever kind they come from.
class lot_order {
public:
    static constexpr std::size_t run_count = 4;

    lot_order(const extra_lots& advanced_lots, const extra_lots& common_lots) {
        for (const extra_lots* lots : {&advanced_lots, &common_lots}) {
            const whole first_units = lots->units_for(1);
            runs_[count_++] = {{priced(first_units, lots->price), first_units},
                               std::min<whole>(lots->most, 1),
                               lots->kind};
            runs_[count_++] = {{priced(lots->lot_units, lots->price), lots->lot_units},
                               std::max<whole>(lots->most - 1, 0),
                               lots->kind};
        }
        // Advanced before common where they cost the same.
        std::stable_sort(runs_.begin(), runs_.end(), [](const lot_run& left, const lot_run& right) {
            return left.each < right.each;
        });
    }

    // Where the cost of one more lot changes: 0, each run's end, the last.
    [[nodiscard]] std::array<whole, run_count + 1> ends() const {
        std::array<whole, run_count + 1> at{};
        for (std::size_t run = 0; run < run_count; ++run) {
            at.at(run + 1) = at.at(run) + runs_.at(run).length;
        }
        return at;
    }

    // How many of `total` cheapest lots are advanced and how many common.
    [[nodiscard]] std::array<whole, 2> split(whole total) const {
        std::array<whole, 2> lots{};
        for (const lot_run& run : runs_) {
            const whole taken = std::min(total, run.length);
            lots.at(run.kind == advanced ? 0 : 1) += taken;
            total -= taken;
        }
        return lots;
    }

private:
    std::array<lot_run, run_count> runs_{};
    std::size_t count_ = 0;
};

class search {
public:
    search(const recipe& chosen, const stocks& held, const price_list& price, whole target)
        : held_(held), price_(price) {
        const material_cost cost = chosen.cost;
        need_advanced_ = std::max(target * cost.b_material - held.advanced, whole{0});
        need_common_ = std::max(target * cost.c_material - held.common, whole{0});
        const whole advanced_beyond = held.advanced + need_advanced_ - target * cost.b_material;
        const whole common_beyond = held.common + need_common_ - target * cost.c_material;
        advanced_lots_ = lots_beyond(advanced, advanced_beyond, advanced_per_lot,
                                     room(advanced) - need_advanced_);
        common_lots_ =
            lots_beyond(common, common_beyond, common_per_lot, room(common) - need_common_);
        powder_before_ = held.powder + powder_per_lot * (advanced_beyond / advanced_per_lot +
                                                         common_beyond / common_per_lot);
        rare_short_ = target * cost.a_material - held.rare;
    }

    [[nodiscard]] bool boxes_take_what_can_be_bought() const {
        return (need_advanced_ == 0 || (price_.at(advanced) && need_advanced_ <= room(advanced))) &&
               (need_common_ == 0 || (price_.at(common) && need_common_ <= room(common)));
    }

    // The cheapest purchase: for a number of extra lots, the powder and rare
    // that complete the boxes are a few candidates (`complete`). Along every
    // fifth lot count (5 lots give 400 powder, 4 whole exchanges) within a
    // run of lots of one cost, the cost is convex, and linear except where
    // the rare still short comes near 0, near what the powder's room buys,
    // near the rare's room, or near both rooms together. So the least lies at
    // a run's first or last five counts or near one of those four places.
    [[nodiscard]] std::optional<purchase> cheapest() const {
        const lot_order order(advanced_lots_, common_lots_);
        const auto ends = order.ends();
        const whole most_lots = ends.back();
        std::optional<purchase> best;
        std::optional<outlay> best_outlay;
        const auto try_lots = [&](whole lots) {
            if (lots < 0 || lots > most_lots) {
                return;
            }
            const auto split = order.split(lots);
            if (const auto bought = complete(split.at(0), split.at(1))) {
                const outlay spent = outlay_of(*bought, price_);
                if (!best_outlay || spent < *best_outlay) {
                    best_outlay = spent;
                    best = purchase{*bought, spent.cost};
                }
            }
        };
        for (const whole end : ends) {
            for (whole near = -period; near <= period; ++near) {
                try_lots(end + near);
            }
        }
        const whole powder_exchanges =
            price_.at(powder) ? room(powder) / powder_per_rare_exchange : 0;
        const whole rare_room = price_.at(rare) ? room(rare) : 0;
        for (const whole short_of : {whole{0}, rare_per_exchange * powder_exchanges, rare_room,
                                     rare_room + rare_per_exchange * powder_exchanges}) {
            // The lots after which about `short_of` rare is still short.
            const whole lots =
                floor_div((rare_short_ - short_of) * powder_per_rare_exchange / rare_per_exchange -
                              powder_before_,
                          powder_per_lot);
            for (whole near = -window; near <= window; ++near) {
                try_lots(lots + near);
            }
        }
        return best;
    }

private:
    // Lots whose powder comes round to the same hundreds.
    static constexpr whole period = 5;
    // Lots on each side of a place where the cost's slope may change: about
    // 160 rare either way, beyond the few exchanges where it changes and the
    // rounding of where that is.
    static constexpr whole window = 20;

    [[nodiscard]] whole room(std::size_t kind) const {
        return largest_entry - held_.*each_stock.at(kind);
    }

    // What is held beyond the boxes' share, what a lot holds and the room
    // after the boxes' purchase, each named where it is passed.
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
    [[nodiscard]] extra_lots lots_beyond(std::size_t kind, whole beyond, whole lot_units,
                                         whole free) const {
        const whole begun = beyond % lot_units;
        const whole most = price_.at(kind) && free >= 0 ? (free + begun) / lot_units : 0;
        return {begun, lot_units, most, kind, price_.at(kind).value_or(0)};
    }

    // With those extra lots bought, the cheapest powder and rare after which
    // the boxes' rare is in hand; none where the rooms or the prices allow
    // none. Powder only counts in whole hundreds of the pooled powder, so
    // its purchase tops up to a hundred and buys whole hundreds after that;
    // against the exchanges bought, the cost is convex, with its first and
    // last steps the only odd ones: the least is at one of the two ends of
    // what is possible or next to it.
    [[nodiscard]] std::optional<stock_amounts> complete(whole advanced_lots,
                                                        whole common_lots) const {
        const whole pooled = powder_before_ + powder_per_lot * (advanced_lots + common_lots);
        const whole begun = pooled % powder_per_rare_exchange;
        const whole short_of =
            rare_short_ - rare_per_exchange * (pooled / powder_per_rare_exchange);
        stock_amounts units{0, need_advanced_ + advanced_lots_.units_for(advanced_lots),
                            need_common_ + common_lots_.units_for(common_lots), 0};
        if (short_of <= 0) {
            return units;
        }
        const whole covering = ceil_div(short_of, rare_per_exchange);
        const whole most = std::min(
            covering, price_.at(powder) ? (room(powder) + begun) / powder_per_rare_exchange : 0);
        const whole least =
            price_.at(rare) ? std::max(ceil_div(short_of - room(rare), rare_per_exchange), whole{0})
                            : covering;
        if (least > most) {
            return std::nullopt;
        }
        std::optional<stock_amounts> best;
        std::optional<outlay> best_outlay;
        for (const whole exchanges : {least, least + 1, most - 1, most}) {
            if (exchanges < least || exchanges > most) {
                continue;
            }
            units.at(powder) = exchanges == 0 ? 0 : exchanges * powder_per_rare_exchange - begun;
            units.at(rare) = std::max(short_of - rare_per_exchange * exchanges, whole{0});
            const outlay spent = outlay_of(units, price_);
            if (!best_outlay || spent < *best_outlay) {
                best_outlay = spent;
                best = units;
            }
        }
        return best;
    }

    stocks held_;
    price_list price_;
    whole need_advanced_ = 0;
    whole need_common_ = 0;
    extra_lots advanced_lots_{};
    extra_lots common_lots_{};
    whole powder_before_ = 0;
    whole rare_short_ = 0;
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
    const price_list price = {asked.rare, asked.advanced, asked.common, asked.powder};
    if (any_negative(held) ||
        std::any_of(price.begin(), price.end(), [](const auto& one) { return one && *one < 0; })) {
        return std::nullopt;
    }
    cheapest_purchase result{std::nullopt, {}};
    const search cheapest(chosen, held, price, target);
    if (cheapest.boxes_take_what_can_be_bought()) {
        result.bought = cheapest.cheapest();
    }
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

}  // namespace veldarin
