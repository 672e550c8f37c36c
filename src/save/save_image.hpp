// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/layout.hpp"
#include "save/types.hpp"

#include <span>
#include <vector>

namespace zud4 {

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
    Bytes bytes_;
};

} // namespace zud4
