// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/page_controls.hpp"

#include "ui/ui_text.hpp"
#include "ui/widgets.hpp"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

namespace zud4::ui {

// Builds the pages' controls and puts them into layouts. Each maker hands the new widget to a
// parent, which owns it, and gives it an object name, by which findChild can reach it later. The
// layout helpers place a caption and its control together, and the last function narrows a number
// box to its digits.
LabeledEdit* make_labeled_edit(const QString& name, const QString& caption, QWidget* parent)
{
    auto* edit = new LabeledEdit(caption, parent);
    edit->setObjectName(name);
    edit->label()->setObjectName(name + QStringLiteral("Label"));
    return edit;
}

QLabel* make_label(const QString& name, const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

ComboBox* make_selector(const QString& name, const QString& text, QWidget* parent)
{
    auto* box = new ComboBox(parent);
    box->setObjectName(name);
    box->setFont(list_font());
    box->setMaxVisibleItems(16);
    box->set_text(text);
    return box;
}

QPushButton* make_button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

ListBox* make_list(const QString& name, QAbstractItemModel* model, QWidget* parent)
{
    auto* list = new ListBox(parent);
    list->setModel(model);
    list->setObjectName(name);
    return list;
}

void add_labeled(QGridLayout* grid, LabeledEdit* edit, int row, int column)
{
    // A pair takes two grid columns: called with column 2, it fills columns 2 and 3, so the next
    // pair in the row starts at 4.
    grid->addWidget(edit->label(), row, column, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(edit, row, column + 1, Qt::AlignLeft | Qt::AlignVCenter);
}

void add_captioned(QBoxLayout* line, QLabel* caption, QWidget* control)
{
    // With a buddy set, a mnemonic in the caption moves the focus to the control.
    caption->setBuddy(control);
    line->addWidget(caption);
    line->addWidget(control);
}

void fit_to_digits(QLineEdit* box, int digits)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    // The style reads the frame's width from the option when it adds the border to the text size.
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    // A line edit keeps 2 pixels of room on either side of its text.
    const QSize text(box->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0'))) + 4,
                     box->fontMetrics().height());
    // The width is fixed from the font and style the box has now, so a later change of either
    // needs another call.
    box->setFixedWidth(box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, box).width());
}

} // namespace zud4::ui
