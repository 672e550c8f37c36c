// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/player_csv.hpp"

// A spreadsheet that opens the file reads a text that looks like a number as one and writes it back as
// it shows the number: the shirt name "007" returns as "7", "1E5" as "100000". The export keeps texts as
// they are, so the file stays plain and exact for every other reader; the import takes a cell that is
// the spreadsheet's form of the stored text as no change and says so, and flags any other number-like
// text it stores, since that may be a text a spreadsheet turned into a number.

#include "exchange/csv_text.hpp"
#include "exchange/value_words.hpp"
#include "player/integer_text.hpp"
#include "player/player.hpp"
#include "player/text_codecs.hpp"
#include "player/utf8.hpp"
#include "save/quoted_input.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <locale>
#include <map>
#include <optional>
#include <sstream>
#include <utility>

namespace zud4 {
namespace {

constexpr std::string_view NUMBER_COLUMN = "number";
constexpr std::string_view NAME_COLUMN = "name";
constexpr std::string_view SHIRT_NAME_COLUMN = "shirt_name";

// Every player in export order.
template <class Visit>
void for_each_player(Visit visit)
{
    for (PlayerNumber n = 0; n < REGULAR_PLAYER_COUNT; ++n) {
        visit(n);
    }
    for (PlayerNumber n = FIRST_CUSTOM_PLAYER; n <= LAST_CUSTOM_PLAYER; ++n) {
        visit(n);
    }
}

// ---- Number-like texts -------------------------------------------------------------------------

// The value of a text a spreadsheet takes for a number: a sign, digits with at most one decimal point,
// and an exponent. Nothing else, blanks included, so "A7" or " 7" stay texts.
std::optional<double> number_like(std::string_view text)
{
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        digits.remove_prefix(1);
    }
    if (digits.empty() || (digits.front() != '.' && (digits.front() < '0' || digits.front() > '9'))) {
        return std::nullopt;
    }
    // digits [. digits] [e|E [sign] digits], at least one digit before the exponent
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t at = 0;
    std::size_t mantissa_digits = 0;
    for (; at < digits.size() && is_digit(digits[at]); ++at) {
        ++mantissa_digits;
    }
    if (at < digits.size() && digits[at] == '.') {
        for (++at; at < digits.size() && is_digit(digits[at]); ++at) {
            ++mantissa_digits;
        }
    }
    if (mantissa_digits == 0) {
        return std::nullopt;
    }
    if (at < digits.size() && (digits[at] == 'e' || digits[at] == 'E')) {
        ++at;
        if (at < digits.size() && (digits[at] == '+' || digits[at] == '-')) {
            ++at;
        }
        const std::size_t exponent_start = at;
        for (; at < digits.size() && is_digit(digits[at]); ++at) { }
        if (at == exponent_start) {
            return std::nullopt;
        }
    }
    if (at != digits.size()) {
        return std::nullopt;
    }
    // Read in the classic locale, whatever the program's locale says a decimal point is.
    std::istringstream in{std::string(digits)};
    in.imbue(std::locale::classic());
    double value = 0;
    if (!(in >> value) || !std::isfinite(value)) {
        return std::nullopt;
    }
    return text.front() == '-' ? -value : value;
}

// Spreadsheets keep 15 significant digits, so "1234567890123456" returns as "1.23456789012346E+15".
bool same_number(double a, double b)
{
    return std::abs(a - b) <= 1e-14 * std::max(std::abs(a), std::abs(b));
}

// ---- Reading the header ------------------------------------------------------------------------

enum class ColumnKind { Number, Name, ShirtName, Attribute };

struct Column
{
    ColumnKind kind;
    const Attribute* attribute = nullptr;
    std::string name;
};

Expected<std::vector<Column>, CsvNote> read_header(const CsvRecord& header)
{
    std::vector<Column> columns;
    std::map<std::string_view, std::size_t> seen;
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const std::string& name = header.fields[i];
        if (const auto [at, fresh] = seen.emplace(name, i); !fresh) {
            return Unexpected{CsvNote{.row = 1,
                                      .column = quoted_input(name),
                                      .kind = CsvNoteKind::RepeatedColumn,
                                      .number = static_cast<std::int64_t>(i + 1),
                                      .other = static_cast<std::int64_t>(at->second + 1)}};
        }
        if (name == NUMBER_COLUMN) {
            columns.push_back({ColumnKind::Number, nullptr, name});
        } else if (name == NAME_COLUMN) {
            columns.push_back({ColumnKind::Name, nullptr, name});
        } else if (name == SHIRT_NAME_COLUMN) {
            columns.push_back({ColumnKind::ShirtName, nullptr, name});
        } else if (const Attribute* attribute = find_attribute(name)) {
            columns.push_back({ColumnKind::Attribute, attribute, name});
        } else {
            return Unexpected{
                CsvNote{.row = 1, .column = quoted_input(name), .kind = CsvNoteKind::UnknownColumn, .given = name}};
        }
    }
    if (!seen.contains(NUMBER_COLUMN)) {
        return Unexpected{CsvNote{.row = 1, .kind = CsvNoteKind::NoNumberColumn}};
    }
    return columns;
}

