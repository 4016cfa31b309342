#pragma once

#include <string_view>

namespace qorvel {

// A stored field's bytes without the blanks that pad it to its width.
inline std::string_view trimmedRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

}  // namespace qorvel
