// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/json_reader.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <limits>
#include <unordered_map>

namespace zud4 {

// Takes nlohmann's parse events and appends the words of each value.
class JsonTreeBuilder
{
public:
    using json = nlohmann::json;

    JsonTreeBuilder(JsonTree& tree, std::size_t max_values)
        : tree_(tree)
        , max_values_(max_values)
    {
    }

    using Form = JsonTree::Form;

    bool null() { return add(Form::Null); }
    bool boolean(bool flag)
    {
        if (short_key()) {
            return add(Form::ShortBoolean, flag ? 1 : 0);
        }
        return add(Form::Boolean) && push(flag ? 1 : 0);
    }
    bool number_integer(json::number_integer_t number)
    {
        if (short_key() && number >= -SHORT_LIMIT && number < SHORT_LIMIT) {
            return add(Form::ShortInteger, static_cast<std::uint32_t>(number) & JsonTree::SHORT_VALUE_MASK);
        }
        if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
            return add(Form::Integer) && push(static_cast<std::uint32_t>(number));
        }
        return add(Form::LongInteger) && push_long(number);
    }
    bool number_unsigned(json::number_unsigned_t number)
    {
        if (short_key() && number <= JsonTree::SHORT_VALUE_MASK) {
            return add(Form::ShortUnsigned, static_cast<std::uint32_t>(number));
        }
        if (number <= std::numeric_limits<std::uint32_t>::max()) {
            return add(Form::Unsigned) && push(static_cast<std::uint32_t>(number));
        }
        return add(Form::LongUnsigned) && push_long(number);
    }
    bool number_float(json::number_float_t number, const json::string_t&)
    {
        return add(Form::Float) && push_long(number);
    }
    bool string(json::string_t& text)
    {
        const JsonTree::Span span = keep(text);
        return add(Form::String) && push(span.at) && push(span.size);
    }
    bool binary(json::binary_t&) { return false; } // JSON text holds none
    bool start_object(std::size_t) { return open(Form::Object); }
    bool start_array(std::size_t) { return open(Form::Array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(json::string_t& text)
    {
        // A dump names the same keys in the same order for every player: the key that followed this one
        // last time is tried before the index, and whether it sorts after it is known from then.
        const std::uint32_t guess = previous_key_ < next_key_.size() ? next_key_[previous_key_] : NO_KEY;
        bool after_previous = false;
        if (guess != NO_KEY && tree_.text(tree_.keys_[guess]) == text) {
            key_ = guess;
            after_previous = next_sorts_after_[previous_key_] != 0;
        } else {
            if (const auto known = key_ids_.find(text); known != key_ids_.end()) {
                key_ = known->second;
            } else if (tree_.keys_.size() >= MAX_KEYS) {
                error_ = JsonReadError{JsonReadError::Kind::TooManyValues, {}};
                return false;
            } else {
                key_ = static_cast<std::uint32_t>(tree_.keys_.size());
                tree_.keys_.push_back(keep(text));
                key_ids_.emplace(text, key_);
                next_key_.push_back(NO_KEY);
                next_sorts_after_.push_back(0);
            }
            after_previous = previous_key_ != NO_KEY && sorts_before(previous_key_, key_);
        }
        if (previous_key_ != NO_KEY) {
            next_key_[previous_key_] = key_;
            next_sorts_after_[previous_key_] = after_previous ? 1 : 0;
        }
        // An object whose keys come in order, each once, is listed as it is.
        Open& object = open_.back();
        std::uint32_t& head = tree_.words_[object.at];
        if (object.last_key != NO_KEY && JsonTree::form_of(head) == Form::Object
            && !(object.last_key == previous_key_ ? after_previous : sorts_before(object.last_key, key_))) {
            head = (head & JsonTree::KEY_MASK)
                | static_cast<std::uint32_t>(Form::UnsortedObject) << JsonTree::FORM_SHIFT;
        }
        object.last_key = key_;
        previous_key_ = key_;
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
    // What a value's first word holds of its key.
    static constexpr std::size_t MAX_KEYS = std::size_t{JsonTree::KEY_MASK} + 1;
    static constexpr std::uint32_t NO_KEY = 0xFFFFFFFF;

    JsonTree::Span keep(const json::string_t& text)
    {
        const JsonTree::Span span{static_cast<std::uint32_t>(tree_.texts_.size()),
                                  static_cast<std::uint32_t>(text.size())};
        tree_.texts_ += text;
        return span;
    }

    // A short value's bound: it takes the twelve bits below a short key.
    static constexpr std::int64_t SHORT_LIMIT = std::int64_t{1} << (JsonTree::SHORT_KEY_SHIFT - 1);

    [[nodiscard]] bool in_object() const
    {
        if (open_.empty()) {
            return false;
        }
        const Form form = JsonTree::form_of(tree_.words_[open_.back().at]);
        return form == Form::Object || form == Form::UnsortedObject;
    }
    // Whether the coming value's key, if it has one, fits a short form.
    [[nodiscard]] bool short_key() const { return !in_object() || key_ < JsonTree::SHORT_KEYS; }

    // The first word of a new value, or false past the cap. `short_value` is the value of a short form.
    bool add(Form form, std::uint32_t short_value = 0)
    {
        if (values_ >= max_values_) {
            error_ = JsonReadError{JsonReadError::Kind::TooManyValues, {}};
            return false;
        }
        ++values_;
        const std::uint32_t key = in_object() ? key_ : 0;
        std::uint32_t head = static_cast<std::uint32_t>(form) << JsonTree::FORM_SHIFT;
        head |= JsonTree::is_short(form) ? key << JsonTree::SHORT_KEY_SHIFT | short_value : key;
        if (!open_.empty()) {
            ++tree_.words_[open_.back().at + 2];
        }
        tree_.words_.push_back(head);
        return true;
    }
    bool push(std::uint32_t word)
    {
        tree_.words_.push_back(word);
        return true;
    }
    template <class Number>
    bool push_long(Number number)
    {
        static_assert(sizeof(Number) == 8);
        std::array<std::uint32_t, 2> words{};
        std::memcpy(words.data(), &number, sizeof number);
        return push(words[0]) && push(words[1]);
    }

    bool open(Form form)
    {
        const auto at = static_cast<std::uint32_t>(tree_.words_.size());
        if (!add(form)) {
            return false;
        }
        push(0); // the end, once known
        push(0); // the number of values
        open_.push_back({at, NO_KEY});
        return true;
    }

    bool close()
    {
        tree_.words_[open_.back().at + 1] = static_cast<std::uint32_t>(tree_.words_.size());
        open_.pop_back();
        return true;
    }

    [[nodiscard]] bool sorts_before(std::uint32_t a, std::uint32_t b) const
    {
        return tree_.text(tree_.keys_[a]) < tree_.text(tree_.keys_[b]);
    }

    // An object or array not yet closed: its first word, and of an object the key of its last member.
    struct Open
    {
        std::uint32_t at;
        std::uint32_t last_key;
    };

    JsonTree& tree_;
    std::size_t max_values_;
    std::size_t values_ = 0;
    std::vector<Open> open_; // outermost first
    std::unordered_map<std::string, std::uint32_t> key_ids_; // each key's index in the tree's keys
    std::vector<std::uint32_t> next_key_; // per key, the key that followed it last, or NO_KEY
    std::vector<std::uint8_t> next_sorts_after_; // per key, whether that next key sorts after it (1) or not (0)
    std::uint32_t previous_key_ = NO_KEY;
    std::uint32_t key_ = 0; // the key of the member whose value comes next
    JsonReadError error_;
};

namespace {

// The pieces as one run of characters, which nlohmann's parser takes one at a time through an iterator.
// The iterator holds the place in the current piece itself, so a character costs what it costs through
// a plain pointer; the next piece is asked for only at the end of one. The end of the text is the null
// place, where the default iterator stands.
class PieceIterator
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    PieceIterator() = default; // the end
    explicit PieceIterator(const JsonPieces& pieces)
        : pieces_(&pieces)
    {
        next_piece();
    }

    reference operator*() const { return *at_; }
    PieceIterator& operator++()
    {
        if (++at_ == piece_end_) {
            next_piece();
        }
        return *this;
    }
    PieceIterator operator++(int)
    {
        PieceIterator before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const PieceIterator& a, const PieceIterator& b) { return a.at_ == b.at_; }

private:
    void next_piece()
    {
        const std::string_view piece = (*pieces_)();
        at_ = piece.empty() ? nullptr : piece.data();
        piece_end_ = piece.empty() ? nullptr : piece.data() + piece.size();
    }

    const JsonPieces* pieces_ = nullptr;
    const char* at_ = nullptr;
    const char* piece_end_ = nullptr;
};

} // namespace

Expected<JsonTree, JsonReadError> JsonTree::read(std::string_view text, std::size_t max_values)
{
    bool given = false;
    const JsonPieces whole
        = [&]() -> std::string_view { return std::exchange(given, true) ? std::string_view() : text; };
    return read(whole, text.size(), max_values);
}

Expected<JsonTree, JsonReadError> JsonTree::read(const JsonPieces& pieces, std::size_t size, std::size_t max_values)
{
    JsonTree tree;
    // Every value takes at least two bytes of text but the last, and at most three words; pages
    // reserved and never written cost no memory, and the table is never copied as it grows.
    tree.words_.reserve(3 * std::min(max_values, size / 2 + 1));
    tree.texts_.reserve(size); // keys and strings take no more than their text
    JsonTreeBuilder builder(tree, max_values);
    if (!nlohmann::json::sax_parse(PieceIterator(pieces), PieceIterator(), &builder)) {
        return Unexpected{builder.error()};
    }
    return tree;
}

JsonValue JsonTree::root() const
{
    return {*this, 0};
}

JsonKind JsonTree::kind_of(Form form)
{
    switch (form) {
    case Form::Null:
        return JsonKind::Null;
    case Form::Boolean:
    case Form::ShortBoolean:
        return JsonKind::Boolean;
    case Form::Integer:
    case Form::LongInteger:
    case Form::ShortInteger:
        return JsonKind::Integer;
    case Form::Unsigned:
    case Form::LongUnsigned:
    case Form::ShortUnsigned:
        return JsonKind::Unsigned;
    case Form::Float:
        return JsonKind::Float;
    case Form::String:
        return JsonKind::String;
    case Form::Array:
        return JsonKind::Array;
    case Form::Object:
    case Form::UnsortedObject:
        break;
    }
    return JsonKind::Object;
}

std::uint32_t JsonTree::end_of(std::uint32_t at) const
{
    const Form form = form_of(words_[at]);
    if (form == Form::Array || form == Form::Object || form == Form::UnsortedObject) {
        return words_[at + 1];
    }
    if (form == Form::Null || is_short(form)) {
        return at + 1;
    }
    if (form == Form::Boolean || form == Form::Integer || form == Form::Unsigned) {
        return at + 2;
    }
    return at + 3;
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

std::int64_t JsonValue::integer() const
{
    switch (form()) {
    case JsonTree::Form::ShortInteger:
        // The twelve bits as a signed number.
        return static_cast<std::int64_t>(short_value() ^ (JsonTree::SHORT_VALUE_MASK + 1) / 2)
            - (JsonTree::SHORT_VALUE_MASK + 1) / 2;
    case JsonTree::Form::Integer:
        return static_cast<std::int32_t>(word());
    default:
        return tree_->number<std::int64_t>(at_);
    }
}

std::uint64_t JsonValue::natural() const
{
    switch (form()) {
    case JsonTree::Form::ShortUnsigned:
        return short_value();
    case JsonTree::Form::Unsigned:
        return word();
    default:
        return tree_->number<std::uint64_t>(at_);
    }
}

bool JsonValue::boolean() const
{
    return (form() == JsonTree::Form::ShortBoolean ? short_value() : word()) != 0;
}

std::string_view JsonValue::string() const
{
    return tree_->text({tree_->words_[at_ + 1], tree_->words_[at_ + 2]});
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
    items.reserve(count());
    for (std::uint32_t at = at_ + 3; at < tree_->words_[at_ + 1]; at = tree_->end_of(at)) {
        items.push_back(JsonValue(*tree_, at));
    }
    return items;
}

std::vector<std::pair<std::string_view, JsonValue>> JsonValue::members() const
{
    std::vector<std::pair<std::string_view, JsonValue>> all;
    all.reserve(count());
    for (std::uint32_t at = at_ + 3; at < tree_->words_[at_ + 1]; at = tree_->end_of(at)) {
        all.emplace_back(tree_->text(tree_->keys_[JsonTree::key_of(tree_->words_[at])]), JsonValue(*tree_, at));
    }
    // The reader marked an object whose keys came in order, each once: it is listed as it is.
    if (form() == JsonTree::Form::Object) {
        return all;
    }
    const auto in_order = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(all.begin(), all.end(), in_order);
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
