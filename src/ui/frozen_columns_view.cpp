// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frozen_columns_view.hpp"

#include <QActionEvent>
#include <QHeaderView>
#include <QScrollBar>

namespace zud4::ui {

// The fixed part edits its own cells, so the table hands it the edits that start there.
class FrozenColumnsView::Part : public QTableView
{
public:
    using QAbstractItemView::edit;
    using QTableView::QTableView;
};

FrozenColumnsView::FrozenColumnsView(int frozen_columns, QWidget* parent)
    : QTableView(parent)
    , frozen_columns_(frozen_columns)
    , frozen_(new Part(this))
{
    frozen_->setObjectName(QStringLiteral("frozenColumns"));
    // Keys go to the table, whose current cell the fixed part shares.
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->hide();
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setContextMenuPolicy(Qt::ActionsContextMenu);
    frozen_->setFrameShape(QFrame::NoFrame);
    viewport()->stackUnder(frozen_);
    setHorizontalScrollMode(ScrollPerPixel);

    connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(), &QScrollBar::setValue);
    // Either header may resize a fixed column; both show the same width.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column < frozen_columns_) {
            frozen_->setColumnWidth(column, size);
            place_frozen_part();
        }
    });
    connect(frozen_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column < frozen_columns_) {
            setColumnWidth(column, size);
        }
    });
    // A click on a fixed column's caption sorts as a click on the table's would.
    connect(frozen_->horizontalHeader(),
            &QHeaderView::sortIndicatorChanged,
            horizontalHeader(),
            &QHeaderView::setSortIndicator);
    connect(horizontalHeader(),
            &QHeaderView::sortIndicatorChanged,
            frozen_->horizontalHeader(),
            &QHeaderView::setSortIndicator);
    connect(frozen_, &QAbstractItemView::doubleClicked, this, &QAbstractItemView::doubleClicked);
    connect(frozen_, &QAbstractItemView::activated, this, &QAbstractItemView::activated);
    frozen_->horizontalHeader()->setSectionsClickable(true);
    frozen_->horizontalHeader()->setSortIndicatorShown(true);
}

QTableView* FrozenColumnsView::frozen_part() const
{
    return frozen_;
}

int FrozenColumnsView::frozen_width() const
{
    int width = 0;
    for (int column = 0; column < frozen_columns_; ++column) {
        width += columnWidth(column);
    }
    return width;
}

void FrozenColumnsView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    frozen_->setModel(model);
    frozen_->setSelectionModel(selectionModel());
    show_frozen_columns_only();
    if (model != nullptr) {
        connect(model, &QAbstractItemModel::modelReset, this, &FrozenColumnsView::show_frozen_columns_only);
        connect(model, &QAbstractItemModel::columnsInserted, this, &FrozenColumnsView::show_frozen_columns_only);
    }
}

void FrozenColumnsView::show_frozen_columns_only()
{
    if (model() == nullptr) {
        return;
    }
    for (int column = 0; column < model()->columnCount(); ++column) {
        frozen_->setColumnHidden(column, column >= frozen_columns_);
        if (column < frozen_columns_) {
            frozen_->setColumnWidth(column, columnWidth(column));
        }
    }
    place_frozen_part();
}

void FrozenColumnsView::place_frozen_part()
{
    // Rows of one height in both, so that one scroll value shows the same rows.
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    frozen_->setGeometry(verticalHeader()->width() + frameWidth(),
                         frameWidth(),
                         frozen_width(),
                         viewport()->height() + horizontalHeader()->height());
}

void FrozenColumnsView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    place_frozen_part();
}

void FrozenColumnsView::updateGeometries()
{
    QTableView::updateGeometries();
    place_frozen_part();
}

void FrozenColumnsView::actionEvent(QActionEvent* event)
{
    // The table's context menu is the fixed part's too.
    QTableView::actionEvent(event);
    if (event->type() == QEvent::ActionAdded) {
        frozen_->addAction(event->action());
    } else if (event->type() == QEvent::ActionRemoved) {
        frozen_->removeAction(event->action());
    }
}

void FrozenColumnsView::uncover(const QModelIndex& index)
{
    if (!index.isValid() || index.column() < frozen_columns_) {
        return;
    }
    const int hidden = frozen_width() - visualRect(index).left();
    if (hidden > 0) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
    }
}

QModelIndex FrozenColumnsView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    uncover(current);
    return current;
}

void FrozenColumnsView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (index.isValid() && index.column() < frozen_columns_) {
        // A fixed column is always in view sideways: only the rows scroll to it.
        const int sideways = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(sideways);
        return;
    }
    QTableView::scrollTo(index, hint);
    uncover(index);
}

bool FrozenColumnsView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Under the fixed part an editor could not be seen; the fixed part opens it over its own cell.
    if (index.isValid() && index.column() < frozen_columns_) {
        frozen_->setEditTriggers(editTriggers());
        return frozen_->edit(index, trigger, event);
    }
    return QTableView::edit(index, trigger, event);
}

} // namespace zud4::ui
