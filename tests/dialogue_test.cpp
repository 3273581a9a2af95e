/*
 * Runs the console program on scripted input held in memory and compares its output, its errors
 * and its exit status with texts written out separately. Plain cases go through run_with, which
 * gathers the three into a transcript. Cases about lost output, failing reads, terminals or
 * leftover input build a memory_console themselves and set its fields before the run, then look at
 * what it recorded. The last tests go beneath run: one calls the dialogue with its own line_input,
 * the others drive line_input alone to fix its length limit and what happens to the bytes past it.
 */
#include "dialogue.hpp"
#include "expected_dialogue.hpp"
#include "line_input.hpp"
#include "memory_console.hpp"
#include "program.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace veldarin::console {
namespace {

using namespace expected;
using common::entry_name;
using common::refusal;
using testing_support::memory_console;

struct transcript {
    int status;
    std::string out;
    std::string err;
};

// Each call has a console of its own, so runs share no state. The read size is set before the run
// starts, which lets a test change how the same input is split up.
transcript run_with(const std::string& input, std::size_t read_size = memory_console::unlimited) {
    memory_console io(input);
    io.read_size = read_size;
    const int status = run(io);
    return {status, io.output, io.errors};
}

TEST(Program, TypicalRunTranscript) {
    // typical_input holds just the six entries; the added line end is the Enter that answers the
    // closing prompt.
    const transcript t = run_with(typical_input + "\n");
    EXPECT_EQ(t.out, typical_output);
    EXPECT_EQ(t.err, "");
    EXPECT_EQ(t.status, exit_ok);
}

// `block` is only the lines below the result heading; the test puts the prompts before it and the
// closing prompt after it.
struct result_case {
    const char* what;
    std::string input;
    std::string block;
};

// The total is the box count times the last entry: 21 boxes at 30 give 630, at -30 they give -630,
// and -2 boxes at 1 give -2. In the 64-bit case 107248512056450881 is multiplied by
// 9223372036854775807, and all 36 digits of the product must be printed, so neither the product
// nor its output may be held in 64 bits.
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

// No input here has a line for the closing prompt, so these runs also show that input ending there
// leaves the status at exit_ok.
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
    // With `stop_after` false the good entries after the replacement stay in the input, so a run
    // that wrongly went on would print further prompts and be noticed.
    const std::string good[] = {"1", "200", "2000", "5000", "1000", "30"};
    std::string input;
    for (std::size_t i = 0; i < 6; ++i) {
        if (i == position) {
            input += replacement;
            // Returns without adding a line end: an empty replacement at position 2 gives
            // "1\n200\n", which is input that ends just where the third entry is due.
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

// Each reason must hold at all six prompts, the mode included. 9223372036854775808 is one more
// than the largest signed 64-bit value. The 5000 ones are out of range too, but are reported as
// too long, so length is judged before value.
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
            // The added line end matters for the empty entry: it makes a blank line, which is
            // refused as not a whole number, and not input that has ended.
            const transcript t = run_with(entries_with(position, test.entry, false) + "\n");
            EXPECT_EQ(t.out, prompts_through(position));
            EXPECT_EQ(t.err, "오류: " + entry_names[position] + ": " + test.reason + "\n");
            EXPECT_EQ(t.status, exit_bad_entry);
        }
    }
}

// At position 0 the input is empty, so even the first prompt is shown before the end of input is
// noticed, and the message names the entry that was being asked for.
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
    // The final 30 is ended by the end of input alone. It must count as an entry, and the closing
    // pause then meets input that has already ended.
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

TEST(Program, TranscriptDoesNotDependOnHowInputArrives) {
    // Three-byte reads cut across lines: the first brings "1\n2", so the "2" after the line end
    // has to be kept for the next entry.
    for (const std::size_t read_size : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
        SCOPED_TRACE(read_size);
        const transcript t = run_with(typical_input + "\n", read_size);
        EXPECT_EQ(t.out, typical_output);
        EXPECT_EQ(t.status, exit_ok);
    }
}

TEST(Program, LostOutputIsAFailure) {
    // The blank last line answers the closing prompt, so the input is complete and lost output is
    // the only thing that can fail the run.
    const std::string input = "1\n200\n2000\n5000\n1000\n30\n\n";
    // No room at all, room for the banner only, for part of the result block, and for all but
    // the closing prompt.
    const std::size_t full_block = run_with(input).out.size();
    for (const std::size_t capacity :
         {std::size_t{0}, banner.size(), prompts_through(5).size() + 20,
          full_block - closing_prompt.size()}) {
        SCOPED_TRACE(capacity);
        memory_console io(input);
        io.output_capacity = capacity;
        EXPECT_EQ(run(io), exit_output_failed);
        EXPECT_EQ(io.errors, "오류: 표준 출력에 쓸 수 없습니다\n");
    }
}

