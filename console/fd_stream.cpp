/*
 * Backs C++ streams with a file descriptor through one fixed buffer per direction. The system is
 * called only when a buffer runs empty or full, on a flush, or when the output buffer is
 * destroyed; interrupted calls are repeated. Neither class closes its descriptor.
 */
#include "fd_stream.hpp"

#include <cerrno>
#include <system_error>

#include <unistd.h>

namespace veldarin::console {

fd_input_buffer::int_type fd_input_buffer::underflow() {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        if (got > 0) {
            setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
            return traits_type::to_int_type(buffer_[0]);
        }
        if (got == 0) {
            return traits_type::eof();
        }
        if (errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "read");
        }
    }
}

fd_output_buffer::fd_output_buffer(int fd) : fd_(fd) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

fd_output_buffer::~fd_output_buffer() {
    // A failure here goes unreported, so flush beforehand where it matters.
    flush_buffer();
}

bool fd_output_buffer::flush_buffer() {
    const char* next = pbase();
    while (next < pptr()) {
        const ssize_t put = ::write(fd_, next, static_cast<std::size_t>(pptr() - next));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            // Unsent bytes are dropped, so a later flush does not repeat them.
            setp(buffer_.data(), buffer_.data() + buffer_.size());
            return false;
        }
        next += put;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
}

fd_output_buffer::int_type fd_output_buffer::overflow(int_type ch) {
    if (!flush_buffer()) {
        return traits_type::eof();
    }
    // The flush left the whole buffer free, so the character fits; eof means flush only.
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
    }
    return traits_type::not_eof(ch);
}

int fd_output_buffer::sync() {
    return flush_buffer() ? 0 : -1;
}

}  // namespace veldarin::console
