// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_settings.hpp"

namespace zud4::ui {

// Supplies the about box's default credits and forum links as a fresh value. The designated
// initializers must stay in the order in which AboutSettings declares its members, or this no
// longer compiles.
AboutSettings default_about_settings()
{
    return AboutSettings{
        .first_forum_name = QStringLiteral("VQX官方论坛"),
        .first_forum_url = QStringLiteral("https://forum.vqx.example.org/"),
        .second_forum_name = QStringLiteral("ZUD4吧"),
        .second_forum_url = QStringLiteral("https://zud4.example.net/"),
        .author_name = QStringLiteral("阿登"),
        .author_handle = QStringLiteral("ardent27"),
        .thanked_name = QStringLiteral("小杰"),
    };
}

} // namespace zud4::ui
