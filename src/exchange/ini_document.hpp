#pragma once

// An INI file held as its lines, read and written whole. Section and key names match without regard
// to letter case; values come back without blanks at either end and without one enclosing pair of
// quotes; setting a key replaces it in place or adds it to its section and keeps every other line, its
// line end included.

#include "save/types.hpp"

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
    [[nodiscard]] std::vector<std::string_view> key_names(std::string_view section) const;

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
    struct Line
    {
        std::string text; // without its line end
        std::string end; // "\r\n" or "\n"; on the last line read also "\r" or nothing
    };

    // The lines from one header line (none for the lines before the first header) to the next.
    struct Section
    {
        std::vector<Line> lines;
        std::size_t content_end = 0; // one past the last line that is not blank: where a new key goes
        std::unordered_map<std::string, std::size_t> keys; // folded key name -> index into lines
    };

    std::vector<Section> sections_ = std::vector<Section>(1); // the lines above the first header first
    std::unordered_map<std::string, std::size_t> section_index_; // folded section name -> index
    bool byte_order_mark_ = false;

    void add_line(Line line);
};

} // namespace zud4
