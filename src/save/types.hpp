// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zud4 {

using Byte = std::uint8_t;
using Bytes = std::vector<Byte>;

// Signed index of a player record: 0..4921 regular players, -185..-2 custom players.
using PlayerNumber = std::int32_t;
inline constexpr PlayerNumber NO_PLAYER = -1;

// Index 0..205 into the team catalogue.
using CatalogueIndex = std::int32_t;

// Text as every list, selector and edit box holds it: code page 936 bytes, never a zero byte.
using DisplayText = std::string;

} // namespace zud4
