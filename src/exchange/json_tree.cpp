// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/json_tree.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>

namespace zud4 {

// Recursive descent over the text, as strict as nlohmann's lexer: the whitespace of RFC 8259 only, no
// comments, strings of valid UTF-8 without control bytes, escapes and surrogate pairs checked, numbers
// without leading zeros. A leading byte order mark is skipped, as nlohmann skips it.
namespace {

// The bytes a string holds as they are: ASCII but the quote, the backslash and control bytes.
constexpr std::array<bool, 256> PLAIN = [] {
    std::array<bool, 256> plain{};
    // Bytes from 0x80 up stay false, so string() stops at them and has utf8_sequence() check them;
    // 0x7F counts as plain.
    for (int c = 0x20; c < 0x80; ++c) {
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    }
    return plain;
}();

} // namespace

// Reads the text in one pass with a single cursor and appends nodes in document order, a container
// before its contents. The first child therefore sits at index + 1, and a node's end is the index
// of its next sibling. {"a":[1,2],"b":3} gives object 0 (end 5), array 1 (end 4), numbers 2 and 3,
// and number 4 (end 5). After a failure the tree is left half filled, and parse() drops it.
class JsonTreeParser
{
public:
    // The text has to be the same view that parse() stores in parsed_, because the nodes hold
    // offsets into it.
    JsonTreeParser(JsonTree& tree, std::string_view text, std::size_t max_values)
        : tree_(tree)
        , text_(text)
        , max_values_(max_values)
    {
    }

    bool document()
    {
        if (text_.starts_with("\xEF\xBB\xBF")) {
            // The mark is stepped over rather than cut off, so offsets still count from the start
            // of the borrowed text.
            at_ = 3;
        }
        // The root has no key, which is recorded as an empty, unescaped one.
        if (!value(0, 0, 0, false)) {
            return false;
        }
        // After the one value nothing but blanks may follow, so "1 2" fails here.
        skip_space();
        return at_ == text_.size();
    }

private:
    // Deeper documents are left to nlohmann, whose parser keeps no call per level.
    static constexpr int MAX_DEPTH = 512;

    void skip_space()
    {
        // A dump is indented, so most of its bytes are runs of blanks: eight of them at a time.
        constexpr std::uint64_t BLANKS = 0x2020202020202020;
        for (;;) {
            std::uint64_t eight = 0;
            // memcpy reads the eight bytes at any alignment, and as they must all be equal, byte
            // order does not matter. A line feed and twelve spaces take one single step, one step
            // of eight and four single ones. The subtraction cannot wrap, because at_ stays within
            // the text.
            while (text_.size() - at_ >= sizeof eight
                   && (std::memcpy(&eight, text_.data() + at_, sizeof eight), eight == BLANKS)) {
                at_ += sizeof eight;
            }
            if (at_ == text_.size()) {
                return;
            }
            const char c = text_[at_];
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
                return;
            }
            ++at_;
        }
    }

