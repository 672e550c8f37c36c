#include "exchange/ini_document.hpp"

// How this INI layer reads a file, decided once here:
// - Lines end at LF; one CR before the LF is part of the line end, so CR LF and LF-only files read
//   the same, and so does a CR that ends the file. Each line keeps its own line end, so that a file
//   comes back byte for byte except where it was written to: a replaced key keeps the line end of the
//   line it replaces, and a line this program adds ends with CR LF. A last line without a line end
//   stays so while it is last; once a line follows it, it gets CR LF, as otherwise the two would run
//   together into one line.
// - A UTF-8 byte-order mark at the very start is set aside before the first line and written back.
// - Blank lines, comment lines (first non-blank character ";" or "#") and lines that are neither a
//   section header nor hold "=" are ignored, and kept as they stand.
// - A section header is a line whose first non-blank character is "[" and which holds a "]"; the name
//   lies between the "[" and the last "]", blanks around it removed. The last "]" and not the first,
//   because the second byte of a code page 936 character may be 0x5D.
// - A key line is split at its first "=" (no byte of a code page 936 or UTF-8 character other than "="
//   itself is 0x3D); blanks around the key name are removed, and a line with an empty key name is
//   ignored. Key lines above the first header belong to no section and are never read.
// - Names match under ASCII case folding; every other byte must be equal.
// - When a section name appears twice, the first section is the only one read or written; when a key
//   appears twice in a section, the first line is the only one read or written. The others stay.
// - Reading removes blanks (spaces and tabs) at both ends of the value, then one pair of equal quotes
//   (" or ') that encloses the whole rest. An absent key gives the caller's fallback without the blanks
//   at its end, as the profile readers that the name-list format comes from do; a key with nothing
//   after "=" gives an empty text.
// - Writing replaces the first line of the key with key=value, or adds that line after the last line
//   of its section that is not blank, or adds the section with the key at the end of the file.

#include <algorithm>

