// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tab-separated text as spreadsheets put it on the clipboard: lines of cells separated by tabs; a cell
// holding a tab, a line break or a double quote stands in double quotes, its quotes doubled.

#include <QList>
#include <QString>
#include <QStringList>

namespace zud4::ui {

// Every line ends in "\n", the last one too.
[[nodiscard]] QString to_tab_separated(const QList<QStringList>& lines);
// Accepts "\n" and "\r\n" line ends and a text without a final line end; an empty text has no lines.
[[nodiscard]] QList<QStringList> parse_tab_separated(const QString& text);

} // namespace zud4::ui
