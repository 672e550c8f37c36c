// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/save_cipher.hpp"

#include <array>
#include <cstring>

namespace zud4 {
namespace {

// Each keystream byte is the low byte of a state that advances as state * MULTIPLIER + 1 modulo 2^32.
// The low byte of a product and a sum depends only on the low bytes of their terms, so the low bytes
// form a generator modulo 256 of their own: the keystream repeats every 256 bytes (a save is a whole
// number of them), and one period, computed at compile time, is all a pass needs.
using Word = std::uint64_t;
constexpr std::size_t PERIOD = 256;
static_assert(SAVE_SIZE % PERIOD == 0);

constexpr std::array<Byte, PERIOD> KEYSTREAM = [] {
    std::array<Byte, PERIOD> bytes{};
    std::uint32_t state = SAVE_SEED;
    for (Byte& b : bytes) {
        b = static_cast<Byte>(state & 0xFF);
        state = state * SAVE_CIPHER_MULTIPLIER + 1;
    }
    return bytes;
}();

} // namespace

void apply_save_cipher(std::span<Byte, SAVE_SIZE> buffer)
{
    Byte* data = buffer.data();
    for (std::size_t at = 0; at < SAVE_SIZE; at += PERIOD) {
        // Word by word, which the compiler vectorises.
        for (std::size_t i = 0; i < PERIOD; i += sizeof(Word)) {
            Word word;
            Word key;
            std::memcpy(&word, data + at + i, sizeof(Word));
            std::memcpy(&key, KEYSTREAM.data() + i, sizeof(Word));
            word ^= key;
            std::memcpy(data + at + i, &word, sizeof(Word));
        }
    }
}

} // namespace zud4
