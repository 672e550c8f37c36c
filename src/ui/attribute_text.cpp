// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/attribute_text.hpp"

#include "ui/attribute_controls.hpp"
#include "ui/field_text.hpp"
#include "ui/language.hpp"
#include "ui/ui_text.hpp"

#include <QStringList>

namespace zud4::ui {

// Turns catalogue attributes into texts of the shown language, and typed text into a number or a
// translated refusal. The captions and items ask english_shown() at each call, so strings fetched
// before a language change have to be fetched again. Blanks are handled per language: Chinese
// captions bring their own, which attribute_name() trims off.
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
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
    // With three items, 0 to 2 give a text, while -1 and 3 give an empty string.
    return index >= 0 && index < std::ssize(items) ? from_utf8(items[static_cast<std::size_t>(index)]) : QString();
}

Expected<std::int32_t, QString> numeric_value(const Attribute& attribute, const QString& text)
{
    const auto value = read_box(Field::of(attribute), text);
    if (!value) {
        return Unexpected(refusal_text(value.error()));
    }
    return value->number;
}

} // namespace zud4::ui
