#include "page_texts.hpp"

#include "texts.hpp"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace veldarin::common {
namespace {

void put_grouped(std::string& out, whole value) {
    const std::string digits = decimal(value);
    const std::size_t first_digit = value < 0 ? 1 : 0;
    out.append(digits, 0, first_digit);
    for (std::size_t i = first_digit; i < digits.size(); ++i) {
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
[[gnu::noinline]] void put(std::string& out, std::string_view form,
                           std::initializer_list<whole> numbers = {}) {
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

void put_headline(std::string& out, const plan& recommended, bool with_gold) {
    put(out, "상자 #개", {recommended.Box});
    if (with_gold) {
        put(out, " · 총 골드 # G", {recommended.Gold});
    }
}

// The recommended plan in the order a player carries it out: the lots to
// powder, the powder to rare, then the boxes. Numbered, each line ends; else
// the lines are only set apart.
void put_steps(std::string& out, std::int64_t mode, const plan& recommended, bool with_gold,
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
    if (recommended.Box <= 0) {
        next_step();
        put(out, "지금 재료로는 상자를 만들 수 없습니다.");
        end_step();
        return;
    }
    if (recommended.B > 0) {
        next_step();
        put(out, "@1 #묶음(#개) → @3 #",
            {recommended.B, recommended.B * advanced_per_lot, recommended.B * powder_per_lot});
        end_step();
    }
    if (recommended.C > 0) {
        next_step();
        put(out, "@2 #묶음(#개) → @3 #",
            {recommended.C, recommended.C * common_per_lot, recommended.C * powder_per_lot});
        end_step();
    }
    if (recommended.A > 0) {
        next_step();
        put(out, "@3 # → @0 # (#번)",
            {recommended.A * powder_per_rare_exchange, recommended.A * rare_per_exchange,
             recommended.A});
        end_step();
    }
    const material_cost cost = get_material_cost(mode);
    next_step();
    put(out, "상자 #개 제작 (희귀 # · 고급 # · 일반 #개)",
        {recommended.Box, recommended.Box * cost.a_material, recommended.Box * cost.b_material,
         recommended.Box * cost.c_material});
    if (with_gold) {
        put(out, " → # G", {recommended.Gold});
    }
    end_step();
}

void put_console_note(std::string& out, const advice& given) {
    const plan& rules = given.rules;
    const plan& recommended = given.recommended;
    const whole fewer_lots = rules.B + rules.C - recommended.B - recommended.C;
    if (recommended.Box > rules.Box) {
        put(out, "위 계획이 상자 #개를 더 만듭니다.", {recommended.Box - rules.Box});
    } else if (fewer_lots > 0) {
        put(out, "위 계획이 같은 상자를 묶음 #개 덜 바꾸고 만듭니다.", {fewer_lots});
    } else {
        put(out, "위 계획과 같습니다.");
    }
}

void put_more_heading(std::string& out, const advice& given, bool target_given) {
    if (target_given) {
        put(out, "상자 #개를 만들려면", {given.target});
    } else {
        put(out, "상자를 하나 더 만들려면");
    }
}

// All the stocks together: each amount there is, or that the target is out
// of reach.
void put_together(std::string& out, const advice& given) {
    if (!given.more->together) {
        put(out, "모두 함께 모아도 상자 #개는 입력할 수 있는 양을 넘습니다", {given.target});
        return;
    }
    put(out, "모두 함께:");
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
            put(out, "@# #개 더", {whole(stock), *amount});
        } else {
            put(out, target_given ? "@#만으로는 닿지 않음" : "@#만으로는 늘지 않음",
                {whole(stock)});
        }
        out += line_end;
    }
    put_together(out, given);
}

void put_copy(std::string& out, std::int64_t mode, const stocks& held,
              std::optional<std::int64_t> gold, bool target_given, const advice& given) {
    out += program_title;
    out += " · ";
    out += recipe_name(mode);
    put(out, "\n@0 #, @1 #, @2 #, @3 #", {held.rare, held.advanced, held.common, held.powder});
    if (gold) {
        out += ", ";
        out += entry_label(entry_name::gold);
        put(out, " #", {*gold});
    }
    out += line_end;
    put_headline(out, given.recommended, gold.has_value());
    out += line_end;
    put_steps(out, mode, given.recommended, gold.has_value(), true);
    if (target_given) {
        put_more_heading(out, given, true);
        out += ": ";
        if (given.more) {
            put_together(out, given);
        } else {
            put_already_made(out, given);
        }
        out += line_end;
    }
}

}  // namespace

std::string grouped(whole value) {
    std::string text;
    put_grouped(text, value);
    return text;
}

std::string gold_text(whole hundredths) {
    const whole size = hundredths < 0 ? -hundredths : hundredths;
    std::string text = hundredths < 0 ? "-" : "";
    put_grouped(text, size / 100);
    const whole cents = size % 100;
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

std::string_view page_refusal_text(refusal reason) {
    // In the order of `refusal`.
    constexpr std::array<std::string_view, 8> texts = {
        "숫자로 적어 주세요 (예: 11,250 또는 1만)",
        "너무 큰 수입니다 (예: 1억)",
        "읽을 수 없는 글자가 있습니다 (예: 11,250)",
        "너무 깁니다. 숫자만 적어 주세요 (예: 11,250)",
        "세 자리마다 끊어 씁니다 (예: 11,250 또는 11 250)",
        "0 이상으로 적어 주세요 (예: 0 또는 1,500)",
        "단위는 큰 것부터 씁니다 (예: 3억 2000만)",
        "상자 1개 이상으로 적어 주세요 (예: 30)",
    };
    return texts.at(static_cast<std::size_t>(reason));
}

std::string advice_text(std::int64_t mode, const stocks& held, std::optional<std::int64_t> gold,
                        bool target_given, const advice& given) {
    std::string text;
    const auto end_part = [&] { text += advice_part_separator; };
    put_headline(text, given.recommended, gold.has_value());
    end_part();
    put_steps(text, mode, given.recommended, gold.has_value(), false);
    end_part();
    put_console_note(text, given);
    end_part();
    const std::array<std::string, result_line_count> console = result_lines(given.rules);
    for (std::size_t line = 0; line < result_line_count; ++line) {
        const bool gold_line = line + 1 == result_line_count;
        text += gold || !gold_line ? console.at(line) : result_lines_without_plan("—").back();
        text += gold_line ? advice_part_separator : line_end;
    }
    put(text, "@0 #개 남음\n@1 #개 남음\n@2 #개 남음\n@3 #개 남음",
        {given.left[0], given.left[1], given.left[2], given.left[3]});
    end_part();
    put_more_heading(text, given, target_given);
    end_part();
    put_more(text, given, target_given);
    end_part();
    put_copy(text, mode, held, gold, target_given, given);
    return text;
}

}  // namespace veldarin::common
