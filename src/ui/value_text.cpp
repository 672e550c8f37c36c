// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/value_text.hpp"

#include "ui/ui_text.hpp"

#include <QCoreApplication>

namespace zud4::ui {
namespace {

// Words the refusal of a value for the window. The kind of error picks a pattern, which is looked
// up in the ValueText context and then filled with the refused text and the limits of its range.
QString translated(const char* text)
{
    return QCoreApplication::translate("ValueText", text);
}

} // namespace

QString value_error_text(const ValueError& error)
{
    const QString given = to_qt(error.text);
    const QString low = QString::number(error.range.low);
    const QString high = QString::number(error.range.high);
    switch (error.kind) {
    case ValueErrorKind::NotAnInteger:
        // The text the number boxes have always shown, in every language.
        return translated("'%1' is not a valid integer value").arg(given);
    case ValueErrorKind::OutOfRange:
        // One call fills all three places, so a %2 inside the typed text is not replaced in turn.
        return translated("%1 超出可存储的范围 %2~%3").arg(given, low, high);
    case ValueErrorKind::NotAnItem:
        return translated("“%1”不是此项的选项（序号 %2~%3）").arg(given, low, high);
    case ValueErrorKind::NoEmptyChoice:
        return translated("此项的每个值都有选项，不能不选");
    case ValueErrorKind::NotAFlag:
        return translated("%1 不是 0 或 1").arg(given);
    case ValueErrorKind::NotAPlayer:
        // NotAPlayer takes the return after the switch, which gives every path a text.
        break;
    }
    return translated("%1 不是正式球员（%2~%3）").arg(given, low, high);
}

} // namespace zud4::ui
