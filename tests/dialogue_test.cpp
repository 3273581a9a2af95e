#include "dialogue.hpp"
#include "expected_dialogue.hpp"
#include "line_reader.hpp"
#include "program.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

namespace veldarin::console {
namespace {

using namespace expected;

struct transcript {
    int status;
    std::string out;
    std::string err;
};

transcript run_with(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = run(in, out, err);
    return {status, out.str(), err.str()};
}

TEST(Program, TypicalRunTranscript) {
    const transcript t = run_with(typical_input + "\n");
    EXPECT_EQ(t.out, typical_output);
    EXPECT_EQ(t.err, "");
    EXPECT_EQ(t.status, exit_ok);
}

struct result_case {
    const char* what;
    std::string input;
    std::string block;
};

const result_case result_cases[] = {
    {"negative gold", "1\n200\n2000\n5000\n1000\n-30\n",
     "제작 상자 수 : 21\n고급재료 -> 가루: 21\n일반재료 -> 가루: 29\n가루 -> 희귀재료: 50\n총 "
     "골드: -630 G\n"},
    {"mode 2 is the second recipe", "2\n200\n2000\n5000\n1000\n30\n",
     "제작 상자 수 : 21\n고급재료 -> 가루: 21\n일반재료 -> 가루: 29\n가루 -> 희귀재료: 50\n총 "
     "골드: 630 G\n"},
    {"CR LF line ends and padded, underscored, full-width entries",
     "\u3000"
     "1\r\n 200 \r\n2_000\r\n\uff15\uff10\uff10\uff10\r\n+1000\r\n030",
     "제작 상자 수 : 21\n고급재료 -> 가루: 21\n일반재료 -> 가루: 29\n가루 -> 희귀재료: 50\n총 "
     "골드: 630 G\n"},
    {"gold past 64 bits",
     "1\n9223372036854775807\n9223372036854775807\n9223372036854775807\n"
     "9223372036854775807\n9223372036854775807\n",
     "제작 상자 수 : 107248512056450881\n고급재료 -> 가루: 0\n일반재료 -> 가루: 0\n"
     "가루 -> 희귀재료: 0\n총 골드: 989192927095751342665565747362635967 G\n"},
    {"negative stock, negative box count", "0\n-100\n0\n0\n0\n1\n",
     "제작 상자 수 : -2\n고급재료 -> 가루: 2\n일반재료 -> 가루: 1\n가루 -> 희귀재료: 2\n총 골드: "
     "-2 G\n"},
};

TEST(Program, ResultBlocks) {
    for (const result_case& test : result_cases) {
        SCOPED_TRACE(test.what);
        const transcript t = run_with(test.input);
        EXPECT_EQ(t.out, prompts_through(5) + "\n=== 결과 ===\n" + test.block + closing_prompt);
        EXPECT_EQ(t.err, "");
        EXPECT_EQ(t.status, exit_ok);
    }
}

// Six good entries, with the one at `position` replaced.
std::string entries_with(std::size_t position, const std::string& replacement, bool stop_after) {
    const std::string good[] = {"1", "200", "2000", "5000", "1000", "30"};
    std::string input;
    for (std::size_t i = 0; i < 6; ++i) {
        if (i == position) {
            input += replacement;
            if (stop_after) {
                return input;
            }
            input += '\n';
        } else {
            input += good[i] + "\n";
        }
    }
    return input;
}

struct refused_case {
    std::string entry;
    std::string reason;
};

const refused_case refused_cases[] = {
    {"abc", "정수가 아닙니다"},
    {"", "정수가 아닙니다"},
    {"1.5", "정수가 아닙니다"},
    {"9223372036854775808", "범위를 벗어났습니다 (-9223372036854775808 ~ 9223372036854775807)"},
    {"\xff", "올바른 UTF-8이 아닙니다"},
    {std::string(5000, '1'), "입력이 너무 깁니다"},
};

TEST(Program, RefusedEntryEndsTheRunAtItsPrompt) {
    for (std::size_t position = 0; position < 6; ++position) {
        for (const refused_case& test : refused_cases) {
            SCOPED_TRACE(testing::Message() << "entry " << position << ": " << test.reason);
            const transcript t = run_with(entries_with(position, test.entry, false) + "\n");
            EXPECT_EQ(t.out, prompts_through(position));
            EXPECT_EQ(t.err, "오류: " + entry_names[position] + ": " + test.reason + "\n");
            EXPECT_EQ(t.status, exit_bad_entry);
        }
    }
}

TEST(Program, InputEndingAtAnEntryEndsTheRunThere) {
    for (std::size_t position = 0; position < 6; ++position) {
        SCOPED_TRACE(position);
        const transcript t = run_with(entries_with(position, "", true));
        EXPECT_EQ(t.out, prompts_through(position));
        EXPECT_EQ(t.err, "오류: " + entry_names[position] + ": 입력이 끝났습니다\n");
        EXPECT_EQ(t.status, exit_bad_entry);
    }
}

TEST(Program, LastLineWithoutLineEndIsAnEntry) {
    const transcript t = run_with("1\n200\n2000\n5000\n1000\n30");
    EXPECT_NE(t.out.find("총 골드: 630 G\n"), std::string::npos);
    EXPECT_EQ(t.status, exit_ok);
}

TEST(Program, InputEndingAtTheClosingPauseStillSucceeds) {
    const transcript t = run_with("1\n200\n2000\n5000\n1000\n30\n");
    EXPECT_TRUE(t.out.ends_with("총 골드: 630 G\n" + closing_prompt));
    EXPECT_EQ(t.err, "");
    EXPECT_EQ(t.status, exit_ok);
}

// Accepts `capacity` bytes, then fails every write, like a full device.
class failing_buffer : public std::streambuf {
public:
    explicit failing_buffer(std::size_t capacity) : capacity_(capacity) {}
    std::string written;

protected:
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof()) || written.size() >= capacity_) {
            return traits_type::eof();
        }
        written.push_back(traits_type::to_char_type(ch));
        return ch;
    }

