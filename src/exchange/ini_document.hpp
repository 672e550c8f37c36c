#pragma once

// An INI file held as its lines, read and written whole. Section and key names match without regard
// to letter case; values come back without blanks at either end and without one enclosing pair of
// quotes; setting a key replaces it in place or adds it to its section and keeps every other line.

#include "save/types.hpp"

#include <optional>
#include <string>
#include <string_view>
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
    void write(std::string_view section, std::string_view key, std::string_view value);

    // The whole file with CR LF line ends.
    [[nodiscard]] std::string serialize() const;

private:
    std::vector<std::string> lines_;
    // Implementation details (indexes for fast lookups) are up to the implementer.
};

} // namespace zud4
