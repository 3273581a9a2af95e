/*
 * Cuts console input into lines. One scanning loop refills the buffer, finds the next line end and
 * passes each piece to a callback, which either collects it up to a limit or ignores it. Bytes
 * from `next_` up to `end_` are unread and carry over between calls, so after a too-long line the
 * next call continues inside that same line.
 */
#include "line_input.hpp"

#include <algorithm>
#include <string_view>

namespace veldarin::console {

template <typename Take>
line_read line_input::scan_line(Take take) {
    line_read result;
    bool started = false;
    for (;;) {
        if (next_ == end_) {
            const console_io::read_result got = io_.read(buffer_);
            if (got.status == console_io::read_result::kind::failed) {
                result.status = line_read::kind::failed;
                return result;
            }
            if (got.status == console_io::read_result::kind::ended) {
                // Bytes before the end make an unterminated last line; without them there was no
                // line.
                result.status = started ? line_read::kind::line : line_read::kind::ended;
                return result;
            }
            next_ = 0;
            end_ = got.count;
        }
        started = true;
        const char* first = buffer_.data() + next_;
        const char* last = buffer_.data() + end_;
        const char* line_end = std::find(first, last, '\n');
        // Set before `take` runs, because read_line moves it back when it takes less.
        next_ = static_cast<std::size_t>(line_end - buffer_.data());
        if (!take(std::string_view(first, static_cast<std::size_t>(line_end - first)), result)) {
            result.status = line_read::kind::too_long;
            return result;
        }
        if (line_end != last) {
            ++next_;
            result.status = line_read::kind::line;
            result.line_end_read = true;
            return result;
        }
    }
}

line_read line_input::read_line(std::size_t limit) {
    return scan_line([&](std::string_view piece, line_read& result) {
        // With limit 5, "1234567" yields "123456" and leaves "7" unread.
        const std::size_t room = limit + 1 - result.text.size();
        if (piece.size() > room) {
            // Leave the rest unread in the buffer: only the limit plus one byte is taken.
            next_ -= piece.size() - room;
            piece = piece.substr(0, room);
        }
        result.text.append(piece);
        return result.text.size() <= limit;
    });
}

line_read line_input::skip_line() {
    return scan_line([](std::string_view, line_read&) { return true; });
}

}  // namespace veldarin::console