// ---- Reading the rows --------------------------------------------------------------------------

class RowReader
{
public:
    RowReader(const SaveImage& image,
              const std::vector<Column>& columns,
              const CsvImportOptions& options,
              std::vector<CsvNote>& notices)
        : image_(image)
        , columns_(columns)
        , options_(options)
        , notices_(notices)
    {
    }

    // The fields of the row's player whose cells differ from what the export writes, or nothing when
    // none do.
    Expected<std::optional<std::pair<PlayerNumber, PlayerUpdate>>, CsvNote> read(const CsvRecord& record,
                                                                                 std::size_t row)
    {
        row_ = row;
        if (record.fields.size() != columns_.size()) {
            return Unexpected{CsvNote{.row = row,
                                      .kind = CsvNoteKind::CellCount,
                                      .number = static_cast<std::int64_t>(record.fields.size()),
                                      .other = static_cast<std::int64_t>(columns_.size())}};
        }
        const auto number = player_of(record);
        if (!number) {
            return Unexpected{number.error()};
        }
        const Player player = read_player(image_, *number);
        PlayerUpdate update;
        bool changed = false;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const Column& column = columns_[i];
            const std::string& cell = record.fields[i];
            switch (column.kind) {
            case ColumnKind::Number:
                continue;
            case ColumnKind::Name:
                changed |= read_text(column, cell, player.name, true, update.name);
                continue;
            case ColumnKind::ShirtName:
                changed |= read_text(column, cell, player.shirt_name, false, update.shirt_name);
                continue;
            case ColumnKind::Attribute:
                break;
            }
            const auto value = read_attribute(column, cell, player.values[catalogue_position(*column.attribute)]);
            if (!value) {
                return Unexpected{value.error()};
            }
            if (*value) {
                update.set(*column.attribute, **value);
                changed = true;
            }
        }
        if (!changed) {
            return std::optional<std::pair<PlayerNumber, PlayerUpdate>>{};
        }
        return std::optional{std::pair{*number, std::move(update)}};
    }

