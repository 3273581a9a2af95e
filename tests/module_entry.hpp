#pragma once

#include "module.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace veldarin::testing_support {

// Hands an entry to the web module as the page does: at most the buffer's
// worth of code units, with the field's full length as the count.
inline std::int32_t parse_in_module(std::u16string_view entry,
                                    veldarin_entry_kind kind = veldarin_entry_recipe) {
    const std::size_t fits = std::min<std::size_t>(entry.size(), veldarin_entry_capacity());
    std::copy_n(entry.data(), fits, veldarin_entry_units());
    return veldarin_parse_entry(static_cast<std::uint32_t>(entry.size()), kind);
}

}  // namespace veldarin::testing_support
