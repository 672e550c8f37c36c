// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/attribute_text.hpp"

#include "player/integer_text.hpp"
#include "ui/attribute_controls.hpp"
#include "ui/language.hpp"
#include "ui/ui_text.hpp"

#include <QCoreApplication>
#include <QStringList>

namespace zud4::ui {

QString attribute_caption(const Attribute& attribute)
{
    if (!english_shown()) {
        return from_utf8(attribute.caption);
    }
    // The English captions carry no placing blanks: a label left of its box keeps one blank of room.
    return from_utf8(attribute.english_caption) + (has_caption_label(attribute) ? QStringLiteral(" ") : QString());
}

QString attribute_name(const Attribute& attribute)
{
    return english_shown() ? from_utf8(attribute.english_caption) : from_utf8(attribute.caption).trimmed();
}

QStringList choice_items(const Attribute& attribute)
{
    QStringList texts;
    for (const std::string_view item : english_shown() ? attribute.english_items : attribute.items) {
        texts.append(from_utf8(item));
    }
    return texts;
}

QString choice_item(const Attribute& attribute, std::int32_t index)
{
    const auto items = english_shown() ? attribute.english_items : attribute.items;
    return index >= 0 && index < std::ssize(items) ? from_utf8(items[static_cast<std::size_t>(index)]) : QString();
}

int find_choice_item(const Attribute& attribute, const QString& text)
{
    for (const auto items : {attribute.items, attribute.english_items}) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (from_utf8(items[i]) == text) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

Expected<std::int32_t, QString> numeric_value(const Attribute& attribute, const QString& text)
{
    const QString trimmed = text.trimmed();
    const auto number = parse_integer(to_display(trimmed));
    if (!number) {
        return Unexpected(QCoreApplication::translate("AttributeText", "“%1”不是整数").arg(trimmed));
    }
    const ValueRange storable = storable_range(attribute);
    if (!storable.holds(*number)) {
        return Unexpected(QCoreApplication::translate("AttributeText", "%1 超出可存储的范围 %2~%3")
                              .arg(*number)
                              .arg(storable.low)
                              .arg(storable.high));
    }
    return *number;
}

} // namespace zud4::ui
