// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/csv_text.hpp"

namespace zud4 {
namespace {

// Reads CSV text into records, writes records as CSV, and guards text cells whose first character
// could make a spreadsheet take them for a formula. CsvReader moves one read position through the
// text: next() starts a record, read_record takes field after field through read_quoted or
// read_bare, and both leave the position on a separator, a line break or the end. The line, record
// and field counts run on across records, for the messages and the limits. parse_csv collects what
// next() yields; guarding is a separate step that neither the reader nor append_csv_record
// performs.
bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

// Blanks at either end are quoted too: some readers trim them from a bare field.
bool needs_quotes(std::string_view field)
{
    // Must come first, as front() and back() are undefined on an empty view.
    if (field.empty()) {
        return false;
    }
    return field.find_first_of(",\"\r\n") != std::string_view::npos || is_blank(field.front())
        || is_blank(field.back());
}

constexpr char GUARD = '\'';

bool starts_guarded(std::string_view text)
{
    // The guard character is in the set itself, so text that already starts with one gets a second
    // and comes back unchanged.
    return !text.empty() && std::string_view("=+-@\t\r'").find(text.front()) != std::string_view::npos;
}

// The first ",", ";" or tab outside quotes before the first line break.
char first_separator(std::string_view text)
{
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            // A doubled quote flips this twice and so leaves the state as it was.
            quoted = !quoted;
        } else if (!quoted && (c == '\r' || c == '\n')) {
            break;
        } else if (!quoted && (c == ',' || c == ';' || c == '\t')) {
            return c;
        }
    }
    // No separator in the first line, as in a file of one column.
    return ',';
}

} // namespace

// The separator is chosen once for the whole text: in "a;b,c" it is ";", so the fields are "a" and
// "b,c". separator_ must be declared before stops_ in the class, since members are initialised in
// declaration order.
CsvReader::CsvReader(std::string_view text, const CsvLimits& limits)
    : text_(text)
    , limits_(limits)
    , separator_(first_separator(text))
    , stops_{separator_, '"', '\r', '\n', '\0'}
{
}

Expected<bool, CsvSyntaxError> CsvReader::next(CsvRecord& record)
{
    // Checked before the limit, so a text of exactly max_records records ends normally. A final
    // line break adds no empty record.
    if (at_ >= text_.size()) {
        return false;
    }
    if (records_ == limits_.max_records) {
        return Unexpected{fail("the text holds more than " + std::to_string(limits_.max_records) + " records",
                               CsvSyntaxKind::TooManyRecords,
                               limits_.max_records)};
    }
    ++records_;
    // Taken before reading, so a record with line breaks inside quotes carries the line it starts
    // on.
    record.line = line_;
    if (auto failure = read_record(record.fields)) {
        return Unexpected{std::move(*failure)};
    }
    return true;
}

// Consumes a line break at the read position, if there is one.
bool CsvReader::line_break()
{
    // The position must be inside the text; read_record tests for the end first. "\r\n" counts as
    // one line break.
    if (text_[at_] == '\r') {
        ++at_;
        if (at_ < text_.size() && text_[at_] == '\n') {
            ++at_;
        }
    } else if (text_[at_] == '\n') {
        ++at_;
    } else {
        return false;
    }
    ++line_;
    return true;
}

// Reuses the strings already in the vector, so a caller that passes the same record again saves
// allocations; the resize at the end drops fields left from a longer record.
CsvReader::Failure CsvReader::read_record(std::vector<std::string>& fields)
{
    std::size_t count = 0;
    while (true) {
        // fields_ is not reset for each record: the limit covers the whole text.
        if (++fields_ > limits_.max_fields) {
            return fail("the text holds more than " + std::to_string(limits_.max_fields) + " fields",
                        CsvSyntaxKind::TooManyFields,
                        limits_.max_fields);
        }
        if (count == fields.size()) {
            fields.emplace_back();
        }
        std::string& field = fields[count++];
        field.clear();
        // At the end of the text read_bare gives an empty field, so "a," has two fields.
        if (auto failure = at_ < text_.size() && text_[at_] == '"' ? read_quoted(field) : read_bare(field)) {
            return failure;
        }
        if (at_ == text_.size() || line_break()) {
            fields.resize(count);
            return std::nullopt;
        }
        ++at_; // the separator; the field readers stop at nothing else
    }
}

