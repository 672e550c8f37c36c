// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window remembers between runs, in the user's settings of the program.

#include <QSettings>
#include <QString>

namespace zud4::ui {

// Organisation and application name of the settings file.
inline const QString SETTINGS_NAME = QStringLiteral("zud4-editor");
inline constexpr int MAX_RECENT_FILES = 8;
inline const QString RECENT_KEY = QStringLiteral("window/recentFiles");
inline const QString LAST_FOLDER_KEY = QStringLiteral("window/lastFolder");
inline const QString GEOMETRY_KEY = QStringLiteral("window/geometry");
inline const QString LANGUAGE_KEY = QStringLiteral("window/language");
// What a save keeps of the file it replaces: a backup kind by its full name ("simple" when unset).
inline const QString BACKUP_KEY = QStringLiteral("window/backup");

// An INI file in the user's configuration folder, so that QSettings::setPath moves it (tests do).
[[nodiscard]] inline QSettings window_settings()
{
    return QSettings(
        QSettings::IniFormat, QSettings::UserScope, QStringLiteral("zud4-editor"), QStringLiteral("zud4-editor"));
}

} // namespace zud4::ui
