// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A JSON text read in place, for large patches: one pass checks the whole text and notes where each
// object and array ends, and values are then read from the text as they are asked for, so a document
// costs little more than its text. An object's members are listed in the order of their keys, the
// last of equal keys winning, as nlohmann's documents hold them, so a patch is applied in the same
// order however it was read.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zud4 {

enum class JsonKind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

class JsonValue;

class JsonDocument
{
public:
    // Checks the text as nlohmann's parser does (RFC 8259; a leading byte order mark skipped, a NUL
    // byte after the value taken for the end): nothing when it is not JSON or holds more than
    // max_values values, in which case nlohmann's parser gives the reason. The text is borrowed: it
    // must outlive the document and every value read from it.
    [[nodiscard]] static std::optional<JsonDocument> parse(std::string_view text, std::size_t max_values);

    [[nodiscard]] JsonValue root() const;

private:
    friend class JsonValue;
    friend class JsonChecker;

    explicit JsonDocument(std::string_view text)
        : text_(text)
    {
    }

    [[nodiscard]] JsonValue value_at(std::size_t at) const;
    // The index of the object or array that starts at `at` in the container tables.
    [[nodiscard]] std::size_t container_at(std::size_t at) const;
    // The string whose opening quote is at `at`, its escapes decoded, and where it ends.
    [[nodiscard]] std::pair<std::string_view, std::size_t> string_at(std::size_t at) const;
    [[nodiscard]] std::size_t skip_space(std::size_t at) const;

    std::string_view text_;
    std::size_t root_ = 0;
    // Where every object and array starts and ends, and how many values it holds, in the order they start.
    std::vector<std::uint32_t> container_starts_;
    std::vector<std::uint32_t> container_ends_;
    std::vector<std::uint32_t> container_sizes_;
    // Decoded strings that held escapes; a deque, so earlier ones stay where they are.
    mutable std::deque<std::string> decoded_;
};

class JsonValue
{
public:
    [[nodiscard]] JsonKind kind() const { return kind_; }
    // nlohmann's name for the kind: "object", "array", "string", "boolean", "number" or "null".
    [[nodiscard]] const char* type_name() const;
    [[nodiscard]] std::int64_t integer() const { return integer_; }
    [[nodiscard]] std::uint64_t natural() const { return natural_; }
    [[nodiscard]] double real() const { return real_; }
    [[nodiscard]] bool boolean() const { return integer_ != 0; }
    [[nodiscard]] std::string_view string() const { return document_->string_at(at_).first; }

    // Equal as nlohmann compares a document with the number: across integer, unsigned and float.
    [[nodiscard]] bool equals(std::int64_t number) const;

    [[nodiscard]] std::vector<JsonValue> elements() const;
    // Sorted by key; of equal keys only the last.
    [[nodiscard]] std::vector<std::pair<std::string_view, JsonValue>> members() const;

private:
    friend class JsonDocument;

    JsonValue(const JsonDocument& document, std::size_t at, std::size_t end, JsonKind kind)
        : document_(&document)
        , at_(at)
        , end_(end)
        , kind_(kind)
    {
    }

    const JsonDocument* document_;
    std::size_t at_; // the value's first byte in the text
    std::size_t end_; // one past its last byte
    JsonKind kind_;
    std::int64_t integer_ = 0; // also a boolean's value
    std::uint64_t natural_ = 0;
    double real_ = 0;
};

} // namespace zud4
