// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/case_name.hpp"

namespace zud4::test {

// Builds the name in one pass, adding an underscore only after a kept character, so none can lead
// or repeat. Stopping at 60 can leave one at the end, which is why trimming comes last.
std::string case_name(std::string_view description)
{
    constexpr std::size_t LONGEST = 60;
    std::string name;
    for (const char c : description) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
        if (name.size() >= LONGEST) {
            break;
        }
    }
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return name.empty() ? "empty" : name;
}

} // namespace zud4::test
