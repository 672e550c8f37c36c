// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/name_list.hpp"

#include "exchange/ini_document.hpp"
#include "player/player.hpp"
#include "player/text_codecs.hpp"
#include "player/utf8.hpp"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace zud4 {
namespace {

// A file edited in a modern editor may be UTF-8; it is read as such and written back the same way,
// so one file never holds two encodings. Everything else is code page 936.
enum class FileEncoding { CodePage936, Utf8 };

FileEncoding detect_encoding(std::string_view bytes)
{
    if (bytes.starts_with(UTF8_BYTE_ORDER_MARK)) {
        return FileEncoding::Utf8;
    }
    const bool beyond_ascii
        = std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
    return beyond_ascii && is_valid_utf8(bytes) ? FileEncoding::Utf8 : FileEncoding::CodePage936;
}

// An INI file as read from disk, with the encoding its values and section names are in.
struct NameFile
{
    IniDocument document;
    FileEncoding encoding = FileEncoding::CodePage936;

    [[nodiscard]] std::string section() const
    {
        return encoding == FileEncoding::Utf8 ? std::string(NAME_LIST_SECTION) : utf8_to_display(NAME_LIST_SECTION);
    }
    [[nodiscard]] std::optional<DisplayText> read(std::string_view section_name, std::string_view key) const
    {
        auto found = document.value(section_name, key);
        if (found && encoding == FileEncoding::Utf8) {
            return utf8_to_display(*found);
        }
        return found;
    }
    void write(std::string_view section_name, std::string_view key, const DisplayText& text)
    {
        document.write(section_name, key, encoding == FileEncoding::Utf8 ? display_to_utf8(text) : text);
    }
};

NameFile parse_name_file(std::string_view text)
{
    return NameFile{IniDocument::parse(text), detect_encoding(text)};
}

// The file as it stands; an absent file gives an empty code page 936 document.
Expected<NameFile, FileError> read_name_file(const std::filesystem::path& path)
{
    std::error_code error;
    if (std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found) {
        return NameFile{};
    }
    auto bytes = read_whole_file(path, MAX_INI_SIZE);
    if (!bytes) {
        return Unexpected{bytes.error()};
    }
    return parse_name_file(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// "Name 12", "BACK Name 12" and the like, built without a stream.
class KeyBuilder
{
public:
    explicit KeyBuilder(std::string_view prefix)
        : prefix_size_(prefix.size())
    {
        buffer_.assign(prefix);
    }
    std::string_view operator()(int number)
    {
        buffer_.resize(prefix_size_ + 11);
        const auto result = std::to_chars(buffer_.data() + prefix_size_, buffer_.data() + buffer_.size(), number);
        buffer_.resize(static_cast<std::size_t>(result.ptr - buffer_.data()));
        return buffer_;
    }

private:
    std::size_t prefix_size_;
    std::string buffer_;
};

// What reading gives back for a value the export writes: the file's own rules (blanks, quotes, line
// ends) applied to the export's text, in the file's encoding.
DisplayText exported_reads_as(const NameFile& file, const DisplayText& text)
{
    if (file.encoding == FileEncoding::Utf8) {
        return utf8_to_display(IniDocument::read_back(IniDocument::written_form(display_to_utf8(text))));
    }
    return IniDocument::read_back(IniDocument::written_form(text));
}

// The file's value when it asks for a change: an absent key, or one that holds what the export writes
// for the field, leaves the field's bytes as they are, even where a stored text would not survive the
// trip through the file (characters the code page lacks, blanks at the ends, bytes after the end).
std::optional<DisplayText> wanted(const NameFile& file, std::optional<DisplayText> value, const DisplayText& shown)
{
    if (!value || *value == exported_reads_as(file, shown)) {
        return std::nullopt;
    }
    return value;
}

void write_names(const SaveImage& image, NameFile& file)
{
    const std::string section = file.section();
    KeyBuilder name_key("Name ");
    KeyBuilder shirt_key("BACK Name ");
    for (PlayerNumber n = 0; n < REGULAR_PLAYER_COUNT; ++n) {
        const Player player = read_player(image, n);
        file.write(section, name_key(n), player.name);
        file.write(section, shirt_key(n), player.shirt_name);
    }
}

// The player a key of the name list stands for, whichever of the two keys it is: "name N" or
// "back name N" (folded), N written as the export writes it. Any other key names nobody.
std::optional<PlayerNumber> player_of_key(std::string_view folded)
{
    for (const std::string_view prefix : {std::string_view("name "), std::string_view("back name ")}) {
        if (!folded.starts_with(prefix)) {
            continue;
        }
        const std::string_view digits = folded.substr(prefix.size());
        PlayerNumber n = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        const bool canonical = !digits.empty() && (digits.front() != '0' || digits.size() == 1);
        if (error == std::errc() && end == digits.data() + digits.size() && canonical && n >= 0
            && n < REGULAR_PLAYER_COUNT) {
            return n;
        }
    }
    return std::nullopt;
}

ChangeSet read_names(SaveImage& image, const NameFile& file)
{
    const std::string section = file.section();
    // Only the players the file has a key for: an absent key changes nothing, and a short file (or
    // none) should not cost a pass over every player.
    std::vector<PlayerNumber> players;
    for (const std::string_view key : file.document.key_names(section)) {
        if (const auto n = player_of_key(key)) {
            players.push_back(*n);
        }
    }
    std::sort(players.begin(), players.end());
    players.erase(std::unique(players.begin(), players.end()), players.end());

    KeyBuilder name_key("Name ");
    KeyBuilder shirt_key("BACK Name ");
    Edit edit(image);
    for (const PlayerNumber n : players) {
        const Player player = read_player(image, n);
        PlayerUpdate update;
        update.name = wanted(file, file.read(section, name_key(n)), player.name);
        update.shirt_name = wanted(file, file.read(section, shirt_key(n)), player.shirt_name);
        if (update.name || update.shirt_name) {
            write_player(edit, n, update);
        }
    }
    return edit.finish();
}

} // namespace

std::filesystem::path name_list_path(const std::filesystem::path& chosen)
{
    std::filesystem::path path = chosen;
    return path.replace_extension(".ini");
}

std::string name_list_text(const SaveImage& image, std::string_view existing)
{
    NameFile file = parse_name_file(existing);
    write_names(image, file);
    return file.document.serialize();
}

ChangeSet import_name_list_text(SaveImage& image, std::string_view text)
{
    return read_names(image, parse_name_file(text));
}

bool holds_name_list(std::string_view text)
{
    const NameFile file = parse_name_file(text);
    const auto keys = file.document.key_names(file.section());
    return std::any_of(keys.begin(), keys.end(), [](std::string_view key) { return player_of_key(key).has_value(); });
}

std::optional<FileError> export_name_list(const SaveImage& image, const std::filesystem::path& path)
{
    // The export merges into the file it finds, so that file must be a name list and not, say, a save.
    if (auto not_text = check_text_file(path, MAX_INI_SIZE)) {
        return not_text;
    }
    auto file = read_name_file(path);
    if (!file) {
        return file.error();
    }
    write_names(image, *file);
    const std::string bytes = file->document.serialize();
    return write_file_atomically(path,
                                 std::span<const Byte>(reinterpret_cast<const Byte*>(bytes.data()), bytes.size()));
}

Expected<ChangeSet, FileError> import_name_list(SaveImage& image, const std::filesystem::path& path)
{
    const auto file = read_name_file(path);
    if (!file) {
        return Unexpected{file.error()};
    }
    return read_names(image, *file);
}

NationalTeamNames read_national_team_names(const std::filesystem::path& path)
{
    NationalTeamNames names;
    names.fill("error");
    const auto file = read_name_file(path);
    if (!file) {
        return names;
    }
    const std::string section = file->section();
    KeyBuilder name_key("Name ");
    for (int t = 0; t < NATIONAL_TEAM_COUNT; ++t) {
        if (auto name = file->read(section, name_key(t))) {
            names[static_cast<std::size_t>(t)] = std::move(*name);
        }
    }
    return names;
}

} // namespace zud4
