// The planner as the web page reaches it: a few C functions over two
// buffers, a fixed one for the entries the page hands in and one for the
// text handed back, which holds any answer whole. The page writes its fields by name as UTF-16 code
// units (what a browser's text field holds), the module parses each with the console's own parser
// and answers in the console's own words, as UTF-8 JSON.

#include "module.hpp"

#include "advice.hpp"
#include "entry.hpp"
#include "page_texts.hpp"
#include "plan.hpp"
#include "texts.hpp"
#include "unicode.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace {

using namespace veldarin::common;

// How an entry is read: as the console reads it, or as an amount of pieces
// or of gold as players write them.
enum class reading { console, pieces, gold };

// What an entry is to the plan: the recipe, without which there is none; a
// stock, which must be given; a figure the plan may go without, but not one
// refused; or the target, which a refusal only leaves out.
enum class role { recipe, stock, figure, target };

// Each entry the page hands in, by the name it hands it in by: how it is
// read, the least it may be with the refusal of a number below that, the
// refusal of decimals that leave it short of a whole number (a market
// price's says it is whole gold for 100 units), and, for the console's own
// entries, the label the page shows it with.
struct entry_rule {
    std::string_view name;
    reading read_as;
    std::int64_t least;
    refusal below_least;
    role in_plan;
    std::optional<entry_name> label;
    refusal with_fraction = refusal::fraction;
};
constexpr auto entry_rules = std::to_array<entry_rule>({
    {"mode", reading::console, std::numeric_limits<std::int64_t>::min(), refusal::out_of_range,
     role::recipe, entry_name::mode},
    {"a", reading::pieces, 0, refusal::below_zero, role::stock, entry_name::rare},
    {"b", reading::pieces, 0, refusal::below_zero, role::stock, entry_name::advanced},
    {"c", reading::pieces, 0, refusal::below_zero, role::stock, entry_name::common},
    {"powder", reading::pieces, 0, refusal::below_zero, role::stock, entry_name::powder},
    {"gold", reading::gold, 0, refusal::below_zero, role::figure, entry_name::gold},
    {"target", reading::pieces, 1, refusal::below_one, role::target, std::nullopt},
    {"price-rare", reading::gold, 0, refusal::below_zero, role::figure, std::nullopt,
     refusal::fraction_of_price},
    {"price-advanced", reading::gold, 0, refusal::below_zero, role::figure, std::nullopt,
     refusal::fraction_of_price},
    {"price-common", reading::gold, 0, refusal::below_zero, role::figure, std::nullopt,
     refusal::fraction_of_price},
    {"price-powder", reading::gold, 0, refusal::below_zero, role::figure, std::nullopt,
     refusal::fraction_of_price},
    {"fee", reading::gold, 0, refusal::below_zero, role::figure, std::nullopt},
    {"other-gold", reading::gold, 0, refusal::below_zero, role::figure, std::nullopt},
});

// Where the entry of that name stands. A name not in the table runs past its
// end, which is no constant: it does not compile.
consteval std::size_t entry_at(std::string_view name) {
    std::size_t at = 0;
    while (entry_rules.at(at).name != name) {
        ++at;
    }
    return at;
}

// One unit past the longest entry: any longer field is refused as too long,
// since every code unit takes at least one byte of UTF-8.
constexpr std::size_t entry_capacity = max_entry_bytes + 1;
// Each entry with its name, the '=' and its length.
constexpr std::size_t entries_capacity = [] {
    std::size_t units = 0;
    for (const entry_rule& rule : entry_rules) {
        units += rule.name.size() + 2 + entry_capacity;
    }
    return units;
}();

std::array<char16_t, entries_capacity> entry_units{};
// The last answer in text, kept until the next call that answers in text.
// Each such call lets it go before doing its work, so that while a call
// works nothing of an earlier one is in the module's memory (the arena of
// module_memory.cpp empties when its last block is freed). Made in place
// and never destroyed: the module has no exit to destroy it at, a
// destructor would bring in the C library's exit handlers and their
// allocator, and a block of its own would keep the arena from emptying.
alignas(std::string) std::array<std::byte, sizeof(std::string)> text_place;
std::string& text = *std::construct_at(reinterpret_cast<std::string*>(text_place.data()));

// The text `make` makes, whole however long, put where the page reads it.
// The last one is let go first, before any of the work.
template <typename text_maker>
std::uint32_t put_text(const text_maker& make) {
    text = std::string();
    text = make();
    return static_cast<std::uint32_t>(text.size());
}

// Every entry as read: its number, its refusal, or neither where it was left empty.
struct entries_read {
    std::array<std::optional<std::int64_t>, entry_rules.size()> values;
    std::array<std::optional<refusal>, entry_rules.size()> refusals;

    [[nodiscard]] std::optional<std::int64_t> value(std::size_t at) const { return values.at(at); }
};

