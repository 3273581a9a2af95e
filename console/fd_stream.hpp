#pragma once

#include <array>
#include <streambuf>

namespace veldarin::console {

// Stream buffers straight on a file descriptor. The program uses these rather
// than the standard streams, whose start-up and stdio synchronisation cost
// more than the rest of a run.

// Reading: a failed read(2) throws std::system_error, as the file buffer of
// the standard library does, so that it is told apart from the end of input.
class fd_input_buffer : public std::streambuf {
public:
    explicit fd_input_buffer(int fd) : fd_(fd) {}

protected:
    int_type underflow() override;

private:
    int fd_;
    std::array<char, 4096> buffer_{};
};

// Writing: a failed write(2) makes the stream report failure.
class fd_output_buffer : public std::streambuf {
public:
    explicit fd_output_buffer(int fd);
    fd_output_buffer(const fd_output_buffer&) = delete;
    fd_output_buffer& operator=(const fd_output_buffer&) = delete;
    ~fd_output_buffer() override;

protected:
    int_type overflow(int_type ch) override;
    int sync() override;

private:
    bool flush_buffer();

    int fd_;
    std::array<char, 4096> buffer_{};
};

}  // namespace veldarin::console
