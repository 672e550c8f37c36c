#pragma once

// What the fuzz targets share: the plain image they start from (built by the tests' fixture builder,
// so no save file from elsewhere is ever needed), the patch format through which a fuzz input edits it,
// and a check that stays on in every build.

#include "save/save_image.hpp"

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

// Patches that bring the tests' adversarial save into the base image: its players, whose stored bytes
// no display text or drop-down box reproduces, its stadium names, its first national squad and its
// club with a damaged roster entry.
[[nodiscard]] Bytes adversarial_patches();

// Aborts with the message when the condition fails, so libFuzzer records the input as a crash.
void require(bool condition, const char* what);

} // namespace zud4::fuzz
