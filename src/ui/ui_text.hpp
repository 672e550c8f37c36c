// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one road between the core's display text (code page 936 bytes) and the widgets' QString, plus
// the fonts the window asks for.

#include "save/types.hpp"

#include <QFont>
#include <QString>

#include <filesystem>
#include <string_view>

namespace zud4::ui {

[[nodiscard]] QString to_qt(std::string_view display);
[[nodiscard]] DisplayText to_display(const QString& text);
// For the core's own UTF-8 texts (captions of the attribute catalogue, refusal messages).
[[nodiscard]] QString from_utf8(std::string_view utf8);

[[nodiscard]] std::filesystem::path to_path(const QString& name);
[[nodiscard]] QString to_qt_path(const std::filesystem::path& path);

// Lists and team selectors: "新宋体" at 12 pixels.
[[nodiscard]] QFont list_font();
// The move buttons of the transfer page: "宋体" at 12 pixels.
[[nodiscard]] QFont song_font();
// The about box: "MS Sans Serif" at 8 points.
[[nodiscard]] QFont dialog_font();

} // namespace zud4::ui
