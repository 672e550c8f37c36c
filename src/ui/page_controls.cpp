// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/page_controls.hpp"

#include "roster/roster_editing.hpp"
#include "ui/ui_text.hpp"
#include "ui/widgets.hpp"

#include <QLabel>
#include <QPushButton>

namespace zud4::ui {

QRect rect_of(const Placement& at)
{
    return {at.x, at.y, at.width, at.height};
}

LabeledEdit* make_labeled_edit(const QString& name, const QString& caption, QWidget* parent, const QRect& rect)
{
    auto* edit = new LabeledEdit(caption, parent);
    edit->setObjectName(name);
    edit->label()->setObjectName(name + QStringLiteral("Label"));
    edit->setGeometry(rect);
    return edit;
}

QLabel* make_label(const QString& name, const QString& caption, QWidget* parent, QPoint at)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->move(at);
    label->adjustSize();
    return label;
}

ComboBox* make_selector(const QString& name, const QString& text, QWidget* parent, const QRect& rect)
{
    auto* box = new ComboBox(parent);
    box->setObjectName(name);
    box->setGeometry(rect);
    box->setFont(list_font());
    box->setMaxVisibleItems(16);
    box->set_text(text);
    return box;
}

QPushButton* make_button(const QString& name, const QString& caption, QWidget* parent, const QRect& rect)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    return button;
}

ListBox* make_list(const QString& name, QWidget* parent, const QRect& rect)
{
    auto* list = new ListBox(parent);
    list->setObjectName(name);
    list->setGeometry(rect);
    return list;
}

void fill_list(ListBox* list, std::vector<ListLine>& lines, const SaveImage& image, CatalogueIndex t)
{
    lines = list_players(image, t);
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const ListLine& line : lines) {
        texts.append(to_qt(line.text));
    }
    list->clear();
    list->addItems(texts);
    show_shirt_numbers(list, lines, image, t);
}

void show_shirt_numbers(ListBox* list, const std::vector<ListLine>& lines, const SaveImage& image, CatalogueIndex t)
{
    if (t < FIRST_CLUB || t > LAST_CLUB) {
        return;
    }
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const int number = shirt_number(image, t, lines[row].slot);
        // A slot without a number (its byte 0xFF) shows none rather than 256.
        list->item(static_cast<int>(row))
            ->setData(SHIRT_NUMBER_ROLE, number > 0 && number <= 255 ? QVariant(number) : QVariant());
    }
}

} // namespace zud4::ui
