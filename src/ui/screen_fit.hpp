// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A window is never larger than the screen it is shown on.

#include <QSize>

class QWidget;

namespace zud4::ui {

// The size asked for, within the available area of the window's screen, the frame the window manager
// draws around it included.
[[nodiscard]] QSize size_within_screen(const QWidget& window, QSize wanted);

} // namespace zud4::ui
