#include "entry.hpp"

#include "unicode.hpp"

#include <limits>
#include <optional>

namespace veldarin::common {
namespace {

// The magnitude of an entry may reach 2^63, for the most negative value.
constexpr std::uint64_t max_magnitude =
    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;

// Characters an amount may hold besides digits and white space.
constexpr char32_t full_width_comma = U'\uFF0C';
constexpr char32_t thin_space = U'\u2009';
constexpr char32_t no_break_space = U'\u00A0';
constexpr char32_t narrow_no_break_space = U'\u202F';
constexpr char32_t full_width_full_stop = U'\uFF0E';
constexpr char32_t thousand = U'천';
constexpr char32_t ten_thousand = U'만';
constexpr char32_t hundred_million = U'억';
constexpr char32_t piece = U'개';
constexpr std::string_view gold_word = "골드";

// A space that only keeps a line from breaking there reads as the space it
// stands for: text copied from elsewhere often groups digits with one.
char32_t as_plain_space(char32_t cp) {
    if (cp == no_break_space) {
        return ' ';
    }
    return cp == narrow_no_break_space ? thin_space : cp;
}

// The characters that may group digits by thousands; white space among them
// groups only where a digit follows it.
bool groups_thousands(char32_t cp) {
    return cp == ',' || cp == full_width_comma || cp == ' ' || cp == thin_space;
}

bool is_comma(char32_t cp) {
    return cp == ',' || cp == full_width_comma;
}

// `value` * `factor` + `term`, or more than max_magnitude where it would pass it.
std::uint64_t scaled(std::uint64_t value, std::uint64_t factor, std::uint64_t term) {
    if (term > max_magnitude || value > (max_magnitude - term) / factor) {
        return max_magnitude + 1;
    }
    return value * factor + term;
}

// One run of digits, perhaps grouped, perhaps with decimals.
struct number_run {
    std::uint64_t value = 0;  // more than max_magnitude where it is too large
    bool has_decimals = false;
    // The decimals as eight digits ("5" as 50000000): a whole amount of
    // 억 or 만 has no more.
    std::uint64_t eight_decimals = 0;
    bool decimals_past_eight = false;
};

// What is wrong with an amount, judged in this order: the form, then decimals
// that leave it short of a whole number, then the separators, the units, and
// the range last.
struct faults {
    bool not_whole = false;
    bool fraction = false;
    bool misplaced_comma = false;
    bool misplaced_unit = false;
};

class amount_reader {
public:
    explicit amount_reader(std::string_view text) : text_(text) {}

    [[nodiscard]] bool at_end() const { return offset_ >= text_.size(); }
    [[nodiscard]] char32_t peek() const { return peek_at(offset_); }
    char32_t next() { return next_code_point(text_, offset_); }
    [[nodiscard]] bool next_is(std::string_view word) const {
        return text_.substr(offset_).starts_with(word);
    }
    void skip(std::string_view word) { offset_ += word.size(); }

    // Reads digits from the one under the cursor, with single underscores
    // between them as the console takes them; in an amount, or one kind of
    // thousands separator, then the decimals after a full stop.
    number_run read_number(bool amount, faults& found) {
        number_run run;
        char32_t separator = 0;
        int group = 0;  // digits since the last separator
        for (;;) {
            const int digit = decimal_digit_value(peek());
            if (digit >= 0) {
                next();
                ++group;
                run.value = scaled(run.value, 10, static_cast<std::uint64_t>(digit));
                continue;
            }
            const char32_t cp = as_plain_space(peek());
            if ((cp != '_' && !(amount && groups_thousands(cp))) || !digit_after_next()) {
                break;
            }
            next();
            // One kind of separator in a number; grouping by thousands, one
            // to three digits before the first and three after each.
            const bool mixed = separator != 0 && separator != cp;
            const bool misgrouped = cp != '_' && (separator == 0 ? group > 3 : group != 3);
            if (mixed || misgrouped) {
                found.misplaced_comma = true;
            }
            separator = cp;
            group = 0;
        }
        if (separator != 0 && separator != '_' && group != 3) {
            found.misplaced_comma = true;
        }
        const char32_t cp = peek();
        if (amount && (cp == '.' || cp == full_width_full_stop) && digit_after_next()) {
            next();
            run.has_decimals = true;
            int places = 0;
            while (decimal_digit_value(peek()) >= 0) {
                const auto digit = static_cast<std::uint64_t>(decimal_digit_value(next()));
                if (places < 8) {
                    run.eight_decimals = run.eight_decimals * 10 + digit;
                    ++places;
                } else if (digit != 0) {
                    run.decimals_past_eight = true;
                }
            }
            for (; places < 8; ++places) {
                run.eight_decimals *= 10;
            }
        }
        return run;
    }

private:
    [[nodiscard]] char32_t peek_at(std::size_t at) const {
        return at < text_.size() ? next_code_point(text_, at) : ill_formed;
    }
    [[nodiscard]] bool digit_after_next() const {
        std::size_t at = offset_;
        next_code_point(text_, at);
        return decimal_digit_value(peek_at(at)) >= 0;
    }

