// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/save_cipher.hpp"

#include <array>
#include <cstring>
#include <memory>

namespace zud4 {
namespace {

// The keystream is the same for every pass, so it is generated once and each pass is a plain XOR
// of two buffers, word by word, which the compiler vectorises.
using Word = std::uint64_t;
constexpr std::size_t WORD_COUNT = SAVE_SIZE / sizeof(Word);
static_assert(SAVE_SIZE % sizeof(Word) == 0);

const std::array<Word, WORD_COUNT>& keystream()
{
    static const std::unique_ptr<const std::array<Word, WORD_COUNT>> stream = [] {
        auto words = std::make_unique<std::array<Word, WORD_COUNT>>();
        std::array<Byte, sizeof(Word)> chunk{};
        std::uint32_t state = SAVE_SEED;
        for (Word& word : *words) {
            for (Byte& b : chunk) {
                b = static_cast<Byte>(state & 0xFF);
                state = state * SAVE_CIPHER_MULTIPLIER + 1;
            }
            std::memcpy(&word, chunk.data(), sizeof(Word));
        }
        return std::unique_ptr<const std::array<Word, WORD_COUNT>>(std::move(words));
    }();
    return *stream;
}

} // namespace

void apply_save_cipher(std::span<Byte, SAVE_SIZE> buffer)
{
    const auto& stream = keystream();
    Byte* data = buffer.data();
    for (std::size_t i = 0; i < WORD_COUNT; ++i) {
        Word word;
        std::memcpy(&word, data + i * sizeof(Word), sizeof(Word));
        word ^= stream[i];
        std::memcpy(data + i * sizeof(Word), &word, sizeof(Word));
    }
}

} // namespace zud4
