// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every regular and custom player as comma-separated text for a spreadsheet, and back. One header row
// names the columns: "number", "name", "shirt_name", then the attribute keys in catalogue order; one row
// per player holds the values as the player page shows them (a choice as its item index, empty when
// the stored value has no item; a flag as 0 or 1).

#include "exchange/csv_text.hpp"
#include "roster/field_value.hpp"
#include "save/change_set.hpp"
#include "save/expected.hpp"
#include "save/layout.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zud4 {

// A full export is about 1.2 MB; these keep a wrong choice of file from filling the memory.
inline constexpr std::size_t MAX_PLAYER_CSV_SIZE = 64u << 20;
inline constexpr std::size_t MAX_PLAYER_CSV_ROWS = 4 * (REGULAR_PLAYER_COUNT + CUSTOM_PLAYER_COUNT);

// UTF-8 with a byte-order mark, lines ending in CR LF; regular players first, then the custom ones.
[[nodiscard]] std::string export_players_csv(const SaveImage& image);

enum class CsvNoteKind {
    // Refusals: nothing is stored.
    TooLarge, // `number`: the most bytes a file may hold
    BadByteOrderMark, // a UTF-8 byte-order mark before text that is not UTF-8
    Syntax, // `syntax`: the line and what is wrong there
    Empty, // no header row
    RepeatedColumn, // `number`: the column, `other`: the earlier column of the same name
    UnknownColumn, // `given`: a name that is no attribute's key
    NoNumberColumn,
    CellCount, // `number`: the row's cells, `other`: the header's
    NotAPlayerNumber, // `given`: a "number" cell that is no integer
    NoSuchPlayer, // `number`: a player without record
    RepeatedPlayer, // `number`: the player, `other`: the earlier row with him
    Refused, // `refusal`: why the field refuses the cell
    // Notices: the import goes on.
    ReadAsCodePage936, // the text is not UTF-8
    SpreadsheetNumber, // `given`: a spreadsheet's number form of the stored text `stored`, which stays
    LooksLikeNumber, // `given`: a stored text that may be a number a spreadsheet made of a text
    StoredOtherwise, // `given` is stored as `value` says (altered, wrapped or outside the advice) in `field`
};

// A place in the text and what is wrong or noteworthy there, as values; each front end words it.
struct CsvNote
{
    std::size_t row = 0; // the spreadsheet's row: 1 is the header; 0 for the whole file
    std::string column{}; // the header's name for the column, or empty for the whole row
    CsvNoteKind kind = CsvNoteKind::Empty;
    std::int64_t number = 0;
    std::int64_t other = 0;
    std::string given{}; // a cell or a column's name as in the file, UTF-8
    std::string stored{}; // SpreadsheetNumber: the stored text, UTF-8
    CsvSyntaxError syntax{0, {}};
    std::optional<ValueError> refusal{};
    Field field{FieldKind::Attribute};
    StoredValue value{};
};

// The note in the command line's English: "unknown column 'pace' (see zud4 fields for the keys)".
[[nodiscard]] std::string csv_note_words(const CsvNote& note);

struct CsvImportOptions
{
    // A numeric attribute outside the values its field stores is refused, unless `wrap` stores it
    // modulo the field's width as the player page does.
    bool wrap = false;
};

struct CsvImport
{
    ChangeSet changes;
    // Values outside the advised range, texts stored other than given, number-like texts, the encoding.
    std::vector<CsvNote> notices;
};

// Checks every row and cell, then stores the cells that differ from what the export writes for them.
// Columns other than "number" may be missing (those fields stay) and in any order; rows may be any
// subset of the players. Text that is not valid UTF-8 is read as code page 936. On any error nothing in
// the image changes.
[[nodiscard]] Expected<CsvImport, CsvNote>
import_players_csv(SaveImage& image, std::string_view bytes, const CsvImportOptions& options = {});

} // namespace zud4
