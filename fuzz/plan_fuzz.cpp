// Arbitrary 64-bit entries for the plan calculation and what follows from it.
#include "after_plan.hpp"
#include "best_plan.hpp"
#include "earning.hpp"
#include "fuzz_check.hpp"
#include "plan_check.hpp"
#include "purchase_check.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace {

using veldarin::whole;

constexpr whole largest_entry = std::numeric_limits<std::int64_t>::max();

veldarin::answers with_more(veldarin::answers in, std::int64_t veldarin::stocks::*kind,
                            whole amount) {
    in.held.*kind = static_cast<std::int64_t>(in.held.*kind + amount);
    return in;
}

// What a target beyond the best plan takes: each amount alone makes the
// boxes and one unit less does not; all together makes them and a unit less
// of any of its amounts does not; where there is no amount, not even the
// largest entry makes them.
void check_more_for_target(const veldarin::answers& in, whole target) {
    const veldarin::amounts_for_target more =
        veldarin::more_for_target(veldarin::recipe_for(in.mode), in.held, target);
    for (std::size_t which = 0; which < veldarin::stock_kinds; ++which) {
        const whole room = largest_entry - in.held.*veldarin::each_stock.at(which);
        if (const auto amount = more.each_alone.at(which)) {
            FUZZ_CHECK(*amount >= 1 && *amount <= room);
            FUZZ_CHECK(veldarin::can_make_with_pooled_powder(
                with_more(in, veldarin::each_stock.at(which), *amount), target));
            FUZZ_CHECK(!veldarin::can_make_with_pooled_powder(
                with_more(in, veldarin::each_stock.at(which), *amount - 1), target));
        } else {
            FUZZ_CHECK(!veldarin::can_make_with_pooled_powder(
                with_more(in, veldarin::each_stock.at(which), room), target));
        }
    }
    if (more.together) {
        veldarin::answers gathered = in;
        for (std::size_t which = 0; which < veldarin::stock_kinds; ++which) {
            const whole amount = more.together->at(which);
            FUZZ_CHECK(amount >= 0 &&
                       amount <= largest_entry - in.held.*veldarin::each_stock.at(which));
            gathered = with_more(gathered, veldarin::each_stock.at(which), amount);
        }
        FUZZ_CHECK(veldarin::can_make_with_pooled_powder(gathered, target));
        for (std::size_t which = 0; which < veldarin::stock_kinds; ++which) {
            if (more.together->at(which) > 0) {
                FUZZ_CHECK(!veldarin::can_make_with_pooled_powder(
                    with_more(gathered, veldarin::each_stock.at(which), -1), target));
            }
        }
    }
}

// The cheapest purchase for the target at prices read from the bytes after
// it, a negative one read as no price: sound as purchase_fault checks it.
void check_cheapest_purchase(const veldarin::answers& in, std::int64_t target,
                             const std::uint8_t* data, std::size_t size) {
    std::array<std::optional<std::int64_t>, veldarin::stock_kinds> price{};
    for (auto& one : price) {
        std::int64_t read = -1;
        if (size >= sizeof read) {
            std::memcpy(&read, data, sizeof read);
            data += sizeof read;
            size -= sizeof read;
        }
        if (read >= 0) {
            one = read;
        }
    }
    const veldarin::purchase_question question{
        in.mode, in.held, {price[0], price[1], price[2], price[3]}, target};
    const auto found = veldarin::cheapest_purchase_for(veldarin::recipe_for(in.mode), in.held,
                                                       question.asked, target);
    FUZZ_CHECK(found.has_value());
    FUZZ_CHECK(veldarin::purchase_fault(question, *found).empty());
    // The steps after buying make the target, and can be carried out.
    if (found->bought) {
        const veldarin::answers grown{in.mode, veldarin::with_purchase(in.held, *found->bought),
                                      in.gold};
        const auto steps = veldarin::best_steps(veldarin::recipe_for(in.mode), grown.held, in.gold,
                                                question.asked, target);
        FUZZ_CHECK(steps.has_value() && steps->Box == target);
        FUZZ_CHECK(veldarin::plan_fault(grown, *steps).empty());
    }
}

