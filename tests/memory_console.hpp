#pragma once

#include "console_io.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace veldarin::testing_support {

// A console held in memory: standard input is a string handed out in reads
// of at most `read_size` bytes, standard output and error are collected.
// Its settings stand in for a terminal, a full device or a failing read.
class memory_console final : public console::console_io {
public:
    explicit memory_console(std::string input = {}) : input_(std::move(input)) {}

    static constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();

    std::size_t read_size = unlimited;
    std::size_t input_readable = unlimited;   // bytes given before every further read fails
    std::size_t output_capacity = unlimited;  // bytes taken before every further write fails
    bool terminal_input = false;
    bool terminal_output = false;
    bool closes_on_exit = false;

    std::string output;
    std::string errors;
    int discards = 0;  // calls of discard_pending_input

    [[nodiscard]] std::string_view unread_input() const {
        return std::string_view(input_).substr(next_);
    }

    read_result read(std::span<char> buffer) override {
        if (next_ >= input_readable) {
            return {.status = read_result::kind::failed};
        }
        const std::size_t count =
            std::min({buffer.size(), read_size, input_.size() - next_, input_readable - next_});
        if (count == 0) {
            return {.status = read_result::kind::ended};
        }
        std::copy_n(input_.data() + next_, count, buffer.data());
        next_ += count;
        return {.status = read_result::kind::bytes, .count = count};
    }

    bool write_output(std::string_view text) override {
        const std::size_t room = output_capacity - std::min(output_capacity, output.size());
        output.append(text.substr(0, room));
        return text.size() <= room;
    }

    void write_error(std::string_view text) override { errors.append(text); }

    bool input_is_terminal() override { return terminal_input; }
    bool output_is_terminal() override { return terminal_output; }

    bool console_closes_on_exit() override { return closes_on_exit; }

    void discard_pending_input() override {
        ++discards;
        next_ = input_.size();
    }

private:
    std::string input_;
    std::size_t next_ = 0;
};

}  // namespace veldarin::testing_support
