// The planner as the web page reaches it: a few C functions over two fixed
// buffers, one for the entry the page hands in and one for the text handed
// back. The page writes an entry as UTF-16 code units (what a browser's text
// field holds), the module parses it with the console's own parser and
// answers in the console's own words, as UTF-8.

#include "module.hpp"

#include "advice.hpp"
#include "entry.hpp"
#include "fixed_text.hpp"
#include "page_texts.hpp"
#include "plan.hpp"
#include "texts.hpp"
#include "unicode.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace {

using namespace veldarin::common;

// One unit past the longest entry: any longer field is refused as too long,
// since every code unit takes at least one byte of UTF-8.
std::array<char16_t, max_entry_bytes + 1> entry_units{};
std::array<char, 4096> text{};
std::int64_t entry_value = 0;

// The market as the page last set it; the figures the player left empty are none.
veldarin::prices market_prices;
std::optional<std::int64_t> market_fee;
std::optional<std::int64_t> market_other_gold;

std::optional<std::int64_t> if_given(std::int32_t given, std::int32_t bit, std::int64_t figure) {
    return (given & bit) != 0 ? std::optional<std::int64_t>{figure} : std::nullopt;
}

// The market the advice is valued at: none without the gold, or without any
// of its figures; a fee or the other recipe's price alone values the
// materials at nothing.
std::optional<veldarin::market> market_for(bool gold_given) {
    const bool priced = market_prices.rare || market_prices.advanced || market_prices.common ||
                        market_prices.powder || market_fee || market_other_gold;
    if (!gold_given || !priced) {
        return std::nullopt;
    }
    return veldarin::market{
        .at = market_prices, .fee = market_fee.value_or(0), .other_gold = market_other_gold};
}

// A text that does not fit stops the module, as a request the arena cannot
// meet does: a text cut short would reach the page as if it were whole.
std::uint32_t put_text(std::string_view shown) {
    if (shown.size() > text.size()) {
        __builtin_trap();
    }
    std::copy(shown.begin(), shown.end(), text.begin());
    return static_cast<std::uint32_t>(shown.size());
}

// How each kind of entry is read, one row for each, in veldarin_entry_kind's
// order, with the name the page's script knows it by: as the console reads
// it, or as an amount of pieces or of gold as players write them; and the
// least it may be, with the refusal of a number below that.
enum class reading { console, pieces, gold };
struct entry_rule {
    veldarin_entry_kind kind;
    std::string_view name;
    reading read_as;
    std::int64_t least;
    refusal below_least;
};
constexpr auto entry_rules = std::to_array<entry_rule>({
    {veldarin_entry_recipe, "recipe", reading::console, std::numeric_limits<std::int64_t>::min(),
     refusal::out_of_range},
    {veldarin_entry_held, "held", reading::pieces, 0, refusal::below_zero},
    {veldarin_entry_target, "target", reading::pieces, 1, refusal::below_one},
    {veldarin_entry_gold, "gold", reading::gold, 0, refusal::below_zero},
});
static_assert(entry_rules.size() == veldarin_entry_kind_count);
static_assert(std::all_of(entry_rules.begin(), entry_rules.end(), [](const entry_rule& rule) {
    return &rule - entry_rules.data() == rule.kind;
}));

// A JSON string of `value`, its controls escaped (the names are words; a
// separator is a control).
template <std::size_t capacity>
constexpr void put_json_string(fixed_text<capacity>& out, std::string_view value) {
    constexpr std::string_view hex = "0123456789abcdef";
    out += '"';
    for (const char c : value) {
        if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\u00";
            out += hex.at(static_cast<std::size_t>(c / 16));
            out += hex.at(static_cast<std::size_t>(c % 16));
        } else {
            out += c;
        }
    }
    out += '"';
}

// veldarin_page_names' text, made once by the compiler.
constexpr fixed_text<512> page_names = [] {
    fixed_text<512> names;
    names += R"({"parts":[)";
    for (const std::string_view part : advice_parts) {
        if (part != advice_parts.front()) {
            names += ',';
        }
        put_json_string(names, part);
    }
    names += R"(],"partSeparator":)";
    put_json_string(names, std::string_view(&advice_part_separator, 1));
    names += R"(,"entryKinds":{)";
    for (const entry_rule& rule : entry_rules) {
        if (rule.kind != 0) {
            names += ',';
        }
        put_json_string(names, rule.name);
        names += ':';
        names += std::int64_t{rule.kind};
    }
    names += R"(},"entryWhole":)";
    names += std::int64_t{veldarin_entry_whole};
    names += R"(,"stockCount":)";
    names += static_cast<std::int64_t>(veldarin::stock_kinds);
    names += '}';
    return names;
}();