CsvReader::Failure CsvReader::read_bare(std::string& field)
{
    const std::size_t end = text_.find_first_of(stops_, at_);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
    if (stop < text_.size() && text_[stop] == '"') {
        return fail("a quote inside a field that does not start with one", CsvSyntaxKind::QuoteInBareField);
    }
    field.assign(text_.substr(at_, stop - at_));
    at_ = stop;
    return std::nullopt;
}

CsvReader::Failure CsvReader::read_quoted(std::string& field)
{
    // An unclosed quote is noticed only at the end of the text; the message names the line where
    // it was opened.
    const std::size_t opened = line_;
    ++at_;
    while (true) {
        const std::size_t quote = text_.find('"', at_);
        if (quote == std::string_view::npos) {
            return CsvSyntaxError{opened, "a quoted field is not closed", CsvSyntaxKind::UnclosedQuote};
        }
        count_lines(text_.substr(at_, quote - at_));
        field.append(text_.substr(at_, quote - at_));
        at_ = quote + 1;
        // Two quotes stand for one and the field goes on: "a""b" within its quotes reads as a"b.
        if (at_ < text_.size() && text_[at_] == '"') {
            field += '"';
            ++at_;
            continue;
        }
        if (at_ < text_.size() && text_[at_] != separator_ && text_[at_] != '\r' && text_[at_] != '\n') {
            return fail("text after the closing quote of a field", CsvSyntaxKind::TextAfterQuote);
        }
        return std::nullopt;
    }
}

// Line breaks inside a quoted field, so that later messages name the right line.
void CsvReader::count_lines(std::string_view quoted)
{
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        // "\r\n" is counted at its "\n" and a lone "\r" by itself. A "\r" at the end of the piece
        // is a lone one, because the next character is a quote.
        if (quoted[i] == '\n' || (quoted[i] == '\r' && (i + 1 == quoted.size() || quoted[i + 1] != '\n'))) {
            ++line_;
        }
    }
}

// Gives all records or the first error; records read before the error are dropped.
Expected<std::vector<CsvRecord>, CsvSyntaxError> parse_csv(std::string_view text, const CsvLimits& limits)
{
    CsvReader reader(text, limits);
    std::vector<CsvRecord> all;
    while (true) {
        CsvRecord record;
        const auto more = reader.next(record);
        if (!more) {
            return Unexpected{more.error()};
        }
        if (!*more) {
            return all;
        }
        all.push_back(std::move(record));
    }
}

// Separates with commas and ends with "\r\n", whatever separator a text was read with.
void append_csv_record(std::string& out, std::span<const std::string> fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) {
            out += ',';
        }
        const std::string& field = fields[i];
        if (!needs_quotes(field)) {
            out += field;
            continue;
        }
        out += '"';
        for (const char c : field) {
            out += c;
            if (c == '"') {
                out += '"';
            }
        }
        out += '"';
    }
    out += "\r\n";
}

// Puts one "'" before risky text: "=1" becomes "'=1", and "'x" becomes "''x".
std::string guarded_text_cell(std::string_view text)
{
    return starts_guarded(text) ? GUARD + std::string(text) : std::string(text);
}

// Undoes guarded_text_cell. The quote goes only if a character that needs guarding follows: "'=1"
// gives "=1", but "'abc" stays, as guarding would have made it "''abc".
std::string unguarded_text_cell(std::string_view cell)
{
    if (cell.size() > 1 && cell.front() == GUARD && starts_guarded(cell.substr(1))) {
        cell.remove_prefix(1);
    }
    return std::string(cell);
}

} // namespace zud4
