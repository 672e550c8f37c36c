// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A table whose first columns stay in view while it scrolls sideways: a second view over the same
// model and selection draws those columns over the left edge, scrolls up and down with the table and
// keeps their widths; the table itself scrolls the cells it moves to out from under it.

#include <QTableView>

namespace zud4::ui {

class FrozenColumnsView : public QTableView
{
    Q_OBJECT
public:
    explicit FrozenColumnsView(int frozen_columns, QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // The view that draws the fixed columns.
    [[nodiscard]] QTableView* frozen_part() const;
    // The width of the fixed columns, which the cells scrolled to stay right of.
    [[nodiscard]] int frozen_width() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    [[nodiscard]] QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void updateGeometries() override;

private:
    class Part;

    void show_frozen_columns_only();
    void place_frozen_part();
    // Brings the cell's left edge out from under the fixed columns.
    void uncover(const QModelIndex& index);

    int frozen_columns_;
    Part* frozen_;
};

} // namespace zud4::ui
