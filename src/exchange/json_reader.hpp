// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A JSON text read in one pass by nlohmann's event (SAX) parser into a flat table of values, for
// large patches: a value costs one small table row, where nlohmann's document spends a node, a map
// and a string per member. An object's members are listed in the order of their keys, the last of
// equal keys winning, as nlohmann's documents hold them, so a patch is applied in the same order
// however its text lists them.

#include "save/expected.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zud4 {

enum class JsonKind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

class JsonValue;

struct JsonReadError
{
    enum class Kind : std::uint8_t {
        NotJson, // `message` holds nlohmann's reason, with the position
        TooManyValues, // more values than the cap
    };
    Kind kind = Kind::NotJson;
    std::string message;
};

// A text given a piece at a time: the next piece, or an empty one at the end.
using JsonPieces = std::function<std::string_view()>;

class JsonTree
{
public:
    // Reads the text as nlohmann reads it (RFC 8259; a leading byte order mark skipped). Objects,
    // arrays and other values count towards `max_values`; keys do not. The tree holds its own copy of
    // every string and of each key once, so the text may go once it is read.
    [[nodiscard]] static Expected<JsonTree, JsonReadError> read(std::string_view text, std::size_t max_values);
    // The same for a text read in pieces, of at most `size` bytes in all (where it may run longer, the
    // tables grow as they must), so that the whole text of a large file never needs to be in memory.
    [[nodiscard]] static Expected<JsonTree, JsonReadError>
    read(const JsonPieces& pieces, std::size_t size, std::size_t max_values);

    [[nodiscard]] JsonValue root() const;

private:
    friend class JsonValue;
    friend class JsonTreeBuilder;

    // Bytes of `texts_`.
    struct Span
    {
        std::uint32_t at;
        std::uint32_t size; // also a container's number of values
    };

    // 12 bytes: a whole dump has some 455,000 values, and every page of the table is memory touched. A
    // number keeps its eight bytes in `first` and `second`, a string its place and size in `texts_`, an
    // object or array the row after it and all it holds, and its number of values.
    struct Row
    {
        std::uint32_t key : 28 = 0; // a member's key, in `keys_`; the values outnumber the keys
        std::uint32_t kind : 4 = 0; // a JsonKind
        std::uint32_t first = 0;
        std::uint32_t second = 0;
    };

    template <class Number>
    [[nodiscard]] static Number number(const Row& row)
    {
        return std::bit_cast<Number>(std::array<std::uint32_t, 2>{row.first, row.second});
    }
    template <class Number>
    static void set_number(Row& row, Number value)
    {
        const auto words = std::bit_cast<std::array<std::uint32_t, 2>>(value);
        row.first = words[0];
        row.second = words[1];
    }
    [[nodiscard]] static bool is_container(const Row& row)
    {
        return row.kind == static_cast<std::uint32_t>(JsonKind::Array)
            || row.kind == static_cast<std::uint32_t>(JsonKind::Object);
    }
    // The row after the value and everything in it.
    [[nodiscard]] std::uint32_t end_of(std::uint32_t at) const
    {
        return is_container(rows_[at]) ? rows_[at].first : at + 1;
    }

    [[nodiscard]] std::string_view text(Span span) const { return std::string_view(texts_).substr(span.at, span.size); }

    std::vector<Row> rows_; // in the order the values start; a container's values follow it
    std::vector<Span> keys_; // each key once: a dump repeats the same few hundred keys
    std::string texts_; // every key and string, one after the other
};

class JsonValue
{
public:
    [[nodiscard]] JsonKind kind() const { return static_cast<JsonKind>(row().kind); }
    // nlohmann's name for the kind: "object", "array", "string", "boolean", "number" or "null".
    [[nodiscard]] const char* type_name() const;
    [[nodiscard]] std::int64_t integer() const { return JsonTree::number<std::int64_t>(row()); }
    [[nodiscard]] std::uint64_t natural() const { return JsonTree::number<std::uint64_t>(row()); }
    [[nodiscard]] double real() const { return JsonTree::number<double>(row()); }
    [[nodiscard]] bool boolean() const { return integer() != 0; }
    [[nodiscard]] std::string_view string() const;

    // Equal as nlohmann compares a document with the number: across integer, unsigned and float.
    [[nodiscard]] bool equals(std::int64_t number) const;

    [[nodiscard]] std::vector<JsonValue> elements() const;
    // Sorted by key; of equal keys only the last.
    [[nodiscard]] std::vector<std::pair<std::string_view, JsonValue>> members() const;

private:
    friend class JsonTree;

    JsonValue(const JsonTree& tree, std::uint32_t at)
        : tree_(&tree)
        , at_(at)
    {
    }

    [[nodiscard]] const JsonTree::Row& row() const { return tree_->rows_[at_]; }

    const JsonTree* tree_;
    std::uint32_t at_;
};

} // namespace zud4