// Prices, a fee and which prices are given, read from the bytes after the
// target: the plan that earns the most and the best steps for the most
// boxes can be carried out, the first earns at least as much as the second,
// the best plan and the best steps for no box, and at the break-even box
// price the plan that earns the most makes a box, a gold below it none.
void check_earning(const veldarin::answers& in, const veldarin::plan& most,
                   const std::uint8_t* data, std::size_t size) {
    std::array<std::int64_t, 5> figures{};
    std::uint8_t given = 0;
    if (size < sizeof figures + 1) {
        return;
    }
    std::memcpy(figures.data(), data, sizeof figures);
    given = data[sizeof figures];
    const auto price = [&](std::size_t which) {
        // A price below zero is none, as the page refuses it.
        return (unsigned{given} >> which & 1U) != 0 && figures.at(which) >= 0
                   ? std::optional<std::int64_t>{figures.at(which)}
                   : std::nullopt;
    };
    const veldarin::prices at{
        .rare = price(0), .advanced = price(1), .common = price(2), .powder = price(3)};
    const veldarin::box_gold box{.gold = in.gold, .fee = figures[4]};
    const veldarin::recipe& chosen = veldarin::recipe_for(in.mode);
    const auto found = veldarin::search_earning(chosen, in.held, at, box);
    FUZZ_CHECK(found.has_value());
    const veldarin::plan& earning = found->earning;
    FUZZ_CHECK(veldarin::plan_fault(in, earning).empty());
    FUZZ_CHECK(veldarin::plan_fault(in, found->most_boxes).empty());
    FUZZ_CHECK(earning.Box <= most.Box);
    FUZZ_CHECK(found->most_boxes.Box == most.Box);
    const veldarin::gold_hundredths profit = veldarin::plan_profit(chosen, earning, at, box);
    FUZZ_CHECK(profit >= veldarin::plan_profit(chosen, found->most_boxes, at, box));
    FUZZ_CHECK(profit >= veldarin::plan_profit(chosen, most, at, box));
    const auto no_boxes = veldarin::best_steps(chosen, in.held, in.gold, at, 0);
    FUZZ_CHECK(no_boxes.has_value());
    FUZZ_CHECK(profit >= veldarin::plan_profit(chosen, *no_boxes, at, box));
    const auto& pays_from = found->box_pays_from;
    FUZZ_CHECK(pays_from.has_value() == (most.Box > 0));
    if (pays_from && *pays_from > std::numeric_limits<std::int64_t>::min() &&
        *pays_from <= largest_entry) {
        const auto boxes_at = [&](whole gold) {
            return veldarin::search_earning(
                       chosen, in.held, at,
                       {.gold = static_cast<std::int64_t>(gold), .fee = box.fee})
                ->earning.Box;
        };
        FUZZ_CHECK(boxes_at(*pays_from) > 0);
        FUZZ_CHECK(boxes_at(*pays_from - 1) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    veldarin::answers in{};
    if (size < sizeof in) {
        return 0;
    }
    std::memcpy(&in, data, sizeof in);
    const veldarin::plan result = veldarin::calculate(in);

    FUZZ_CHECK(result.Gold == result.Box * whole{in.gold});
    const veldarin::stock_amounts left =
        veldarin::stock_left(veldarin::recipe_for(in.mode), in.held, result);
    const auto best = veldarin::best_plan(veldarin::recipe_for(in.mode), in.held, in.gold);
    if (!veldarin::any_negative(in.held)) {
        FUZZ_CHECK(veldarin::plan_fault(in, result).empty());
        for (const whole amount : left) {
            FUZZ_CHECK(amount >= 0);
        }
        // The best plan: never fewer boxes, nor more lots for as many; it can
        // be carried out, and one box more cannot.
        FUZZ_CHECK(best.has_value());
        FUZZ_CHECK(best->Box >= result.Box);
        FUZZ_CHECK(best->Box > result.Box || best->B + best->C <= result.B + result.C);
        FUZZ_CHECK(veldarin::plan_fault(in, *best).empty());
        FUZZ_CHECK(!veldarin::can_make_with_pooled_powder(in, best->Box + 1));
        // A target read from the bytes after the answers; one box more without them.
        std::int64_t target = 0;
        if (size >= sizeof in + sizeof target) {
            std::memcpy(&target, data + sizeof in, sizeof target);
        }
        const whole aimed = target > best->Box ? whole{target} : best->Box + 1;
        check_more_for_target(in, aimed);
        const std::size_t read = sizeof in + sizeof target;
        check_cheapest_purchase(in, static_cast<std::int64_t>(aimed), data + std::min(read, size),
                                size - std::min(read, size));
        if (size > read) {
            check_earning(in, *best, data + read, size - read);
        }
    } else {
        FUZZ_CHECK(!best.has_value());
    }
    return 0;
}