TEST(Program, UnreadableInputIsReported) {
    memory_console io("1\n200\nmore");
    // Six bytes are exactly "1\n200\n": two entries arrive and the read for the third one fails.
    // That prompt has been printed by then, hence prompts_through(2).
    io.input_readable = 6;
    EXPECT_EQ(run(io), exit_bad_entry);
    EXPECT_EQ(io.output, prompts_through(2));
    EXPECT_EQ(io.errors, "오류: 고급 재료 개수: 입력을 읽을 수 없습니다\n");
}

// Where the player sits at a terminal, an early exit throws away what was
// typed ahead; piped input is left alone.
TEST(Program, EarlyExitDiscardsTypedAheadInputOnlyOnATerminal) {
    const std::string pasted = "1\n200\n2,000\n5000\n1000\n30\n";
    for (const bool terminal : {false, true}) {
        SCOPED_TRACE(terminal);
        memory_console io(pasted);
        io.read_size = 1;  // a terminal hands over what was typed one line at a time at most
        io.terminal_input = terminal;
        EXPECT_EQ(run(io), exit_bad_entry);
        EXPECT_EQ(io.discards, terminal ? 1 : 0);
        // "2,000" is refused because an entry takes no commas. One-byte reads stop at its line
        // end, so the three later lines are still in the console and not in the reader's buffer;
        // only then can the test tell discarded input from input left alone.
        EXPECT_EQ(io.unread_input(), terminal ? "" : "5000\n1000\n30\n");
    }
    // There is room for the banner and the first prompt only, so the second prompt is lost after
    // "1" has been read. Lost output must discard typed-ahead input just as a refused entry does.
    memory_console full("1\n2\n");
    full.terminal_input = true;
    full.output_capacity = banner.size() + prompts[0].size();
    EXPECT_EQ(run(full), exit_output_failed);
    EXPECT_EQ(full.discards, 1);

    // A run that succeeds discards nothing, even on a terminal with a line still waiting.
    memory_console completed(typical_input + "\nlater\n");
    completed.terminal_input = true;
    EXPECT_EQ(run(completed), exit_ok);
    EXPECT_EQ(completed.discards, 0);
}

// A console window that closes with the program keeps an error on screen
// until Enter; the run still ends with the error's status.
TEST(Program, ErrorWaitsForEnterWhenTheConsoleClosesWithTheProgram) {
    for (const bool closes : {false, true}) {
        SCOPED_TRACE(closes);
        // The blank line after "abc" is the Enter the wait consumes. "later" must stay unread,
        // which shows that the wait takes one line and no more.
        memory_console io("1\nabc\n\nlater\n");
        io.read_size = 1;
        io.closes_on_exit = closes;
        EXPECT_EQ(run(io), exit_bad_entry);
        EXPECT_EQ(io.errors, "오류: 희귀 재료 개수: 정수가 아닙니다\n");
        EXPECT_EQ(io.output, prompts_through(1) + (closes ? closing_prompt : ""));
        EXPECT_EQ(io.unread_input(), closes ? "later\n" : "\nlater\n");
    }
    // Input that has ended leaves nothing to wait for.
    memory_console ended("1\n");
    // The closing prompt is still printed here, but the run returns although no Enter ever comes.
    ended.closes_on_exit = true;
    EXPECT_EQ(run(ended), exit_bad_entry);
    EXPECT_EQ(ended.output, prompts_through(1) + closing_prompt);
}

struct open_line_case {
    const char* what;
    std::string input;
    std::string out;  // what standard output shows when it is not a terminal
    int status;
};

// In each case the last prompt shown gets no line end from the input: nothing is typed at it, or
// "abc" is cut off before Enter.
const open_line_case open_line_cases[] = {
    {"input ended at an entry", "1\n", prompts_through(1), exit_bad_entry},
    {"a refused last line without a line end", "1\nabc", prompts_through(1), exit_bad_entry},
    {"input ended at the closing pause", typical_input, typical_output, exit_ok},
};

// On a terminal, text that follows a prompt nobody ended with Enter starts a line of its own.
TEST(Program, PromptLineIsEndedOnATerminalWhenInputEndsAtIt) {
    for (const open_line_case& test : open_line_cases) {
        for (const bool terminal : {false, true}) {
            SCOPED_TRACE(testing::Message() << test.what << (terminal ? ", terminal" : ", pipe"));
            memory_console io(test.input);
            io.terminal_output = terminal;
            EXPECT_EQ(run(io), test.status);
            // The extra line end belongs to standard output, where the prompt was written, and
            // appears on a terminal only; piped output stays byte for byte the same.
            EXPECT_EQ(io.output, test.out + (terminal ? "\n" : ""));
        }
    }
    // A line ended with Enter has ended the prompt's line already.
    memory_console refused("abc\n");
    refused.terminal_output = true;
    EXPECT_EQ(run(refused), exit_bad_entry);
    EXPECT_EQ(refused.output, prompts_through(0));
    memory_console finished(typical_input + "\n");
    finished.terminal_output = true;
    EXPECT_EQ(run(finished), exit_ok);
    EXPECT_EQ(finished.output, typical_output);
}

