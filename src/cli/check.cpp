// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "save/checksums.hpp"
#include "save/file/file_io.hpp"
#include "save/file/readable_file.hpp"
#include "save/file/utf8_path.hpp"
#include "save/save_cipher.hpp"
#include "save/save_codec.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>

namespace zud4::cli {
namespace {

std::string hex_byte(Byte value)
{
    // Two digits are always written, so 10 becomes 0x0A. The longest result is four characters,
    // and the fifth place holds the terminating zero.
    char text[5];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

struct CheckArguments
{
    std::string path;
    bool json = false;
};

struct BlockReport
{
    std::string_view name;
    Byte stored;
    Byte computed;
};

// A file is read as far as a save goes, a piece at a time, each piece deciphered and summed as it comes:
// no image of the whole save is filled. Standard input is read whole.
constexpr std::size_t PIECE_SIZE = 32u << 10;

// Returns sums over exactly SAVE_SIZE bytes or ends the verb through refuse: an input that cannot
// be read gets a read message, a shorter one the rejected-file message. Bytes after SAVE_SIZE are
// left out of the sums.
BlockSums read_block_sums(const std::string& path, const Io& io)
{
    BlockSums sums;
    if (is_standard_stream(path)) {
        auto stored = read_input(io, path, MAX_SAVE_FILE_SIZE);
        if (!stored) {
            refuse(stored.error().message("read"));
        }
        // The minimum keeps first() inside a short input, which the size check below then refuses.
        // The cipher works in place on the bytes just read.
        const auto plain = std::span<Byte>(*stored).first(std::min(stored->size(), SAVE_SIZE));
        apply_save_cipher(plain, 0);
        sums.add(plain);
    } else {
        auto file = ReadableFile::open(utf8_path(path));
        if (!file) {
            refuse(file.error().message("read"));
        }
        std::array<Byte, PIECE_SIZE> buffer;
        while (sums.size() < SAVE_SIZE) {
            // The last piece is cut to what is left: with 1000 bytes to go, 1000 are asked for and
            // not the whole buffer.
            const auto piece = std::span<Byte>(buffer).first(std::min(buffer.size(), SAVE_SIZE - sums.size()));
            const auto filled = file->read_into(piece);
            if (!filled) {
                refuse(filled.error().message("read"));
            }
            // Nothing read means the file has ended; without the break a short file would keep the
            // loop running, as the size no longer grows.
            if (*filled == 0) {
                break;
            }
            // A read may fill less than the piece, so only the filled part is used. sums.size() is
            // that part's offset in the save, so it must be deciphered before add() moves the size
            // on.
            apply_save_cipher(piece.first(*filled), sums.size());
            sums.add(piece.first(*filled));
        }
    }
    if (sums.size() < SAVE_SIZE) {
        refuse(rejected_file_message(path, too_short(sums.size()).detail));
    }
    return sums;
}

// Every block is reported, also for a file that the load rejects.
std::vector<BlockReport> block_reports(const BlockSums& sums)
{
    std::vector<BlockReport> reports;
    for (const BlockRange& range : CHECKSUM_BLOCKS) {
        reports.push_back({range.name, sums.stored(range.block), sums.computed(range.block)});
    }
    return reports;
}

void print_reports(const std::vector<BlockReport>& reports, const std::optional<LoadFailure>& rejection, const Io& io)
{
    auto blocks = nlohmann::ordered_json::array();
    for (const BlockReport& report : reports) {
        blocks.push_back({{"block", report.name},
                          {"stored", report.stored},
                          {"computed", report.computed},
                          {"ok", report.stored == report.computed}});
    }
    // The "reason" key is present only for a rejected file.
    nlohmann::ordered_json shown{{"blocks", blocks}, {"accepted", !rejection}};
    if (rejection) {
        shown["reason"] = rejection->detail;
    }
    print_json(io.out, shown);
}

// Only block B3 decides acceptance, so another block can be listed as "bad" while the verb still
// succeeds.
void run_check(const CheckArguments& args, const Io& io)
{
    const BlockSums sums = read_block_sums(args.path, io);
    const std::optional<LoadFailure> rejection
        = b3_failure(sums.stored(ChecksumBlock::B3), sums.computed(ChecksumBlock::B3));
    const auto reports = block_reports(sums);
    if (args.json) {
        print_reports(reports, rejection, io);
    } else {
        for (const BlockReport& report : reports) {
            io.out << report.name << " stored " << hex_byte(report.stored) << " computed " << hex_byte(report.computed)
                   << ' ' << (report.stored == report.computed ? "ok" : "bad") << '\n';
        }
    }
    // Refusing comes last because it throws: the report is already in the output stream when the
    // verb ends with exit code 1.
    if (rejection) {
        refuse(rejected_file_message(args.path, rejection->detail));
    }
}

} // namespace

Verb add_check(CLI::App& tool, const std::string& name)
{
    auto* command = tool.add_subcommand(name, "print the four block checksums; exit 1 when the file is rejected");
    // Shared ownership keeps the arguments alive after this function returns: CLI11 writes into
    // them while parsing, and the returned function reads them later.
    auto args = std::make_shared<CheckArguments>();
    command->add_option("SAVE", args->path, "the save file (-: standard input)")->required();
    command->add_flag(
        "--json", args->json, "print a JSON object {blocks: [{block, stored, computed, ok}], accepted, reason}");
    return {command, [args](const Io& io) { run_check(*args, io); }};
}

} // namespace zud4::cli
