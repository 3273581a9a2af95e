/*
 * Runs the built program as a child process and compares what it writes, and how it exits, with
 * the expected dialogue. typical_input carries a run up to the closing pause, which a further line
 * end answers; typical_input_lines(n) stops before entry n, counted from 0, so the dialogue ends
 * with prompts_through(n). Exit status 0 goes with a completed run, 1 with a refused, missing or
 * unreadable entry, and 2 with unwritable output or an unknown argument.
 */
#include "expected_dialogue.hpp"
#include "subprocess.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veldarin {
namespace {

using testing_support::finished_process;
using testing_support::input_source;
using testing_support::output_target;
using testing_support::process_setup;
using testing_support::run_process;
using namespace expected;

const std::string binary = VELDARIN_BINARY;

TEST(Process, TypicalRun) {
    const finished_process run = run_process(binary, typical_input + "\n");
    EXPECT_EQ(run.out, typical_output);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 0);
}

TEST(Process, RefusedEntry) {
    // Mode takes 1 and the rare stock 200, then 1.5 is refused at entry 2. The valid lines after
    // it go unused: the first refusal ends the run, with no second try.
    const finished_process run = run_process(binary, "1\n200\n1.5\n5000\n1000\n30\n\n");
    EXPECT_EQ(run.out, prompts_through(2));
    EXPECT_EQ(run.err, "오류: 고급 재료 개수: 정수가 아닙니다\n");
    EXPECT_EQ(run.exit_status, 1);
}

TEST(Process, EveryRefusalReason) {
    // 9223372036854775808 is one past the largest 64-bit entry, and no UTF-8 sequence may hold the
    // byte FF. The 5000 digits are out of range too, so that case also pins that length is the
    // reason given.
    const std::pair<std::string, std::string> refused[] = {
        {"abc", "정수가 아닙니다"},
        {"9223372036854775808", "범위를 벗어났습니다 (-9223372036854775808 ~ 9223372036854775807)"},
        {"\xff", "올바른 UTF-8이 아닙니다"},
        {std::string(5000, '1'), "입력이 너무 깁니다"},
    };
    for (const auto& [entry, reason] : refused) {
        SCOPED_TRACE(reason);
        const finished_process run = run_process(binary, "1\n" + entry + "\n2000\n");
        EXPECT_EQ(run.out, prompts_through(1));
        EXPECT_EQ(run.err, "오류: 희귀 재료 개수: " + reason + "\n");
        EXPECT_EQ(run.exit_status, 1);
    }
}

TEST(Process, InputEndingAtEachRead) {
    // The number of lines given before the input ends: with 0 the child gets nothing and stops at
    // Mode, with 5 it lacks only the last entry.
    for (std::size_t read = 0; read < 6; ++read) {
        SCOPED_TRACE(read);
        const finished_process run = run_process(binary, typical_input_lines(read));
        EXPECT_EQ(run.out, prompts_through(read));
        EXPECT_EQ(run.err, "오류: " + entry_names[read] + ": 입력이 끝났습니다\n");
        EXPECT_EQ(run.exit_status, 1);
    }
    // At the closing pause the results have been shown.
    const finished_process run = run_process(binary, typical_input);
    EXPECT_EQ(run.out, typical_output);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 0);
}

TEST(Process, FullDeviceAsOutputIsAFailure) {
#ifdef _WIN32
    // GTEST_SKIP returns from the test body, so on Windows the run below is not reached;
    // run_process would throw there for dev_full.
    GTEST_SKIP() << "Windows has no full device";
#endif
    const finished_process run =
        run_process(binary, typical_input + "\n", {.output = output_target::dev_full});
    EXPECT_EQ(run.err, "오류: 표준 출력에 쓸 수 없습니다\n");
    EXPECT_EQ(run.exit_status, 2);
}

TEST(Process, ClosedOutputIsAFailure) {
    const finished_process run =
        run_process(binary, typical_input + "\n", {.output = output_target::closed});
    EXPECT_EQ(run.err, "오류: 표준 출력에 쓸 수 없습니다\n");
    EXPECT_EQ(run.exit_status, 2);
}

