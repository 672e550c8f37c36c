// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the pages of the window build their controls from, and the player lists they show.

#include "player/attribute_catalogue.hpp"
#include "roster/team_catalogue.hpp"
#include "save/change_set.hpp"

#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QWidget;

namespace zud4::ui {

class ComboBox;
class LabeledEdit;
class ListBox;

// How a page hands a change it made to the window, which records it as one undo step.
using Recorder = std::function<void(ChangeSet set, const QString& text)>;

[[nodiscard]] QRect rect_of(const Placement& at);
LabeledEdit* make_labeled_edit(const QString& name, const QString& caption, QWidget* parent, const QRect& rect);
QLabel* make_label(const QString& name, const QString& caption, QWidget* parent, QPoint at);
// A team selector: list font, 16 rows when dropped down, text shown until something is chosen.
ComboBox* make_selector(const QString& name, const QString& text, QWidget* parent, const QRect& rect);
QPushButton* make_button(const QString& name, const QString& caption, QWidget* parent, const QRect& rect);
ListBox* make_list(const QString& name, QWidget* parent, const QRect& rect);

// The lines of entry t (none for -1) into the list and into lines, which stay in step with it: every
// command acts on a line's own slot and player, never on one worked out again from its position.
void fill_list(ListBox* list, std::vector<ListLine>& lines, const SaveImage& image, CatalogueIndex t);
// The shirt number of each line's slot beside the line, for a club's list.
void show_shirt_numbers(ListBox* list, const std::vector<ListLine>& lines, const SaveImage& image, CatalogueIndex t);

} // namespace zud4::ui