    std::string_view text_;
    std::size_t offset_ = 0;
};

// Adds up the numbers and units of an amount as they come, largest unit
// first: each of 억 and 만 once, after the number it counts, which may have
// 천 in it ("2천만"); then a number below the last unit. A unit with no number
// before it counts one of it ("만 5천").
class unit_sum {
public:
    explicit unit_sum(faults& found) : found_(found) {}

    // `after_comma`: a comma that groups nothing came since the last number.
    void add_number(const number_run& run, bool after_comma) {
        if (pending_) {
            (after_comma ? found_.misplaced_comma : found_.not_whole) = true;
        }
        pending_ = run;
    }

    void add_thousands() {
        if (thousands_ || (pending_ && pending_->value > 9)) {
            found_.misplaced_unit = true;
        }
        if (pending_ && pending_->has_decimals) {
            found_.fraction = true;
        }
        section_ = scaled(pending_ ? pending_->value : 1, 1000, 0);
        thousands_ = true;
        pending_.reset();
    }

    // `power`: 4 for 만, 8 for 억. A decimal count of it is whole where its
    // decimals stop at the unit's ones ("2.5만"); what follows is added.
    void add_large_unit(int power) {
        if (last_power_ != 0 && power >= last_power_) {
            found_.misplaced_unit = true;
        }
        const bool counted = pending_ || thousands_;
        const std::uint64_t unit = power_of_ten(power);
        const std::uint64_t count = counted ? take_section() : 1;
        if (last_power_ != 0 && count >= power_of_ten(last_power_ - power)) {
            found_.misplaced_unit = true;
        }
        total_ = scaled(count, unit, total_);
        if (decimals_.has_decimals) {
            const std::uint64_t below_unit = power_of_ten(8 - power);
            if (taken_had_thousands_) {
                found_.not_whole = true;
            } else if (decimals_.decimals_past_eight ||
                       decimals_.eight_decimals % below_unit != 0) {
                found_.fraction = true;
            }
            total_ = scaled(total_, 1, decimals_.eight_decimals / below_unit);
            decimals_ = {};
        }
        last_power_ = power;
    }

    // The magnitude, once every part is in; more than max_magnitude where
    // it is too large.
    std::uint64_t finish() {
        const std::uint64_t rest = take_section();
        if (decimals_.has_decimals) {
            found_.fraction = true;
        }
        if (last_power_ != 0 && rest >= power_of_ten(last_power_)) {
            found_.misplaced_unit = true;
        }
        return scaled(total_, 1, rest);
    }

private:
    static std::uint64_t power_of_ten(int power) {
        std::uint64_t value = 1;
        for (int i = 0; i < power; ++i) {
            value *= 10;
        }
        return value;
    }

    // The number counted so far since the last large unit, thousands
    // included, and that count started afresh.
    std::uint64_t take_section() {
        std::uint64_t count = section_;
        taken_had_thousands_ = thousands_;
        if (pending_) {
            if (thousands_ && pending_->value > 999) {
                found_.misplaced_unit = true;
            }
            count = scaled(count, 1, pending_->value);
            if (pending_->has_decimals) {
                decimals_ = *pending_;
            }
        }
        pending_.reset();
        section_ = 0;
        thousands_ = false;
        return count;
    }

