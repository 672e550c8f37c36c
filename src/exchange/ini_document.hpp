// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An INI file held as its bytes, read and written whole. Section and key names match without regard
// to letter case; values come back without blanks at either end and without one enclosing pair of
// quotes; setting a key replaces it in place or adds it to its section and keeps every other line, its
// line end included.

#include "save/types.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zud4 {

class IniDocument
{
public:
    IniDocument() = default;
    // Bytes as they stand in the file (any line ends); no encoding is assumed here.
    [[nodiscard]] static IniDocument parse(std::string_view bytes);

    // The value, or nothing when the section or key is absent.
    [[nodiscard]] std::optional<std::string> value(std::string_view section, std::string_view key) const;
    [[nodiscard]] std::string read(std::string_view section, std::string_view key, std::string_view fallback) const;
    // The names of the keys the section holds, each once and folded to lower case (ASCII), in no
    // particular order; none when the section is absent.
    [[nodiscard]] std::vector<std::string> key_names(std::string_view section) const;

    // A value is written in its written_form(), so that it never becomes a line of its own.
    void write(std::string_view section, std::string_view key, std::string_view value);
    // The value with each CR and LF turned into "?".
    [[nodiscard]] static std::string written_form(std::string_view value);

    // The whole file. Every line keeps the line end it was read with; a line added here ends with CR LF,
    // and so does a last line without a line end once a line has been added after it.
    [[nodiscard]] std::string serialize() const;

    // A value as it stands after "=" the way value() reads it: without blanks at either end, then
    // without one pair of equal quotes (" or ') enclosing the whole rest.
    [[nodiscard]] static std::string read_back(std::string_view value);

    // Whether the file began with a UTF-8 byte-order mark; serialize() writes it back.
    [[nodiscard]] bool has_byte_order_mark() const { return byte_order_mark_; }

private:
    // A key line of the file: the hash of its folded name, and where the line starts in text_.
    struct FileKey
    {
        std::uint64_t hash = 0;
        std::size_t line = 0;
    };

    // What is known of one section name, learnt the first time the name is asked for: whether the file
    // holds it, and if so its keys; the lines this program added to it.
    struct Section
    {
        enum class Origin { Absent, File, Added } origin = Origin::Absent;
        std::string header; // the header line of an added section
        std::size_t content_end = 0; // in text_: one past the last line that is not blank, where new keys go
        std::vector<FileKey> keys; // sorted by hash, file order among equal hashes
        std::vector<std::string> added; // added key lines, without their line end
        std::unordered_map<std::string, std::size_t> added_keys; // folded key name -> index into added
    };

    // Where the current line of a key is: a line of the file (by its start) or an added line.
    struct KeyPlace
    {
        const Section* section = nullptr;
        std::optional<std::size_t> file_line;
        std::size_t added = 0;
    };

    std::string text_; // the file as read, without its byte-order mark
    bool byte_order_mark_ = false;
    std::unordered_map<std::size_t, std::string> replaced_; // line start in text_ -> the line's new text
    // Filled on demand, also by const lookups: nothing is indexed that is never asked for, so a file of
    // many lines or sections costs its bytes and no more.
    mutable std::unordered_map<std::string, Section> sections_; // folded section name -> what is known
    std::vector<std::string> added_sections_; // folded names, in the order they were added

    [[nodiscard]] Section& section(std::string_view name) const;
    [[nodiscard]] Section scan(std::string_view folded) const;
    [[nodiscard]] std::optional<KeyPlace> find(const Section& section, std::string_view key) const;
    [[nodiscard]] std::string_view line_text(const KeyPlace& place) const;
};

} // namespace zud4