TEST(Process, OutputPipeClosedByItsReaderIsAFailure) {
#ifdef _WIN32
    // No signals: the write fails, and that is reported.
    const finished_process run = run_process(
        binary, typical_input + "\n", {.output = output_target::pipe_closed_after_first_line});
    EXPECT_EQ(run.err, "오류: 표준 출력에 쓸 수 없습니다\n");
    EXPECT_EQ(run.exit_status, 2);
#else
    // The reader closes the pipe after the first line and before any input is fed, so a later
    // write finds it broken and SIGPIPE, by default, kills the child.
    const finished_process killed = run_process(
        binary, typical_input + "\n", {.output = output_target::pipe_closed_after_first_line});
    EXPECT_EQ(killed.signal, SIGPIPE);
    EXPECT_NE(killed.exit_status, 0);

    // Where SIGPIPE is ignored the write fails instead, and that is reported.
    const finished_process reported = run_process(
        binary, typical_input + "\n",
        {.output = output_target::pipe_closed_after_first_line, .ignore_sigpipe = true});
    EXPECT_EQ(reported.err, "오류: 표준 출력에 쓸 수 없습니다\n");
    EXPECT_EQ(reported.exit_status, 2);
#endif
}

TEST(Process, UnreadableInputIsReported) {
    // A directory and a closed input both make the read itself fail. The message must differ from
    // the one for input that has merely ended, which InputEndingAtEachRead expects.
    for (const input_source source : {input_source::directory, input_source::closed}) {
        SCOPED_TRACE(static_cast<int>(source));
        const finished_process run = run_process(binary, "", {.input = source});
        EXPECT_EQ(run.out, prompts_through(0));
        EXPECT_EQ(run.err, "오류: Mode: 입력을 읽을 수 없습니다\n");
        EXPECT_EQ(run.exit_status, 1);
    }
}

// Feeds `prefix`, then one line of a GiB of digits made on the fly, then `suffix`.
finished_process run_with_gigabyte_line(const std::string& prefix, const std::string& suffix,
                                        const process_setup& setup) {
    // 1024 chunks of 1 << 20 bytes make the 1 << 30 bytes of the line, while the test holds a
    // single chunk. run_process stops asking once the child stops reading, so not all of them need
    // be sent.
    constexpr std::size_t chunk_size = 1 << 20;
    const std::string chunk(chunk_size, '7');
    std::size_t chunks_left = 1024;
    int stage = 0;
    return run_process(
        binary,
        [&]() -> std::string_view {
            if (stage == 0) {
                stage = 1;
                // An empty chunk tells run_process that the input is over, so an empty prefix is
                // passed over and the digits start in the same call.
                if (!prefix.empty()) {
                    return prefix;
                }
            }
            if (stage == 1 && chunks_left > 0) {
                --chunks_left;
                return chunk;
            }
            // An empty suffix ends the input right here, leaving the long line without a line end;
            // after any other suffix the next call returns the empty chunk.
            if (stage == 1) {
                stage = 2;
                return suffix;
            }
            return {};
        },
        setup);
}

#ifdef _WIN32
constexpr bool windows = true;
#else
constexpr bool windows = false;
#endif

// AddressSanitizer's own bookkeeping adds to resident memory, so a fixed ceiling means little
// under it. GCC defines the macro, Clang answers through __has_feature.
bool sanitized() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
    return __has_feature(address_sanitizer);
#else
    return false;
#endif
}

// What a whole typical run takes, read while the program waits at the
// closing pause. A figure that could not be read is an error of the test,
// never something to compare against.
long baseline_peak_memory_kib() {
    const finished_process baseline =
        run_process(binary, typical_input, {.read_memory_when_output_ends_with = closing_prompt});
    EXPECT_EQ(baseline.out, typical_output);
    return baseline.peak_rss_kib;
}

TEST(Process, GigabyteLineIsRefusedWithoutGrowingMemory) {
    const long baseline = baseline_peak_memory_kib();
    // An unread figure is -1, which would turn the limit below into 1023 KiB; ASSERT_GT leaves the
    // test before that.
    ASSERT_GT(baseline, 0) << "the baseline's peak memory was not read";
    for (std::size_t position = 0; position < 6; position += 5) {
        SCOPED_TRACE(position);
        const finished_process run = run_with_gigabyte_line(typical_input_lines(position), "\n",
                                                            {.read_memory_at_first_error = true});
        EXPECT_EQ(run.out, prompts_through(position));
        EXPECT_EQ(run.err, "오류: " + entry_names[position] + ": 입력이 너무 깁니다\n");
        EXPECT_EQ(run.exit_status, 1);
        // Without this an unread -1 would pass both upper limits.
        ASSERT_GT(run.peak_rss_kib, 0) << "the run's peak memory was not read";
        // The allowance is 1024 KiB, while keeping the whole line would add 1048576 KiB.
        EXPECT_LE(run.peak_rss_kib, baseline + 1024);
        // Under Wine the figure is Wine's own working set as well.
        if (!sanitized() && !windows) {
            EXPECT_LT(run.peak_rss_kib, 16 * 1024);
        }
    }
}

