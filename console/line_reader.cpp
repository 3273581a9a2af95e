/*
 * Takes bytes straight from the stream's buffer until a line end, the end of input, a failed read
 * or the limit, setting the stream's state bits itself because sbumpc does not.
 */
#include "line_reader.hpp"

#include <exception>
#include <istream>

namespace veldarin::console {

read_line_result read_line(std::istream& in, std::size_t limit) {
    read_line_result result;
    std::streambuf* buffer = in.rdbuf();
    using traits = std::istream::traits_type;
    for (;;) {
        traits::int_type next{};
        try {
            next = buffer->sbumpc();
        } catch (const std::exception&) {
            // A file buffer reports a failed read (a directory, a closed descriptor) by throwing.
            in.setstate(std::ios::badbit);
            result.status = read_line_result::kind::failed;
            return result;
        }
        if (traits::eq_int_type(next, traits::eof())) {
            in.setstate(std::ios::eofbit);
            // Input ending after "ab" gives a line; ending before any byte leaves the default
            // status, ended.
            if (!result.text.empty()) {
                result.status = read_line_result::kind::line;
            }
            return result;
        }
        const char ch = traits::to_char_type(next);
        if (ch == '\n') {
            result.status = read_line_result::kind::line;
            return result;
        }
        result.text.push_back(ch);
        // Tested after the push: with limit 3, "abcd" stops holding four bytes, and the rest stays
        // unread.
        if (result.text.size() > limit) {
            result.status = read_line_result::kind::too_long;
            return result;
        }
    }
}

}  // namespace veldarin::console
