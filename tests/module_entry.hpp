#pragma once

#include "module.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veldarin::testing_support {

// An entry as the page hands it to the module: the field's name and what it holds.
struct named_entry {
    std::string_view name;
    std::u16string value;
};

// Hands `entries` to the web module as the page does, each cut one unit past
// the longest an entry may be, and returns the module's answer.
inline std::string answer_in_module(const std::vector<named_entry>& entries) {
    char16_t* const units = veldarin_entries();
    std::size_t count = 0;
    for (const named_entry& entry : entries) {
        const std::size_t kept =
            std::min<std::size_t>(entry.value.size(), veldarin_entry_capacity());
        count = static_cast<std::size_t>(
            std::copy(entry.name.begin(), entry.name.end(), units + count) - units);
        units[count++] = u'=';
        units[count++] = static_cast<char16_t>(kept);
        count =
            static_cast<std::size_t>(std::copy_n(entry.value.data(), kept, units + count) - units);
    }
    // The text's address is read after the call: the text grows to the answer.
    const std::uint32_t length = veldarin_answer(static_cast<std::uint32_t>(count));
    return {veldarin_text(), length};
}

// The members of a JSON answer, each by its path ("advice.headline"), strings
// decoded and numbers as written, an object or array as an empty string;
// not well formed where the text is not the JSON the module writes (objects
// and arrays of strings, whole numbers, objects and arrays). Read on its
// own, so that a fault in the module's writing shows.
class json_members {
public:
    explicit json_members(std::string_view json) : rest_(json) {
        skip_space();
        well_formed_ = read_object("") && (skip_space(), rest_.empty());
    }

    [[nodiscard]] bool well_formed() const { return well_formed_; }

    [[nodiscard]] std::optional<std::string> at(const std::string& path) const {
        const auto found = members_.find(path);
        if (found == members_.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    // How many members lie directly in the object at `path` ("" the answer itself).
    [[nodiscard]] std::size_t count_in(const std::string& path) const {
        const std::string prefix = path.empty() ? "" : path + '.';
        return static_cast<std::size_t>(
            std::count_if(members_.begin(), members_.end(), [&](const auto& member) {
                return member.first.starts_with(prefix) &&
                       member.first.find('.', prefix.size()) == std::string::npos;
            }));
    }

private:
    std::string_view rest_;
    std::map<std::string, std::string> members_;
    bool well_formed_ = false;

    void skip_space() {
        while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\n')) {
            rest_.remove_prefix(1);
        }
    }

    bool take(char c) {
        skip_space();
        if (rest_.empty() || rest_.front() != c) {
            return false;
        }
        rest_.remove_prefix(1);
        return true;
    }

    static void put_utf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::optional<std::string> read_string() {
        if (!take('"')) {
            return std::nullopt;
        }
        std::string value;
        while (!rest_.empty() && rest_.front() != '"') {
            const char c = rest_.front();
            rest_.remove_prefix(1);
            if (static_cast<unsigned char>(c) < 0x20) {
                return std::nullopt;
            }
            if (c != '\\') {
                value += c;
                continue;
            }
            if (rest_.empty()) {
                return std::nullopt;
            }
            const char escaped = rest_.front();
            rest_.remove_prefix(1);
            if (escaped == 'u' && rest_.size() >= 4) {
                put_utf8(value, static_cast<unsigned>(
                                    std::stoul(std::string(rest_.substr(0, 4)), nullptr, 16)));
                rest_.remove_prefix(4);
            } else if (escaped == '"' || escaped == '\\' || escaped == '/') {
                value += escaped;
            } else if (escaped == 'n') {
                value += '\n';
            } else if (escaped == 'f') {
                value += '\f';
            } else {
                return std::nullopt;
            }
        }
        if (!take('"')) {
            return std::nullopt;
        }
        return value;
    }

    bool read_object(const std::string& path) {
        if (!take('{')) {
            return false;
        }
        if (take('}')) {
            return true;
        }
        do {
            const std::optional<std::string> name = read_string();
            if (!name || !take(':')) {
                return false;
            }
            const std::string member = path.empty() ? *name : path + '.' + *name;
            if (!read_value(member)) {
                return false;
            }
        } while (take(','));
        return take('}');
    }

    // An array's elements are members too, by their place: "recipes.0.name".
    bool read_array(const std::string& path) {
        if (!take('[')) {
            return false;
        }
        if (take(']')) {
            return true;
        }
        std::size_t index = 0;
        do {
            if (!read_value(path + '.' + std::to_string(index++))) {
                return false;
            }
        } while (take(','));
        return take(']');
    }

    bool read_value(const std::string& member) {
        skip_space();
        if (rest_.empty()) {
            return false;
        }
        if (rest_.front() == '{' || rest_.front() == '[') {
            const bool read = rest_.front() == '{' ? read_object(member) : read_array(member);
            members_.emplace(member, "");
            return read;
        }
        if (rest_.front() == '"') {
            const std::optional<std::string> value = read_string();
            if (value) {
                members_.emplace(member, *value);
            }
            return value.has_value();
        }
        const std::size_t digits = rest_.find_first_not_of("-0123456789");
        if (digits == 0 || digits == std::string_view::npos) {
            return false;
        }
        members_.emplace(member, std::string(rest_.substr(0, digits)));
        rest_.remove_prefix(digits);
        return true;
    }
};

}  // namespace veldarin::testing_support
