// The system console on POSIX file descriptors, with the test's own standard
// input or output put on a pipe for the length of a check.
#include "console_io.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <string>
#include <system_error>

#include <unistd.h>

namespace veldarin::console {
namespace {

class pipe_ends {
public:
    pipe_ends() {
        if (pipe(fds_.data()) != 0) {
            throw std::system_error(errno, std::generic_category(), "pipe");
        }
    }
    ~pipe_ends() {
        close_end(fds_[0]);
        close_end(fds_[1]);
    }
    pipe_ends(const pipe_ends&) = delete;
    pipe_ends& operator=(const pipe_ends&) = delete;

    [[nodiscard]] int reader() const { return fds_[0]; }
    [[nodiscard]] int writer() const { return fds_[1]; }
    void close_writer() { close_end(fds_[1]); }

private:
    static void close_end(int& fd) {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }
    std::array<int, 2> fds_ = {-1, -1};
};

// Puts `fd` in the place of `target` until it goes out of scope.
class redirected {
public:
    redirected(int target, int fd) : target_(target), saved_(dup(target)) { dup2(fd, target); }
    ~redirected() {
        dup2(saved_, target_);
        close(saved_);
    }
    redirected(const redirected&) = delete;
    redirected& operator=(const redirected&) = delete;

private:
    int target_;
    int saved_;
};

TEST(PosixConsole, ReadsInputUntilItEnds) {
    pipe_ends ends;
    const std::string sent = std::string(5'000, 'a') + "\nlast";
    ASSERT_EQ(write(ends.writer(), sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
    ends.close_writer();
    const redirected input(STDIN_FILENO, ends.reader());
    const auto io = open_system_console();
    EXPECT_FALSE(io->input_is_terminal());
    std::string received;
    std::array<char, 1024> buffer{};
    for (;;) {
        const console_io::read_result got = io->read(buffer);
        if (got.status != console_io::read_result::kind::bytes) {
            EXPECT_EQ(got.status, console_io::read_result::kind::ended);
            break;
        }
        received.append(buffer.data(), got.count);
    }
    EXPECT_EQ(received, sent);
}

TEST(PosixConsole, FailedReadIsReported) {
    pipe_ends ends;
    const redirected input(STDIN_FILENO, ends.writer());  // the write end cannot be read
    const auto io = open_system_console();
    std::array<char, 16> buffer{};
    EXPECT_EQ(io->read(buffer).status, console_io::read_result::kind::failed);
}

TEST(PosixConsole, WritesAllOfItsOutput) {
    pipe_ends ends;
    const std::string sent(20'000, 'x');  // more than a pipe takes before it is read
    bool written = false;
    {
        const redirected output(STDOUT_FILENO, ends.writer());
        const auto io = open_system_console();
        EXPECT_FALSE(io->output_is_terminal());
        std::string received;
        std::array<char, 65536> buffer{};
        // A pipe holds 64 KiB, so this write completes before the read below.
        written = io->write_output(sent);
        const ssize_t got = read(ends.reader(), buffer.data(), buffer.size());
        received.assign(buffer.data(), static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        EXPECT_EQ(received, sent);
    }
    EXPECT_TRUE(written);
}

TEST(PosixConsole, FailedWriteIsReported) {
    pipe_ends ends;
    const redirected output(STDOUT_FILENO, ends.reader());  // the read end cannot be written
    const auto io = open_system_console();
    EXPECT_FALSE(io->write_output("text"));
}

}  // namespace
}  // namespace veldarin::console
