// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zud4 {

// A file name given as UTF-8 text (a command line's argument) as a path. A path made from a std::string
// takes the bytes in the system's narrow encoding, which on Windows is not UTF-8: a Chinese name would
// name another file there. Invalid UTF-8 throws std::filesystem::filesystem_error on Windows.
[[nodiscard]] inline std::filesystem::path utf8_path(std::string_view text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

} // namespace zud4