// The line ends with the input, so that the program is still waiting when
// its memory is read.
TEST(Process, GigabyteLineAtTheClosingPauseIsIgnoredWithoutGrowingMemory) {
    const long baseline = baseline_peak_memory_kib();
    ASSERT_GT(baseline, 0) << "the baseline's peak memory was not read";
    const finished_process run = run_with_gigabyte_line(
        typical_input, "", {.read_memory_when_output_ends_with = closing_prompt});
    EXPECT_EQ(run.out, typical_output);
    EXPECT_EQ(run.exit_status, 0);
    ASSERT_GT(run.peak_rss_kib, 0) << "the run's peak memory was not read";
    EXPECT_LE(run.peak_rss_kib, baseline + 1024);
}

#ifdef _WIN32
// The Windows convention: a line that starts with Ctrl+Z ends the input.
TEST(Process, CtrlZLineEndsInput) {
    // The lines after Ctrl+Z are valid answers, so stopping at entry 1 shows that they are not
    // read on.
    const finished_process at_entry = run_process(binary, "1\n\x1a\n200\n2000\n5000\n1000\n30\n");
    EXPECT_EQ(at_entry.out, prompts_through(1));
    EXPECT_EQ(at_entry.err, "오류: 희귀 재료 개수: 입력이 끝났습니다\n");
    EXPECT_EQ(at_entry.exit_status, 1);

    const finished_process at_pause = run_process(binary, typical_input + "\x1a\n");
    EXPECT_EQ(at_pause.out, typical_output);
    EXPECT_EQ(at_pause.err, "");
    EXPECT_EQ(at_pause.exit_status, 0);

    // Anywhere else it is an ordinary character, and no digit.
    const finished_process inside = run_process(binary, "1\x1a\n");
    EXPECT_EQ(inside.out, prompts_through(0));
    EXPECT_EQ(inside.err, "오류: Mode: 정수가 아닙니다\n");
    EXPECT_EQ(inside.exit_status, 1);
}
#endif

TEST(Process, VersionAndHelp) {
    const finished_process version = run_process(binary, "", {}, {"--version"});
    EXPECT_EQ(version.out, "veldarin " VELDARIN_VERSION "\n");
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.exit_status, 0);

    const finished_process help = run_process(binary, "", {}, {"--help"});
    EXPECT_TRUE(help.out.starts_with("사용법: veldarin [-h | --help | --version]\n")) << help.out;
    EXPECT_NE(help.out.find("man veldarin"), std::string::npos);
    // The lines that name the questions, the recipes and the range as the dialogue has them.
    const std::string_view named_as_in_the_dialogue[] = {
        "레시피, 희귀·고급·일반 재료와 가루의 개수, 10개당 골드를\n",
        "\n  Mode 입력            0은 상비도스, 그 밖의 수는 모두 아비도스\n",
        "\n  희귀/고급/일반 재료 개수, 가루 개수, 10개당 골드\n",
        "범위는\n-9223372036854775808부터 9223372036854775807까지입니다.",
    };
    // The pieces contain line breaks, so rewrapping the help text means changing them too.
    for (const std::string_view line : named_as_in_the_dialogue) {
        SCOPED_TRACE(line);
        EXPECT_NE(help.out.find(line), std::string::npos) << help.out;
    }
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.exit_status, 0);
    const finished_process short_help = run_process(binary, "", {}, {"-h"});
    EXPECT_EQ(short_help.out, help.out);
    EXPECT_EQ(short_help.exit_status, 0);
}

TEST(Process, UnknownArgumentIsRefusedWithoutTheDialogue) {
    const std::vector<std::string> arguments[] = {
        {"--bogus"}, {"-v"}, {"1"}, {"--help", "extra"}, {"--도움말"},
    };
    for (const std::vector<std::string>& given : arguments) {
        // --help is known by itself, so with two arguments it is the second that the message
        // names.
        const std::string& named = given.size() > 1 ? given[1] : given[0];
        SCOPED_TRACE(named);
        // Input is on offer, so the empty output shows that the dialogue was not started.
        const finished_process run = run_process(binary, typical_input, {}, given);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "veldarin: 알 수 없는 인수: '" + named + "' (도움말: veldarin --help)\n");
        EXPECT_EQ(run.exit_status, 2);
    }
}

}  // namespace
}  // namespace veldarin
