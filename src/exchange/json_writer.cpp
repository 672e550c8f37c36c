// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/json_writer.hpp"

#include <nlohmann/json.hpp>

#include <charconv>

namespace zud4 {
namespace {

// Large enough that the stream is called rarely, small enough to stay out of the peak memory.
constexpr std::size_t FLUSH_SIZE = 1u << 16;

} // namespace

JsonWriter::JsonWriter(std::ostream& out)
    : out_(out)
{
    buffer_.reserve(FLUSH_SIZE + 4096);
}

void JsonWriter::indent()
{
    buffer_ += '\n';
    buffer_.append(2 * empty_.size(), ' ');
}

void JsonWriter::flush_if_full()
{
    if (buffer_.size() >= FLUSH_SIZE) {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }
}

void JsonWriter::before_value()
{
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (!empty_.empty()) {
        if (!empty_.back()) {
            buffer_ += ',';
        }
        empty_.back() = false;
        indent();
    }
}

void JsonWriter::open(char bracket)
{
    before_value();
    buffer_ += bracket;
    empty_.push_back(true);
}

void JsonWriter::close(char bracket)
{
    const bool empty = empty_.back();
    empty_.pop_back();
    if (!empty) {
        indent();
    }
    buffer_ += bracket;
    flush_if_full();
}

void JsonWriter::begin_object()
{
    open('{');
}

void JsonWriter::end_object()
{
    close('}');
}

void JsonWriter::begin_array()
{
    open('[');
}

void JsonWriter::end_array()
{
    close(']');
}

void JsonWriter::key(std::string_view plain)
{
    if (!empty_.back()) {
        buffer_ += ',';
    }
    empty_.back() = false;
    indent();
    buffer_ += '"';
    buffer_ += plain;
    buffer_ += "\": ";
    after_key_ = true;
}

void JsonWriter::value(std::int64_t number)
{
    before_value();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    buffer_.append(digits, end);
}

void JsonWriter::value(bool flag)
{
    before_value();
    buffer_ += flag ? "true" : "false";
}

void JsonWriter::null()
{
    before_value();
    buffer_ += "null";
}

void JsonWriter::string(std::string_view utf8)
{
    before_value();
    // The names are few (some ten thousand in a whole dump), so nlohmann's own escaping is cheap here
    // and keeps the text exactly as a dumped document has it.
    buffer_ += nlohmann::json(utf8).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonWriter::finish()
{
    buffer_ += '\n';
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

} // namespace zud4
