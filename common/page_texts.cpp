#include "page_texts.hpp"

#include "texts.hpp"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace veldarin::common {
namespace {

void put_grouped(std::string& out, whole value) {
    const std::string digits = decimal(value);
    // The sign is copied first and left out of the count, so that -123 does not become "-,123".
    const std::size_t first_digit = value < 0 ? 1 : 0;
    out.append(digits, 0, first_digit);
    for (std::size_t i = first_digit; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three. For 1234567
        // that is at i = 1 (six left) and i = 4 (three left), giving 1,234,567.
        if (i > first_digit && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
}

// Writes a line from its form: each '#' stands for the next of `numbers`,
// grouped by thousands, and '@' and a digit for that stock's name ("@#": the
// stock the next number names). The words
// stay data, and this one function the only code that puts lines together.
void put(std::string& out, std::string_view form, std::initializer_list<whole> numbers = {}) {
    const whole* number = numbers.begin();
    for (std::size_t at = 0; at < form.size(); ++at) {
        if (form[at] == '#') {
            put_grouped(out, *number++);
        } else if (form[at] == '@') {
            ++at;
            const whole stock = form[at] == '#' ? *number++ : form[at] - '0';
            out += stock_name(static_cast<std::size_t>(stock));
        } else {
            out += form[at];
        }
    }
}

constexpr char line_end = '\n';

// Whether the plan shown is the one that earns the most, with boxes to make.
bool earns(const advice& given) {
    return given.earning && given.recommended.Box > 0;
}

// Whether no box earns at the prices, though the stock makes boxes.
bool selling_wins(const advice& given) {
    return given.earning && given.recommended.Box <= 0 && given.earning->most_boxes.Box > 0;
}

// Whether the plan that earns the most makes no box, yet its exchanges or
// lots earn: their powder or rare is worth more than what they take.
bool steps_alone_earn(const advice& given) {
    return given.earning && given.recommended.Box <= 0 &&
           given.earning->shown.profit > gold_hundredths{};
}

void put_headline(std::string& out, const advice& given, bool with_gold) {
    if (steps_alone_earn(given)) {
        put(out, "상자 없이 교환만 · 이익 ");
        out += gold_text(given.earning->shown.profit);
        return;
    }
    if (selling_wins(given)) {
        put(out, "이 가격에서는 상자를 만들기보다 재료를 파는 편이 낫습니다.");
        return;
    }
    put(out, "상자 #개", {given.recommended.Box});
    if (earns(given)) {
        put(out, " · 이익 ");
        out += gold_text(given.earning->shown.profit);
    } else if (with_gold) {
        put(out, " · 총 골드 # G", {given.recommended.Gold});
    }
}

// Rounded up to whole gold; none at or below nothing, where what the plan
// leaves over is worth more than what it takes.
void put_break_even(std::string& out, const plan_value& value) {
    if (!value.break_even) {
        return;
    }
    if (*value.break_even <= 0) {
        put(out, " · 손익분기 없음");
    } else {
        put(out, " · 손익분기 상자당 # G (올림)", {*value.break_even});
    }
}

// The materials' worth, the fee, the profit and the break-even box price.
void put_worth(std::string& out, const advice& given) {
    if (!earns(given) && !steps_alone_earn(given)) {
        return;
    }
    const plan_value& shown = given.earning->shown;
    if (shown.worth < gold_hundredths{}) {
        put(out, "남는 재료 가치가 ");
        out += gold_text(-shown.worth);
        put(out, " 더 큼");
    } else {
        put(out, "재료 가치 ");
        out += gold_text(shown.worth);
    }
    put(out, " · 수수료 ");
    out += gold_text(shown.fees);
    put(out, " · 이익 ");
    out += gold_text(shown.profit);
    put_break_even(out, shown);
}

// Where no box earns, though the stock makes boxes: the box price from
// which one does.
void put_box_pays_from(std::string& out, const advice& given) {
    if (selling_wins(given) && given.earning->box_pays_from) {
        put(out, "상자 값이 # G 이상이면 이익이 납니다", {*given.earning->box_pays_from});
    }
}

// Whether the most boxes' line shows: where they earn less than the plan
// shown, or where selling wins.
bool most_boxes_shown(const advice& given) {
    return given.earning && given.earning->most_boxes.Box > 0 &&
           (selling_wins(given) ||
            given.earning->most_boxes_value.profit < given.earning->shown.profit);
}

// The most boxes, where they earn less: their profit, or where selling wins
// their loss and the price at which they would not lose.
void put_most_boxes(std::string& out, const advice& given) {
    if (!most_boxes_shown(given)) {
        return;
    }
    const plan_value& most = given.earning->most_boxes_value;
    const bool loses = most.profit < gold_hundredths{};
    put(out, loses ? "가장 많은 상자 #개: 손실 " : "가장 많은 상자 #개: 이익 ",
        {given.earning->most_boxes.Box});
    out += gold_text(loses ? -most.profit : most.profit);
    put_break_even(out, most);
}

// The other recipe's plan that earns the most, and which recipe earns more.
void put_other_recipe(std::string& out, const advice& given) {
    if (!given.earning || !given.earning->other) {
        return;
    }
    const recipe& other_recipe = given.earning->other_recipe;
    const gold_hundredths& other = given.earning->other_profit;
    const gold_hundredths& shown = given.earning->shown.profit;
    out += other_recipe.name;
    put(out, ": 상자 #개 · 이익 ", {given.earning->other->Box});
    out += gold_text(other);
    if (other == shown && given.earning->other->Box <= 0 && given.recommended.Box <= 0) {
        return;
    }
    if (other == shown) {
        put(out, " · 두 레시피의 이익이 같습니다");
        return;
    }
    out += " · ";
    out += (other > shown ? other_recipe : given.chosen).name;
    put(out, "의 이익이 ");
    out += gold_text(other > shown ? other - shown : shown - other);
    put(out, " 더 큽니다");
}

// A plan in the order a player carries it out: the lots to powder, the
// powder to rare, then the boxes. Numbered, each line ends; else the lines
// are only set apart.
void put_plan_steps(std::string& out, const recipe& chosen, const plan& made, bool with_gold,
                    bool numbered) {
    whole step = 0;
    const auto next_step = [&] {
        if (numbered) {
            put(out, "#. ", {++step});
        } else if (step++ > 0) {
            out += line_end;
        }
    };
    const auto end_step = [&] {
        if (numbered) {
            out += line_end;
        }
    };
    if (made.B > 0) {
        next_step();
        put(out, "@1 #묶음(#개) → @3 #",
            {made.B, made.B * advanced_per_lot, made.B * powder_per_lot});
        end_step();
    }
    if (made.C > 0) {
        next_step();
        put(out, "@2 #묶음(#개) → @3 #",
            {made.C, made.C * common_per_lot, made.C * powder_per_lot});
        end_step();
    }
    if (made.A > 0) {
        next_step();
        put(out, "@3 # → @0 # (#번)",
            {made.A * powder_per_rare_exchange, made.A * rare_per_exchange, made.A});
        end_step();
    }
    if (made.Box <= 0) {
        return;
    }
    next_step();
    put(out, "상자 #개 제작 (희귀 # · 고급 # · 일반 #개)",
        {made.Box, made.Box * chosen.cost.a_material, made.Box * chosen.cost.b_material,
         made.Box * chosen.cost.c_material});
    if (with_gold) {
        put(out, " → # G", {made.Gold});
    }
    end_step();
}

// The recommended plan's steps: none where selling wins, and where no box
// can be made, only that.
void put_steps(std::string& out, const advice& given, bool with_gold, bool numbered) {
    if (steps_alone_earn(given) || given.recommended.Box > 0) {
        put_plan_steps(out, given.chosen, given.recommended, with_gold, numbered);
    } else if (!selling_wins(given)) {
        put(out, numbered ? "1. 지금 재료로는 상자를 만들 수 없습니다.\n"
                          : "지금 재료로는 상자를 만들 수 없습니다.");
    }
}

void put_bought_heading(std::string& out, const advice& given) {
    put(out, "사서 채운 다음 상자 #개를 만드는 순서", {given.target});
}

// Each stock after the steps that follow the purchase, on one line.
void put_bought_left(std::string& out, const after_purchase& bought) {
    put(out, "그다음 남는 재료: @0 #개 · @1 #개 · @2 #개 · @3 #개",
        {bought.left[0], bought.left[1], bought.left[2], bought.left[3]});
}

// The market as entered, where any of it is: the prices a hundred units,
// the fee and the other recipe's box price.
void put_market(std::string& out, const recipe& chosen, const market_entries& entered) {
    const std::size_t before = out.size();
    const std::array<std::optional<std::int64_t>, stock_kinds> price = {
        entered.at.rare, entered.at.advanced, entered.at.common, entered.at.powder};
    std::string_view separator = "시세(100개당): ";
    for (std::size_t stock = 0; stock < stock_kinds; ++stock) {
        if (price.at(stock)) {
            out += separator;
            put(out, "@# # G", {whole(stock), *price.at(stock)});
            separator = ", ";
        }
    }
    separator = out.size() > before ? " · " : "";
    if (entered.fee) {
        out += separator;
        put(out, "수수료 상자당 # G", {*entered.fee});
        separator = " · ";
    }
    if (entered.other_gold) {
        out += separator;
        out += other_recipe(chosen).name;
        put(out, " 상자 값 # G", {*entered.other_gold});
    }
    if (out.size() > before) {
        out += line_end;
    }
}

// How the console program's plan compares with the plan of the most boxes:
// the plan above, unless the prices lead with another.
void put_console_note(std::string& out, const advice& given) {
    const plan& rules = given.rules;
    const plan& most = given.earning ? given.earning->most_boxes : given.recommended;
    const bool shown = most.Box == given.recommended.Box && most.A == given.recommended.A &&
                       most.B == given.recommended.B && most.C == given.recommended.C;
    const std::string_view subject = shown ? "위 계획" : "가장 많은 상자를 만드는 계획";
    const whole fewer_lots = rules.B + rules.C - most.B - most.C;
    out += subject;
    if (most.Box > rules.Box) {
        put(out, "이 상자 #개를 더 만듭니다.", {most.Box - rules.Box});
    } else if (fewer_lots > 0) {
        put(out, "이 같은 상자를 묶음 #개 덜 바꾸고 만듭니다.", {fewer_lots});
    } else {
        put(out, "과 같습니다.");
    }
}

// The count the section answers for: the target, or one past the most the
// stock makes.
void put_more_heading(std::string& out, const advice& given) {
    put(out, "상자 #개를 만들려면", {given.target});
}

// All the stocks together: each amount there is, or that the target is out
// of reach.
void put_together(std::string& out, const advice& given) {
    // Reads given.more without a check, so callers must know it holds a value; put_more and
    // put_copy both test it first.
    if (!given.more->together) {
        put(out, "모두 함께 모아도 상자 #개는 입력할 수 있는 양을 넘습니다", {given.target});
        return;
    }
    put(out, "모두 함께:");
    // Starts as a space and turns into a comma after the first stock written, so skipped stocks
    // leave no stray comma. Amounts of 3 rare and 20 powder read "모두 함께: 희귀 재료 3개, 가루 20개 더".
    std::string_view separator = " ";
    for (std::size_t stock = 0; stock < stock_kinds; ++stock) {
        const whole amount = given.more->together->at(stock);
        if (amount > 0) {
            out += separator;
            put(out, "@# #개", {whole(stock), amount});
            separator = ", ";
        }
    }
    put(out, " 더");
}

void put_already_made(std::string& out, const advice& given) {
    put(out, "이미 상자 #개를 만들 수 있습니다.", {given.target});
}

void put_more(std::string& out, const advice& given, bool target_given) {
    if (!given.more) {
        put_already_made(out, given);
        return;
    }
    for (std::size_t stock = 0; stock < stock_kinds; ++stock) {
        const std::optional<whole>& amount = given.more->each_alone.at(stock);
        if (amount) {
            put(out, "@#만 #개 더", {whole(stock), *amount});
        } else {
            put(out, target_given ? "@#만으로는 닿지 않음" : "@#만으로는 늘지 않음",
                {whole(stock)});
        }
        out += line_end;
    }
    put_together(out, given);
}

void put_copy(std::string& out, const stocks& held, std::optional<std::int64_t> gold,
              bool target_given, const advice& given, const market_entries& entered) {
    out += program_title;
    out += " · ";
    out += given.chosen.name;
    put(out, "\n@0 #, @1 #, @2 #, @3 #", {held.rare, held.advanced, held.common, held.powder});
    if (gold) {
        out += ", ";
        out += entry_label(entry_name::gold);
        put(out, " #", {*gold});
    }
    out += line_end;
    put_market(out, given.chosen, entered);
    put_headline(out, given, gold.has_value());
    out += line_end;
    put_steps(out, given, gold.has_value(), true);
    for (const auto& put_line : {put_box_pays_from, put_worth, put_most_boxes}) {
        const std::size_t before = out.size();
        put_line(out, given);
        if (out.size() > before) {
            out += line_end;
        }
    }
    const std::size_t before_other = out.size();
    put_other_recipe(out, given);
    if (out.size() > before_other) {
        out += line_end;
    }
    if (target_given) {
        put_more_heading(out, given);
        out += ": ";
        if (given.more) {
            put_together(out, given);
        } else {
            put_already_made(out, given);
        }
        out += line_end;
        if (given.cheapest) {
            out += cheapest_purchase_text(*given.cheapest);
            out += line_end;
        }
        if (given.bought) {
            put_bought_heading(out, given);
            out += line_end;
            put_plan_steps(out, given.chosen, given.bought->steps, gold.has_value(), true);
            put_bought_left(out, *given.bought);
            out += line_end;
        }
    }
}

}  // namespace

std::string gold_text(const gold_hundredths& amount) {
    const bool negative = amount < gold_hundredths{};
    std::string text = negative ? "-" : "";
    const gold_hundredths size = negative ? -amount : amount;
    const whole cents = size.cents();
    put_grouped(text, size.whole_gold());
    if (cents != 0) {
        text += '.';
        text += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0) {
            text += static_cast<char>('0' + cents % 10);
        }
    }
    text += " G";
    return text;
}

std::string cheapest_purchase_text(const cheapest_purchase& found) {
    std::string text = "가장 싸게 사서 채우면: ";
    std::string_view separator;
    if (found.bought) {
        for (std::size_t stock = 0; stock < stock_kinds; ++stock) {
            const whole bundles = found.bought->bundles.at(stock);
            if (bundles > 0) {
                text += separator;
                put(text, "@# #개(#묶음)", {whole(stock), bundles * units_per_bundle, bundles});
                separator = ", ";
            }
        }
        text += separator.empty() ? "" : " · ";
        text += gold_text(found.bought->cost);
        return text;
    }
    for (std::size_t stock = 0; stock < stock_kinds; ++stock) {
        if (found.price_needed.at(stock)) {
            text += separator;
            put(text, "@#", {whole(stock)});
            separator = ", ";
        }
    }
    put(text, separator.empty() ? "입력할 수 있는 양을 넘음" : " 가격이 없어 닿지 않음");
    return text;
}

std::string_view page_entry_label(entry_name entry) {
    return entry == entry_name::gold ? "상자 1개 값 (골드)" : entry_label(entry);
}

// A case for every refusal, with no default, as the console's: each says
// what to type, with an example of a form the page reads.
std::string_view page_refusal_text(refusal reason) {
    switch (reason) {
    case refusal::not_whole_number:
        return "숫자로 적어 주세요 (예: 11,250 또는 1만)";
    case refusal::out_of_range:
        return "너무 큰 수입니다 (예: 1억)";
    case refusal::not_utf8:
        return "읽을 수 없는 글자가 있습니다 (예: 11,250)";
    case refusal::too_long:
        return "너무 깁니다. 숫자만 적어 주세요 (예: 11,250)";
    case refusal::misplaced_comma:
        return "세 자리마다 끊어 씁니다 (예: 11,250 또는 11 250)";
    case refusal::below_zero:
        return "0 이상으로 적어 주세요 (예: 0 또는 1,500)";
    case refusal::misplaced_unit:
        return "단위는 큰 것부터 씁니다 (예: 3억 2000만)";
    case refusal::below_one:
        return "상자 1개 이상으로 적어 주세요 (예: 30)";
    case refusal::fraction:
        return "정수로 적어 주세요 (예: 1,500 또는 1.5만)";
    case refusal::fraction_of_price:
        return "시세는 100개당 골드를 정수로 적어 주세요 (예: 157)";
    }
    // A number the page hands in that names no refusal.
    return {};
}

advice_texts advice_text(const stocks& held, std::optional<std::int64_t> gold, bool target_given,
                         const advice& given, const market_entries& entered) {
    advice_texts parts;
    put_headline(parts[advice_part("headline")], given, gold.has_value());
    put_steps(parts[advice_part("steps")], given, gold.has_value(), false);
    put_console_note(parts[advice_part("consoleNote")], given);
    std::string& console = parts[advice_part("consoleLines")];
    const std::array<std::string, result_line_count> lines = result_lines(given.rules);
    for (std::size_t line = 0; line < result_line_count; ++line) {
        const bool gold_line = line + 1 == result_line_count;
        console +=
            gold || !gold_line ? lines.at(line) : result_lines_without_plan(no_plan_mark).back();
        if (!gold_line) {
            console += line_end;
        }
    }
    put(parts[advice_part("left")], "@0 #개 남음\n@1 #개 남음\n@2 #개 남음\n@3 #개 남음",
        {given.left[0], given.left[1], given.left[2], given.left[3]});
    put_more_heading(parts[advice_part("moreHeading")], given);
    put_more(parts[advice_part("more")], given, target_given);
    put_copy(parts[advice_part("copy")], held, gold, target_given, given, entered);
    put_box_pays_from(parts[advice_part("boxPaysFrom")], given);
    put_worth(parts[advice_part("worth")], given);
    put_most_boxes(parts[advice_part("mostBoxes")], given);
    if (most_boxes_shown(given)) {
        put_plan_steps(parts[advice_part("mostBoxesSteps")], given.chosen,
                       given.earning->most_boxes, gold.has_value(), false);
    }
    put_other_recipe(parts[advice_part("otherRecipe")], given);
    if (given.cheapest) {
        parts[advice_part("cheapest")] = cheapest_purchase_text(*given.cheapest);
    }
    if (given.bought) {
        put_bought_heading(parts[advice_part("boughtHeading")], given);
        put_plan_steps(parts[advice_part("boughtSteps")], given.chosen, given.bought->steps,
                       gold.has_value(), false);
        put_bought_left(parts[advice_part("boughtLeft")], *given.bought);
    }
    return parts;
}

}  // namespace veldarin::common