parsed_entry parse_by_rule(const entry_rule& rule, std::u16string_view units) {
    const std::string entry = utf8_from_utf16(units);
    const parsed_entry parsed =
        rule.read_as == reading::console
            ? parse_entry(entry)
            : parse_amount(entry,
                           rule.read_as == reading::gold ? amount_unit::gold : amount_unit::pieces);
    if (const auto* value = std::get_if<std::int64_t>(&parsed);
        value != nullptr && *value < rule.least) {
        return rule.below_least;
    }
    if (parsed == parsed_entry{refusal::fraction}) {
        return rule.with_fraction;
    }
    return parsed;
}

// The entries the page wrote, as module.hpp lays them out.
entries_read read_entries(std::u16string_view units) {
    entries_read read;
    while (!units.empty()) {
        const std::size_t equals = units.find(u'=');
        if (equals == std::u16string_view::npos || equals + 1 >= units.size()) {
            __builtin_trap();
        }
        const std::u16string_view name = units.substr(0, equals);
        const auto* const rule =
            std::find_if(entry_rules.begin(), entry_rules.end(), [&](const auto& row) {
                return std::equal(row.name.begin(), row.name.end(), name.begin(), name.end());
            });
        const std::size_t length = units[equals + 1];
        if (rule == entry_rules.end() || length > units.size() - equals - 2) {
            __builtin_trap();
        }
        const auto at = static_cast<std::size_t>(rule - entry_rules.begin());
        const parsed_entry parsed = parse_by_rule(*rule, units.substr(equals + 2, length));
        if (const auto* reason = std::get_if<refusal>(&parsed)) {
            read.refusals.at(at) = *reason;
        } else {
            read.values.at(at) = std::get<std::int64_t>(parsed);
        }
        units.remove_prefix(equals + 2 + length);
    }
    return read;
}

// What the plan waits for, in the page's words, or none where it can be made.
std::optional<std::string_view> waiting_for(const entries_read& read) {
    if (!read.value(entry_at("mode"))) {
        return "recipe";
    }
    bool refused = false;
    for (std::size_t at = 0; at < entry_rules.size(); ++at) {
        const role in_plan = entry_rules.at(at).in_plan;
        if (in_plan == role::stock && !read.values.at(at) && !read.refusals.at(at)) {
            return "stocks";
        }
        refused = refused || ((in_plan == role::stock || in_plan == role::figure) &&
                              read.refusals.at(at).has_value());
    }
    if (refused) {
        return "refused";
    }
    return std::nullopt;
}

// The advice for entries the plan does not wait for, with the recipe their
// mode chooses. Without the gold the texts leave the plan's gold out, and no
// plan is valued at the prices.
advice_texts advice_for(const entries_read& read, const veldarin::recipe& chosen) {
    const veldarin::stocks held{*read.value(entry_at("a")), *read.value(entry_at("b")),
                                *read.value(entry_at("c")), *read.value(entry_at("powder"))};
    const std::optional<std::int64_t> gold = read.value(entry_at("gold"));
    const std::optional<std::int64_t> target = read.value(entry_at("target"));
    const veldarin::prices market_prices{.rare = read.value(entry_at("price-rare")),
                                         .advanced = read.value(entry_at("price-advanced")),
                                         .common = read.value(entry_at("price-common")),
                                         .powder = read.value(entry_at("price-powder"))};
    // A fee or the other recipe's price alone values the materials at nothing.
    const std::optional<std::int64_t> fee = read.value(entry_at("fee"));
    const std::optional<std::int64_t> other_gold = read.value(entry_at("other-gold"));
    std::optional<veldarin::market> sold;
    if (gold && (market_prices.rare || market_prices.advanced || market_prices.common ||
                 market_prices.powder || fee || other_gold)) {
        sold =
            veldarin::market{.at = market_prices, .fee = fee.value_or(0), .other_gold = other_gold};
    }
    // The stocks are never below zero here: the least a stock may be is 0.
    const std::optional<veldarin::advice> given =
        veldarin::advise(chosen, held, gold.value_or(0), target, sold, market_prices);
    return advice_text(held, gold, target.has_value(), *given,
                       {.at = market_prices, .fee = fee, .other_gold = other_gold});
}

// A JSON string of `value`, its quotes, backslashes and controls escaped.
void put_json_string(std::string& out, std::string_view value) {
    constexpr std::string_view hex = "0123456789abcdef";
    out += '"';
    for (const char c : value) {
        if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\u00";
            out += hex.at(static_cast<std::size_t>(c / 16));
            out += hex.at(static_cast<std::size_t>(c % 16));
        } else {
            if (c == '"' || c == '\\') {
                out += '\\';
            }
            out += c;
        }
    }
    out += '"';
}

