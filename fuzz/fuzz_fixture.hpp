// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the fuzz targets share: the plain image they start from (built by the tests' fixture builder,
// so no save file from elsewhere is ever needed), the patch format through which a fuzz input edits it,
// and a check that stays on in every build.

#include "save/save_image.hpp"

#include <optional>
#include <span>
#include <vector>

namespace zud4::fuzz {

// A small but complete save: named regular and custom players, national squads, club rosters with
// shirt numbers, club and stadium names with the two stored escapes.
[[nodiscard]] const SaveImage& base_image();

// The parts of the image the program interprets; a patch picks one, so that mutations land where
// they matter instead of somewhere in 1.2 MB of bytes nobody reads.
enum class Region : Byte {
    Anywhere,
    StadiumNames,
    CustomRecords,
    RegularRecords,
    ShirtNumbers,
    NationalRosters,
    ClubRosters,
    ClubNames,
};

// Bytes [first, end) of the image.
struct ByteRange
{
    std::size_t first;
    std::size_t end;
};

// A patch is [region][offset, 3 bytes little-endian][length][bytes]; the region is taken modulo the
// region count, the offset modulo the region's size, and bytes that would pass its end are dropped.
// Returns the ranges the patches wrote, so that a target reads back only what the input reached.
[[nodiscard]] std::vector<ByteRange> apply_patches(std::span<const Byte> input, SaveImage& image);
void append_patch(Bytes& input, Region region, std::size_t offset, std::span<const Byte> bytes);

// Opens a whole stored save (the first SAVE_SIZE bytes of stored, which holds at least that many; a
// file's trailing bytes are ignored) into image the way the program opens a file, or returns nothing
// when the save is rejected. The ranges where the opened image differs from the base image count as written: a mutation
// of a stored seed reaches the plain bytes at its own offsets, so a target reads back what it reached, as it does for
// patches.
[[nodiscard]] std::optional<std::vector<ByteRange>> open_stored(std::span<const Byte> stored, SaveImage& image);

// The longest input read as patches. A longer one that is not a whole file is mostly a cut-down stored
// file, whose bytes as patches would scatter writes over thousands of players: each such input would be
// slow, look new to the fuzzer for the count of what it wrote, and bloat the corpus with megabytes.
inline constexpr std::size_t PATCH_INPUT_LIMIT = 4096;

// The image a target that takes a save works on: an input of SAVE_SIZE bytes or more is a stored file,
// opened by open_stored; one of at most PATCH_INPUT_LIMIT bytes is patches to the base image. Nothing
// when the file is rejected or the input is of neither kind.
[[nodiscard]] std::optional<std::vector<ByteRange>> image_from_input(std::span<const Byte> input, SaveImage& image);

// Patches that bring the tests' adversarial save into the base image: its players, whose stored bytes
// no display text or drop-down box reproduces, its stadium names, its first national squad and its
// club with a damaged roster entry.
[[nodiscard]] Bytes adversarial_patches();

// Aborts with the message when the condition fails, so libFuzzer records the input as a crash.
void require(bool condition, const char* what);

} // namespace zud4::fuzz