    // Blanks are consumed even when the answer is false; the character itself is consumed on a
    // match.
    [[nodiscard]] bool next_is(char c)
    {
        skip_space();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    bool literal(std::string_view word)
    {
        // substr() stops at the end of the text, so a cut-off "tru" compares unequal. What follows
        // the word is not looked at: "truex" passes here and fails when the caller meets the x.
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    // Leaves end at 0; value() fills it in once everything inside the value has been added.
    std::uint32_t add(JsonKind kind, std::uint32_t key_offset, std::uint32_t key_length, bool key_escaped)
    {
        JsonTree::Node node{};
        node.kind = kind;
        node.key_offset = key_offset;
        node.key_length = key_length;
        node.key_escaped = key_escaped;
        tree_.nodes_.push_back(node);
        return static_cast<std::uint32_t>(tree_.nodes_.size() - 1);
    }

    // Parses one value of any kind and adds its node. The key comes in as a parameter because it
    // is read before the node exists.
    bool value(int depth, std::uint32_t key_offset, std::uint32_t key_length, bool key_escaped)
    {
        // The count is taken before the value is looked at, so a limit of 0 refuses every
        // document. The root is depth 0 and depth 512 still passes: 513 nested arrays are read if
        // the innermost is empty.
        if (++values_ > max_values_ || depth > MAX_DEPTH) {
            return false;
        }
        skip_space();
        if (at_ == text_.size()) {
            return false;
        }
        const char c = text_[at_];
        std::uint32_t index = 0;
        if (c == '{' || c == '[') {
            ++at_;
            // The container's node has to be added before its contents, or its children would not
            // follow it in the array.
            index = add(c == '{' ? JsonKind::Object : JsonKind::Array, key_offset, key_length, key_escaped);
            if (!(c == '{' ? members(depth) : elements(depth))) {
                return false;
            }
        } else if (c == '"') {
            index = add(JsonKind::String, key_offset, key_length, key_escaped);
            std::uint32_t offset = 0;
            std::uint32_t length = 0;
            bool escaped = false;
            if (!string(offset, length, escaped)) {
                return false;
            }
            // The flag says which buffer the offset counts in: strings_ if there was an escape,
            // else the parsed text.
            tree_.nodes_[index].text = {offset, length};
            tree_.nodes_[index].flag = escaped;
        } else if (c == 't' || c == 'f') {
            index = add(JsonKind::Boolean, key_offset, key_length, key_escaped);
            tree_.nodes_[index].flag = c == 't';
            if (!literal(c == 't' ? "true" : "false")) {
                return false;
            }
        } else if (c == 'n') {
            index = add(JsonKind::Null, key_offset, key_length, key_escaped);
            if (!literal("null")) {
                return false;
            }
        } else {
            // Null is a placeholder that number() replaces. Unexpected characters also end up here
            // and fail for want of a digit, such as the bracket after the comma in "[1,]".
            index = add(JsonKind::Null, key_offset, key_length, key_escaped);
            if (!number(tree_.nodes_[index])) {
                return false;
            }
        }
        // For a scalar this is index + 1; for a container it is one past its last descendant.
        tree_.nodes_[index].end = static_cast<std::uint32_t>(tree_.nodes_.size());
        return true;
    }

    bool members(int depth)
    {
        if (next_is('}')) {
            return true;
        }
        do {
            // The blanks have to go first, because the test for the opening quote below looks at
            // the very next byte.
            skip_space();
            std::uint32_t offset = 0;
            std::uint32_t length = 0;
            bool escaped = false;
            // The order of these tests matters: string() steps over the opening quote without
            // checking it. Requiring a quote after each comma also refuses {"a":1,}. Repeated keys
            // are all stored; JsonValue::members() picks the last.
            if (at_ == text_.size() || text_[at_] != '"' || !string(offset, length, escaped) || !next_is(':')
                || !value(depth + 1, offset, length, escaped)) {
                return false;
            }
        } while (next_is(','));
        return next_is('}');
    }

    bool elements(int depth)
    {
        // An empty array is settled here, since the loop below demands a value both at its start
        // and after each comma.
        if (next_is(']')) {
            return true;
        }
        do {
            if (!value(depth + 1, 0, 0, false)) {
                return false;
            }
        } while (next_is(','));
        return next_is(']');
    }

    // The grammar of RFC 8259. An integer that fits 64 bits is one (unsigned unless negative, as
    // nlohmann keeps it); a larger one, or one with a fraction or exponent, is a double.
    bool number(JsonTree::Node& node)
    {
        // The grammar is checked by hand first, because from_chars alone would accept forms such
        // as "01" or "inf" and would stop quietly at the first character it cannot use.
        const std::size_t start = at_;
        const auto digits = [this] {
            const std::size_t first = at_;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
                ++at_;
            }
            return at_ - first;
        };
        const bool negative = at_ < text_.size() && text_[at_] == '-';
        at_ += negative ? 1 : 0;
        const std::size_t integral = at_;
        const std::size_t count = digits();
        // "0" and "-0" have one digit and pass; "01" has two with a zero in front and fails.
        if (count == 0 || (count > 1 && text_[integral] == '0')) {
            return false;
        }
        bool whole = true;
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            whole = false;
            if (digits() == 0) {
                return false;
            }
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            whole = false;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) {
                ++at_;
            }
            if (digits() == 0) {
                return false;
            }
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + at_;
        // When the number does not fit, from_chars reports an error and control falls through to
        // the double. -9223372036854775808 is still an Integer, one less becomes a Float.
        if (whole && negative && std::from_chars(first, last, node.integer).ec == std::errc()) {
            node.kind = JsonKind::Integer;
            return true;
        }
        // The upper limit here is 18446744073709551615; one more becomes a Float.
        if (whole && !negative && std::from_chars(first, last, node.natural).ec == std::errc()) {
            node.kind = JsonKind::Unsigned;
            return true;
        }
        node.kind = JsonKind::Float;
        // Out of range is a number nlohmann reads as infinity or zero; those are left to it.
        return std::from_chars(first, last, node.real).ec == std::errc();
    }

