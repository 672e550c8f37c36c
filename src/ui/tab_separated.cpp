// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tab_separated.hpp"

namespace zud4::ui {
namespace {

// Writes lists of cells as tab-separated text and reads such text back. The writer quotes just the
// cells whose content would otherwise be taken for structure. The parser goes through the text
// once, keeping the open cell, the open line and whether it stands inside quotes, where tabs and
// line breaks are plain content.
constexpr QChar QUOTE = u'"';
constexpr QChar TAB = u'\t';
constexpr QChar LINE_FEED = u'\n';
constexpr QChar CARRIAGE_RETURN = u'\r';

QString quoted(const QString& cell)
{
    if (!cell.contains(TAB) && !cell.contains(LINE_FEED) && !cell.contains(CARRIAGE_RETURN) && !cell.contains(QUOTE)) {
        return cell;
    }
    QString text = cell;
    // The cell 5"x becomes "5""x", so a doubled quote can be told from the closing one.
    text.replace(QUOTE, QStringLiteral("\"\""));
    return QUOTE + text + QUOTE;
}

} // namespace

QString to_tab_separated(const QList<QStringList>& lines)
{
    QString text;
    for (const QStringList& line : lines) {
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (i > 0) {
                text += TAB;
            }
            text += quoted(line[i]);
        }
        text += LINE_FEED;
    }
    return text;
}

QList<QStringList> parse_tab_separated(const QString& text)
{
    QList<QStringList> lines;
    QStringList line;
    QString cell;
    bool in_quotes = false;
    bool line_open = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        line_open = true;
        if (in_quotes) {
            if (c != QUOTE) {
                cell += c;
            } else if (i + 1 < text.size() && text[i + 1] == QUOTE) {
                cell += QUOTE;
                ++i;
            } else {
                in_quotes = false;
            }
            continue;
        }
        // A quote opens quoting only at the start of a cell; in 5"x it is an ordinary character.
        if (c == QUOTE && cell.isEmpty()) {
            in_quotes = true;
        } else if (c == TAB) {
            line.append(cell);
            cell.clear();
        } else if (c == LINE_FEED || (c == CARRIAGE_RETURN && i + 1 < text.size() && text[i + 1] == LINE_FEED)) {
            if (c == CARRIAGE_RETURN) {
                ++i;
            }
            line.append(cell);
            lines.append(line);
            line.clear();
            cell.clear();
            line_open = false;
        } else {
            cell += c;
        }
    }
    // Text after the last line end still makes a line, while a final line end adds no empty one.
    if (line_open) {
        line.append(cell);
        lines.append(line);
    }
    return lines;
}

} // namespace zud4::ui
