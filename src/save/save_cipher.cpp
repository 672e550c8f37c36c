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
    apply_save_cipher(std::span<Byte>(buffer), 0);
}

void apply_save_cipher(std::span<Byte> piece, std::size_t offset)
{
    Byte* data = piece.data();
    const std::size_t size = piece.size();
    std::size_t i = 0;
    for (; i < size && (offset + i) % PERIOD != 0; ++i) {
        data[i] ^= KEYSTREAM[(offset + i) % PERIOD];
    }
    for (; size - i >= PERIOD; i += PERIOD) {
        // Word by word, which the compiler vectorises.
        for (std::size_t k = 0; k < PERIOD; k += sizeof(Word)) {
            Word word;
            Word key;
            std::memcpy(&word, data + i + k, sizeof(Word));
            std::memcpy(&key, KEYSTREAM.data() + k, sizeof(Word));
            word ^= key;
            std::memcpy(data + i + k, &word, sizeof(Word));
        }
    }
    for (; i < size; ++i) {
        data[i] ^= KEYSTREAM[(offset + i) % PERIOD];
    }
}

} // namespace zud4
