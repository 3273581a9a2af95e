// The system console on Windows, with the test's own standard handles put on
// pipes for the length of a check.
#include "console_io.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace veldarin::console {
namespace {

// A pipe put in the place of a standard handle until it goes out of scope.
class redirected_pipe {
public:
    // `saved_` takes the current handle before the body replaces it, so the destructor can put the
    // original back.
    explicit redirected_pipe(DWORD which) : which_(which), saved_(GetStdHandle(which)) {
        // One thread both fills and drains the pipe, so the writes must fit its buffer; 65,536
        // bytes are asked for, far more than the few hundred a test sends.
        CreatePipe(&reader_, &writer_, nullptr, 1 << 16);
        SetStdHandle(which, which == STD_INPUT_HANDLE ? reader_ : writer_);
    }
    ~redirected_pipe() {
        // The old handle goes back first, so the standard handle never names a pipe end that is
        // already closed.
        SetStdHandle(which_, saved_);
        close_reader();
        close_writer();
    }
    redirected_pipe(const redirected_pipe&) = delete;
    redirected_pipe& operator=(const redirected_pipe&) = delete;

    // ASSERT_ macros need a function returning void, and a failure leaves only this function, not
    // the calling test.
    void send(const std::string& bytes) const {
        DWORD put = 0;
        ASSERT_NE(WriteFile(writer_, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr),
                  0);
        ASSERT_EQ(put, bytes.size());
    }

    std::string received() {
        // ReadFile reports the end only once the write end is closed; with it open, the loop would
        // block after the last byte.
        close_writer();
        std::string bytes;
        std::array<char, 4096> buffer{};
        DWORD got = 0;
        while (ReadFile(reader_, buffer.data(), buffer.size(), &got, nullptr) != 0 && got > 0) {
            bytes.append(buffer.data(), got);
        }
        return bytes;
    }

    void close_writer() { close(writer_); }
    void close_reader() { close(reader_); }

private:
    static void close(HANDLE& handle) {
        // Clearing the handle makes a second close do nothing, so a test may close an end early
        // and leave the rest to the destructor.
        if (handle != nullptr) {
            CloseHandle(handle);
            handle = nullptr;
        }
    }
    DWORD which_;
    HANDLE saved_;
    HANDLE reader_ = nullptr;
    HANDLE writer_ = nullptr;
};

// Everything the console hands out until input ends.
std::string read_all(console_io& io) {
    std::string bytes;
    // Smaller than the longest input: 207 bytes need at least four reads.
    std::array<char, 64> buffer{};
    for (;;) {
        const console_io::read_result got = io.read(buffer);
        if (got.status != console_io::read_result::kind::bytes) {
            EXPECT_EQ(got.status, console_io::read_result::kind::ended);
            return bytes;
        }
        bytes.append(buffer.data(), got.count);
    }
}

TEST(WindowsConsole, PipedInputArrivesAsBytesUntilTheWriterCloses) {
    redirected_pipe input(STD_INPUT_HANDLE);
    input.send("1\r\n\xed\x9d\xac\n" + std::string(200, '7'));
    input.close_writer();
    const auto io = open_system_console();
    EXPECT_FALSE(io->input_is_terminal());
    EXPECT_EQ(read_all(*io), "1\r\n\xed\x9d\xac\n" + std::string(200, '7'));
}

TEST(WindowsConsole, LineStartingWithCtrlZEndsPipedInputForGood) {
    redirected_pipe input(STD_INPUT_HANDLE);
    input.send("1\n2\x1a\n\x1a rest\n3\n");
    input.close_writer();
    const auto io = open_system_console();
    // Ctrl+Z after the "2" is plain data; only the one that begins a line ends the input.
    EXPECT_EQ(read_all(*io), "1\n2\x1a\n");
    std::array<char, 8> buffer{};
    // Still ended, although "3\n" was sent as well.
    EXPECT_EQ(io->read(buffer).status, console_io::read_result::kind::ended);
}

TEST(WindowsConsole, PipedOutputIsTheUtf8BytesUnchanged) {
    redirected_pipe output(STD_OUTPUT_HANDLE);
    const std::string text = "=== 결과 ===\n총 골드: 630 G\n";
    {
        // The console is gone before received() closes the write end it was using.
        const auto io = open_system_console();
        EXPECT_FALSE(io->output_is_terminal());
        EXPECT_TRUE(io->write_output(text));
    }
    EXPECT_EQ(output.received(), text);
}

TEST(WindowsConsole, WriteToAClosedPipeFails) {
    redirected_pipe output(STD_OUTPUT_HANDLE);
    output.close_reader();
    const auto io = open_system_console();
    EXPECT_FALSE(io->write_output("text"));
}

}  // namespace
}  // namespace veldarin::console
