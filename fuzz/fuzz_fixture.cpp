// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/fuzz_fixture.hpp"

#include "save/save_codec.hpp"
#include "support/adversarial_save.hpp"
#include "support/fixture_save.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <tuple>

namespace zud4::fuzz {
namespace {

// Fuzz inputs become save images here, in one of two ways: image_from_input opens a large input as
// a stored file through open_stored, and replays a small one as patches over a copy of the base
// image through apply_patches. Both paths report the byte ranges that were reached. In the other
// direction, append_patch encodes bytes in the same patch format, and adversarial_patches uses it
// to turn the tests' adversarial save into an input. The encoder and the decoder share the order
// and the starts of REGIONS, so they must change together.
struct Span
{
    std::size_t first;
    std::size_t size;
};

// The lists from FIRST_CLUB up to FREE_AGENTS have equal capacity; the free agents follow with
// their own.
constexpr std::size_t CLUB_TABLE_SLOTS = CLUB_CAPACITY * (FREE_AGENTS - FIRST_CLUB) + FREE_AGENT_CAPACITY;

// Indexed by the value of Region, so the order must match that enum. Roster slots take two bytes
// each, hence the doubled sizes; shirt numbers take one.
constexpr std::array<Span, 8> REGIONS{{
    {0, SAVE_SIZE},
    {STADIUM_NAME_TABLE_OFFSET, STADIUM_COUNT* STADIUM_NAME_SIZE},
    {CUSTOM_RECORDS_OFFSET, CUSTOM_PLAYER_COUNT* RECORD_SIZE},
    {REGULAR_RECORDS_OFFSET, REGULAR_PLAYER_COUNT* RECORD_SIZE},
    {SHIRT_NUMBER_TABLE_OFFSET, CLUB_COUNT* CLUB_CAPACITY},
    {NATIONAL_ROSTER_TABLE_OFFSET, 2 * NATIONAL_TEAM_COUNT* NATIONAL_SQUAD_SIZE},
    {CLUB_ROSTER_TABLE_OFFSET, 2 * CLUB_TABLE_SLOTS},
    {TEAM_NAME_TABLE_OFFSET, CLUB_COUNT* TEAM_NAME_RECORD_SIZE},
}};

constexpr std::size_t PATCH_HEADER_SIZE = 5;

// Patch inputs are laid over this image, so a change here changes what an existing input produces.
// The named players include both ends of the regular range, 0 and 4921, and of the custom one,
// -185 and -2.
SaveImage build_base_image()
{
    test::FixtureSave save;
    save.player_name(0, u"Alpha Zero")
        .shirt_name(0, "ALPHA")
        .attribute_bytes(0, 0x5A)
        .player_name(1, u"\u738b\u5c0f\u660e")
        .shirt_name(1, "\xcd\xf5")
        .attribute_bytes(1, 0xA5)
        .player_name(17, u"Seventeen Sixteen")
        .attribute_bytes(17, 0xFF)
        .player_name(4921, u"Last One")
        .player_name(-185, u"Custom First")
        .attribute_bytes(-185, 0x33)
        .player_name(-2, u"Custom Last")
        .national_squad(0, {0, 1, 17, -1, 4921})
        .national_squad(63, {-185, -2})
        .club_roster(64, {0, 1, 2, 3})
        .shirt_numbers(64, {0, 1, 9, 0xFF})
        .club_roster(201, {17, 4921})
        .club_roster(202, {5, 6})
        .club_roster(203, {7, 8, 9})
        .club_name(0, "\xe5\x8c\x97\xe4\xba\xac")
        .club_name(137, "Last Club")
        .stadium_name(0, "Arena \x11 1\x0a two")
        .stadium_name(29, "\xe4\xb8\x8a\xe6\xb5\xb7");
    return save.image();
}

} // namespace

// Built on the first call and shared afterwards; targets copy it before writing and compare
// against it later.
const SaveImage& base_image()
{
    static const SaveImage image = build_base_image();
    return image;
}

std::vector<ByteRange> apply_patches(std::span<const Byte> input, SaveImage& image)
{
    std::vector<ByteRange> written;
    // A tail shorter than a header is ignored. Later patches may overwrite earlier ones, so the
    // returned ranges can overlap.
    while (input.size() >= PATCH_HEADER_SIZE) {
        const Span& region = REGIONS[input[0] % REGIONS.size()];
        const std::size_t offset
            = (input[1] | (std::size_t{input[2]} << 8) | (std::size_t{input[3]} << 16)) % region.size;
        // A length beyond the end of the input is cut to what is left, so a truncated last patch
        // still applies.
        const std::size_t length = std::min<std::size_t>(input[4], input.size() - PATCH_HEADER_SIZE);
        const auto bytes = input.subspan(PATCH_HEADER_SIZE, length);
        const std::size_t kept = std::min(bytes.size(), region.size - offset);
        std::copy_n(bytes.begin(), kept, image.bytes(region.first + offset, kept).begin());
        if (kept > 0) {
            written.push_back({region.first + offset, region.first + offset + kept});
        }
        // Skips the full length, not just the kept bytes: bytes dropped at a region's end are
        // never read as the next header.
        input = input.subspan(PATCH_HEADER_SIZE + length);
    }
    return written;
}

std::optional<std::vector<ByteRange>> open_stored(std::span<const Byte> stored, SaveImage& image)
{
    std::copy_n(stored.begin(), SAVE_SIZE, image.bytes().begin());
    // A result that tests true is an error; image then holds the rejected bytes, not the base
    // image.
    if (decipher_and_check(image)) {
        return std::nullopt;
    }
    std::vector<ByteRange> differing;
    const auto base = base_image().bytes();
    const auto opened = image.bytes();
    auto [at, base_at] = std::ranges::mismatch(opened, base);
    while (at != opened.end()) {
        // With not_equal_to, mismatch stops at the first equal pair, which ends the differing run.
        // Base 1 2 3 4 against opened 1 9 9 4 gives the range [1, 3).
        const auto [end, base_end] = std::mismatch(at, opened.end(), base_at, base.end(), std::not_equal_to<>());
        differing.push_back(
            {static_cast<std::size_t>(at - opened.begin()), static_cast<std::size_t>(end - opened.begin())});
        std::tie(at, base_at) = std::mismatch(end, opened.end(), base_end, base.end());
    }
    return differing;
}

std::optional<std::vector<ByteRange>> image_from_input(std::span<const Byte> input, SaveImage& image)
{
    if (input.size() >= SAVE_SIZE) {
        return open_stored(input, image);
    }
    if (input.size() > PATCH_INPUT_LIMIT) {
        return std::nullopt;
    }
    // Starts afresh for each input, since callers reuse one static image.
    image = base_image();
    return apply_patches(input, image);
}

void append_patch(Bytes& input, Region region, std::size_t offset, std::span<const Byte> bytes)
{
    // The length field is one byte, so longer data is split: 600 bytes become patches of 255, 255
    // and 90. Empty data still gives one header, with length 0.
    for (std::size_t start = 0; start < bytes.size() || start == 0; start += 255) {
        // Relative to the region's start, and must stay below the region's size, or apply_patches
        // wraps it round.
        const std::size_t at = offset + start;
        const std::size_t length = std::min<std::size_t>(255, bytes.size() - start);
        input.push_back(static_cast<Byte>(region));
        input.push_back(static_cast<Byte>(at & 0xFF));
        input.push_back(static_cast<Byte>((at >> 8) & 0xFF));
        input.push_back(static_cast<Byte>((at >> 16) & 0xFF));
        input.push_back(static_cast<Byte>(length));
        input.insert(input.end(),
                     bytes.begin() + static_cast<std::ptrdiff_t>(start),
                     bytes.begin() + static_cast<std::ptrdiff_t>(start + length));
        if (bytes.empty()) {
            break;
        }
    }
}

Bytes adversarial_patches()
{
    const test::FixtureSave save = test::adversarial_save();
    const SaveImage& image = save.image();
    Bytes patches;
    for (const test::AdversarialPlayer& player : test::adversarial_players()) {
        // Needs a regular player: a record before REGULAR_RECORDS_OFFSET would make the unsigned
        // subtraction below wrap.
        const std::size_t offset = *record_offset(player.player);
        append_patch(
            patches, Region::RegularRecords, offset - REGULAR_RECORDS_OFFSET, image.bytes(offset, RECORD_SIZE));
    }
    for (int i = 0; i < STADIUM_COUNT; ++i) {
        // A name starting with a zero byte gets no patch, so the base image's own name stays
        // there.
        if (image.byte(stadium_name_offset(i)) != 0) {
            append_patch(patches,
                         Region::StadiumNames,
                         stadium_name_offset(i) - STADIUM_NAME_TABLE_OFFSET,
                         image.bytes(stadium_name_offset(i), STADIUM_NAME_SIZE));
        }
    }
    const auto squad = image.bytes(national_slot_offset(0, 0), 2 * std::size_t{NATIONAL_SQUAD_SIZE});
    append_patch(patches, Region::NationalRosters, 0, squad);
    const std::size_t club = club_slot_offset(test::ADVERSARIAL_CLUB, 0);
    append_patch(patches,
                 Region::ClubRosters,
                 club - CLUB_ROSTER_TABLE_OFFSET,
                 image.bytes(club, 2 * std::size_t{CLUB_CAPACITY}));
    return patches;
}

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "property failed: %s\n", what);
        std::abort();
    }
}

} // namespace zud4::fuzz
