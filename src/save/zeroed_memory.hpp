// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace zud4 {

// Memory that reads as zeros without having been written: fresh pages from the system are zero, so a
// buffer that is only read into or swapped costs no page that is not used. A large block is asked for
// in huge pages where the system has them, since the first touch of each small page, not the copying,
// is most of what reading a save or a large patch costs. Throws std::bad_alloc.
[[nodiscard]] void* allocate_zeroed(std::size_t bytes);
// Gives back a block of allocate_zeroed; bytes is the size it was asked for.
void release_zeroed(void* memory, std::size_t bytes) noexcept;

// A container's allocator over allocate_zeroed. Value-initialising an element writes nothing, since the
// memory is zero already; so a container that uses it is only ever filled by copying into it or
// shrunk, never grown by resize after it shrank.
template <class T>
struct ZeroedAllocator
{
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U>
    explicit ZeroedAllocator(const ZeroedAllocator<U>&)
    {
    }
    [[nodiscard]] T* allocate(std::size_t n) { return static_cast<T*>(allocate_zeroed(n * sizeof(T))); }
    void deallocate(T* memory, std::size_t n) noexcept { release_zeroed(memory, n * sizeof(T)); }
    template <class U>
    void construct(U* element)
    {
        ::new (static_cast<void*>(element)) U;
    }
    template <class U, class... Args>
    void construct(U* element, Args&&... args)
    {
        ::new (static_cast<void*>(element)) U(std::forward<Args>(args)...);
    }
    friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) = default;
};

} // namespace zud4
