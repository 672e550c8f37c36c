// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/value_words.hpp"

#include "player/integer_text.hpp"
#include "player/text_codecs.hpp"
#include "save/quoted_input.hpp"

namespace zud4 {
namespace {

// A number as it was given: plain when it is written as plain decimal, quoted when spelt otherwise.
std::string given_text(std::string_view text, bool number)
{
    return number ? quoted_input(text) : "'" + quoted_input(text) + "'";
}

// The round trip through to_string() accepts a single spelling per number: if "007" parses as 7,
// it still differs from "7" and is not plain.
bool plain_decimal(std::string_view text)
{
    const auto number = parse_integer(text);
    return number && std::to_string(*number) == text;
}

} // namespace

std::string value_error_words(const ValueError& error)
{
    // The number stays unquoted only when its decimal form equals the text that was entered; any
    // other spelling is shown in quotes.
    const std::string given = given_text(display_to_utf8(error.text), std::to_string(error.number) == error.text);
    switch (error.kind) {
    case ValueErrorKind::NotAnInteger:
        return given + " is not a valid integer value";
    case ValueErrorKind::OutOfRange:
        return given + " is outside the storable range " + error.range.text();
    case ValueErrorKind::NotAnItem:
        return given + " is not an item of the choice (an index " + error.range.text()
            + ", an item's text, or empty for no item)";
    case ValueErrorKind::NoEmptyChoice:
        return "every value of this choice has an item, so it cannot be left without one";
    case ValueErrorKind::NotAFlag:
        return given + " is not 0 or 1";
    case ValueErrorKind::NotAPlayer:
        // Leaves the switch for the return below, which also gives the function a result after the
        // last case.
        break;
    }
    return given + " is not a regular player (" + error.range.text() + ")";
}

bool stored_as_given(const Field& field, std::string_view given, const StoredValue& stored)
{
    // Compared with the text as given, since code page 936 may have lost characters before the field.
    if (field.holds_text()) {
        return display_to_utf8(stored.text) == given;
    }
    // Numbers are judged by the two marks set when storing, so the given text plays no part here.
    return !stored.wrapped && !stored.outside_advice;
}

std::string stored_value_words(const Field& field, std::string_view given, const StoredValue& stored)
{
    // An empty result is the signal that there is nothing to report, so callers can test for it.
    if (stored_as_given(field, given, stored)) {
        return {};
    }
    // Text fields are quoted even when they hold digits alone, so a shirt name of 10 doesn't read
    // as a number.
    const std::string quoted = given_text(given, !field.holds_text() && plain_decimal(given));
    if (field.holds_text()) {
        return quoted + " is stored as '" + quoted_input(display_to_utf8(stored.text))
            + "' (the field's length, or characters code page 936 lacks)";
    }
    // Tested before the advice, because a wrapped number no longer is the one given; when both
    // marks are set, only the wrapping is told. For example, 130 in a seven-bit field without bias
    // reads back as 2.
    if (stored.wrapped) {
        return quoted + " is outside the storable range " + field_range(field).text() + ": stored modulo the field's "
            + "width, it reads back as " + std::to_string(stored.number);
    }
    if (stored.outside_advice) {
        return quoted + " is outside the advised range " + stored.outside_advice->text();
    }
    return {};
}

} // namespace zud4
