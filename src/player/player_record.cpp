// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/player_record.hpp"

#include <algorithm>

namespace zud4 {

// Copies a player's record out of the save image, and converts its closing attribute block to and
// from a work buffer that holds those bytes in reverse order.
PlayerRecord read_record(const SaveImage& image, PlayerNumber n)
{
    PlayerRecord record;
    const auto source = image.bytes(record_offset(n).value(), RECORD_SIZE);
    std::copy(source.begin(), source.end(), record.begin());
    return record;
}

WorkBuffer work_from_record(const PlayerRecord& record)
{
    WorkBuffer work;
    std::copy(record.rbegin(), record.rbegin() + ATTRIBUTE_BLOCK_SIZE, work.begin());
    return work;
}

void record_from_work(const WorkBuffer& work, PlayerRecord& record)
{
    // Mirrors work_from_record: work[0] becomes the record's last byte.
    std::copy(work.begin(), work.end(), record.rbegin());
}

} // namespace zud4
