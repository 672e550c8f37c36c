// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The credits and the two forum links of the about box, kept in one place.

#include <QString>

namespace zud4::ui {

struct AboutSettings
{
    QString first_forum_name;
    QString first_forum_url;
    QString second_forum_name;
    QString second_forum_url;
    QString author_name;
    QString author_handle;
    QString thanked_name;
};

[[nodiscard]] AboutSettings default_about_settings();

} // namespace zud4::ui
