// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window speaks Simplified Chinese, its own language, or English from the translation built with it.

#include <QString>

class QCoreApplication;

namespace zud4::ui {

inline const QString CHINESE = QStringLiteral("zh_CN");
inline const QString ENGLISH = QStringLiteral("en");

// The language the user chose in the menu, or else the system's: English for an English locale,
// Chinese for any other.
[[nodiscard]] QString chosen_language();
void choose_language(const QString& language);

// Qt's own Chinese texts for the standard dialogs and buttons, or the program's English translation, in
// place of those installed before; every widget then hears of the change and shows the new texts.
// False when a translation the language needs was not found.
bool install_translators(QCoreApplication& app, const QString& language);

// True while the English translation is installed: the texts the core keeps in both languages (the
// attribute catalogue's) are then shown in English.
[[nodiscard]] bool english_shown();

} // namespace zud4::ui
