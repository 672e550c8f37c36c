// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/csv_text.hpp"

#include <optional>

namespace zud4 {
namespace {

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

// Blanks at either end are quoted too: some readers trim them from a bare field.
bool needs_quotes(std::string_view field)
{
    if (field.empty()) {
        return false;
    }
    return field.find_first_of(",\"\r\n") != std::string_view::npos || is_blank(field.front())
        || is_blank(field.back());
}

constexpr char GUARD = '\'';

bool starts_guarded(std::string_view text)
{
    return !text.empty() && std::string_view("=+-@\t\r'").find(text.front()) != std::string_view::npos;
}

class Reader
{
public:
    Reader(std::string_view text, const CsvLimits& limits)
        : text_(text)
        , limits_(limits)
    {
    }

    Expected<std::vector<CsvRecord>, CsvSyntaxError> records()
    {
        std::vector<CsvRecord> all;
        while (at_ < text_.size()) {
            if (all.size() == limits_.max_records) {
                return Unexpected{fail("the text holds more than " + std::to_string(limits_.max_records) + " records")};
            }
            CsvRecord record{line_, {}};
            if (auto failure = read_record(record.fields)) {
                return Unexpected{std::move(*failure)};
            }
            all.push_back(std::move(record));
        }
        return all;
    }

private:
    using Failure = std::optional<CsvSyntaxError>;

    CsvSyntaxError fail(std::string reason) const { return {line_, std::move(reason)}; }

    // Consumes a line break at the read position, if there is one.
    bool line_break()
    {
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

    Failure read_record(std::vector<std::string>& fields)
    {
        while (true) {
            if (++fields_ > limits_.max_fields) {
                return fail("the text holds more than " + std::to_string(limits_.max_fields) + " fields");
            }
            std::string& field = fields.emplace_back();
            if (auto failure = at_ < text_.size() && text_[at_] == '"' ? read_quoted(field) : read_bare(field)) {
                return failure;
            }
            if (at_ == text_.size() || line_break()) {
                return std::nullopt;
            }
            ++at_; // the comma; the field readers stop at nothing else
        }
    }

    Failure read_bare(std::string& field)
    {
        const std::size_t end = text_.find_first_of(",\"\r\n", at_);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
        if (stop < text_.size() && text_[stop] == '"') {
            return fail("a quote inside a field that does not start with one");
        }
        field.assign(text_.substr(at_, stop - at_));
        at_ = stop;
        return std::nullopt;
    }

    Failure read_quoted(std::string& field)
    {
        const std::size_t opened = line_;
        ++at_;
        while (true) {
            const std::size_t quote = text_.find('"', at_);
            if (quote == std::string_view::npos) {
                return CsvSyntaxError{opened, "a quoted field is not closed"};
            }
            count_lines(text_.substr(at_, quote - at_));
            field.append(text_.substr(at_, quote - at_));
            at_ = quote + 1;
            if (at_ < text_.size() && text_[at_] == '"') {
                field += '"';
                ++at_;
                continue;
            }
            if (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\r' && text_[at_] != '\n') {
                return fail("text after the closing quote of a field");
            }
            return std::nullopt;
        }
    }

    // Line breaks inside a quoted field, so that later messages name the right line.
    void count_lines(std::string_view quoted)
    {
        for (std::size_t i = 0; i < quoted.size(); ++i) {
            if (quoted[i] == '\n' || (quoted[i] == '\r' && (i + 1 == quoted.size() || quoted[i + 1] != '\n'))) {
                ++line_;
            }
        }
    }

    std::string_view text_;
    CsvLimits limits_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    std::size_t fields_ = 0;
};

} // namespace

Expected<std::vector<CsvRecord>, CsvSyntaxError> parse_csv(std::string_view text, const CsvLimits& limits)
{
    return Reader(text, limits).records();
}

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

std::string guarded_text_cell(std::string_view text)
{
    return starts_guarded(text) ? GUARD + std::string(text) : std::string(text);
}

std::string unguarded_text_cell(std::string_view cell)
{
    if (cell.size() > 1 && cell.front() == GUARD && starts_guarded(cell.substr(1))) {
        cell.remove_prefix(1);
    }
    return std::string(cell);
}

} // namespace zud4
