// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/value_error.hpp"

#include "player/text_codecs.hpp"

#include <string>

namespace zud4::web {

// Turns a refused value into the object JavaScript receives. value_error_object copies the error's
// text, number and range and takes the short key for its kind from value_error_key.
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
    // Reached only for a kind that no case names, so the key is never empty.
    return "refused";
}

emscripten::val value_error_object(const ValueError& error)
{
    emscripten::val described = emscripten::val::object();
    described.set("kind", std::string(value_error_key(error.kind)));
    described.set("text", display_to_utf8(error.text));
    // JavaScript numbers are doubles, which hold integers exactly up to 2^53.
    described.set("number", static_cast<double>(error.number));
    described.set("low", error.range.low);
    described.set("high", error.range.high);
    return described;
}

} // namespace zud4::web
