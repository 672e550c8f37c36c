// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The player page's control for each attribute of the catalogue: the object name users and tests know
// it by, and the cell it takes on its page's grid. The grid reads like the page: a caption and its box
// side by side in two columns, rows from the top; the keyboard visits the cells row by row.

#include "player/attribute_catalogue.hpp"

#include <string_view>

namespace zud4::ui {

struct AttributeControl
{
    std::string_view key; // the attribute's key in the catalogue
    std::string_view control; // object name of the box, drop-down or check box
    std::string_view label; // object name of a drop-down's caption label; empty where it has none
    int row;
    // A numeric box and a captioned drop-down put their caption in this column and the box in the next.
    int column;
    int column_span;
};

// The entry of the attribute; every attribute of the catalogue has one.
[[nodiscard]] const AttributeControl& attribute_control(const Attribute& attribute);
// Whether the control stands right of a caption of its own (a numeric box, a captioned drop-down).
[[nodiscard]] bool has_caption_label(const Attribute& attribute);

} // namespace zud4::ui
