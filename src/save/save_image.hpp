// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/layout.hpp"

#include <cstdlib>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace zud4 {

// Memory from calloc, whose fresh pages the system hands out as zeros: an image is zero without being
// written, so one that is only swapped or read into costs no page that is not used.
template <class T>
struct ZeroedAllocator
{
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U>
    explicit ZeroedAllocator(const ZeroedAllocator<U>&)
    {
    }
    [[nodiscard]] T* allocate(std::size_t n)
    {
        if (auto* memory = static_cast<T*>(std::calloc(n, sizeof(T)))) {
            return memory;
        }
        throw std::bad_alloc();
    }
    void deallocate(T* memory, std::size_t) { std::free(memory); }
    // Value-initialising an element writes nothing: calloc's memory is zero already.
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

// The whole save file, plain (deciphered), as every command reads and edits it.
class SaveImage
{
public:
    SaveImage(); // zero-filled

    [[nodiscard]] std::span<Byte, SAVE_SIZE> bytes() { return std::span<Byte, SAVE_SIZE>(bytes_.data(), SAVE_SIZE); }
    [[nodiscard]] std::span<const Byte, SAVE_SIZE> bytes() const
    {
        return std::span<const Byte, SAVE_SIZE>(bytes_.data(), SAVE_SIZE);
    }
    [[nodiscard]] std::span<Byte> bytes(std::size_t offset, std::size_t count)
    {
        return bytes().subspan(offset, count);
    }
    [[nodiscard]] std::span<const Byte> bytes(std::size_t offset, std::size_t count) const
    {
        return bytes().subspan(offset, count);
    }

    [[nodiscard]] Byte byte(std::size_t offset) const { return bytes_.at(offset); }
    // For the checksum bytes, which a store refreshes; every edit goes through an Edit (change_set.hpp).
    void set_byte(std::size_t offset, Byte value) { bytes_.at(offset) = value; }

    // Little-endian 16-bit values, as the roster tables hold them.
    [[nodiscard]] std::uint16_t read_u16(std::size_t offset) const;

    void swap(SaveImage& other) noexcept { bytes_.swap(other.bytes_); }

    friend bool operator==(const SaveImage&, const SaveImage&) = default;

private:
    std::vector<Byte, ZeroedAllocator<Byte>> bytes_;
};

} // namespace zud4
