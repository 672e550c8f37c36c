// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tab visits the controls in the order the eye reads them, not in the order they were built.

#include <QList>

class QWidget;

namespace zud4::ui {

// The controls that take focus by Tab and stand directly on page, in reading order: rows from the top
// (a control whose top is within ROW_SPAN pixels of a row's first control belongs to that row), left to
// right within a row.
[[nodiscard]] QList<QWidget*> reading_order(QWidget* page);

// Tab goes from each control of the list to the next.
void chain_tab_order(const QList<QWidget*>& controls);

} // namespace zud4::ui