    // Reads four hex digits in either case: "20ac" gives 8364. The -1 for a failure lies below
    // every code, so callers can refuse it with a range check.
    [[nodiscard]] int hex4()
    {
        if (text_.size() - at_ < 4) {
            return -1;
        }
        int code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            const int digit = c >= '0' && c <= '9' ? c - '0'
                : c >= 'a' && c <= 'f'             ? c - 'a' + 10
                : c >= 'A' && c <= 'F'             ? c - 'A' + 10
                                                   : -1;
            if (digit < 0) {
                return -1;
            }
            code = code * 16 + digit;
        }
        return code;
    }

    // 0x20AC takes the three-byte branch and becomes E2 82 AC. Surrogates do not get this far, as
    // escape() refuses lone ones and joins pairs.
    void put_utf8(std::uint32_t code)
    {
        std::string& out = tree_.strings_;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // One escape after its backslash, decoded into the tree's own strings.
    bool escape()
    {
        if (at_ == text_.size()) {
            return false;
        }
        const char c = text_[at_++];
        constexpr std::string_view SIMPLE = "\"\\/bfnrt";
        constexpr std::string_view MEANT = "\"\\/\b\f\n\r\t";
        // The two strings are parallel: the position found in SIMPLE picks the byte from MEANT, so
        // both must keep the same order and length.
        if (const auto simple = SIMPLE.find(c); simple != std::string_view::npos) {
            tree_.strings_ += MEANT[simple];
            return true;
        }
        if (c != 'u') {
            return false;
        }
        const int code = hex4();
        // A low surrogate may not come first; it is accepted only as the second half of a pair
        // below.
        if (code < 0 || (code >= 0xDC00 && code <= 0xDFFF)) {
            return false;
        }
        if (code < 0xD800 || code > 0xDBFF) {
            put_utf8(static_cast<std::uint32_t>(code));
            return true;
        }
        if (text_.substr(at_, 2) != "\\u") {
            return false;
        }
        at_ += 2;
        const int low = hex4();
        if (low < 0xDC00 || low > 0xDFFF) {
            return false;
        }
        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        put_utf8(0x10000 + ((static_cast<std::uint32_t>(code) - 0xD800) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00));
        return true;
    }

    // The length of the UTF-8 sequence that starts at `at_` (well-formed as RFC 3629 defines it), or 0.
    [[nodiscard]] std::size_t utf8_sequence() const
    {
        // Past the end this yields 0, which lies outside every range tested below, so a sequence
        // cut off by the end of the text fails without a length check of its own.
        const auto byte = [this](std::size_t i) {
            return at_ + i < text_.size() ? static_cast<unsigned char>(text_[at_ + i]) : 0u;
        };
        const auto in = [](unsigned value, unsigned low, unsigned high) { return value >= low && value <= high; };
        const unsigned lead = byte(0);
        if (in(lead, 0xC2, 0xDF)) {
            return in(byte(1), 0x80, 0xBF) ? 2 : 0;
        }
        if (in(lead, 0xE0, 0xEF)) {
            // The narrower second byte keeps out overlong forms after E0 and surrogates after ED.
            const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
            const unsigned high = lead == 0xED ? 0x9F : 0xBF;
            return in(byte(1), low, high) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
        }
        if (in(lead, 0xF0, 0xF4)) {
            // Likewise F0 must not start an overlong form, and F4 must not go beyond U+10FFFF.
            const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
            const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
            return in(byte(1), low, high) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4 : 0;
        }
        return 0;
    }

    // A string from its opening quote; where it is found, in the text or (with escapes) in the tree.
    bool string(std::uint32_t& offset, std::uint32_t& length, bool& escaped)
    {
        // Steps over the opening quote, which both callers have already seen.
        ++at_;
        const std::size_t start = at_;
        std::size_t copied = start; // the text up to here is in strings_ already, once escaped
        std::size_t arena_start = 0;
        escaped = false;
        while (at_ < text_.size()) {
            while (at_ < text_.size() && PLAIN[static_cast<unsigned char>(text_[at_])]) {
                ++at_;
            }
            if (at_ == text_.size()) {
                break;
            }
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                if (escaped) {
                    // Adds the run since the last escape. For "ab\ncd", "ab" was copied at the
                    // backslash, the line feed came from escape(), and "cd" is copied here.
                    tree_.strings_.append(text_.substr(copied, at_ - copied));
                    offset = static_cast<std::uint32_t>(arena_start);
                    length = static_cast<std::uint32_t>(tree_.strings_.size() - arena_start);
                } else {
                    offset = static_cast<std::uint32_t>(start);
                    length = static_cast<std::uint32_t>(at_ - start);
                }
                ++at_;
                return true;
            }
            if (c == '\\') {
                // The first escape turns the string from borrowed to copied and marks where it
                // begins in strings_. Nothing else is appended there until the closing quote, so
                // the copy is contiguous.
                if (!escaped) {
                    escaped = true;
                    arena_start = tree_.strings_.size();
                }
                // The run before the backslash has to go in before escape() appends the decoded
                // character, or the two would change places.
                tree_.strings_.append(text_.substr(copied, at_ - copied));
                ++at_;
                if (!escape()) {
                    return false;
                }
                copied = at_;
            } else if (c < 0x20) {
                return false;
            } else {
                const std::size_t sequence = utf8_sequence();
                if (sequence == 0) {
                    return false;
                }
                at_ += sequence;
            }
        }
        // The text ended before the closing quote.
        return false;
    }

    JsonTree& tree_;
    std::string_view text_;
    // Never beyond text_.size(), which the subtractions and substr() calls above rely on.
    std::size_t at_ = 0;
    std::size_t max_values_;
    std::size_t values_ = 0;
};

