#include "exchange/ini_document.hpp"

// How this INI layer reads a file, decided once here:
// - Lines end at LF; one CR before the LF is part of the line end, so CR LF and LF-only files read
//   the same. serialize() writes every line, the last one included, with CR LF.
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

std::string_view clean_value(std::string_view raw)
{
    std::string_view text = trim(raw);
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    return text;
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
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        document.add_line(std::string(line));
    }
    return document;
}

void IniDocument::add_line(std::string line)
{
    if (const auto name = header_name(line)) {
        section_index_.try_emplace(fold(*name), sections_.size());
        Section& section = sections_.emplace_back();
        section.lines.push_back(std::move(line));
        section.content_end = 1;
        return;
    }
    Section& section = sections_.back();
    if (const auto entry = key_line(line)) {
        section.keys.try_emplace(fold(entry->key), section.lines.size());
    }
    const bool blank = trim(line).empty();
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
    return std::string(clean_value(key_line(lines.lines[found_key->second])->value));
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

void IniDocument::write(std::string_view section, std::string_view key, std::string_view value)
{
    std::string line;
    line.reserve(key.size() + 1 + value.size());
    line.append(key).push_back('=');
    line.append(value);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, '?');

    auto found_section = section_index_.find(fold(section));
    if (found_section == section_index_.end()) {
        found_section = section_index_.emplace(fold(section), sections_.size()).first;
        Section& added = sections_.emplace_back();
        added.lines.push_back("[" + std::string(section) + "]");
        added.content_end = 1;
    }
    Section& target = sections_[found_section->second];
    const auto [found_key, is_new] = target.keys.try_emplace(fold(key), target.content_end);
    if (!is_new) {
        target.lines[found_key->second] = std::move(line);
        return;
    }
    // Only blank lines follow content_end, so no index in `keys` moves.
    target.lines.insert(target.lines.begin() + static_cast<std::ptrdiff_t>(target.content_end), std::move(line));
    ++target.content_end;
}

std::string IniDocument::serialize() const
{
    std::size_t size = byte_order_mark_ ? BYTE_ORDER_MARK.size() : 0;
    for (const Section& section : sections_) {
        for (const std::string& line : section.lines) {
            size += line.size() + 2;
        }
    }
    std::string bytes;
    bytes.reserve(size);
    if (byte_order_mark_) {
        bytes.append(BYTE_ORDER_MARK);
    }
    for (const Section& section : sections_) {
        for (const std::string& line : section.lines) {
            bytes.append(line).append("\r\n");
        }
    }
    return bytes;
}

} // namespace zud4
