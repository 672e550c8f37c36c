// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tab visits the controls in the order the eye reads them, not in the order they were built.

#include <QList>

class QWidget;

namespace zud4::ui {

// Tab goes from each control of the list to the next.
void chain_tab_order(const QList<QWidget*>& controls);

} // namespace zud4::ui
