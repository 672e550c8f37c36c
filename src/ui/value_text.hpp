// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's words for a value that a field refuses, in the language the window shows.

#include "roster/field_value.hpp"

#include <QString>

namespace zud4::ui {

[[nodiscard]] QString value_error_text(const ValueError& error);

} // namespace zud4::ui
