// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The entities whose bytes an input's patches wrote, so that a target reads and stores those and not
// every one of the 5,106 players on each input.

#include "fuzz/fuzz_fixture.hpp"

#include "exchange/json_exchange.hpp"

#include <vector>

namespace zud4::fuzz {

// Each list sorted, without duplicates; the selection a partial dump takes, so that a target can dump
// just what an input reached.
using Touched = DumpSelection;

[[nodiscard]] Touched touched_entities(std::span<const ByteRange> written);

} // namespace zud4::fuzz