template <std::size_t count>
std::uint32_t put_lines(const std::array<std::string, count>& lines) {
    std::string shown;
    for (const std::string& line : lines) {
        shown += line;
        shown += '\n';
    }
    return put_text(shown);
}

}  // namespace

extern "C" {

char16_t* veldarin_entry_units() {
    return entry_units.data();
}

std::uint32_t veldarin_entry_capacity() {
    return entry_units.size();
}

// A WebAssembly function takes numbers alone, so the page passes each of its
// answers as a number of its own.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
std::int32_t veldarin_parse_entry(std::uint32_t count, std::int32_t kind) {
    const std::u16string_view units(entry_units.data(),
                                    std::min<std::size_t>(count, entry_units.size()));
    const std::string entry = utf8_from_utf16(units);
    const entry_rule& rule = entry_rules.at(static_cast<std::size_t>(kind));
    const parsed_entry parsed =
        rule.read_as == reading::console
            ? parse_entry(entry)
            : parse_amount(entry,
                           rule.read_as == reading::gold ? amount_unit::gold : amount_unit::pieces);
    if (const auto* reason = std::get_if<refusal>(&parsed)) {
        return static_cast<std::int32_t>(*reason);
    }
    entry_value = std::get<std::int64_t>(parsed);
    if (entry_value < rule.least) {
        return static_cast<std::int32_t>(rule.below_least);
    }
    return veldarin_entry_whole;
}

std::int64_t veldarin_entry_value() {
    return entry_value;
}

const char* veldarin_text() {
    return text.data();
}

std::uint32_t veldarin_refusal_text(std::int32_t reason) {
    return put_text(page_refusal_text(static_cast<refusal>(reason)));
}

// Each answer a number of its own, as for veldarin_parse_entry.
// NOLINTBEGIN(bugprone-easily-swappable-parameters)
std::uint32_t veldarin_advice(std::int64_t mode, std::int64_t a, std::int64_t b, std::int64_t c,
                              std::int64_t powder, std::int32_t gold_given, std::int64_t gold,
                              std::int32_t target_given, std::int64_t target) {
    // NOLINTEND(bugprone-easily-swappable-parameters)
    const veldarin::stocks held{a, b, c, powder};
    // Without a gold figure the texts leave the plan's gold out, whatever it is.
    const std::optional<veldarin::advice> given = veldarin::advise(
        mode, held, gold, target_given != 0 ? std::optional<std::int64_t>{target} : std::nullopt,
        market_for(gold_given != 0), market_prices);
    if (!given) {
        return 0;
    }
    return put_text(advice_text(mode, held,
                                gold_given != 0 ? std::optional<std::int64_t>{gold} : std::nullopt,
                                target_given != 0, *given));
}

// NOLINTBEGIN(bugprone-easily-swappable-parameters)
void veldarin_set_market(std::int32_t given, std::int64_t rare, std::int64_t advanced,
                         std::int64_t common, std::int64_t powder, std::int64_t fee,
                         std::int64_t other_gold) {
    // NOLINTEND(bugprone-easily-swappable-parameters)
    market_prices = {.rare = if_given(given, 1, rare),
                     .advanced = if_given(given, 2, advanced),
                     .common = if_given(given, 4, common),
                     .powder = if_given(given, 8, powder)};
    market_fee = if_given(given, 16, fee);
    market_other_gold = if_given(given, 32, other_gold);
}

std::uint32_t veldarin_lines_without_plan() {
    return put_lines(result_lines_without_plan(no_plan_mark));
}

std::uint32_t veldarin_page_names() {
    return put_text(page_names.view());
}

std::uint32_t veldarin_recipe_count() {
    return veldarin::recipes.size();
}

std::uint32_t veldarin_recipe_of(std::int64_t mode) {
    return static_cast<std::uint32_t>(veldarin::recipe_of(mode));
}

std::uint32_t veldarin_title() {
    return put_text(program_title);
}

std::uint32_t veldarin_entry_label(std::int32_t entry) {
    return put_text(entry_label(static_cast<entry_name>(entry)));
}

std::uint32_t veldarin_recipe_name(std::int64_t mode) {
    return put_text(recipe_name(mode));
}

std::uint32_t veldarin_material_costs(std::int64_t mode) {
    const veldarin::material_cost cost = veldarin::get_material_cost(mode);
    return put_text(decimal(cost.a_material) + ' ' + decimal(cost.b_material) + ' ' +
                    decimal(cost.c_material));
}

std::uint32_t veldarin_exchange_rates() {
    std::string rates;
    for (const veldarin::whole rate :
         {veldarin::advanced_per_lot, veldarin::common_per_lot, veldarin::powder_per_lot,
          veldarin::powder_per_rare_exchange, veldarin::rare_per_exchange}) {
        rates += decimal(rate) + ' ';
    }
    rates.pop_back();
    return put_text(rates);
}

}  // extern "C"
