// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tab_order.hpp"

#include <QWidget>

namespace zud4::ui {

// Links each neighbouring pair in list order; a list of none or one changes nothing.
void chain_tab_order(const QList<QWidget*>& controls)
{
    for (qsizetype i = 1; i < controls.size(); ++i) {
        QWidget::setTabOrder(controls[i - 1], controls[i]);
    }
}

} // namespace zud4::ui
