// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A read-only JSON document held compactly, for reading large patches: one small node per value, and
// strings without escapes borrowed from the text they were parsed from. An object's members are
// listed in the order of their keys, the last of equal keys winning, as nlohmann's documents hold
// them, so that a patch is applied in the same order however it was read.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zud4 {

enum class JsonKind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

class JsonValue;

class JsonTree
{
public:
    // Parses the text as nlohmann's parser does, but only documents it surely reads the same way:
    // nothing when the text is not JSON, and also when it nests deeper than this parser goes, holds a
    // number that nlohmann would round to infinity, or holds more than max_values values. A caller
    // that wants nlohmann's verdict and message on such a text asks nlohmann. The text is borrowed:
    // it must outlive the tree.
    [[nodiscard]] static std::optional<JsonTree> parse(std::string_view text, std::size_t max_values);

    // A copy of a document nlohmann holds; strings are copied, so the document need not outlive it.
    [[nodiscard]] static JsonTree from(const nlohmann::json& document);

    [[nodiscard]] JsonValue root() const;

private:
    friend class JsonValue;
    friend class JsonTreeParser;

    struct Node
    {
        JsonKind kind;
        bool flag; // a boolean's value; for a string: it is in strings_
        bool key_escaped; // the key is in strings_ rather than in the parsed text
        std::uint32_t end; // the index after this value and everything in it
        std::uint32_t key_offset;
        std::uint32_t key_length;
        union {
            std::int64_t integer;
            std::uint64_t natural;
            double real;
            struct
            {
                std::uint32_t offset;
                std::uint32_t length;
            } text;
        };
    };

    [[nodiscard]] std::string_view text(std::uint32_t offset, std::uint32_t length, bool escaped) const;

    // Nodes in fixed blocks rather than one growing array, which would copy itself as it grows and
    // for a moment hold its old and new copies: a whole dump has half a million nodes.
    class Nodes
    {
    public:
        void push_back(const Node& node)
        {
            if (size_ % BLOCK == 0) {
                blocks_.push_back(std::make_unique_for_overwrite<Node[]>(BLOCK));
            }
            (*this)[size_++] = node;
        }
        [[nodiscard]] std::size_t size() const { return size_; }
        [[nodiscard]] Node& operator[](std::size_t i) { return blocks_[i / BLOCK][i % BLOCK]; }
        [[nodiscard]] const Node& operator[](std::size_t i) const { return blocks_[i / BLOCK][i % BLOCK]; }
        [[nodiscard]] Node& back() { return (*this)[size_ - 1]; }

    private:
        static constexpr std::size_t BLOCK = 4096;
        std::vector<std::unique_ptr<Node[]>> blocks_;
        std::size_t size_ = 0;
    };

    std::string_view parsed_;
    std::string strings_;
    Nodes nodes_;
};

class JsonValue
{
public:
    JsonValue(const JsonTree& tree, std::uint32_t index)
        : tree_(&tree)
        , index_(index)
    {
    }

    [[nodiscard]] JsonKind kind() const { return node().kind; }
    // nlohmann's name for the kind: "object", "array", "string", "boolean", "number" or "null".
    [[nodiscard]] const char* type_name() const;
    [[nodiscard]] bool is_integer() const { return kind() == JsonKind::Integer || kind() == JsonKind::Unsigned; }
    [[nodiscard]] std::int64_t integer() const { return node().integer; }
    [[nodiscard]] std::uint64_t natural() const { return node().natural; }
    [[nodiscard]] double real() const { return node().real; }
    [[nodiscard]] bool boolean() const { return node().flag; }
    [[nodiscard]] std::string_view string() const;

    // Equal as nlohmann compares a document with the number: across integer, unsigned and float.
    [[nodiscard]] bool equals(std::int64_t number) const;

    [[nodiscard]] std::vector<JsonValue> elements() const;
    // Sorted by key; of equal keys only the last.
    [[nodiscard]] std::vector<std::pair<std::string_view, JsonValue>> members() const;

private:
    [[nodiscard]] const JsonTree::Node& node() const { return tree_->nodes_[index_]; }

    const JsonTree* tree_;
    std::uint32_t index_;
};

} // namespace zud4
