// SPDX-License-Identifier: GPL-3.0-or-later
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
// - Writing replaces what follows the first "=" on the first line of the key, so the key keeps the
//   spelling and blanks the file gives it; or it adds key=value after the last line of its section
//   that is not blank, or adds the section with the key at the end of the file.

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

char fold_char(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string fold(std::string_view name)
{
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(), fold_char);
    return folded;
}

bool equal_folded(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return fold_char(x) == fold_char(y); });
}

// FNV-1a over the folded bytes.
std::uint64_t folded_hash(std::string_view name)
{
    std::uint64_t hash = 14695981039346656037u;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(fold_char(c))) * 1099511628211u;
    }
    return hash;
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

// One line of the text: its text, then its line end, then the next line.
struct LineSpan
{
    std::string_view text;
    std::size_t begin = 0;
    std::size_t end = 0; // one past its line end
};

LineSpan line_at(std::string_view bytes, std::size_t begin)
{
    const std::size_t line_feed = bytes.find('\n', begin);
    const std::size_t end = line_feed == std::string_view::npos ? bytes.size() : line_feed + 1;
    const std::string_view line = bytes.substr(begin, end - begin);
    return LineSpan{line.substr(0, line.size() - line_end_size(line)), begin, end};
}

} // namespace

IniDocument IniDocument::parse(std::string_view bytes)
{
    IniDocument document;
    if (bytes.starts_with(BYTE_ORDER_MARK)) {
        document.byte_order_mark_ = true;
        bytes.remove_prefix(BYTE_ORDER_MARK.size());
    }
    document.text_.assign(bytes);
    return document;
}

IniDocument::Section IniDocument::scan(std::string_view folded) const
{
    Section found;
    for (std::size_t at = 0; at < text_.size();) {
        const LineSpan line = line_at(text_, at);
        at = line.end;
        const std::string_view text = trim(line.text);
        // Blank lines and, outside the section asked for, every line but a header are passed over cheaply.
        if (text.empty() || (found.origin != Section::Origin::File && text.front() != '[')) {
            continue;
        }
        if (const auto name = header_name(text)) {
            if (found.origin == Section::Origin::File) {
                break;
            }
            if (equal_folded(*name, folded)) {
                found.origin = Section::Origin::File;
                found.content_end = line.end;
            }
            continue;
        }
        if (found.origin != Section::Origin::File) {
            continue;
        }
        if (const auto entry = key_line(line.text)) {
            found.keys.push_back(FileKey{folded_hash(entry->key), line.begin});
        }
        found.content_end = line.end;
    }
    std::stable_sort(
        found.keys.begin(), found.keys.end(), [](const FileKey& a, const FileKey& b) { return a.hash < b.hash; });
    return found;
}

IniDocument::Section& IniDocument::section(std::string_view name) const
{
    std::string folded = fold(name);
    auto found = sections_.find(folded);
    if (found == sections_.end()) {
        Section scanned = scan(folded);
        found = sections_.emplace(std::move(folded), std::move(scanned)).first;
    }
    return found->second;
}

std::optional<IniDocument::KeyPlace> IniDocument::find(const Section& section, std::string_view key) const
{
    const FileKey probe{folded_hash(key), 0};
    const auto [first, last]
        = std::equal_range(section.keys.begin(), section.keys.end(), probe, [](const FileKey& a, const FileKey& b) {
              return a.hash < b.hash;
          });
    for (auto entry = first; entry != last; ++entry) {
        if (equal_folded(key_line(line_at(text_, entry->line).text)->key, key)) {
            return KeyPlace{&section, entry->line, 0};
        }
    }
    const auto added = section.added_keys.find(fold(key));
    if (added != section.added_keys.end()) {
        return KeyPlace{&section, std::nullopt, added->second};
    }
    return std::nullopt;
}

std::string_view IniDocument::line_text(const KeyPlace& place) const
{
    if (!place.file_line) {
        return place.section->added[place.added];
    }
    const auto replaced = replaced_.find(*place.file_line);
    return replaced != replaced_.end() ? std::string_view(replaced->second) : line_at(text_, *place.file_line).text;
}

std::optional<std::string> IniDocument::value(std::string_view section_name, std::string_view key) const
{
    const Section& found = section(section_name);
    if (found.origin == Section::Origin::Absent) {
        return std::nullopt;
    }
    const auto place = find(found, key);
    if (!place) {
        return std::nullopt;
    }
    // A line this program wrote for a key name that is itself no key (blank, a comment) holds no value.
    const auto entry = key_line(line_text(*place));
    return entry ? read_back(entry->value) : std::string();
}

