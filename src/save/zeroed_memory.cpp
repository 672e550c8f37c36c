// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/zeroed_memory.hpp"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#define ZUD4_HUGE_PAGES 1
#include <sys/mman.h>
#endif
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace zud4 {
namespace {

#if ZUD4_HUGE_PAGES
constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;
// From this size on a block is mapped on its own, aligned and rounded to huge pages: a save's image
// (1.2 MiB) then costs one page fault instead of 309.
constexpr std::size_t LARGE_BLOCK = std::size_t{1} << 20;

constexpr std::size_t round_up(std::size_t size, std::size_t unit)
{
    return (size + unit - 1) / unit * unit;
}

// The address sanitizer guards heap blocks only: the slack after a mapped block is marked, so that an
// access past the block's end is caught as it is past a heap block's.
void guard_slack([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes, [[maybe_unused]] bool guarded)
{
#if defined(__SANITIZE_ADDRESS__)
    auto* slack = static_cast<char*>(block) + bytes;
    const std::size_t size = round_up(bytes, HUGE_PAGE) - bytes;
    if (guarded) {
        ASAN_POISON_MEMORY_REGION(slack, size);
    } else {
        ASAN_UNPOISON_MEMORY_REGION(slack, size);
    }
#endif
}

void* map_large_block(std::size_t bytes)
{
    const std::size_t size = round_up(bytes, HUGE_PAGE);
    // One huge page more than needed, so that an aligned run of `size` bytes lies inside; the rest is
    // given back at once.
    void* mapped = ::mmap(nullptr, size + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = round_up(start, HUGE_PAGE);
    if (aligned > start) {
        ::munmap(mapped, aligned - start);
    }
    if (const std::uintptr_t tail = start + size + HUGE_PAGE - (aligned + size); tail > 0) {
        ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    }
    auto* block = reinterpret_cast<void*>(aligned);
    // Only a hint: where huge pages are off, the block has small pages and works the same.
    (void)::madvise(block, size, MADV_HUGEPAGE);
    guard_slack(block, bytes, true);
    return block;
}
#endif

} // namespace

void* allocate_zeroed(std::size_t bytes)
{
#if ZUD4_HUGE_PAGES
    if (bytes >= LARGE_BLOCK) {
        return map_large_block(bytes);
    }
#endif
    if (void* memory = std::calloc(bytes == 0 ? 1 : bytes, 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

void release_zeroed(void* memory, std::size_t bytes) noexcept
{
#if ZUD4_HUGE_PAGES
    if (bytes >= LARGE_BLOCK) {
        guard_slack(memory, bytes, false);
        ::munmap(memory, round_up(bytes, HUGE_PAGE));
        return;
    }
#endif
    (void)bytes;
    std::free(memory);
}

} // namespace zud4
