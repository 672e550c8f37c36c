// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the pages of the window build their controls from, and the player lists they show.

#include "player/attribute_catalogue.hpp"

#include <QPoint>
#include <QRect>
#include <QString>

class QAbstractItemModel;
class QLabel;
class QPushButton;
class QWidget;

namespace zud4::ui {

class ComboBox;
class LabeledEdit;
class ListBox;

[[nodiscard]] QRect rect_of(const Placement& at);
LabeledEdit* make_labeled_edit(const QString& name, const QString& caption, QWidget* parent, const QRect& rect);
QLabel* make_label(const QString& name, const QString& caption, QWidget* parent, QPoint at);
// A team selector: list font, 16 rows when dropped down, text shown until something is chosen.
ComboBox* make_selector(const QString& name, const QString& text, QWidget* parent, const QRect& rect);
QPushButton* make_button(const QString& name, const QString& caption, QWidget* parent, const QRect& rect);
// A list box showing model, which the page owns and reloads.
ListBox* make_list(const QString& name, QAbstractItemModel* model, QWidget* parent, const QRect& rect);

} // namespace zud4::ui