namespace zud4 {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::string_view CR_LF = "\r\n";
constexpr std::size_t LONGEST_LINE_END = CR_LF.size();

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string fold(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

// The name of a section header line, or nothing for any other line.
std::optional<std::string_view> header_name(std::string_view line)
{
    const std::string_view text = trim(line);
    if (text.empty() || text.front() != '[') {
        return std::nullopt;
    }
    const std::size_t close = text.rfind(']');
    if (close == std::string_view::npos || close == 0) {
        return std::nullopt;
    }
    return trim(text.substr(1, close - 1));
}

struct KeyLine
{
    std::string_view key;
    std::string_view value; // as it stands after "="
};

std::optional<KeyLine> key_line(std::string_view line)
{
    const std::string_view text = trim(line);
    if (text.empty() || text.front() == ';' || text.front() == '#' || text.front() == '[') {
        return std::nullopt;
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view key = trim(text.substr(0, equals));
    if (key.empty()) {
        return std::nullopt;
    }
    return KeyLine{key, text.substr(equals + 1)};
}

// The length of the line end that closes the line: the LF and one CR before it, or a CR alone.
std::size_t line_end_size(std::string_view line)
{
    std::size_t size = line.ends_with('\n') ? 1 : 0;
    if (line.substr(0, line.size() - size).ends_with('\r')) {
        ++size;
    }
    return size;
}

} // namespace

IniDocument IniDocument::parse(std::string_view bytes)
{
    IniDocument document;
    if (bytes.starts_with(BYTE_ORDER_MARK)) {
        document.byte_order_mark_ = true;
        bytes.remove_prefix(BYTE_ORDER_MARK.size());
    }
    while (!bytes.empty()) {
        const std::size_t line_feed = bytes.find('\n');
        const std::string_view line
            = bytes.substr(0, line_feed == std::string_view::npos ? bytes.size() : line_feed + 1);
        bytes.remove_prefix(line.size());
        const std::size_t text_size = line.size() - line_end_size(line);
        document.add_line(Line{std::string(line.substr(0, text_size)), std::string(line.substr(text_size))});
    }
    return document;
}

void IniDocument::add_line(Line line)
{
    if (const auto name = header_name(line.text)) {
        section_index_.try_emplace(fold(*name), sections_.size());
        Section& section = sections_.emplace_back();
        section.lines.push_back(std::move(line));
        section.content_end = 1;
        return;
    }
    Section& section = sections_.back();
    if (const auto entry = key_line(line.text)) {
        section.keys.try_emplace(fold(entry->key), section.lines.size());
    }
    const bool blank = trim(line.text).empty();
    section.lines.push_back(std::move(line));
    if (!blank) {
        section.content_end = section.lines.size();
    }
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const
{
    const auto found_section = section_index_.find(fold(section));
    if (found_section == section_index_.end()) {
        return std::nullopt;
    }
    const Section& lines = sections_[found_section->second];
    const auto found_key = lines.keys.find(fold(key));
    if (found_key == lines.keys.end()) {
        return std::nullopt;
    }
    return read_back(key_line(lines.lines[found_key->second].text)->value);
}

std::string IniDocument::read_back(std::string_view value)
{
    std::string_view text = trim(value);
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    return std::string(text);
}

std::vector<std::string_view> IniDocument::key_names(std::string_view section) const
{
    std::vector<std::string_view> names;
    const auto found = section_index_.find(fold(section));
    if (found == section_index_.end()) {
        return names;
    }
    const auto& keys = sections_[found->second].keys;
    names.reserve(keys.size());
    for (const auto& entry : keys) {
        names.push_back(entry.first);
    }
    return names;
}

std::string IniDocument::read(std::string_view section, std::string_view key, std::string_view fallback) const
{
    auto found = value(section, key);
    if (found) {
        return std::move(*found);
    }
    while (!fallback.empty() && is_blank(fallback.back())) {
        fallback.remove_suffix(1);
    }
    return std::string(fallback);
}

std::string IniDocument::written_form(std::string_view value)
{
    std::string text(value);
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, '?');
    return text;
}

void IniDocument::write(std::string_view section, std::string_view key, std::string_view value)
{
    std::string text;
    text.reserve(key.size() + 1 + value.size());
    text.append(key).push_back('=');
    text.append(value);
    std::string line = written_form(text);

    auto found_section = section_index_.find(fold(section));
    if (found_section == section_index_.end()) {
        found_section = section_index_.emplace(fold(section), sections_.size()).first;
        Section& added = sections_.emplace_back();
        std::string header = "[";
        header.append(section).push_back(']');
        added.lines.push_back(Line{std::move(header), std::string(CR_LF)});
        added.content_end = 1;
    }
    Section& target = sections_[found_section->second];
    const auto [found_key, is_new] = target.keys.try_emplace(fold(key), target.content_end);
    if (!is_new) {
        target.lines[found_key->second].text = std::move(line);
        return;
    }
    // Only blank lines follow content_end, so no index in `keys` moves.
    target.lines.insert(target.lines.begin() + static_cast<std::ptrdiff_t>(target.content_end),
                        Line{std::move(line), std::string(CR_LF)});
    ++target.content_end;
}

std::string IniDocument::serialize() const
{
    std::size_t size = byte_order_mark_ ? BYTE_ORDER_MARK.size() : 0;
    for (const Section& section : sections_) {
        for (const Line& line : section.lines) {
            size += line.text.size() + LONGEST_LINE_END;
        }
    }
    std::string bytes;
    bytes.reserve(size);
    if (byte_order_mark_) {
        bytes.append(BYTE_ORDER_MARK);
    }
    // A line's end is written once the next line is known, since only the last line may lack a line feed.
    const Line* previous = nullptr;
    for (const Section& section : sections_) {
        for (const Line& line : section.lines) {
            if (previous != nullptr) {
                bytes.append(previous->end.ends_with('\n') ? std::string_view(previous->end) : CR_LF);
            }
            bytes.append(line.text);
            previous = &line;
        }
    }
    if (previous != nullptr) {
        bytes.append(previous->end);
    }
    return bytes;
}

} // namespace zud4
