// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "save/checksums.hpp"
#include "save/file/file_io.hpp"
#include "save/file/utf8_path.hpp"
#include "save/save_codec.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace zud4::cli {
namespace {

std::string hex_byte(Byte value)
{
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

// The save, deciphered in place. A file is read as far as a save goes, straight into the image;
// standard input whole.
SaveImage read_stored_save(const std::string& path, const Io& io)
{
    SaveImage image;
    std::size_t filled = 0;
    if (is_standard_stream(path)) {
        const auto stored = read_input(io, path, MAX_SAVE_FILE_SIZE);
        if (!stored) {
            refuse(stored.error().message("read"));
        }
        filled = stored->size();
        std::copy_n(stored->begin(), std::min(filled, SAVE_SIZE), image.bytes().begin());
    } else {
        const auto read = read_file_into(utf8_path(path), image.bytes());
        if (!read) {
            refuse(read.error().message("read"));
        }
        filled = *read;
    }
    if (filled < SAVE_SIZE) {
        refuse(rejected_file_message(path, too_short(filled).detail));
    }
    return image;
}

// Every block is reported, also for a file that the load rejects.
std::vector<BlockReport> block_reports(const SaveImage& image)
{
    std::vector<BlockReport> reports;
    for (const BlockRange& range : CHECKSUM_BLOCKS) {
        reports.push_back({range.name, stored_checksum(image, range.block), block_checksum(image, range.block)});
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
    nlohmann::ordered_json shown{{"blocks", blocks}, {"accepted", !rejection}};
    if (rejection) {
        shown["reason"] = rejection->detail;
    }
    print_json(io.out, shown);
}

void run_check(const CheckArguments& args, const Io& io)
{
    SaveImage image = read_stored_save(args.path, io);
    const std::optional<LoadFailure> rejection = decipher_and_check(image);
    const auto reports = block_reports(image);
    if (args.json) {
        print_reports(reports, rejection, io);
    } else {
        for (const BlockReport& report : reports) {
            io.out << report.name << " stored " << hex_byte(report.stored) << " computed " << hex_byte(report.computed)
                   << ' ' << (report.stored == report.computed ? "ok" : "bad") << '\n';
        }
    }
    if (rejection) {
        refuse(rejected_file_message(args.path, rejection->detail));
    }
}

} // namespace

Verb add_check(CLI::App& tool, const std::string& name)
{
    auto* command = tool.add_subcommand(name, "print the four block checksums; exit 1 when the file is rejected");
    auto args = std::make_shared<CheckArguments>();
    command->add_option("SAVE", args->path, "the save file (-: standard input)")->required();
    command->add_flag(
        "--json", args->json, "print a JSON object {blocks: [{block, stored, computed, ok}], accepted, reason}");
    return {command, [args](const Io& io) { run_check(*args, io); }};
}

} // namespace zud4::cli
