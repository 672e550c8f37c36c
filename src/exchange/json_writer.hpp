// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// JSON written as it is produced, in the layout nlohmann's dump(2) gives a document (two spaces a
// level, "key": value, "{}" and "[]" when empty), so a large document needs no tree in memory.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zud4 {

class JsonWriter
{
public:
    explicit JsonWriter(std::ostream& out);
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void begin_object();
    void end_object();
    void begin_array();
    void end_array();
    // Keys are this program's own (numbers and attribute keys, plain ASCII), so they are written as given.
    void key(std::string_view plain);
    void value(std::int64_t number);
    void value(bool flag);
    void null();
    // Escaped as nlohmann escapes it; bytes that are not UTF-8 become U+FFFD.
    void string(std::string_view utf8);

    // Ends the document with a line feed and hands what is left to the stream.
    void finish();

private:
    void before_value();
    void open(char bracket);
    void close(char bracket);
    void indent();
    void flush_if_full();

    std::ostream& out_;
    std::string buffer_;
    std::vector<bool> empty_; // per open object or array: nothing in it yet
    bool after_key_ = false;
};

} // namespace zud4
