// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/screen_fit.hpp"

#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace zud4::ui {

QSize size_within_screen(const QWidget& window, QSize wanted)
{
    const QScreen* shown_on = window.screen();
    if (shown_on == nullptr) {
        return wanted;
    }
    // Before the window is framed, a title bar and borders as the style draws them stand in for the frame.
    QSize frame = window.frameGeometry().size() - window.geometry().size();
    if (frame.isNull()) {
        const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        frame = QSize(2 * border, window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border);
    }
    return wanted.boundedTo(shown_on->availableGeometry().size() - frame);
}

} // namespace zud4::ui