private:
    std::size_t capacity_;
};

TEST(Program, LostOutputIsAFailure) {
    const std::string input = "1\n200\n2000\n5000\n1000\n30\n\n";
    // No room at all, room for the banner only, for part of the result block, and for all but
    // the closing prompt.
    const std::size_t full_block = run_with(input).out.size();
    for (const std::size_t capacity :
         {std::size_t{0}, banner.size(), prompts_through(5).size() + 20,
          full_block - closing_prompt.size()}) {
        SCOPED_TRACE(capacity);
        std::istringstream in(input);
        failing_buffer buffer(capacity);
        std::ostream out(&buffer);
        std::ostringstream err;
        EXPECT_EQ(run(in, out, err), exit_output_failed);
        EXPECT_EQ(err.str(), "오류: 표준 출력에 쓸 수 없습니다\n");
    }
}

// Gives `good` bytes, then fails the way a file buffer does on a read error.
class unreadable_buffer : public std::streambuf {
public:
    explicit unreadable_buffer(std::string good) : good_(std::move(good)) {
        setg(good_.data(), good_.data(), good_.data() + good_.size());
    }

protected:
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    std::string good_;
};

TEST(Program, UnreadableInputIsReported) {
    unreadable_buffer buffer("1\n200\n");
    std::istream in(&buffer);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run(in, out, err), exit_bad_entry);
    EXPECT_EQ(out.str(), prompts_through(2));
    EXPECT_EQ(err.str(), "오류: 고급 재료 개수: 입력을 읽을 수 없습니다\n");
}

TEST(Dialogue, StopsReadingAtTheRefusedEntry) {
    std::istringstream in("1\nabc\nleft unread\n");
    std::ostringstream out;
    const dialogue_outcome outcome = main(in, out);
    EXPECT_EQ(outcome.end, dialogue_outcome::kind::refused);
    EXPECT_EQ(outcome.entry, entry_name::rare);
    EXPECT_EQ(outcome.reason, refusal::not_whole_number);
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, "left unread");
}

TEST(ReadLine, KeepsAtMostOneByteBeyondTheLimit) {
    std::istringstream in(std::string(100, 'x') + "\nnext\n");
    const read_line_result first = read_line(in, 10);
    EXPECT_EQ(first.status, read_line_result::kind::too_long);
    EXPECT_EQ(first.text.size(), 11U);

    std::istringstream exact("0123456789\n");
    const read_line_result fits = read_line(exact, 10);
    EXPECT_EQ(fits.status, read_line_result::kind::line);
    EXPECT_EQ(fits.text, "0123456789");
    EXPECT_EQ(read_line(exact, 10).status, read_line_result::kind::ended);
}

TEST(ReadLine, KeepsCarriageReturnAndNul) {
    std::istringstream in(
        std::string("1\0"
                    "2\r\n",
                    5));
    const read_line_result line = read_line(in, 10);
    EXPECT_EQ(line.status, read_line_result::kind::line);
    EXPECT_EQ(line.text, std::string("1\0"
                                     "2\r",
                                     4));
}

}  // namespace
}  // namespace veldarin::console