private:
    CsvNote note(const Column& column, CsvNoteKind kind, std::string given = {}) const
    {
        return CsvNote{.row = row_, .column = quoted_input(column.name), .kind = kind, .given = std::move(given)};
    }

    Expected<PlayerNumber, CsvNote> player_of(const CsvRecord& record)
    {
        const auto at = std::find_if(
            columns_.begin(), columns_.end(), [](const Column& column) { return column.kind == ColumnKind::Number; });
        const std::string& cell = record.fields[static_cast<std::size_t>(at - columns_.begin())];
        const auto number = parse_integer(cell);
        if (!number) {
            return Unexpected{note(*at, CsvNoteKind::NotAPlayerNumber, cell)};
        }
        if (!has_record(*number)) {
            CsvNote missing = note(*at, CsvNoteKind::NoSuchPlayer);
            missing.number = *number;
            return Unexpected{std::move(missing)};
        }
        if (const auto [before, fresh] = rows_.emplace(*number, row_); !fresh) {
            CsvNote repeated = note(*at, CsvNoteKind::RepeatedPlayer);
            repeated.number = *number;
            repeated.other = static_cast<std::int64_t>(before->second);
            return Unexpected{std::move(repeated)};
        }
        return *number;
    }

    // Whether the cell changes the text; a name that the field cannot hold as given, and a number-like
    // text, are told of. A cell guarded against formulas was kept as a text by the spreadsheet.
    bool read_text(const Column& column,
                   const std::string& guarded,
                   const DisplayText& shown,
                   bool wide,
                   std::optional<DisplayText>& update)
    {
        const std::string cell = unguarded_text_cell(guarded);
        const std::string current = display_to_utf8(shown);
        if (cell == current) {
            return false;
        }
        const auto given = cell.size() == guarded.size() ? number_like(cell) : std::nullopt;
        if (given) {
            if (const auto stored = number_like(current); stored && same_number(*given, *stored)) {
                CsvNote kept = note(column, CsvNoteKind::SpreadsheetNumber, cell);
                kept.stored = current;
                notices_.push_back(std::move(kept));
                return false;
            }
        }
        update = utf8_to_display(cell);
        const Field field{wide ? FieldKind::Name : FieldKind::ShirtName};
        note_stored(column, field, cell, check_field_text(field, *update));
        if (given) {
            notices_.push_back(note(column, CsvNoteKind::LooksLikeNumber, cell));
        }
        return true;
    }

    // The value to store, nothing when the cell holds what the export writes for it or the value shown.
    Expected<std::optional<std::int32_t>, CsvNote>
    read_attribute(const Column& column, const std::string& cell, std::int32_t shown)
    {
        const Field field = Field::of(*column.attribute);
        if (cell == format_field_value(field, shown)) {
            return std::optional<std::int32_t>{};
        }
        const auto stored
            = parse_field_value(field, utf8_to_display(cell), options_.wrap ? OutOfRange::Wrap : OutOfRange::Refuse);
        if (!stored) {
            CsvNote refused = note(column, CsvNoteKind::Refused, cell);
            refused.refusal = stored.error();
            return Unexpected{std::move(refused)};
        }
        note_stored(column, field, cell, *stored);
        if (stored->number == shown) {
            return std::optional<std::int32_t>{};
        }
        return std::optional<std::int32_t>{stored->number};
    }

    // A value the field holds otherwise than given, or outside the advised range, is told of.
    void note_stored(const Column& column, const Field& field, const std::string& given, const StoredValue& stored)
    {
        if (stored_as_given(field, given, stored)) {
            return;
        }
        CsvNote told = note(column, CsvNoteKind::StoredOtherwise, given);
        told.field = field;
        told.value = stored;
        notices_.push_back(std::move(told));
    }

    const SaveImage& image_;
    const std::vector<Column>& columns_;
    const CsvImportOptions& options_;
    std::vector<CsvNote>& notices_;
    std::map<PlayerNumber, std::size_t> rows_; // the row each player is on
    std::size_t row_ = 0;
};

// An empty line, or a row a spreadsheet wrote for cells that were cleared.
bool is_blank_row(const CsvRecord& record)
{
    return std::all_of(
        record.fields.begin(), record.fields.end(), [](const std::string& field) { return field.empty(); });
}

// The text as UTF-8, or why it cannot be read: the bytes themselves when they are UTF-8, else their
// conversion, kept in `converted`.
Expected<std::string_view, CsvNote>
utf8_text(std::string_view bytes, std::string& converted, std::vector<CsvNote>& notices)
{
    if (bytes.starts_with(UTF8_BYTE_ORDER_MARK)) {
        bytes.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
        if (!is_valid_utf8(bytes)) {
            return Unexpected{CsvNote{.kind = CsvNoteKind::BadByteOrderMark}};
        }
        return bytes;
    }
    if (is_valid_utf8(bytes)) {
        return bytes;
    }
    notices.push_back({.kind = CsvNoteKind::ReadAsCodePage936});
    converted = display_to_utf8(bytes);
    return std::string_view(converted);
}

} // namespace

std::string csv_note_words(const CsvNote& note)
{
    const std::string number = std::to_string(note.number);
    const std::string other = std::to_string(note.other);
    switch (note.kind) {
    case CsvNoteKind::TooLarge:
        return "the file holds more than " + number + " bytes, more than any export";
    case CsvNoteKind::BadByteOrderMark:
        return "the file starts with a UTF-8 byte-order mark but is not valid UTF-8";
    case CsvNoteKind::Syntax:
        return "line " + std::to_string(note.syntax.line) + ": " + note.syntax.reason;
    case CsvNoteKind::Empty:
        return "the file is empty; a header row is required";
    case CsvNoteKind::RepeatedColumn:
        return "column " + number + " repeats column " + other;
    case CsvNoteKind::UnknownColumn:
        return "unknown column '" + quoted_input(note.given) + "' (see zud4 fields for the keys)";
    case CsvNoteKind::NoNumberColumn:
        return "the header has no column \"number\"";
    case CsvNoteKind::CellCount:
        return "the row has " + number + " cells, the header " + other;
    case CsvNoteKind::NotAPlayerNumber:
        return ConversionError{note.given}.message();
    case CsvNoteKind::NoSuchPlayer:
        return "there is no player " + number + " (players are -185..-2 and 0..4921)";
    case CsvNoteKind::RepeatedPlayer:
        return "player " + number + " is on row " + other + " too";
    case CsvNoteKind::Refused:
        return note.refusal ? value_error_words(*note.refusal) : std::string();
    case CsvNoteKind::ReadAsCodePage936:
        return "the file is not UTF-8; it was read as code page 936";
    case CsvNoteKind::SpreadsheetNumber:
        return "'" + quoted_input(note.given) + "' is how a spreadsheet shows the stored '" + quoted_input(note.stored)
            + "' as a number; the stored text stays";
    case CsvNoteKind::LooksLikeNumber:
        return "'" + quoted_input(note.given)
            + "' looks like a number; if a spreadsheet turned a text into it, the text is lost: stored as given";
    case CsvNoteKind::StoredOtherwise:
        break;
    }
    return stored_value_words(note.field, note.given, note.value);
}

