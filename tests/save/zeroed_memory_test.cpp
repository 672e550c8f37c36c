// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/layout.hpp"
#include "save/zeroed_memory.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace zud4 {
namespace {

bool all_zero(const unsigned char* bytes, std::size_t size)
{
    return std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; });
}

// Blocks below and above the size from which huge pages are used, a save's image and a large patch.
// A block given back dirty and handed out again must still read as zeros.
TEST(ZeroedMemory, EveryBlockReadsAsZerosAlsoAfterADirtyOneWasGivenBack)
{
    for (const std::size_t size : {std::size_t{1},
                                   std::size_t{4096},
                                   std::size_t{(1u << 20) - 1},
                                   std::size_t{1u << 20},
                                   SAVE_SIZE,
                                   std::size_t{13u << 20}}) {
        for (int round = 0; round < 2; ++round) {
            auto* block = static_cast<unsigned char*>(allocate_zeroed(size));
            ASSERT_NE(block, nullptr);
            EXPECT_TRUE(all_zero(block, size)) << size << " bytes, round " << round;
            std::memset(block, 0xA5, size);
            EXPECT_EQ(block[size - 1], 0xA5);
            release_zeroed(block, size);
        }
    }
}

// A container over the allocator is filled without being written twice; what it is filled with stays.
TEST(ZeroedMemory, ContainerHoldsZerosThenWhatIsCopiedIn)
{
    std::vector<Byte, ZeroedAllocator<Byte>> bytes(SAVE_SIZE);
    EXPECT_TRUE(all_zero(bytes.data(), bytes.size()));
    std::vector<Byte> pattern(SAVE_SIZE);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        pattern[i] = static_cast<Byte>(i * 31 + 7);
    }
    std::copy(pattern.begin(), pattern.end(), bytes.begin());
    const std::vector<Byte, ZeroedAllocator<Byte>> copy = bytes;
    EXPECT_TRUE(std::equal(copy.begin(), copy.end(), pattern.begin(), pattern.end()));
}

} // namespace
} // namespace zud4