std::optional<JsonTree> JsonTree::parse(std::string_view text, std::size_t max_values)
{
    // Offsets into the text are 32-bit; a larger text is left to nlohmann.
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    JsonTree tree;
    tree.parsed_ = text;
    // Malformed, too deep and too many values all look the same to the caller: no tree.
    if (!JsonTreeParser(tree, text, max_values).document()) {
        return std::nullopt;
    }
    return tree;
}

// Builds the same node layout as the parser, walking the document with a stack of open containers.
// parsed_ stays empty, so each key and string is marked as held in strings_.
JsonTree JsonTree::from(const nlohmann::json& document)
{
    JsonTree tree;
    // Without a call per level, as nlohmann's parser, so that any document it read can be copied.
    struct Open
    {
        // Points into the caller's document, which has to stay unchanged until the walk is done.
        const nlohmann::json* value;
        nlohmann::json::const_iterator next;
        std::uint32_t index;
    };
    std::vector<Open> open;
    const auto add = [&](const nlohmann::json& value, std::string_view key) {
        Node node{};
        node.key_escaped = true;
        // The offset is taken before the key is appended. An array's element gets an empty key at
        // the current end.
        node.key_offset = static_cast<std::uint32_t>(tree.strings_.size());
        node.key_length = static_cast<std::uint32_t>(key.size());
        tree.strings_ += key;
        switch (value.type()) {
        case nlohmann::json::value_t::boolean:
            node.kind = JsonKind::Boolean;
            node.flag = value.get<bool>();
            break;
        case nlohmann::json::value_t::number_integer:
            node.kind = JsonKind::Integer;
            node.integer = value.get<std::int64_t>();
            break;
        case nlohmann::json::value_t::number_unsigned:
            node.kind = JsonKind::Unsigned;
            node.natural = value.get<std::uint64_t>();
            break;
        case nlohmann::json::value_t::number_float:
            node.kind = JsonKind::Float;
            node.real = value.get<double>();
            break;
        case nlohmann::json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            node.kind = JsonKind::String;
            node.flag = true;
            // As with the key, the offset must be read before the append on the next line.
            node.text = {static_cast<std::uint32_t>(tree.strings_.size()), static_cast<std::uint32_t>(text.size())};
            tree.strings_ += text;
            break;
        }
        case nlohmann::json::value_t::array:
            node.kind = JsonKind::Array;
            break;
        case nlohmann::json::value_t::object:
            node.kind = JsonKind::Object;
            break;
        default:
            node.kind = JsonKind::Null;
            break;
        }
        tree.nodes_.push_back(node);
        const auto index = static_cast<std::uint32_t>(tree.nodes_.size() - 1);
        // Already right for scalars and empty containers; a container with contents gets its real
        // end when the walk closes it.
        tree.nodes_.back().end = index + 1;
        if (value.is_structured()) {
            open.push_back({&value, value.begin(), index});
        }
    };
    add(document, {});
    while (!open.empty()) {
        Open& top = open.back();
        if (top.next == top.value->end()) {
            // All children are in by now, so the current size is one past the last descendant.
            tree.nodes_[top.index].end = static_cast<std::uint32_t>(tree.nodes_.size());
            open.pop_back();
            continue;
        }
        // The iterator is copied and advanced before add() is called, since add() may push onto
        // open, move its elements and leave top dangling.
        const auto item = top.next++;
        // key() may be asked only of an object's iterator; nlohmann throws for an array's.
        add(*item, top.value->is_object() ? std::string_view(item.key()) : std::string_view());
    }
    return tree;
}

