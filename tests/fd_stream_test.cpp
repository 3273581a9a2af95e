/*
 * Runs the descriptor-backed stream buffers against real pipes, sending text in at one end and
 * checking what comes out at the other. pipe_ends owns both descriptors for the length of a test.
 * Everything happens in one thread, so each text must fit in the pipe unread, or the write would
 * block for good.
 */
#include "fd_stream.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <istream>
#include <ostream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace veldarin::console {
namespace {

class pipe_ends {
public:
    pipe_ends() {
        if (pipe(fds_) != 0) {
            throw std::system_error(errno, std::generic_category(), "pipe");
        }
    }
    ~pipe_ends() {
        close_reader();
        close_writer();
    }
    pipe_ends(const pipe_ends&) = delete;
    pipe_ends& operator=(const pipe_ends&) = delete;

    [[nodiscard]] int reader() const { return fds_[0]; }
    [[nodiscard]] int writer() const { return fds_[1]; }
    void close_reader() { close_end(fds_[0]); }
    void close_writer() { close_end(fds_[1]); }

    std::string read_all() {
        // A read reports the end only once no write end is open; with this one open the loop would
        // wait forever.
        close_writer();
        std::string text;
        char buffer[4096];
        for (ssize_t got = 0; (got = read(reader(), buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }

private:
    static void close_end(int& fd) {
        if (fd >= 0) {
            close(fd);
            // Marks the end as closed, so a later close, the destructor's included, cannot hit a
            // descriptor number since reused.
            fd = -1;
        }
    }
    int fds_[2] = {-1, -1};
};

TEST(FdOutputBuffer, WritesMoreThanItsBufferInOrder) {
    pipe_ends ends;
    std::string sent;
    for (int i = 0; sent.size() < 10'000; ++i) {
        sent += std::to_string(i) + ' ';
    }
    {
        // The buffer dies with this scope, so whatever it still holds must be in the pipe before
        // read_all compares.
        fd_output_buffer buffer(ends.writer());
        std::ostream out(&buffer);
        out << sent;
        EXPECT_TRUE(out.good());
    }
    EXPECT_EQ(ends.read_all(), sent);
}

TEST(FdOutputBuffer, FailedWriteFailsTheStream) {
    pipe_ends ends;
    fd_output_buffer buffer(ends.reader());  // the read end cannot be written
    std::ostream out(&buffer);
    out << "short" << std::flush;
    EXPECT_TRUE(out.bad());

    // A new stream starts without the bad bit set above. Nothing is flushed here, so the failure
    // has to surface as the buffer fills.
    std::ostream long_out(&buffer);
    long_out << std::string(10'000, 'x');
    EXPECT_TRUE(long_out.bad());
}

TEST(FdInputBuffer, ReadsUntilTheEnd) {
    pipe_ends ends;
    const std::string sent = std::string(5'000, 'a') + "\nlast";
    ASSERT_EQ(write(ends.writer(), sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
    // The last line has no newline, so getline can finish it only when the pipe ends.
    ends.close_writer();
    fd_input_buffer buffer(ends.reader());
    std::istream in(&buffer);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, std::string(5'000, 'a'));
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(std::getline(in, line));
}

TEST(FdInputBuffer, FailedReadThrows) {
    pipe_ends ends;
    fd_input_buffer buffer(ends.writer());  // the write end cannot be read
    // Asked of the buffer directly, since an istream would catch the exception and set its bad bit
    // instead.
    EXPECT_THROW(buffer.sgetc(), std::system_error);
}

}  // namespace
}  // namespace veldarin::console
