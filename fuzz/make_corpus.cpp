// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus of every fuzz target, made from the fixture image by the program's own code:
//   zud4_fuzz_corpus OUTPUT_FOLDER
// creates OUTPUT_FOLDER/<target>/ with a few seeds each: small ones, and whole stored files for the
// targets that take a save.

#include "fuzz/fuzz_fixture.hpp"

#include "exchange/json_exchange.hpp"
#include "exchange/name_list.hpp"
#include "exchange/player_csv.hpp"
#include "player/text_codecs.hpp"
#include "roster/player_filter.hpp"
#include "save/save_codec.hpp"
#include "support/adversarial_save.hpp"
#include "support/temp_dir.hpp"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace zud4;
using fuzz::Region;
namespace fs = std::filesystem;

class Corpus
{
public:
    Corpus(const fs::path& root, std::string_view target)
        : folder_(root / target)
    {
        fs::create_directories(folder_);
    }

    void add(std::string_view bytes) { test::write_text(folder_ / ("seed-" + std::to_string(count_++)), bytes); }
    void add(const Bytes& bytes) { add(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())); }
    void add(std::span<const Byte> bytes) { add(Bytes(bytes.begin(), bytes.end())); }

private:
    fs::path folder_;
    int count_ = 0;
};

// Bytes behind a file's end that opening ignores; scripts/fuzz.sh lets the save targets take inputs of
// SAVE_SIZE plus these.
constexpr std::size_t TRAILING_BYTES = 60;

std::span<const Byte> as_bytes(std::string_view text)
{
    return {reinterpret_cast<const Byte*>(text.data()), text.size()};
}

// Inputs of the targets that patch the base image (open_save, edit_identity).
std::vector<Bytes> image_patch_seeds()
{
    std::vector<Bytes> seeds;
    seeds.emplace_back(); // the fixture image as it is

    Bytes patches;
    // Player 1's record over player 2's, a damaged roster value and a club table with a hole.
    fuzz::append_patch(
        patches, Region::RegularRecords, 2 * RECORD_SIZE, fuzz::base_image().bytes(*record_offset(1), RECORD_SIZE));
    seeds.push_back(patches);
    patches.clear();
    fuzz::append_patch(patches, Region::ClubRosters, 2, std::vector<Byte>{0x00, 0x20});
    fuzz::append_patch(
        patches, Region::ClubRosters, 2 * CLUB_CAPACITY * (LAST_CLUB - FIRST_CLUB), std::vector<Byte>{0, 0});
    fuzz::append_patch(patches, Region::NationalRosters, 6, std::vector<Byte>{0xFF, 0xFF, 0x3B, 0x13});
    fuzz::append_patch(patches, Region::ShirtNumbers, 0, std::vector<Byte>{0xFF, 0xFF, 0x00, 0x1F});
    seeds.push_back(patches);
    patches.clear();
    // Names without terminator, broken UTF-8 and UTF-16, and the two stored escapes.
    fuzz::append_patch(patches, Region::StadiumNames, 0, as_bytes("\xe4\xb8\x11\x0a\\#\\r\xff\xfe long stadium name"));
    fuzz::append_patch(patches,
                       Region::ClubNames,
                       0,
                       as_bytes("\xe5\x8c\x97\xe4\xba\xac\xe5\x8c\x97\xe4\xba\xac"
                                "\xe5\x8c\x97\xe4\xba\xac\xe5\x8c\x97\xe4\xba\xac"));
    fuzz::append_patch(patches, Region::CustomRecords, 0, as_bytes("\x00\xd8\x41\x00\x3d\xd8\x00\xde\xac\x20"));
    fuzz::append_patch(patches, Region::RegularRecords, 32, as_bytes("\x80\xff\x81\x30\xa1\xa1"));
    seeds.push_back(patches);
    seeds.push_back(fuzz::adversarial_patches());
    return seeds;
}

// Whole stored files, for the same targets: the fixture image, the adversarial records, a file with
// bytes behind its end (which opening ignores), and one whose checked block fails its checksum.
std::vector<Bytes> whole_save_seeds()
{
    SaveImage copy = fuzz::base_image();
    std::vector<Bytes> seeds{encode_save(copy), test::adversarial_save().stored()};
    seeds.push_back(seeds.back());
    seeds.back().resize(SAVE_SIZE + TRAILING_BYTES, 0x5A);
    seeds.push_back(seeds.front());
    seeds.back()[*record_offset(1)] ^= 0x01;
    return seeds;
}

void add_save_seeds(Corpus& corpus)
{
    for (const Bytes& seed : image_patch_seeds()) {
        corpus.add(seed);
    }
    for (const Bytes& seed : whole_save_seeds()) {
        corpus.add(seed);
    }
}

void open_save_seeds(const fs::path& root)
{
    Corpus corpus(root, "open_save");
    add_save_seeds(corpus);
    SaveImage copy = fuzz::base_image();
    const Bytes stored = encode_save(copy);
    corpus.add(std::span<const Byte>(stored).first(64)); // the start of a stored file
}

