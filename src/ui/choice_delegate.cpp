// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/choice_delegate.hpp"

#include "ui/attribute_text.hpp"
#include "ui/player_table_model.hpp"

#include <QComboBox>

namespace zud4::ui {
namespace {

// Gives choice columns of the player table a drop-down editor and leaves the others to the base
// class. All three overrides ask choice_of(), so creating, filling and storing agree on which
// columns are choices. The value travels as an item index: it is read through SortRole, selected
// in the box and written back through EditRole.
const Attribute* choice_of(const QModelIndex& index)
{
    const Attribute* attribute = PlayerTableModel::attribute_of(index.column());
    return attribute != nullptr && attribute->kind == AttributeKind::Choice ? attribute : nullptr;
}

} // namespace

QWidget*
ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Attribute* attribute = choice_of(index);
    if (attribute == nullptr) {
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("gridChoiceEditor"));
    // The items go in by index order, so the box's current index is the stored value itself and
    // needs no mapping.
    box->addItems(choice_items(*attribute));
    return box;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* box = qobject_cast<QComboBox*>(editor);
    if (box == nullptr || choice_of(index) == nullptr) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    // A stored value without an item selects none.
    box->setCurrentIndex(index.data(PlayerTableModel::SortRole).toInt());
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* box = qobject_cast<QComboBox*>(editor);
    if (box == nullptr || choice_of(index) == nullptr) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // With nothing selected the index is -1 and nothing is written, so a stored value that has no
    // item survives opening and closing the editor.
    if (box->currentIndex() >= 0) {
        // The index goes out as decimal text: choosing the third item sends "2".
        model->setData(index, QString::number(box->currentIndex()), Qt::EditRole);
    }
}

} // namespace zud4::ui
