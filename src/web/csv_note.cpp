// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/csv_note.hpp"

#include "player/text_codecs.hpp"
#include "roster/field_value.hpp"
#include "save/layout.hpp"
#include "web/value_error.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace zud4::web {
namespace {

using emscripten::val;

// The order of the pairs is free, since key_of() searches by kind. A new kind needs a pair here,
// or the page gets an empty key for it.
constexpr std::array SYNTAX_KEYS{
    std::pair{CsvSyntaxKind::TooManyRecords, "too_many_records"},
    std::pair{CsvSyntaxKind::TooManyFields, "too_many_fields"},
    std::pair{CsvSyntaxKind::QuoteInBareField, "quote_in_bare_field"},
    std::pair{CsvSyntaxKind::UnclosedQuote, "unclosed_quote"},
    std::pair{CsvSyntaxKind::TextAfterQuote, "text_after_quote"},
};

// A value stored otherwise than given has a key for each way, chosen in stored_key.
constexpr std::array NOTE_KEYS{
    std::pair{CsvNoteKind::TooLarge, "too_large"},
    std::pair{CsvNoteKind::BadByteOrderMark, "bad_byte_order_mark"},
    std::pair{CsvNoteKind::Syntax, "syntax"},
    std::pair{CsvNoteKind::Empty, "empty"},
    std::pair{CsvNoteKind::RepeatedColumn, "repeated_column"},
    std::pair{CsvNoteKind::UnknownColumn, "unknown_column"},
    std::pair{CsvNoteKind::NoNumberColumn, "no_number_column"},
    std::pair{CsvNoteKind::CellCount, "cell_count"},
    std::pair{CsvNoteKind::NotAPlayerNumber, "not_a_player_number"},
    std::pair{CsvNoteKind::NoSuchPlayer, "no_such_player"},
    std::pair{CsvNoteKind::RepeatedPlayer, "repeated_player"},
    std::pair{CsvNoteKind::Refused, "refused"},
    std::pair{CsvNoteKind::ReadAsCodePage936, "read_as_code_page_936"},
    std::pair{CsvNoteKind::SpreadsheetNumber, "spreadsheet_number"},
    std::pair{CsvNoteKind::LooksLikeNumber, "looks_like_number"},
};

// Serves both tables, whose kinds are different enum types. A kind without a pair gives an empty
// string, not an error.
template <typename Kind, std::size_t N>
std::string key_of(const std::array<std::pair<Kind, const char*>, N>& keys, Kind kind)
{
    const auto* found = std::find_if(keys.begin(), keys.end(), [kind](const auto& key) { return key.first == kind; });
    return found != keys.end() ? found->second : "";
}

// Text is asked about first, because wrapping and advice concern numbers only. A number that did
// not wrap is taken to lie outside the advised range.
std::string stored_key(const CsvNote& note)
{
    if (note.field.holds_text()) {
        return "stored_text";
    }
    return note.value.wrapped ? "stored_wrapped" : "outside_advice";
}

// The values the words of a value stored otherwise name: the text the field holds, or the number it
// reads back as and the range the given number lies outside of.
void set_stored(val& result, const CsvNote& note)
{
    // Text goes under the same member that csv_note() has already filled from note.stored, and
    // replaces it.
    if (note.field.holds_text()) {
        result.set("stored", display_to_utf8(note.value.text));
        return;
    }
    // A wrapped number is explained by the range the field can hold, any other by the advised
    // range. Without advice the range falls back to 0..0.
    const ValueRange range
        = note.value.wrapped ? field_range(note.field) : note.value.outside_advice.value_or(ValueRange{0, 0});
    result.set("storedNumber", note.value.number);
    result.set("low", range.low);
    result.set("high", range.high);
}

} // namespace

// The members up to "stored" are set for every note, whether or not its kind uses them; the
// branches below add what only certain kinds have.
val csv_note(const CsvNote& note)
{
    val result = val::object();
    result.set("row", static_cast<double>(note.row));
    result.set("column", note.column);
    // StoredOtherwise has no pair in NOTE_KEYS, so it has to be sent to stored_key(); key_of()
    // would give an empty key.
    result.set("kind", note.kind == CsvNoteKind::StoredOtherwise ? stored_key(note) : key_of(NOTE_KEYS, note.kind));
    result.set("number", static_cast<double>(note.number));
    result.set("other", static_cast<double>(note.other));
    result.set("given", note.given);
    result.set("stored", note.stored);
    if (note.kind == CsvNoteKind::Syntax) {
        result.set("line", static_cast<double>(note.syntax.line));
        result.set("syntax", key_of(SYNTAX_KEYS, note.syntax.kind));
        result.set("limit", static_cast<double>(note.syntax.limit));
    } else if (note.kind == CsvNoteKind::NoSuchPlayer) {
        // The page gets the bounds of the custom player numbers and the last regular one. Regular
        // players count from 0, hence the one taken off the count.
        result.set("low", FIRST_CUSTOM_PLAYER);
        result.set("high", LAST_CUSTOM_PLAYER);
        result.set("lastRegular", REGULAR_PLAYER_COUNT - 1);
    } else if (note.kind == CsvNoteKind::Refused && note.refusal) {
        result.set("refusal", value_error_object(*note.refusal));
    } else if (note.kind == CsvNoteKind::StoredOtherwise) {
        set_stored(result, note);
    }
    return result;
}

} // namespace zud4::web