// A JSON member's name, the comma before it where it is not the first.
void put_json_name(std::string& out, std::string_view name) {
    if (out.back() != '{' && out.back() != '[') {
        out += ',';
    }
    put_json_string(out, name);
    out += ':';
}

void put_json_number(std::string& out, std::string_view name, veldarin::whole value) {
    put_json_name(out, name);
    out += decimal(value);
}

// A member whose value is a text.
struct json_text {
    std::string_view name;
    std::string_view value;
};

void put_json_text(std::string& out, const json_text& member) {
    put_json_name(out, member.name);
    put_json_string(out, member.value);
}

// The answer to the entries of veldarin_answer, as module.hpp lays it out.
std::string answer_for(std::uint32_t count) {
    const entries_read read =
        read_entries({entry_units.data(), std::min<std::size_t>(count, entry_units.size())});
    std::string answer = "{";
    // The mode becomes its recipe here, once.
    std::optional<std::size_t> recipe;
    if (const std::optional<std::int64_t> mode = read.value(entry_at("mode"))) {
        recipe = veldarin::recipe_of(*mode);
        put_json_number(answer, "recipe", *recipe);
    }
    put_json_name(answer, "refused");
    answer += '{';
    for (std::size_t at = 0; at < entry_rules.size(); ++at) {
        if (entry_rules.at(at).in_plan != role::recipe && read.refusals.at(at)) {
            put_json_text(answer,
                          {entry_rules.at(at).name, page_refusal_text(*read.refusals.at(at))});
        }
    }
    answer += '}';
    // Each amount read, as its digits: what the address keeps of it.
    put_json_name(answer, "read");
    answer += '{';
    for (std::size_t at = 0; at < entry_rules.size(); ++at) {
        if (entry_rules.at(at).in_plan != role::recipe && read.values.at(at)) {
            put_json_text(answer, {entry_rules.at(at).name, decimal(*read.values.at(at))});
        }
    }
    answer += '}';
    if (const std::optional<std::string_view> waiting = waiting_for(read)) {
        put_json_text(answer, {"waiting", *waiting});
    } else {
        // No plan is made without a recipe.
        const advice_texts parts = advice_for(read, veldarin::recipes.at(*recipe));
        put_json_name(answer, "advice");
        answer += '{';
        for (std::size_t part = 0; part < advice_parts.size(); ++part) {
            put_json_text(answer, {advice_parts.at(part), parts.at(part)});
        }
        answer += '}';
    }
    answer += '}';
    return answer;
}

// What the page is built with, as module.hpp lays it out.
std::string page_facts() {
    std::string facts = "{";
    put_json_text(facts, {"title", program_title});
    put_json_text(facts, {"shortTitle", program_short_title});
    put_json_name(facts, "labels");
    facts += '{';
    for (const entry_rule& rule : entry_rules) {
        if (rule.label) {
            put_json_text(facts, {rule.name, page_entry_label(*rule.label)});
        }
    }
    facts += '}';
    put_json_name(facts, "recipes");
    facts += '[';
    for (std::size_t mode = 0; mode < veldarin::recipes.size(); ++mode) {
        const veldarin::recipe& recipe = veldarin::recipes.at(mode);
        facts += facts.back() == '[' ? "{" : ",{";
        put_json_number(facts, "mode", static_cast<veldarin::whole>(mode));
        put_json_text(facts, {"name", recipe.name});
        put_json_number(facts, "rare", recipe.cost.a_material);
        put_json_number(facts, "advanced", recipe.cost.b_material);
        put_json_number(facts, "common", recipe.cost.c_material);
        facts += '}';
    }
    facts += ']';
    put_json_name(facts, "rates");
    facts += '{';
    put_json_number(facts, "advancedLot", veldarin::advanced_per_lot);
    put_json_number(facts, "commonLot", veldarin::common_per_lot);
    put_json_number(facts, "lotPowder", veldarin::powder_per_lot);
    put_json_number(facts, "exchangePowder", veldarin::powder_per_rare_exchange);
    put_json_number(facts, "exchangeRare", veldarin::rare_per_exchange);
    facts += '}';
    put_json_name(facts, "linesWithoutPlan");
    facts += '[';
    for (const std::string& line : result_lines_without_plan(no_plan_mark)) {
        if (facts.back() != '[') {
            facts += ',';
        }
        put_json_string(facts, line);
    }
    facts += "]}";
    return facts;
}

}  // namespace

extern "C" {

char16_t* veldarin_entries() {
    return entry_units.data();
}

std::uint32_t veldarin_entries_capacity() {
    return entry_units.size();
}

std::uint32_t veldarin_entry_capacity() {
    return entry_capacity;
}

const char* veldarin_text() {
    return text.data();
}

std::uint32_t veldarin_answer(std::uint32_t count) {
    return put_text([count] { return answer_for(count); });
}

std::uint32_t veldarin_page_facts() {
    return put_text(page_facts);
}

}  // extern "C"
