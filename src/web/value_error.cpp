// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/value_error.hpp"

namespace zud4::web {

std::string_view value_error_key(ValueErrorKind kind)
{
    switch (kind) {
    case ValueErrorKind::NotAnInteger:
        return "not_an_integer";
    case ValueErrorKind::OutOfRange:
        return "out_of_range";
    case ValueErrorKind::NotAnItem:
        return "not_an_item";
    case ValueErrorKind::NoEmptyChoice:
        return "no_empty_choice";
    case ValueErrorKind::NotAFlag:
        return "not_a_flag";
    case ValueErrorKind::NotAPlayer:
        return "not_a_player";
    }
    return "refused";
}

} // namespace zud4::web
