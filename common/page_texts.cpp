#include "page_texts.hpp"

#include "texts.hpp"

#include <array>
#include <cstddef>
#include <vector>

namespace veldarin::common {
namespace {

constexpr std::string_view step_arrow = " → ";

std::string count_of(std::string_view what, whole count, std::string_view unit) {
    return std::string(what) + ' ' + grouped(count) + std::string(unit);
}

std::string headline(const plan& recommended, bool with_gold) {
    std::string line = "상자 " + grouped(recommended.Box) + "개";
    if (with_gold) {
        line += " · 총 골드 " + grouped(recommended.Gold) + " G";
    }
    return line;
}

// The recommended plan in the order a player carries it out: the lots to
// powder, the powder to rare, then the boxes.
std::vector<std::string> steps(std::int64_t mode, const plan& recommended, bool with_gold) {
    if (recommended.Box <= 0) {
        return {"지금 재료로는 상자를 만들 수 없습니다."};
    }
    std::vector<std::string> lines;
    const auto lots_step = [&](std::size_t stock, whole lots, whole units_per_lot) {
        if (lots > 0) {
            lines.push_back(std::string(stock_name(stock)) + ' ' + grouped(lots) + "묶음(" +
                            grouped(lots * units_per_lot) + "개)" + std::string(step_arrow) +
                            count_of("가루", lots * powder_per_lot, ""));
        }
    };
    lots_step(1, recommended.B, advanced_per_lot);
    lots_step(2, recommended.C, common_per_lot);
    if (recommended.A > 0) {
        lines.push_back(count_of("가루", recommended.A * powder_per_rare_exchange, "") +
                        std::string(step_arrow) +
                        count_of(stock_name(0), recommended.A * rare_per_exchange, "") + " (" +
                        grouped(recommended.A) + "번)");
    }
    const material_cost cost = get_material_cost(mode);
    std::string boxes = "상자 " + grouped(recommended.Box) + "개 제작 (희귀 " +
                        grouped(recommended.Box * cost.a_material) + " · 고급 " +
                        grouped(recommended.Box * cost.b_material) + " · 일반 " +
                        grouped(recommended.Box * cost.c_material) + "개)";
    if (with_gold) {
        boxes += std::string(step_arrow) + grouped(recommended.Gold) + " G";
    }
    lines.push_back(boxes);
    return lines;
}

std::string console_note(const advice& given) {
    const plan& rules = given.rules;
    const plan& recommended = given.recommended;
    if (recommended.Box > rules.Box) {
        return "위 계획이 상자 " + grouped(recommended.Box - rules.Box) + "개를 더 만듭니다.";
    }
    if (recommended.B + recommended.C < rules.B + rules.C) {
        return "위 계획이 같은 상자를 묶음 " +
               grouped(rules.B + rules.C - recommended.B - recommended.C) + "개 덜 바꾸고 만듭니다.";
    }
    return "위 계획과 같습니다.";
}

std::string more_heading(const advice& given, bool target_given) {
    if (!target_given) {
        return "상자를 하나 더 만들려면";
    }
    return "상자 " + grouped(given.target) + "개를 만들려면";
}

std::string together_line(const advice& given, const amounts_for_target& more) {
    if (!more.together) {
        return "모두 함께 모아도 상자 " + grouped(given.target) + "개는 입력할 수 있는 양을 넘습니다";
    }
    std::string line = "모두 함께:";
    const char* separator = " ";
    for (std::size_t stock = 0; stock < stock_kinds; ++stock) {
        if (more.together->at(stock) > 0) {
            line += separator + count_of(stock_name(stock), more.together->at(stock), "개");
            separator = ", ";
        }
    }
    return line + " 더";
}

std::vector<std::string> more_lines(const advice& given, bool target_given) {
    if (!given.more) {
        return {"이미 상자 " + grouped(given.target) + "개를 만들 수 있습니다."};
    }
    std::vector<std::string> lines;
    for (std::size_t stock = 0; stock < stock_kinds; ++stock) {
        const std::optional<whole>& amount = given.more->each_alone.at(stock);
        lines.push_back(amount ? count_of(stock_name(stock), *amount, "개 더")
                               : std::string(stock_name(stock)) +
                                     (target_given ? "만으로는 닿지 않음" : "만으로는 늘지 않음"));
    }
    if (target_given) {
        lines.push_back(together_line(given, *given.more));
    }
    return lines;
}

std::string copy_text(std::int64_t mode, const stocks& held, std::optional<std::int64_t> gold,
                      bool target_given, const advice& given) {
    std::string text = std::string(program_title) + " · " + std::string(recipe_name(mode)) + '\n';
    const char* separator = "";
    for (std::size_t stock = 0; stock < stock_kinds; ++stock) {
        text += separator + count_of(stock_name(stock), held.*each_stock.at(stock), "");
        separator = ", ";
    }
    if (gold) {
        text += separator + count_of(entry_label(entry_name::gold), *gold, "");
    }
    text += '\n' + headline(given.recommended, gold.has_value()) + '\n';
    int number = 0;
    for (const std::string& step : steps(mode, given.recommended, gold.has_value())) {
        text += std::to_string(++number) + ". " + step + '\n';
    }
    if (target_given) {
        const std::vector<std::string> more = more_lines(given, true);
        text += more_heading(given, true) + ": " + more.back() + '\n';
    }
    return text;
}

template <typename Lines>
void append_part(std::string& text, const Lines& lines) {
    const char* separator = "";
    for (const std::string& line : lines) {
        text += separator + line;
        separator = "\n";
    }
    text += advice_part_separator;
}

}  // namespace

std::string grouped(whole value) {
    const std::string digits = decimal(value);
    const std::size_t first_digit = value < 0 ? 1 : 0;
    std::string text = digits.substr(0, first_digit);
    for (std::size_t i = first_digit; i < digits.size(); ++i) {
        if (i > first_digit && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

std::string_view page_refusal_text(refusal reason) {
    if (reason == refusal::out_of_range) {
        return "범위를 벗어난 수입니다";
    }
    return refusal_text(reason);
}

std::string advice_text(std::int64_t mode, const stocks& held, std::optional<std::int64_t> gold,
                        bool target_given, const advice& given) {
    std::string text;
    append_part(text, std::array{headline(given.recommended, gold.has_value())});
    append_part(text, steps(mode, given.recommended, gold.has_value()));
    append_part(text, std::array{console_note(given)});
    std::array<std::string, result_line_count> console = result_lines(given.rules);
    if (!gold) {
        console.back() = result_lines_without_plan("—").back();
    }
    append_part(text, console);
    std::array<std::string, stock_kinds> left;
    for (std::size_t stock = 0; stock < stock_kinds; ++stock) {
        left.at(stock) = count_of(stock_name(stock), given.left.at(stock), "개 남음");
    }
    append_part(text, left);
    append_part(text, std::array{more_heading(given, target_given)});
    append_part(text, more_lines(given, target_given));
    text += copy_text(mode, held, gold, target_given, given);
    return text;
}

}  // namespace veldarin::common