// Calls the dialogue's own main, which takes the console and a reader, so the outcome can be
// checked before it becomes a message and a status. "1" is taken as the mode, so "abc" is refused
// as the second entry, the rare one.
TEST(Dialogue, StopsReadingAtTheRefusedEntry) {
    memory_console io("1\nabc\nleft unread\n");
    io.read_size = 1;
    line_input input(io);
    const dialogue_outcome outcome = main(io, input);
    EXPECT_EQ(outcome.end, dialogue_outcome::kind::refused);
    EXPECT_EQ(outcome.entry, entry_name::rare);
    EXPECT_EQ(outcome.reason, refusal::not_whole_number);
    EXPECT_EQ(io.unread_input(), "left unread\n");
}

TEST(LineInput, KeepsAtMostOneByteBeyondTheLimit) {
    for (const std::size_t read_size :
         {std::size_t{1}, std::size_t{7}, memory_console::unlimited}) {
        SCOPED_TRACE(read_size);
        memory_console io(std::string(100, 'x') + "\nnext\n");
        io.read_size = read_size;
        line_input input(io);
        const line_read first = input.read_line(10);
        EXPECT_EQ(first.status, line_read::kind::too_long);
        // Limit 10 plus the one byte that proves the line is longer. The other 89 of the 100 stay
        // for skip_line, which must stop at this line's end so that "next" comes back whole.
        EXPECT_EQ(first.text, std::string(11, 'x'));
        // The rest of the long line is still there to be skipped.
        EXPECT_EQ(input.skip_line().status, line_read::kind::line);
        EXPECT_EQ(input.read_line(10).text, "next");
    }

    // Exactly ten bytes still fit: the line end is not counted against the limit and is not part
    // of the text.
    memory_console exact("0123456789\n");
    line_input input(exact);
    const line_read fits = input.read_line(10);
    EXPECT_EQ(fits.status, line_read::kind::line);
    EXPECT_EQ(fits.text, "0123456789");
    EXPECT_TRUE(fits.line_end_read);
    EXPECT_EQ(input.read_line(10).status, line_read::kind::ended);
}

// What lies past the limit is left for the next read, byte for byte.
TEST(LineInput, RestOfAnOverLongLineIsReadNext) {
    for (const std::size_t read_size :
         {std::size_t{1}, std::size_t{7}, memory_console::unlimited}) {
        SCOPED_TRACE(read_size);
        memory_console io("0123456789abcdef\nnext\n");
        io.read_size = read_size;
        line_input input(io);
        const line_read first = input.read_line(10);
        EXPECT_EQ(first.status, line_read::kind::too_long);
        EXPECT_EQ(first.text, "0123456789a");
        // The first read took eleven of the sixteen bytes, "a" included, so the rest starts at
        // "b"; no byte is lost or handed out twice, however the input was split.
        const line_read rest = input.read_line(10);
        EXPECT_EQ(rest.status, line_read::kind::line);
        EXPECT_EQ(rest.text, "bcdef");
        EXPECT_EQ(input.read_line(10).text, "next");
    }
}

TEST(LineInput, KeepsCarriageReturnAndNul) {
    // The length is given because a string built from the literal alone would stop at the NUL. The
    // literal is in two pieces because "\02" would be read as a single octal escape. The five
    // bytes are 1, NUL, 2, CR and LF; only the LF is taken off.
    memory_console io(
        std::string("1\0"
                    "2\r\n",
                    5));
    line_input input(io);
    const line_read line = input.read_line(10);
    EXPECT_EQ(line.status, line_read::kind::line);
    EXPECT_EQ(line.text, std::string("1\0"
                                     "2\r",
                                     4));
}

TEST(LineInput, LastLineWithoutLineEnd) {
    memory_console io("one\ntwo");
    line_input input(io);
    EXPECT_TRUE(input.read_line(10).line_end_read);
    const line_read last = input.read_line(10);
    EXPECT_EQ(last.status, line_read::kind::line);
    EXPECT_EQ(last.text, "two");
    // The status is `line` with or without a line end, so this flag is the only sign that the
    // input stopped short of one.
    EXPECT_FALSE(last.line_end_read);
    EXPECT_EQ(input.skip_line().status, line_read::kind::ended);
}

TEST(LineInput, FailedReadIsReportedAsSuch) {
    memory_console io("12345");
    io.input_readable = 2;
    line_input input(io);
    // "12" had arrived before the failure, but a partial line must not pass for an entry.
    EXPECT_EQ(input.read_line(10).status, line_read::kind::failed);
}

}  // namespace
}  // namespace veldarin::console
