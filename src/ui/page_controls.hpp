// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the pages of the window build their controls from, the layouts that place them, and the player
// lists they show.

#include <QString>

class QAbstractItemModel;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zud4::ui {

class ComboBox;
class LabeledEdit;
class ListBox;

LabeledEdit* make_labeled_edit(const QString& name, const QString& caption, QWidget* parent);
QLabel* make_label(const QString& name, const QString& caption, QWidget* parent);
// A team selector: list font, 16 rows when dropped down, text shown until something is chosen.
ComboBox* make_selector(const QString& name, const QString& text, QWidget* parent);
QPushButton* make_button(const QString& name, const QString& caption, QWidget* parent);
// A list box showing model, which the page owns and reloads.
ListBox* make_list(const QString& name, QAbstractItemModel* model, QWidget* parent);

// Puts a labeled edit's caption at (row, column) of the grid, right-aligned against the box in the next
// column.
void add_labeled(QGridLayout* grid, LabeledEdit* edit, int row, int column);
// A caption in front of a control on one line of a box layout.
void add_captioned(QBoxLayout* line, QLabel* caption, QWidget* control);
// Makes a number box as wide as the given number of digits, so a column of them stays narrow.
void fit_to_digits(QLineEdit* box, int digits);

} // namespace zud4::ui
