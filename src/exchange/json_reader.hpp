// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A JSON text read in one pass by nlohmann's event (SAX) parser into a flat table of values, for
// large patches: a value costs one to three 32-bit words, where nlohmann's document spends a node, a
// map and a string per member. An object's members are listed in the order of their keys, the last of
// equal keys winning, as nlohmann's documents hold them, so a patch is applied in the same order
// however its text lists them.

#include "save/expected.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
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
        std::uint32_t size;
    };

    // Each value is a run of 32-bit words in `words_`, in the order the values start, a container's
    // values after it: a whole dump has some 455,000 values, nearly all small numbers in objects, and
    // every page of the table is memory touched. The first word holds the value's form (the top four
    // bits) and the member's key (in `keys_`; the values outnumber the keys), or in the short forms a
    // key below 2^16 and the value itself.
    enum class Form : std::uint8_t {
        Null, // nothing after the first word
        Boolean, // a word: 0 or 1
        Integer, // a word: the value as 32 bits
        Unsigned, // a word
        LongInteger, // two words: the value's eight bytes
        LongUnsigned, // two words
        Float, // two words
        String, // two words: its place and size in `texts_`
        Array, // two words: the word after it and all it holds, and its number of values
        Object, // the same, its keys in order, each once
        UnsortedObject, // the same, its keys out of order or repeated
        ShortBoolean, // nothing more: 0 or 1 below the key
        ShortInteger, // nothing more: -2048 to 2047 below the key
        ShortUnsigned, // nothing more: 0 to 4095 below the key
    };
    static constexpr std::uint32_t KEY_MASK = (std::uint32_t{1} << 28) - 1;
    static constexpr std::uint32_t FORM_SHIFT = 28;
    static constexpr std::uint32_t SHORT_KEY_SHIFT = 12;
    static constexpr std::uint32_t SHORT_KEYS = std::uint32_t{1} << 16;
    static constexpr std::uint32_t SHORT_VALUE_MASK = (std::uint32_t{1} << SHORT_KEY_SHIFT) - 1;

    [[nodiscard]] static Form form_of(std::uint32_t head) { return static_cast<Form>(head >> FORM_SHIFT); }
    [[nodiscard]] static JsonKind kind_of(Form form);
    [[nodiscard]] static bool is_short(Form form) { return form >= Form::ShortBoolean; }
    [[nodiscard]] static std::uint32_t key_of(std::uint32_t head)
    {
        return is_short(form_of(head)) ? (head & KEY_MASK) >> SHORT_KEY_SHIFT : head & KEY_MASK;
    }
    // The word after the value and everything in it.
    [[nodiscard]] std::uint32_t end_of(std::uint32_t at) const;

    // memcpy rather than std::bit_cast: the browser build's C++ library has no bit_cast.
    template <class Number>
    [[nodiscard]] Number number(std::uint32_t at) const
    {
        static_assert(sizeof(Number) == 8);
        Number value;
        std::memcpy(&value, &words_[at + 1], sizeof value);
        return value;
    }

    [[nodiscard]] std::string_view text(Span span) const { return std::string_view(texts_).substr(span.at, span.size); }

    std::vector<std::uint32_t> words_;
    std::vector<Span> keys_; // each key once: a dump repeats the same few hundred keys
    std::string texts_; // every key and string, one after the other
};

class JsonValue
{
public:
    [[nodiscard]] JsonKind kind() const { return JsonTree::kind_of(form()); }
    // nlohmann's name for the kind: "object", "array", "string", "boolean", "number" or "null".
    [[nodiscard]] const char* type_name() const;
    [[nodiscard]] std::int64_t integer() const;
    [[nodiscard]] std::uint64_t natural() const;
    [[nodiscard]] double real() const { return tree_->number<double>(at_); }
    [[nodiscard]] bool boolean() const;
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

    [[nodiscard]] std::uint32_t head() const { return tree_->words_[at_]; }
    [[nodiscard]] JsonTree::Form form() const { return JsonTree::form_of(head()); }
    [[nodiscard]] std::uint32_t word() const { return tree_->words_[at_ + 1]; }
    [[nodiscard]] std::uint32_t short_value() const { return head() & JsonTree::SHORT_VALUE_MASK; }
    // A container's number of values.
    [[nodiscard]] std::uint32_t count() const { return tree_->words_[at_ + 2]; }

    const JsonTree* tree_;
    std::uint32_t at_;
};

} // namespace zud4
