// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "save/checksums.hpp"
#include "save/file/file_io.hpp"
#include "save/save_cipher.hpp"
#include "save/save_codec.hpp"

#include <algorithm>
#include <cstdio>

namespace zud4::cli {
namespace {

std::string hex_byte(Byte value)
{
    char text[5];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

void run_check(const std::string& path, const Io& io)
{
    const auto stored = read_file_prefix(path, SAVE_SIZE);
    if (!stored) {
        refuse(std::string(REJECTED_FILE_MESSAGE) + '\n' + stored.error().reason);
    }
    if (stored->size() < SAVE_SIZE) {
        refuse(std::string(REJECTED_FILE_MESSAGE) + '\n' + too_short(stored->size()).detail);
    }
    // Every block is reported, also for a file that the load rejects.
    SaveImage image;
    std::copy(stored->begin(), stored->end(), image.bytes().begin());
    apply_save_cipher(image.bytes());
    for (const BlockRange& range : CHECKSUM_BLOCKS) {
        const Byte kept = stored_checksum(image, range.block);
        const Byte computed = block_checksum(image, range.block);
        io.out << range.name << " stored " << hex_byte(kept) << " computed " << hex_byte(computed) << ' '
               << (kept == computed ? "ok" : "bad") << '\n';
    }
    const auto decoded = decode_save(*stored);
    if (!decoded) {
        refuse(std::string(REJECTED_FILE_MESSAGE) + '\n' + decoded.error().detail);
    }
}

} // namespace

Verb add_check(CLI::App& tool)
{
    auto* command = tool.add_subcommand("check", "print the four block checksums; exit 1 when the file is rejected");
    auto path = std::make_shared<std::string>();
    command->add_option("SAVE", *path, "the save file")->required();
    return {command, [path](const Io& io) { run_check(*path, io); }};
}

} // namespace zud4::cli