std::string export_players_csv(const SaveImage& image)
{
    std::string out(UTF8_BYTE_ORDER_MARK);
    std::vector<std::string> fields{
        std::string(NUMBER_COLUMN), std::string(NAME_COLUMN), std::string(SHIRT_NAME_COLUMN)};
    for (const Attribute& attribute : attributes()) {
        fields.emplace_back(attribute.key);
    }
    append_csv_record(out, fields);
    for_each_player([&](PlayerNumber n) {
        const Player player = read_player(image, n);
        fields[0] = std::to_string(n);
        fields[1] = guarded_text_cell(display_to_utf8(player.name));
        fields[2] = guarded_text_cell(display_to_utf8(player.shirt_name));
        for (const Attribute& attribute : attributes()) {
            const std::size_t at = catalogue_position(attribute);
            fields[3 + at] = format_field_value(Field::of(attribute), player.values[at]);
        }
        append_csv_record(out, fields);
    });
    return out;
}

Expected<CsvImport, CsvNote>
import_players_csv(SaveImage& image, std::string_view bytes, const CsvImportOptions& options)
{
    CsvImport result;
    if (bytes.size() > MAX_PLAYER_CSV_SIZE) {
        return Unexpected{
            CsvNote{.kind = CsvNoteKind::TooLarge, .number = static_cast<std::int64_t>(MAX_PLAYER_CSV_SIZE)}};
    }
    std::string converted;
    const auto text = utf8_text(bytes, converted, result.notices);
    if (!text) {
        return Unexpected{text.error()};
    }
    const CsvLimits limits{MAX_PLAYER_CSV_ROWS, MAX_PLAYER_CSV_ROWS * (3 + ATTRIBUTE_COUNT)};
    // Row by row, one record's strings reused: the text is not held a second time as fields.
    CsvReader csv(*text, limits);
    CsvRecord record;
    const auto next = [&csv, &record]() -> Expected<bool, CsvNote> {
        const auto more = csv.next(record);
        if (!more) {
            return Unexpected{CsvNote{.kind = CsvNoteKind::Syntax, .syntax = more.error()}};
        }
        return *more;
    };
    const auto header = next();
    if (!header) {
        return Unexpected{header.error()};
    }
    if (!*header) {
        return Unexpected{CsvNote{.row = 1, .kind = CsvNoteKind::Empty}};
    }
    const auto columns = read_header(record);
    if (!columns) {
        return Unexpected{columns.error()};
    }
    // Each row is compared with the save as it was opened and stored at once; a refusal further on
    // rolls the edit back. A row reads only its own player's record, before storing into it, and a second
    // row for the same player is refused: the image being edited still holds what each row is compared
    // with, without a copy of it.
    RowReader reader(image, *columns, options, result.notices);
    Edit edit(image);
    // At most a note per column of a row for each player: a file that changes every cell then never moves
    // the hundreds of thousands of notes it has made.
    constexpr auto PLAYERS = static_cast<std::size_t>(REGULAR_PLAYER_COUNT + CUSTOM_PLAYER_COUNT);
    const auto lines = static_cast<std::size_t>(std::count(text->begin(), text->end(), '\n'));
    edit.expect_notes(std::min(lines, PLAYERS) * columns->size());
    for (std::size_t row = 2;; ++row) {
        const auto more = next();
        if (!more) {
            return Unexpected{more.error()};
        }
        if (!*more) {
            break;
        }
        if (is_blank_row(record)) {
            continue;
        }
        auto update = reader.read(record, row);
        if (!update) {
            return Unexpected{update.error()};
        }
        if (*update) {
            write_player(edit, (*update)->first, (*update)->second);
        }
    }
    result.changes = edit.finish();
    return result;
}

} // namespace zud4