JsonValue JsonTree::root() const
{
    // Both parse() and from() add the outermost value first, so it is node 0. The result points to
    // this tree, which must outlive it and stay where it is.
    return {*this, 0};
}

std::string_view JsonTree::text(std::uint32_t offset, std::uint32_t length, bool escaped) const
{
    // No copy is made: the view is good as long as the tree, or the parsed text, that it points
    // into.
    return (escaped ? std::string_view(strings_) : parsed_).substr(offset, length);
}

const char* JsonValue::type_name() const
{
    switch (kind()) {
    case JsonKind::Null:
        return "null";
    case JsonKind::Boolean:
        return "boolean";
    case JsonKind::String:
        return "string";
    case JsonKind::Array:
        return "array";
    case JsonKind::Object:
        return "object";
    case JsonKind::Integer:
    case JsonKind::Unsigned:
    case JsonKind::Float:
        break;
    }
    return "number";
}

std::string_view JsonValue::string() const
{
    // Meant for String values alone: in other kinds the union holds something else and flag may be
    // a boolean's value.
    return tree_->text(node().text.offset, node().text.length, node().flag);
}

bool JsonValue::equals(std::int64_t number) const
{
    switch (kind()) {
    case JsonKind::Integer:
        return integer() == number;
    // A natural of 18446744073709551615 turns into -1 by this cast and so equals -1.
    case JsonKind::Unsigned:
        // nlohmann compares an unsigned with a signed number as signed.
        return static_cast<std::int64_t>(natural()) == number;
    case JsonKind::Float:
        return real() == static_cast<double>(number);
    default:
        return false;
    }
}

std::vector<JsonValue> JsonValue::elements() const
{
    std::vector<JsonValue> items;
    // Going from end to end skips whatever lies inside each element. In [[1,2],3] the elements are
    // nodes 1 and 4, and the walk stops at 5. A scalar's end is index + 1, so it yields an empty
    // list.
    for (std::uint32_t i = index_ + 1; i < node().end; i = tree_->nodes_[i].end) {
        items.emplace_back(*tree_, i);
    }
    return items;
}

std::vector<std::pair<std::string_view, JsonValue>> JsonValue::members() const
{
    std::vector<std::pair<std::string_view, JsonValue>> items;
    // Steps over nested contents as elements() does. The list is built anew on each call, so a
    // caller with several lookups does better to keep it.
    for (std::uint32_t i = index_ + 1; i < node().end; i = tree_->nodes_[i].end) {
        const JsonTree::Node& member = tree_->nodes_[i];
        items.emplace_back(tree_->text(member.key_offset, member.key_length, member.key_escaped),
                           JsonValue(*tree_, i));
    }
    // A dump's keys come sorted and without repeats; only another patch needs the sort.
    const auto not_before = [](const auto& a, const auto& b) { return a.first >= b.first; };
    // The comparison is >= and not >, so that a repeated key also leaves this short way and is
    // dropped below.
    if (std::adjacent_find(items.begin(), items.end(), not_before) == items.end()) {
        return items;
    }
    // The sort has to be stable: equal keys must keep their document order for the last one to
    // win.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Of equal keys, now next to each other in the order given, the last one is kept.
    std::vector<std::pair<std::string_view, JsonValue>> kept;
    kept.reserve(items.size());
    // An item is kept when the next one has another key. b=1, a=2, b=3 sorts to a=2, b=1, b=3, and
    // a=2, b=3 remain.
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k + 1 == items.size() || items[k + 1].first != items[k].first) {
            kept.push_back(items[k]);
        }
    }
    return kept;
}

} // namespace zud4
