// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/page_controls.hpp"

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

ListBox* make_list(const QString& name, QAbstractItemModel* model, QWidget* parent, const QRect& rect)
{
    auto* list = new ListBox(parent);
    list->setModel(model);
    list->setObjectName(name);
    list->setGeometry(rect);
    return list;
}

} // namespace zud4::ui