    faults& found_;
    std::uint64_t total_ = 0;
    std::uint64_t section_ = 0;  // the thousands counted before a large unit
    std::optional<number_run> pending_;
    number_run decimals_;  // the last count taken, where it had decimals
    bool thousands_ = false;
    bool taken_had_thousands_ = false;  // the count last taken had 천 in it
    int last_power_ = 0;
};

bool is_utf8(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        if (next_code_point(text, offset) == ill_formed) {
            return false;
        }
    }
    return true;
}

bool is_number_unit(char32_t cp) {
    return cp == thousand || cp == ten_thousand || cp == hundred_million;
}

// Reads an entry in the console's grammar, or, given the unit of an amount,
// in the page's wider one, noting what is wrong with it as it goes.
class entry_scan {
public:
    entry_scan(std::string_view text, std::optional<amount_unit> amount)
        : amount_(amount), reader_(text) {}

    void read_all() {
        while (!reader_.at_end()) {
            const char32_t cp = reader_.peek();
            if (decimal_digit_value(cp) >= 0 && stage_ != stage::after_word) {
                read_number();
            } else {
                read_mark(cp, ends_with_word(cp));
            }
        }
    }

    [[nodiscard]] parsed_entry verdict() {
        const std::uint64_t magnitude = sum_.finish();
        if (found_.not_whole || !any_number_ || stage_ == stage::after_sign) {
            return refusal::not_whole_number;
        }
        if (found_.fraction) {
            return refusal::fraction;
        }
        if (found_.misplaced_comma) {
            return refusal::misplaced_comma;
        }
        if (found_.misplaced_unit) {
            return refusal::misplaced_unit;
        }
        if (magnitude > max_magnitude || (!negative_ && magnitude == max_magnitude)) {
            return refusal::out_of_range;
        }
        if (negative_) {
            return static_cast<std::int64_t>(0 - magnitude);
        }
        return static_cast<std::int64_t>(magnitude);
    }

private:
    enum class stage { before, after_sign, within, after_word };

    [[nodiscard]] bool ends_with_word(char32_t cp) const {
        if (!amount_) {
            return false;
        }
        return *amount_ == amount_unit::pieces ? cp == piece
                                               : cp == 'G' || reader_.next_is(gold_word);
    }

    void read_number() {
        sum_.add_number(reader_.read_number(amount_.has_value(), found_), after_comma_);
        any_number_ = true;
        after_comma_ = false;
        stage_ = stage::within;
    }

    // Takes one character that is not a digit, or the gold word whole.
    void read_mark(char32_t cp, bool word) {
        if (reader_.next_is(gold_word)) {
            reader_.skip(gold_word);
        } else {
            reader_.next();
        }
        const bool amount = amount_.has_value();
        if (is_white_space(cp) && stage_ != stage::after_sign) {
            return;
        }
        if ((cp == '+' || cp == '-') && stage_ == stage::before) {
            negative_ = cp == '-';
            stage_ = stage::after_sign;
        } else if (stage_ == stage::within && word) {
            stage_ = stage::after_word;
        } else if (amount && stage_ != stage::after_word && is_number_unit(cp)) {
            read_number_unit(cp);
        } else if (amount && stage_ != stage::after_word && is_comma(cp)) {
            found_.misplaced_comma = true;
            after_comma_ = true;
        } else {
            found_.not_whole = true;
        }
    }

    void read_number_unit(char32_t cp) {
        if (cp == thousand) {
            sum_.add_thousands();
        } else {
            sum_.add_large_unit(cp == ten_thousand ? 4 : 8);
        }
        any_number_ = true;
        stage_ = stage::within;
    }

    std::optional<amount_unit> amount_;
    amount_reader reader_;
    faults found_;
    unit_sum sum_{found_};
    stage stage_ = stage::before;
    bool negative_ = false;
    bool any_number_ = false;
    bool after_comma_ = false;
};

parsed_entry read_entry(std::string_view text, std::optional<amount_unit> amount) {
    if (text.size() > max_entry_bytes) {
        return refusal::too_long;
    }
    if (!is_utf8(text)) {
        return refusal::not_utf8;
    }
    entry_scan scan(text, amount);
    scan.read_all();
    return scan.verdict();
}

}  // namespace

parsed_entry parse_amount(std::string_view text, amount_unit unit) {
    return read_entry(text, unit);
}

parsed_entry parse_entry(std::string_view line) {
    return read_entry(line, std::nullopt);
}

}  // namespace veldarin::common
