// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/json_reader.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace zud4 {

// Takes nlohmann's parse events and appends a row per value.
class JsonTreeBuilder
{
public:
    using json = nlohmann::json;

    JsonTreeBuilder(JsonTree& tree, std::size_t max_values)
        : tree_(tree)
        , max_values_(max_values)
    {
    }

    bool null() { return add(JsonKind::Null) != nullptr; }
    bool boolean(bool flag)
    {
        return set(add(JsonKind::Boolean), [flag](JsonTree::Row& row) { row.integer = flag; });
    }
    bool number_integer(json::number_integer_t number)
    {
        return set(add(JsonKind::Integer), [number](JsonTree::Row& row) { row.integer = number; });
    }
    bool number_unsigned(json::number_unsigned_t number)
    {
        return set(add(JsonKind::Unsigned), [number](JsonTree::Row& row) { row.natural = number; });
    }
    bool number_float(json::number_float_t number, const json::string_t&)
    {
        return set(add(JsonKind::Float), [number](JsonTree::Row& row) { row.real = number; });
    }
    bool string(json::string_t& text)
    {
        const std::uint64_t at = tree_.texts_.size();
        tree_.texts_ += text;
        return set(add(JsonKind::String), [&](JsonTree::Row& row) {
            row.natural = at;
            row.size = static_cast<std::uint32_t>(text.size());
        });
    }
    bool binary(json::binary_t&) { return false; } // JSON text holds none
    bool start_object(std::size_t) { return open(JsonKind::Object); }
    bool start_array(std::size_t) { return open(JsonKind::Array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(json::string_t& text)
    {
        key_at_ = static_cast<std::uint32_t>(tree_.texts_.size());
        key_size_ = static_cast<std::uint32_t>(text.size());
        tree_.texts_ += text;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error)
    {
        error_ = JsonReadError{JsonReadError::Kind::NotJson, error.what()};
        // A syntax error names its line and column; a number too large for a double does not.
        if (dynamic_cast<const nlohmann::detail::parse_error*>(&error) == nullptr) {
            error_.message += " at byte " + std::to_string(position);
        }
        return false;
    }

    [[nodiscard]] JsonReadError error() const { return error_; }

private:
    // The new value's row, or nothing past the cap.
    JsonTree::Row* add(JsonKind kind)
    {
        if (tree_.rows_.size() >= max_values_) {
            error_ = JsonReadError{JsonReadError::Kind::TooManyValues, {}};
            return nullptr;
        }
        const auto at = static_cast<std::uint32_t>(tree_.rows_.size());
        JsonTree::Row& row = tree_.rows_.emplace_back();
        row.kind = static_cast<std::uint32_t>(kind);
        row.end = at + 1;
        if (!open_.empty()) {
            JsonTree::Row& parent = tree_.rows_[open_.back()];
            ++parent.size;
            if (parent.kind == static_cast<std::uint32_t>(JsonKind::Object)) {
                row.key_at = key_at_;
                row.key_size = key_size_;
            }
        }
        return &row;
    }

    template <class Fill>
    static bool set(JsonTree::Row* row, Fill fill)
    {
        if (row == nullptr) {
            return false;
        }
        fill(*row);
        return true;
    }

    bool open(JsonKind kind)
    {
        if (add(kind) == nullptr) {
            return false;
        }
        open_.push_back(static_cast<std::uint32_t>(tree_.rows_.size() - 1));
        return true;
    }

    bool close()
    {
        tree_.rows_[open_.back()].end = static_cast<std::uint32_t>(tree_.rows_.size());
        open_.pop_back();
        return true;
    }

    JsonTree& tree_;
    std::size_t max_values_;
    std::vector<std::uint32_t> open_; // the objects and arrays not yet closed, outermost first
    std::uint32_t key_at_ = 0;
    std::uint32_t key_size_ = 0;
    JsonReadError error_;
};

Expected<JsonTree, JsonReadError> JsonTree::read(std::string_view text, std::size_t max_values)
{
    JsonTree tree;
    // Every value takes at least two bytes of text but the last; pages reserved and never written
    // cost no memory, and the table is never copied as it grows.
    tree.rows_.reserve(std::min(max_values, text.size() / 2 + 1));
    tree.texts_.reserve(text.size()); // keys and strings take no more than their text
    JsonTreeBuilder builder(tree, max_values);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) {
        return Unexpected{builder.error()};
    }
    return tree;
}

JsonValue JsonTree::root() const
{
    return {*this, 0};
}

const char* JsonValue::type_name() const
{
    switch (kind()) {
    case JsonKind::Null:
        return "null";
    case JsonKind::Boolean:
        return "boolean";
    case JsonKind::Integer:
    case JsonKind::Unsigned:
    case JsonKind::Float:
        return "number";
    case JsonKind::String:
        return "string";
    case JsonKind::Array:
        return "array";
    case JsonKind::Object:
        break;
    }
    return "object";
}

std::string_view JsonValue::string() const
{
    return std::string_view(tree_->texts_).substr(row().natural, row().size);
}

bool JsonValue::equals(std::int64_t number) const
{
    switch (kind()) {
    case JsonKind::Integer:
        return integer() == number;
    case JsonKind::Unsigned:
        return number >= 0 && natural() == static_cast<std::uint64_t>(number);
    case JsonKind::Float:
        return real() == static_cast<double>(number);
    default:
        return false;
    }
}

std::vector<JsonValue> JsonValue::elements() const
{
    std::vector<JsonValue> items;
    items.reserve(row().size);
    for (std::uint32_t at = at_ + 1; at < row().end; at = tree_->rows_[at].end) {
        items.push_back(JsonValue(*tree_, at));
    }
    return items;
}

std::vector<std::pair<std::string_view, JsonValue>> JsonValue::members() const
{
    const std::string_view texts(tree_->texts_);
    std::vector<std::pair<std::string_view, JsonValue>> all;
    all.reserve(row().size);
    for (std::uint32_t at = at_ + 1; at < row().end; at = tree_->rows_[at].end) {
        const JsonTree::Row& member = tree_->rows_[at];
        all.emplace_back(texts.substr(member.key_at, member.key_size), JsonValue(*tree_, at));
    }
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Of a run of equal keys the last, in the text's order, stays.
    std::vector<std::pair<std::string_view, JsonValue>> sorted;
    sorted.reserve(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i + 1 == all.size() || all[i + 1].first != all[i].first) {
            sorted.push_back(all[i]);
        }
    }
    return sorted;
}

} // namespace zud4
