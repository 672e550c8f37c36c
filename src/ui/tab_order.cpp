// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tab_order.hpp"

#include <QWidget>

#include <algorithm>

namespace zud4::ui {
namespace {

// Less than the 21-pixel height of a box: neighbours on a line share a row, the next line does not.
constexpr int ROW_SPAN = 12;

} // namespace

QList<QWidget*> reading_order(QWidget* page)
{
    QList<QWidget*> controls;
    for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if ((child->focusPolicy() & Qt::TabFocus) != 0 && !child->isHidden()) {
            controls.append(child);
        }
    }
    std::sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    QList<QWidget*> ordered;
    for (qsizetype first = 0; first < controls.size();) {
        qsizetype end = first;
        while (end < controls.size() && controls[end]->y() - controls[first]->y() < ROW_SPAN) {
            ++end;
        }
        QList<QWidget*> row = controls.mid(first, end - first);
        std::stable_sort(row.begin(), row.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        ordered.append(row);
        first = end;
    }
    return ordered;
}

void chain_tab_order(const QList<QWidget*>& controls)
{
    for (qsizetype i = 1; i < controls.size(); ++i) {
        QWidget::setTabOrder(controls[i - 1], controls[i]);
    }
}

} // namespace zud4::ui