void edit_identity_seeds(const fs::path& root)
{
    Corpus corpus(root, "edit_identity");
    add_save_seeds(corpus);
}

std::string replace_all(std::string text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The first lines of an export, header included.
std::string export_excerpt(const SaveImage& image, int lines)
{
    const std::string exported = name_list_text(image, "");
    std::size_t end = 0;
    for (int line = 0; line < lines && end != std::string::npos; ++line) {
        end = exported.find("\r\n", end + 2);
    }
    return exported.substr(0, end) + "\r\n";
}

void name_list_seeds(const fs::path& root)
{
    Corpus corpus(root, "name_list");
    const std::string excerpt = export_excerpt(fuzz::base_image(), 13);
    corpus.add(excerpt);
    corpus.add(replace_all(excerpt, "\r\n", "\n"));
    corpus.add("\xef\xbb\xbf" + display_to_utf8(excerpt));
    corpus.add(replace_all(excerpt, "=", " = \"") + "; comment\r\n[other]\r\nName 0=x\r\n" + excerpt);
    corpus.add("Name 0=no section\r\nBACK Name 1='quoted'\r\n");

    // The names the display cannot show as stored, as the export writes them.
    SaveImage adversarial = fuzz::base_image();
    (void)fuzz::apply_patches(fuzz::adversarial_patches(), adversarial);
    corpus.add(export_excerpt(adversarial, 2 * static_cast<int>(test::adversarial_players().size()) + 3));
}

void text_codec_seeds(const fs::path& root)
{
    Corpus corpus(root, "text_codecs");
    const SaveImage& image = fuzz::base_image();
    for (PlayerNumber n : {0, 1, -185}) {
        corpus.add(image.bytes(*record_offset(n), NAME_FIELD_SIZE + SHIRT_NAME_SIZE));
    }
    corpus.add(image.bytes(stadium_name_offset(0), STADIUM_NAME_SIZE));
    corpus.add(image.bytes(team_name_offset(0), TEAM_NAME_SIZE));
    for (std::string_view text : {"$FFFFFFFF",
                                  " -2147483648",
                                  "0x7fffffff",
                                  "\xcd\xf5\x80\xa1\xa1",
                                  "\\#\\r\\\\",
                                  "\xe2\x82\xac\xe4\xb8\xad\xf0\x9f\x98\x80"}) {
        corpus.add(text);
    }
}

void apply_patch_seeds(const fs::path& root)
{
    Corpus corpus(root, "apply_patch");
    const auto dump = [](DumpSelection selection) {
        std::ostringstream text;
        write_dump(fuzz::base_image(), selection, text);
        return text.str();
    };
    corpus.add(dump({.players = {0, -185}}));
    corpus.add(dump({.tables = {64}, .shirt_numbers = {64}, .club_names = true}));
    corpus.add(dump({.tables = {0, INITIAL_MEMBERS, FREE_AGENTS}}));
    corpus.add(dump({.stadiums = {0, 29}}));
    corpus.add(R"({"stadiums":{"29":"new name"}})");
    corpus.add(R"({"players":{"4922":{"name":1}},"clubs":{"63":{"roster":[1,1]}},"unknown":true})");
}

void player_filter_seeds(const fs::path& root)
{
    Corpus corpus(root, "player_filter");
    for (std::string_view text : {"speed>=90 and club=64",
                                  "(number=0..9 or name~\"王\") and not nation=0",
                                  "速度>=90 OR shirt_name=\"A \\\"B\"",
                                  "preferred_foot=1 and club~FC and number!=-185..-2",
                                  "((((not (speed<50))))) or club=\"\""}) {
        corpus.add(text);
    }
    // At the limits, where the fuzzer would not grow an input by itself in a short run.
    corpus.add(std::string(MAX_FILTER_DEPTH + 1, '(') + "speed>1" + std::string(MAX_FILTER_DEPTH + 1, ')'));
    std::string negations;
    while (negations.size() <= MAX_FILTER_LENGTH) {
        negations += "not ";
    }
    corpus.add(negations + "speed>1");
}

void csv_import_seeds(const fs::path& root)
{
    Corpus corpus(root, "csv_import");
    const std::string exported = export_players_csv(fuzz::base_image());
    std::size_t end = 0;
    for (int line = 0; line < 4 && end != std::string::npos; ++line) {
        end = exported.find("\r\n", end + 2);
    }
    const std::string excerpt = exported.substr(0, end) + "\r\n";
    corpus.add(excerpt);
    corpus.add(replace_all(excerpt, "\r\n", "\n"));
    corpus.add("number,name,shirt_name,height\r\n5,'=1+1,\"a,\"\"b\"\"\",190\r\n-185,''x,'-5,$B4\r\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zud4_fuzz_corpus OUTPUT_FOLDER\n");
        return 2;
    }
    try {
        const fs::path root = argv[1];
        open_save_seeds(root);
        name_list_seeds(root);
        text_codec_seeds(root);
        apply_patch_seeds(root);
        edit_identity_seeds(root);
        player_filter_seeds(root);
        csv_import_seeds(root);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zud4_fuzz_corpus: %s\n", e.what());
        return 1;
    }
    return 0;
}
