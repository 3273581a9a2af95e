/*
 * Drives the program through a pseudo-terminal to check what pipes cannot show: prompts that
 * appear before an answer, echo, Ctrl+D, and pasted lines left over for the next reader. A
 * terminal_session starts the child and gathers what it shows in one growing buffer, with a mark
 * behind the part already matched. Tests alternate wait_for, which moves the mark, with type, and
 * finish with exit_status. Expected lines end in carriage return and line feed because the
 * terminal turns the program's line feeds into that pair.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace veldarin {
namespace {

// This goes to execv, which does not search PATH, so it has to be a usable path.
const std::string binary = VELDARIN_BINARY;

// The program on a pseudo-terminal, as a player at a console meets it.
class terminal_session {
public:
    // Runs `command` (the program itself by default) on a new pseudo-terminal.
    explicit terminal_session(std::vector<std::string> command = {binary}) {
        // O_NOCTTY keeps this terminal from becoming the test process's own controlling terminal.
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
            throw std::runtime_error("no pseudo-terminal");
        }
        // ptsname returns a static buffer that a later call may overwrite, so the name is copied.
        const std::string follower = ptsname(master_);
        child_ = fork();
        if (child_ == 0) {
            // A new session has no controlling terminal, so on Linux the open that follows makes
            // this one its own. With the order reversed it would not.
            setsid();
            const int tty = open(follower.c_str(), O_RDWR);
            dup2(tty, STDIN_FILENO);
            dup2(tty, STDOUT_FILENO);
            dup2(tty, STDERR_FILENO);
            close(master_);
            std::vector<char*> argv;
            argv.reserve(command.size() + 1);
            for (std::string& word : command) {
                argv.push_back(word.data());
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }

    ~terminal_session() {
        close(master_);
        // A pid of -1 would make kill signal every process it may reach, so a failed fork is
        // excluded. Once reaped, the pid may belong to another process.
        if (child_ > 0 && !reaped_) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
    }

    terminal_session(const terminal_session&) = delete;
    terminal_session& operator=(const terminal_session&) = delete;

    // Reads the screen until `text` has appeared after what was consumed, or
    // gives up after a few seconds without it. Returns whether it appeared.
    bool wait_for(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            // The buffer is searched before reading, since one earlier read may have brought
            // several of the awaited texts.
            const std::size_t found = screen_.find(text, consumed_);
            if (found != std::string::npos) {
                consumed_ = found + text.size();
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return false;
            }
            pollfd ready{master_, POLLIN, 0};
            if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
                return false;
            }
            char buffer[4096];
            const ssize_t got = read(master_, buffer, sizeof buffer);
            // On Linux the read fails once the child's side is closed, so a program that has ended
            // gives false without waiting for the deadline.
            if (got <= 0) {
                return false;
            }
            screen_.append(buffer, static_cast<std::size_t>(got));
        }
    }

    // True when nothing beyond what was consumed has been shown.
    bool nothing_more_shown() {
        pollfd ready{master_, POLLIN, 0};
        // The program gets 200 ms to show something. Text read earlier but not yet matched counts
        // as well, because the whole buffer is measured against the mark.
        if (poll(&ready, 1, 200) > 0) {
            char buffer[4096];
            const ssize_t got = read(master_, buffer, sizeof buffer);
            if (got > 0) {
                screen_.append(buffer, static_cast<std::size_t>(got));
            }
        }
        return screen_.size() == consumed_;
    }

    void type(const std::string& keys) const {
        // ASSERT_EQ needs a function returning void, and a failure leaves this function but not
        // the calling test.
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    int exit_status() {
        int status = 0;
        waitpid(child_, &status, 0);
        // From here on the destructor must neither signal nor wait for this pid.
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    [[nodiscard]] const std::string& screen() const { return screen_; }

private:
    int master_ = -1;
    pid_t child_ = -1;
    bool reaped_ = false;
    std::string screen_;
    // Index in screen_ just behind the last match; wait_for searches from here, so texts must be
    // awaited in the order they appear.
    std::size_t consumed_ = 0;
};

TEST(Terminal, EachPromptShowsBeforeAnyInputAndTheRunCompletes) {
    terminal_session session;
    ASSERT_TRUE(session.wait_for("=== Veldarin made by Pemberlin ===\r\n"));
    const std::pair<std::string, std::string> dialogue[] = {
        {"Mode 입력 (0=상비도스, 1=아비도스): ", "1"},
        {"희귀 재료 개수: ", "200"},
        {"고급 재료 개수: ", "2000"},
        {"일반 재료 개수: ", "5000"},
        {"가루 개수: ", "1000"},
        {"10개당 골드: ", "30"},
    };
    for (const auto& [prompt, answer] : dialogue) {
        SCOPED_TRACE(prompt);
        ASSERT_TRUE(session.wait_for(prompt)) << session.screen();
        // The program waits at the prompt: nothing further appears until the player types.
        EXPECT_TRUE(session.nothing_more_shown());
        session.type(answer + "\n");
        // Consuming the echo moves the mark behind the answer, so the line break that opens the
        // results below has to come from the program.
        ASSERT_TRUE(session.wait_for(answer + "\r\n"));  // the terminal's echo
    }
    // The total of 630 G is the 21 from the first result line times the 30 typed last.
    EXPECT_TRUE(
        session.wait_for("\r\n=== 결과 ===\r\n"
                         "제작 상자 수 : 21\r\n"
                         "고급재료 -> 가루: 21\r\n"
                         "일반재료 -> 가루: 29\r\n"
                         "가루 -> 희귀재료: 50\r\n"
                         "총 골드: 630 G\r\n"
                         "Press Enter to exit..."))
        << session.screen();
    EXPECT_TRUE(session.nothing_more_shown());
    session.type("\n");
    EXPECT_EQ(session.exit_status(), 0);
}

TEST(Terminal, RefusedEntryIsReportedOnTheConsole) {
    terminal_session session;
    ASSERT_TRUE(session.wait_for("Mode 입력 (0=상비도스, 1=아비도스): "));
    session.type("abc\n");
    EXPECT_TRUE(session.wait_for("abc\r\n오류: Mode: 정수가 아닙니다\r\n")) << session.screen();
    EXPECT_EQ(session.exit_status(), 1);
}

// The program started from a shell that, like an interactive one, reads the
// next line from the terminal once the program has ended.
std::vector<std::string> followed_by_a_shell_read() {
    // The first argument after the script becomes $0, so the shell runs the program by that name.
    // IFS= and -r keep blanks and backslashes of the line as typed.
    return {"/bin/sh", "-c", R"("$0"; IFS= read -r line; printf 'shell read: %s\n' "$line")",
            binary};
}

TEST(Terminal, PastedLinesAfterARefusedOneDoNotReachTheShell) {
    terminal_session session(followed_by_a_shell_read());
    ASSERT_TRUE(session.wait_for("Mode 입력 (0=상비도스, 1=아비도스): "));
    session.type("1\n200\n2,000\n5000\n1000\n30\n");
    ASSERT_TRUE(session.wait_for("오류: 고급 재료 개수: 정수가 아닙니다\r\n")) << session.screen();
    // The shell now waits for a line of its own: the rest of the paste is gone.
    EXPECT_TRUE(session.nothing_more_shown()) << session.screen();
    session.type("echo after\n");
    EXPECT_TRUE(session.wait_for("shell read: echo after\r\n")) << session.screen();
    // This searches the screen from its very start. 5000 is the first line behind the refused one,
    // so it is what the shell would have read.
    EXPECT_EQ(session.screen().find("shell read: 5000"), std::string::npos);
    // This is the shell's status, taken from its final printf, so it is 0 although the program
    // refused an entry.
    EXPECT_EQ(session.exit_status(), 0);
}

TEST(Terminal, EndOfInputAtAPromptIsReportedOnALineOfItsOwn) {
    terminal_session session;
    ASSERT_TRUE(session.wait_for("Mode 입력 (0=상비도스, 1=아비도스): "));
    session.type("1\n");
    ASSERT_TRUE(session.wait_for("1\r\n"));
    // On an empty line Ctrl+D makes the read return no bytes, which means end of input. No line
    // break is echoed, so the one before the error must come from the program.
    session.type("\x04");  // Ctrl+D, which the terminal does not echo
    EXPECT_TRUE(session.wait_for("희귀 재료 개수: \r\n오류: 희귀 재료 개수: 입력이 끝났습니다\r\n"))
        << session.screen();
    EXPECT_EQ(session.exit_status(), 1);
}

TEST(Terminal, EndOfInputAtTheClosingPauseEndsItsLine) {
    terminal_session session(followed_by_a_shell_read());
    for (const char* answer : {"1\n", "200\n", "2000\n", "5000\n", "1000\n", "30\n"}) {
        // So short a text still finds the next prompt each time, because the mark is behind the
        // previous one and the echoed digits hold no colon.
        ASSERT_TRUE(session.wait_for(": ")) << session.screen();
        session.type(answer);
    }
    ASSERT_TRUE(session.wait_for("총 골드: 630 G\r\n")) << session.screen();
    session.type("\x04");
    EXPECT_TRUE(session.wait_for("Press Enter to exit...\r\n")) << session.screen();
    session.type("\n");
    // The leading line break is the echo of the empty line just typed, which the shell then
    // reports as empty.
    EXPECT_TRUE(session.wait_for("\r\nshell read: \r\n")) << session.screen();
    EXPECT_EQ(session.exit_status(), 0);
}

}  // namespace
}  // namespace veldarin
