// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small controls of the window over Qt's own: a line edit with its caption on the left, an up-down
// pair bound to a line edit, a list and a drop-down box that report the user's choices only, a tabbed
// notebook and a clickable link label.

#include "roster/field_value.hpp"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTabWidget>

class QToolButton;

namespace zud4::ui {

// The caption is a sibling label, which the page's layout places left of the box, so the edit box itself
// carries the designed object name.
class LabeledEdit : public QLineEdit
{
    Q_OBJECT
public:
    LabeledEdit(const QString& caption, QWidget* parent);

    [[nodiscard]] QLabel* label() const { return label_; }
    void set_caption(const QString& caption);

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* label_;
};

// Two arrows bound to an edit box: a click steps the number in the box by one within the range (no
// wrap-around) and then raises clicked(). A box that holds no number is left as it is.
class UpDown : public QWidget
{
    Q_OBJECT
public:
    // The arrows step the number the associate box holds for field, within minimum..maximum.
    UpDown(QLineEdit* associate, Field field, int minimum, int maximum, QWidget* parent);

    [[nodiscard]] QToolButton* up_button() const { return up_; }
    [[nodiscard]] QToolButton* down_button() const { return down_; }

signals:
    void clicked();

private:
    void step(int delta);

    QLineEdit* associate_;
    Field field_;
    int minimum_;
    int maximum_;
    QToolButton* up_;
    QToolButton* down_;
};

// A list box over a list model that raises lineChosen() when the user picks a line: a mouse click on a
// line (also the line already selected) or a key that moves the selection. Selections made by the
// program are silent.
class ListBox : public QListView
{
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent);

    [[nodiscard]] int row_count() const;
    // The current line, or -1 when there is none.
    [[nodiscard]] int current_row() const;
    // Makes the line current and the only one selected; -1 leaves no line current or selected.
    void set_current_row(int row);
    [[nodiscard]] QString line_text(int row) const;
    void scroll_to_row(int row, ScrollHint hint = EnsureVisible);

signals:
    void lineChosen();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// An editable drop-down box. changed() follows the user only: picking an item, or typing, which
// selects the item of exactly that text or none (index -1) while keeping the typed text.
class ComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent);

    // The text the box shows while it has no selected item.
    void set_text(const QString& text);
    // The name a screen reader says for the box, and for the text field in it that takes the focus.
    void set_name(const QString& name);

signals:
    void changed();

private:
    void follow_typing(const QString& text);
};

class TabbedNotebook : public QTabWidget
{
    Q_OBJECT
public:
    using QTabWidget::QTabWidget;

    // An empty page, for the caller to lay out.
    QWidget* add_page(const QString& caption);
};

// The window's pages, laid out to fit: the area says when its pages grew to need more room than it shows
// (a save opened, another language), so that the window can grow to them; it scrolls while the screen,
// or a window the user made smaller, is too small for them.
class PageScroller : public QScrollArea
{
    Q_OBJECT
public:
    using QScrollArea::QScrollArea;

    void set_pages(QWidget* pages);
    // What the pages need beyond the area's present size; nothing when they fit.
    [[nodiscard]] QSize missing_room() const;

signals:
    void needsRoom();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the pages needed when they last asked for a layout.
    QSize known_needs_{0, 0};
};

// The shirt number a line of a club list stands beside, drawn right-aligned in the line without being
// part of its text.
inline constexpr int SHIRT_NUMBER_ROLE = Qt::UserRole + 1;

class ShirtNumberDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    LinkLabel(const QString& text, QWidget* parent);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace zud4::ui
