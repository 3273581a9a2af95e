#include "console_io.hpp"
#include "unicode.hpp"

#include <algorithm>
#include <array>
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// The C runtime's (msvcrt's) own reading of the command line in UTF-16.
struct startup_info {
    int new_mode;
};
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment,
                              int expand_wildcards, startup_info* info);

namespace veldarin::console {
namespace {

// The most one WriteFile or WriteConsoleW call is handed.
constexpr std::size_t max_chunk = 1 << 16;

bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetConsoleMode(handle, &mode) != 0;
}

// Hands `text` to `write` (WriteFile or WriteConsoleW) a chunk at a time
// until all of it is taken; false if a call fails or takes nothing.
template <typename Char, typename Write>
bool write_in_chunks(std::basic_string_view<Char> text, Write write) {
    while (!text.empty()) {
        DWORD put = 0;
        const auto chunk = static_cast<DWORD>(std::min(text.size(), max_chunk));
        if (write(text.data(), chunk, &put) == 0 || put == 0) {
            return false;
        }
        text.remove_prefix(put);
    }
    return true;
}

// A console shows UTF-16 whatever its code page, so text for a console goes
// out as UTF-16. A pipe or a file gets the UTF-8 bytes as they are: no code
// page conversion, no CR before LF, no byte order mark.
bool write_all(HANDLE handle, bool console, std::string_view text) {
    if (console) {
        const std::u16string wide = common::utf16_from_utf8(text);
        return write_in_chunks(std::u16string_view(wide),
                               [&](const char16_t* units, DWORD count, DWORD* put) {
                                   return WriteConsoleW(handle, units, count, put, nullptr);
                               });
    }
    return write_in_chunks(text, [&](const char* bytes, DWORD count, DWORD* put) {
        return WriteFile(handle, bytes, count, put, nullptr);
    });
}

class windows_console final : public console_io {
public:
    read_result read(std::span<char> buffer) override {
        if (!end_mark_seen_) {
            const read_result got = in_console_ ? read_typed(buffer) : read_bytes(buffer);
            if (got.status != read_result::kind::bytes) {
                return got;
            }
            const std::size_t kept = before_end_of_input_mark(buffer.first(got.count));
            if (kept > 0) {
                return {.status = read_result::kind::bytes, .count = kept};
            }
        }
        // Piped input ends at the mark for good; at a console the next read
        // waits for the player again, as at the closing pause after an error.
        end_mark_seen_ = !in_console_;
        return {.status = read_result::kind::ended};
    }

    bool write_output(std::string_view text) override {
        return write_all(out_, out_console_, text);
    }

    void write_error(std::string_view text) override { write_all(err_, err_console_, text); }

    bool input_is_terminal() override { return in_console_; }

    bool output_is_terminal() override { return out_console_; }

    void discard_pending_input() override {
        FlushConsoleInputBuffer(in_);
        typed_.clear();
        carried_surrogate_.clear();
    }

    bool console_closes_on_exit() override {
        std::array<DWORD, 2> processes{};
        return GetConsoleProcessList(processes.data(), processes.size()) == 1;
    }

private:
    // Bytes from a pipe or a file. A writer that has closed the pipe ends it.
    read_result read_bytes(std::span<char> buffer) {
        DWORD got = 0;
        const auto wanted = static_cast<DWORD>(std::min(buffer.size(), max_chunk));
        if (ReadFile(in_, buffer.data(), wanted, &got, nullptr) == 0) {
            return {.status = GetLastError() == ERROR_BROKEN_PIPE ? read_result::kind::ended
                                                                  : read_result::kind::failed};
        }
        if (got == 0) {
            return {.status = read_result::kind::ended};
        }
        return {.status = read_result::kind::bytes, .count = got};
    }

    // What was typed at the console, in UTF-16 (so an input method's Hangul,
    // full-width digits and ideographic spaces arrive whatever the code
    // page), handed out as UTF-8.
    read_result read_typed(std::span<char> buffer) {
        // A read that brings only the first half of a pair leaves nothing to hand out yet.
        while (typed_.empty()) {
            std::array<char16_t, 1024> units{};
            DWORD got = 0;
            if (ReadConsoleW(in_, units.data(), units.size(), &got, nullptr) == 0) {
                return {.status = read_result::kind::failed};
            }
            if (got == 0) {
                return {.status = read_result::kind::ended};
            }
            std::u16string text = carried_surrogate_;
            text.append(units.data(), got);
            carried_surrogate_.clear();
            // A pair split between two reads is joined on the next one.
            if (text.back() >= 0xD800 && text.back() <= 0xDBFF) {
                carried_surrogate_ = text.back();
                text.pop_back();
            }
            typed_ = common::utf8_from_utf16(text);
        }
        const std::size_t count = std::min(buffer.size(), typed_.size());
        std::copy_n(typed_.begin(), count, buffer.begin());
        typed_.erase(0, count);
        return {.status = read_result::kind::bytes, .count = count};
    }

    // The Windows convention: a line that starts with Ctrl+Z ends the input.
    // Returns how many bytes of `bytes` come before such a mark, and drops
    // what follows it.
    std::size_t before_end_of_input_mark(std::span<const char> bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (at_line_start_ && bytes[i] == '\x1a') {
                typed_.clear();
                end_mark_seen_ = true;
                return i;
            }
            at_line_start_ = bytes[i] == '\n';
        }
        return bytes.size();
    }

    HANDLE in_ = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE out_ = GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE err_ = GetStdHandle(STD_ERROR_HANDLE);
    bool in_console_ = is_console(in_);
    bool out_console_ = is_console(out_);
    bool err_console_ = is_console(err_);
    std::string typed_;                 // typed text converted but not yet handed out
    std::u16string carried_surrogate_;  // the first half of a pair cut off by a read
    bool at_line_start_ = true;
    bool end_mark_seen_ = false;  // a Ctrl+Z line came and its end is still to be reported
};

}  // namespace

std::unique_ptr<console_io> open_system_console() {
    return std::make_unique<windows_console>();
}

// `argv` holds the arguments in the ANSI code page, which cannot hold every
// character; the C runtime keeps them in UTF-16 too.
std::vector<std::string> program_arguments(int /*argc*/, char** /*argv*/) {
    int count = 0;
    wchar_t** wide = nullptr;
    wchar_t** environment = nullptr;
    startup_info info{};
    if (__wgetmainargs(&count, &wide, &environment, 0, &info) != 0 || wide == nullptr) {
        return {};
    }
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        const std::wstring_view argument(wide[i]);
        arguments.push_back(
            common::utf8_from_utf16(std::u16string(argument.begin(), argument.end())));
    }
    return arguments;
}

}  // namespace veldarin::console
