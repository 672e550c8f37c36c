// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Edits a choice column of the player table in a drop-down box of its items, as the player page does;
// every other column keeps the default editor.

#include <QStyledItemDelegate>

namespace zud4::ui {

class ChoiceDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    [[nodiscard]] QWidget*
    createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // Stores the item by its index: some items share a text.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

} // namespace zud4::ui
