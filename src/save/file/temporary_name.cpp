// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/file/temporary_name.hpp"

#include <random>
#include <string_view>

namespace zud4 {

// Draws a short random string from a generator that each thread seeds once, on its first call, and
// then keeps advancing.
std::string random_name_part()
{
    static constexpr std::string_view LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    // Both bounds are inclusive, hence the minus one.
    std::uniform_int_distribution<std::size_t> pick(0, LETTERS.size() - 1);
    std::string part;
    for (std::size_t i = 0; i < TEMPORARY_RANDOM_PART; ++i) {
        part.push_back(LETTERS[pick(random)]);
    }
    return part;
}

} // namespace zud4