std::string IniDocument::read_back(std::string_view value)
{
    std::string_view text = trim(value);
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    return std::string(text);
}

std::vector<std::string> IniDocument::key_names(std::string_view section_name) const
{
    const Section& found = section(section_name);
    std::unordered_map<std::string, bool> seen;
    std::vector<std::string> names;
    for (const FileKey& entry : found.keys) {
        std::string name = fold(key_line(line_at(text_, entry.line).text)->key);
        if (seen.try_emplace(name, true).second) {
            names.push_back(std::move(name));
        }
    }
    for (const auto& entry : found.added_keys) {
        if (seen.try_emplace(entry.first, true).second) {
            names.push_back(entry.first);
        }
    }
    return names;
}

std::string IniDocument::read(std::string_view section_name, std::string_view key, std::string_view fallback) const
{
    auto found = value(section_name, key);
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

void IniDocument::write(std::string_view section_name, std::string_view key, std::string_view value)
{
    Section& target = section(section_name);
    if (target.origin == Section::Origin::Absent) {
        target.origin = Section::Origin::Added;
        target.header = "[";
        target.header.append(section_name).push_back(']');
        added_sections_.push_back(fold(section_name));
    }
    const auto place = find(target, key);
    // A line of the key keeps all of it up to its first "=".
    const std::string_view kept = place ? line_text(*place).substr(0, line_text(*place).find('=') + 1) : "";
    std::string line;
    line.reserve(key.size() + 1 + value.size());
    if (place) {
        line.append(kept);
    } else {
        line.append(key).push_back('=');
    }
    line.append(value);
    line = written_form(line);
    if (!place) {
        target.added_keys.emplace(fold(key), target.added.size());
        target.added.push_back(std::move(line));
    } else if (place->file_line) {
        replaced_[*place->file_line] = std::move(line);
    } else {
        target.added[place->added] = std::move(line);
    }
}

std::string IniDocument::serialize() const
{
    // What goes into the text where: a replaced line at its start, the added keys of a section of the
    // file at its content end (before any line that starts there).
    struct Change
    {
        std::size_t at;
        const Section* added_to; // nullptr: the line starting at `at` is replaced
        bool operator<(const Change& other) const
        {
            return at != other.at ? at < other.at : (added_to != nullptr) > (other.added_to != nullptr);
        }
    };
    std::vector<Change> changes;
    std::size_t size = (byte_order_mark_ ? BYTE_ORDER_MARK.size() : 0) + text_.size() + LONGEST_LINE_END;
    for (const auto& [line, replacement] : replaced_) {
        changes.push_back(Change{line, nullptr});
        size += replacement.size();
    }
    for (const auto& [name, section] : sections_) {
        if (!section.added.empty() && section.origin == Section::Origin::File) {
            changes.push_back(Change{section.content_end, &section});
        }
        size += section.header.size() + LONGEST_LINE_END;
        for (const std::string& line : section.added) {
            size += line.size() + LONGEST_LINE_END;
        }
    }
    std::sort(changes.begin(), changes.end());

    std::string bytes;
    bytes.reserve(size);
    if (byte_order_mark_) {
        bytes.append(BYTE_ORDER_MARK);
    }
    // Only the last line of the text may lack a line feed; it gets CR LF once a line follows it.
    const bool open_end = !text_.empty() && !text_.ends_with('\n');
    bool line_open = false;
    const auto copy_text = [&](std::size_t from, std::size_t to) {
        bytes.append(std::string_view(text_).substr(from, to - from));
        if (to == text_.size() && to > from) {
            line_open = open_end;
        }
    };
    const auto start_line = [&] {
        if (line_open) {
            if (bytes.ends_with('\r')) {
                bytes.pop_back();
            }
            bytes.append(CR_LF);
            line_open = false;
        }
    };
    const auto add_lines = [&](const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            start_line();
            bytes.append(line).append(CR_LF);
        }
    };
    std::size_t copied = 0;
    for (const Change& change : changes) {
        copy_text(copied, change.at);
        copied = change.at;
        if (change.added_to != nullptr) {
            add_lines(change.added_to->added);
            continue;
        }
        const LineSpan line = line_at(text_, change.at);
        bytes.append(replaced_.at(change.at));
        copy_text(line.begin + line.text.size(), line.end);
        line_open = line.end == text_.size() && open_end;
        copied = line.end;
    }
    copy_text(copied, text_.size());
    for (const std::string& name : added_sections_) {
        const Section& added = sections_.at(name);
        start_line();
        bytes.append(added.header).append(CR_LF);
        add_lines(added.added);
    }
    return bytes;
}

} // namespace zud4
