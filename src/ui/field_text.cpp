// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/field_text.hpp"

#include "ui/ui_text.hpp"

#include <QCoreApplication>

namespace zud4::ui {
namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("FieldText", text);
}

} // namespace

Expected<StoredValue, ValueError> read_box(const Field& field, const QString& text)
{
    const QString given = field.holds_text() ? text : text.trimmed();
    return parse_field_value(field, to_display(given), OutOfRange::Refuse);
}

QString refusal_text(const ValueError& error)
{
    const QString given = to_qt(error.text);
    switch (error.kind) {
    case ValueErrorKind::NotAnInteger:
        return translated("“%1”不是整数").arg(given);
    case ValueErrorKind::OutOfRange:
        return translated("%1 超出可存储的范围 %2~%3").arg(error.number).arg(error.range.low).arg(error.range.high);
    case ValueErrorKind::NotAnItem:
        // Item 0 always exists, so a refusal whose number lies in the range came from a text that is
        // neither an item's text nor a number.
        if (error.range.holds(error.number)) {
            return translated("“%1”不是此列的选项").arg(given);
        }
        return translated("%1 不是此列的选项序号（0~%2）").arg(error.number).arg(error.range.high);
    case ValueErrorKind::NoEmptyChoice:
        return translated("此列必须选一项（0~%1）").arg(error.range.high);
    case ValueErrorKind::NotAFlag:
        return translated("%1 不是 0 或 1").arg(error.number);
    case ValueErrorKind::NotAPlayer:
        break;
    }
    return translated("%1 不是球员编号（%2~%3）").arg(error.number).arg(error.range.low).arg(error.range.high);
}

QString stored_text_words(const QString& given, const StoredValue& stored)
{
    return translated("“%1”存为“%2”（受字段长度所限，或含代码页 936 没有的字符）").arg(given, to_qt(stored.text));
}

QString stored_otherwise_words(const Field& field, const QString& typed)
{
    const auto stored = read_box(field, typed);
    // The display text handed to the core has already lost the characters code page 936 lacks, so the
    // field's own verdict alone would miss them.
    if (!stored || (!stored->altered && to_qt(stored->text) == typed)) {
        return {};
    }
    return stored_text_words(typed, *stored);
}

QString box_text(const Field& field, std::int32_t value)
{
    return from_utf8(format_field_value(field, value));
}

} // namespace zud4::ui
