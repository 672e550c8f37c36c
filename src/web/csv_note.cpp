// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/csv_note.hpp"

#include "player/text_codecs.hpp"
#include "roster/field_value.hpp"
#include "save/layout.hpp"
#include "web/value_error.hpp"

#include <string>
#include <string_view>

namespace zud4::web {
namespace {

using emscripten::val;

std::string_view syntax_key(CsvSyntaxKind kind)
{
    switch (kind) {
    case CsvSyntaxKind::TooManyRecords:
        return "too_many_records";
    case CsvSyntaxKind::TooManyFields:
        return "too_many_fields";
    case CsvSyntaxKind::QuoteInBareField:
        return "quote_in_bare_field";
    case CsvSyntaxKind::UnclosedQuote:
        return "unclosed_quote";
    case CsvSyntaxKind::TextAfterQuote:
        return "text_after_quote";
    }
    return "syntax";
}

std::string_view stored_key(const CsvNote& note)
{
    if (note.field.holds_text()) {
        return "stored_text";
    }
    return note.value.wrapped ? "stored_wrapped" : "outside_advice";
}

std::string_view note_key(const CsvNote& note)
{
    switch (note.kind) {
    case CsvNoteKind::TooLarge:
        return "too_large";
    case CsvNoteKind::BadByteOrderMark:
        return "bad_byte_order_mark";
    case CsvNoteKind::Syntax:
        return "syntax";
    case CsvNoteKind::Empty:
        return "empty";
    case CsvNoteKind::RepeatedColumn:
        return "repeated_column";
    case CsvNoteKind::UnknownColumn:
        return "unknown_column";
    case CsvNoteKind::NoNumberColumn:
        return "no_number_column";
    case CsvNoteKind::CellCount:
        return "cell_count";
    case CsvNoteKind::NotAPlayerNumber:
        return "not_a_player_number";
    case CsvNoteKind::NoSuchPlayer:
        return "no_such_player";
    case CsvNoteKind::RepeatedPlayer:
        return "repeated_player";
    case CsvNoteKind::Refused:
        return "refused";
    case CsvNoteKind::ReadAsCodePage936:
        return "read_as_code_page_936";
    case CsvNoteKind::SpreadsheetNumber:
        return "spreadsheet_number";
    case CsvNoteKind::LooksLikeNumber:
        return "looks_like_number";
    case CsvNoteKind::StoredOtherwise:
        return stored_key(note);
    }
    return "note";
}

// The values the words of a value stored otherwise name: the text the field holds, or the number it
// reads back as and the range the given number lies outside of.
void set_stored(val& result, const CsvNote& note)
{
    if (note.field.holds_text()) {
        result.set("stored", display_to_utf8(note.value.text));
        return;
    }
    const ValueRange range
        = note.value.wrapped ? field_range(note.field) : note.value.outside_advice.value_or(ValueRange{0, 0});
    result.set("storedNumber", note.value.number);
    result.set("low", range.low);
    result.set("high", range.high);
}

} // namespace

val csv_note(const CsvNote& note)
{
    val result = val::object();
    result.set("row", static_cast<double>(note.row));
    result.set("column", note.column);
    result.set("kind", std::string(note_key(note)));
    result.set("number", static_cast<double>(note.number));
    result.set("other", static_cast<double>(note.other));
    result.set("given", note.given);
    result.set("stored", note.stored);
    if (note.kind == CsvNoteKind::Syntax) {
        result.set("line", static_cast<double>(note.syntax.line));
        result.set("syntax", std::string(syntax_key(note.syntax.kind)));
        result.set("limit", static_cast<double>(note.syntax.limit));
    } else if (note.kind == CsvNoteKind::NoSuchPlayer) {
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
