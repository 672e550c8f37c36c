// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Comma-separated text as spreadsheets read and write it: a field that holds a comma, a quote, a line
// break or blanks at either end is put in double quotes, with every quote in it doubled; records end in
// CR LF, LF or a lone CR, and a quoted field may hold any of them. Spreadsheets in many locales
// separate fields with ";" or a tab instead: the reader takes the separator the first record uses.

#include "save/expected.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zud4 {

struct CsvRecord
{
    std::size_t line; // where the record starts, from 1
    std::vector<std::string> fields;
};

enum class CsvSyntaxKind {
    TooManyRecords, // more than `limit` records
    TooManyFields, // more than `limit` fields in all records
    QuoteInBareField, // a quote inside a field that does not start with one
    UnclosedQuote, // a quoted field is not closed
    TextAfterQuote, // text after the closing quote of a field
};

struct CsvSyntaxError
{
    std::size_t line; // where the fault is, from 1
    std::string reason; // in English, for the command line
    CsvSyntaxKind kind = CsvSyntaxKind::UnclosedQuote;
    std::size_t limit = 0; // TooManyRecords, TooManyFields
};

// What a text may hold, so that a wrong choice of file cannot fill the memory with empty fields.
struct CsvLimits
{
    std::size_t max_records;
    std::size_t max_fields; // all records together
};

// Reads the records of a text one at a time, so that a large text costs one record of memory.
class CsvReader
{
public:
    // The separator is the first ",", ";" or tab outside quotes in the first record; "," if it has none.
    CsvReader(std::string_view text, const CsvLimits& limits);

    // The next record into `record`, whose strings are reused; false after the last record. A record
    // that is one empty line holds one empty field. The text ends with or without a line break after
    // its last record.
    [[nodiscard]] Expected<bool, CsvSyntaxError> next(CsvRecord& record);

    [[nodiscard]] char separator() const { return separator_; }

private:
    using Failure = std::optional<CsvSyntaxError>;

    [[nodiscard]] CsvSyntaxError fail(std::string reason, CsvSyntaxKind kind, std::size_t limit = 0) const
    {
        return {line_, std::move(reason), kind, limit};
    }
    bool line_break();
    Failure read_record(std::vector<std::string>& fields);
    Failure read_bare(std::string& field);
    Failure read_quoted(std::string& field);
    void count_lines(std::string_view quoted);

    std::string_view text_;
    CsvLimits limits_;
    char separator_;
    char stops_[5]; // what ends a bare field: the separator, a quote and the line breaks
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    std::size_t records_ = 0;
    std::size_t fields_ = 0;
};

// Every record of the text, as CsvReader reads them.
[[nodiscard]] Expected<std::vector<CsvRecord>, CsvSyntaxError> parse_csv(std::string_view text,
                                                                         const CsvLimits& limits);

// Appends one record and the line break "\r\n".
void append_csv_record(std::string& out, std::span<const std::string> fields);

// A text cell that a spreadsheet would take for a formula starts with "=", "+", "-", "@", a tab or a
// carriage return; such a text is written with an apostrophe before it, which spreadsheets show and
// keep as it is, so that opening the file runs nothing. A text that starts with an apostrophe gets one
// more, so that reading takes exactly one off every cell that starts with one followed by one of
// these characters or another apostrophe. A cell typed by hand as "'=x" is read as "=x".
[[nodiscard]] std::string guarded_text_cell(std::string_view text);
[[nodiscard]] std::string unguarded_text_cell(std::string_view cell);

} // namespace zud4
