// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/json_document.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace zud4 {
namespace {

// The bytes a string holds as they are: ASCII but the quote, the backslash and control bytes.
constexpr std::array<bool, 256> PLAIN = [] {
    std::array<bool, 256> plain{};
    // 0x7F counts as plain, since JSON forbids only bytes below 0x20. Bytes from 0x80 up stay
    // false, so that string() stops at them and checks the whole UTF-8 sequence.
    for (int c = 0x20; c < 0x80; ++c) {
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    }
    return plain;
}();

bool is_space(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The bytes a number may hold; the checker has made sure they form one.
bool in_number(char c)
{
    return is_digit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// A number as nlohmann keeps it: an integer that fits 64 bits as one (unsigned unless negative), any
// other as the double strtod makes of it.
struct Number
{
    // read_number() sets the kind only where an integer fits, so Float is what remains. Fields
    // that do not belong to the kind stay 0.
    JsonKind kind = JsonKind::Float;
    std::int64_t integer = 0;
    std::uint64_t natural = 0;
    double real = 0;
};

// The range must already have passed the number grammar; it is never empty. Both the checker and
// value_at() call this, so the number that is accepted is the number that is later returned.
Number read_number(const char* first, const char* last)
{
    Number number;
    // Nearly every number of a patch is a small integer: read at once.
    constexpr std::ptrdiff_t SHORT = 18;
    const bool negative = *first == '-';
    // Eighteen digits make at most 999999999999999999, which is below 2^63, so the loop cannot
    // overflow. The sign is not counted, and a "." or an exponent fails the digit test.
    if (last - first - (negative ? 1 : 0) <= SHORT && std::all_of(first + (negative ? 1 : 0), last, is_digit)) {
        std::int64_t value = 0;
        for (const char* c = first + (negative ? 1 : 0); c != last; ++c) {
            value = value * 10 + (*c - '0');
        }
        number.kind = negative ? JsonKind::Integer : JsonKind::Unsigned;
        number.integer = negative ? -value : 0;
        number.natural = negative ? 0 : static_cast<std::uint64_t>(value);
        return number;
    }
    // Integers of 19 digits or more get here. 18446744073709551615 still fits as Unsigned;
    // 18446744073709551616 makes from_chars report a range error, leaves the field at 0 and falls
    // through to the double.
    if (std::none_of(first, last, [](char c) { return c == '.' || c == 'e' || c == 'E'; })) {
        if (*first == '-' && std::from_chars(first, last, number.integer).ec == std::errc()) {
            number.kind = JsonKind::Integer;
            return number;
        }
        if (*first != '-' && std::from_chars(first, last, number.natural).ec == std::errc()) {
            number.kind = JsonKind::Unsigned;
            return number;
        }
    }
    // strtod needs a terminating NUL, which the text does not have after the number, hence the
    // copy. A number too large comes back as infinity, which JsonChecker::number() refuses.
    number.real = std::strtod(std::string(first, last).c_str(), nullptr);
    return number;
}

int hex_digit(char c)
{
    return c >= '0' && c <= '9' ? c - '0'
        : c >= 'a' && c <= 'f'  ? c - 'a' + 10
        : c >= 'A' && c <= 'F'  ? c - 'A' + 10
                                : -1;
}

// The four hex digits at `at`, or -1.
int hex4(std::string_view text, std::size_t at)
{
    // `at` must not lie past the end of the text, or the unsigned subtraction wraps round and the
    // test passes.
    if (text.size() - at < 4) {
        return -1;
    }
    int code = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const int digit = hex_digit(text[i]);
        if (digit < 0) {
            return -1;
        }
        code = code * 16 + digit;
    }
    return code;
}

bool is_high_surrogate(int code)
{
    return code >= 0xD800 && code <= 0xDBFF;
}

bool is_low_surrogate(int code)
{
    return code >= 0xDC00 && code <= 0xDFFF;
}

// Takes any code point up to 0x10FFFF and does not look for surrogates; escape() has refused lone
// ones before. Example: 0x20AC takes the three-byte branch and gives E2 82 AC.
void put_utf8(std::string& out, std::uint32_t code)
{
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

// The length of the well-formed UTF-8 sequence (RFC 3629) at `at`, or 0.
std::size_t utf8_sequence(std::string_view text, std::size_t at)
{
    // A position past the end reads as 0, which lies in no range below, so a sequence cut off by
    // the end of the text gives 0.
    const auto byte
        = [&](std::size_t i) { return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u; };
    const auto in = [](unsigned value, unsigned low, unsigned high) { return value >= low && value <= high; };
    const unsigned lead = byte(0);
    // Leads 0xC0 and 0xC1 could only begin overlong forms of ASCII, and 0x80 to 0xBF are
    // continuation bytes; none of them matches a branch.
    if (in(lead, 0xC2, 0xDF)) {
        return in(byte(1), 0x80, 0xBF) ? 2 : 0;
    }
    if (in(lead, 0xE0, 0xEF)) {
        // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
        // encode a surrogate, D800 to DFFF.
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return in(byte(1), low, high) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
    }
    if (in(lead, 0xF0, 0xF4)) {
        // After F0 a second byte below 90 would be an overlong form; after F4 one above 8F would
        // go beyond 0x10FFFF.
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return in(byte(1), low, high) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// A dump is indented, so most of its bytes are runs of blanks: eight of them are passed at a time.
std::size_t skip_space_in(std::string_view text, std::size_t at)
{
    constexpr std::uint64_t BLANKS = 0x2020202020202020;
    for (;;) {
        std::uint64_t eight = 0;
        // memcpy reads at any alignment, and byte order does not matter because all eight bytes
        // are equal. After a line feed and ten blanks, the line feed is passed singly, eight
        // blanks at once and the last two singly.
        while (text.size() - at >= sizeof eight
               && (std::memcpy(&eight, text.data() + at, sizeof eight), eight == BLANKS)) {
            at += sizeof eight;
        }
        if (at == text.size() || !is_space(text[at])) {
            return at;
        }
        ++at;
    }
}

} // namespace

// One pass over the whole text, as strict as nlohmann's lexer and parser: the whitespace of RFC 8259
// only, no comments, strings of valid UTF-8 without control bytes, escapes and surrogate pairs checked,
// numbers without leading zeros, nothing after the value. Nesting is kept on a stack of its own, so
// any depth nlohmann reads is read.
class JsonChecker
{
public:
    JsonChecker(JsonDocument& document, std::size_t max_values)
        : document_(document)
        , text_(document.text_)
        , max_values_(max_values)
    {
    }

    // Alternates between two states: a value must come next, or one has just ended and a comma, a
    // closing bracket or the end may follow. On the way it fills the document's container tables,
    // which are complete only when it returns true.
    bool check()
    {
        if (text_.starts_with("\xEF\xBB\xBF")) {
            at_ = 3;
        }
        at_ = skip_space_in(text_, at_);
        document_.root_ = at_;
        bool want_value = true;
        for (;;) {
            at_ = skip_space_in(text_, at_);
            if (want_value) {
                // Containers and scalars count, keys do not: "[1,2]" is three values. Text that
                // ends where a value is due, as after "[1,", fails here too.
                if (++values_ > max_values_ || at_ == text_.size()) {
                    return false;
                }
                // The value is counted for its parent before open() can push a container of its
                // own. elements() and members() reserve by this count.
                if (!open_.empty()) {
                    ++document_.container_sizes_[open_.back().index];
                }
                const char c = text_[at_];
                if (c == '{' || c == '[') {
                    if (!open(c)) {
                        return false;
                    }
                    // An empty container is already a finished value, so a comma or a closing
                    // bracket is due next; otherwise its first value is.
                    want_value = !just_closed_;
                    just_closed_ = false;
                    continue;
                }
                if (!scalar()) {
                    return false;
                }
                want_value = false;
                continue;
            }
            if (open_.empty()) {
                // nlohmann's lexer takes a NUL byte for the end of the input, so what follows one is not read.
                return at_ == text_.size() || text_[at_] == '\0';
            }
            if (at_ == text_.size()) {
                return false;
            }
            const char c = text_[at_];
            // Only the bracket of the innermost container fits, so "[1}" fails. After close() no
            // value is wanted, as the closed container is itself the value that just ended.
            if (c == open_.back().close) {
                close();
            } else if (c == ',') {
                ++at_;
                // key() also takes the colon, so the next turn starts at the member's value. A
                // comma before "}" fails here; one before "]" fails in scalar().
                if (open_.back().close == '}' && !key()) {
                    return false;
                }
                want_value = true;
            } else {
                return false;
            }
        }
    }

private:
    struct Open
    {
        char close;
        std::size_t index; // into the document's container tables
    };

    // Opens an object or array; one that is empty is closed at once (just_closed_), an object's first
    // key is read.
    bool open(char c)
    {
        // Offsets are stored in 32 bits. The test stands here because only containers store them;
        // a larger text that is a single scalar is not refused for its size.
        if (text_.size() > UINT32_MAX) {
            return false;
        }
        // The index is taken before the three tables grow, and they grow together, so one index
        // serves all of them. Starts are appended as at_ moves forward, which keeps them ascending
        // for the binary search in container_at().
        open_.push_back({c == '{' ? '}' : ']', document_.container_starts_.size()});
        document_.container_starts_.push_back(static_cast<std::uint32_t>(at_));
        document_.container_ends_.push_back(0);
        document_.container_sizes_.push_back(0);
        at_ = skip_space_in(text_, at_ + 1);
        if (at_ < text_.size() && text_[at_] == open_.back().close) {
            close();
            just_closed_ = true;
            return true;
        }
        return c != '{' || key();
    }

    void close()
    {
        // The end is one past the bracket, so at_ moves first; the index must be read before the
        // entry is popped.
        ++at_;
        document_.container_ends_[open_.back().index] = static_cast<std::uint32_t>(at_);
        open_.pop_back();
    }

    // A member's key and its colon.
    bool key()
    {
        at_ = skip_space_in(text_, at_);
        if (at_ == text_.size() || text_[at_] != '"' || !string()) {
            return false;
        }
        at_ = skip_space_in(text_, at_);
        if (at_ == text_.size() || text_[at_] != ':') {
            return false;
        }
        ++at_;
        return true;
    }

    bool literal(std::string_view word)
    {
        // substr stops at the end of the text, so a word cut short compares unequal. What follows
        // the word is left to check(), which refuses "truex" at the "x".
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    bool scalar()
    {
        switch (text_[at_]) {
        case '"':
            return string();
        case 't':
            return literal("true");
        case 'f':
            return literal("false");
        case 'n':
            return literal("null");
        // Any other byte comes here, and the grammar refuses it unless it is "-" or a digit.
        default:
            return number();
        }
    }

    std::size_t digits()
    {
        const std::size_t first = at_;
        while (at_ < text_.size() && is_digit(text_[at_])) {
            ++at_;
        }
        return at_ - first;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, and, as nlohmann has it, not beyond a double.
    bool number()
    {
        const std::size_t start = at_;
        if (!number_grammar()) {
            return false;
        }
        const Number number = read_number(text_.data() + start, text_.data() + at_);
        // The value is read only to test its range and is then dropped: "1e999" becomes infinity
        // and is refused, as is a run of digits too long for a double.
        return number.kind != JsonKind::Float || std::isfinite(number.real);
    }

    bool number_grammar()
    {
        if (text_[at_] == '-') {
            ++at_;
        }
        const std::size_t integral = at_;
        const std::size_t count = digits();
        // "0" and "0.5" pass, "-" has no digits, and "01" has a leading zero.
        if (count == 0 || (count > 1 && text_[integral] == '0')) {
            return false;
        }
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            if (digits() == 0) {
                return false;
            }
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) {
                ++at_;
            }
            if (digits() == 0) {
                return false;
            }
        }
        return true;
    }

    bool escape()
    {
        if (at_ == text_.size()) {
            return false;
        }
        const char c = text_[at_++];
        if (std::string_view("\"\\/bfnrt").find(c) != std::string_view::npos) {
            return true;
        }
        if (c != 'u') {
            return false;
        }
        const int code = hex4(text_, at_);
        // A low surrogate is valid only as the second half of a pair, which is taken further down,
        // so one met first is an error.
        if (code < 0 || is_low_surrogate(code)) {
            return false;
        }
        at_ += 4;
        if (!is_high_surrogate(code)) {
            return true;
        }
        if (text_.substr(at_, 2) != "\\u" || !is_low_surrogate(hex4(text_, at_ + 2))) {
            return false;
        }
        at_ += 6;
        return true;
    }

    // A string from its opening quote to past its closing one.
    bool string()
    {
        ++at_;
        while (at_ < text_.size()) {
            while (at_ < text_.size() && PLAIN[static_cast<unsigned char>(text_[at_])]) {
                ++at_;
            }
            if (at_ == text_.size()) {
                return false;
            }
            // char may be signed; without the cast, bytes from 0x80 up would be negative and pass
            // for control bytes below.
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c == '\\') {
                ++at_;
                if (!escape()) {
                    return false;
                }
            } else if (c < 0x20) {
                return false;
            } else {
                const std::size_t sequence = utf8_sequence(text_, at_);
                if (sequence == 0) {
                    return false;
                }
                at_ += sequence;
            }
        }
        // Reached when the text ends right after an escape or a multi-byte character, with no
        // closing quote.
        return false;
    }

    JsonDocument& document_;
    std::string_view text_;
    std::size_t max_values_;
    // Only moves forward and never passes the end of text_; the substr calls and the size
    // subtractions rely on that.
    std::size_t at_ = 0;
    std::size_t values_ = 0;
    std::vector<Open> open_;
    bool just_closed_ = false;
};

std::optional<JsonDocument> JsonDocument::parse(std::string_view text, std::size_t max_values)
{
    JsonDocument document(text);
    // The root counts as a value, so a max_values of 0 refuses every text.
    if (!JsonChecker(document, max_values).check()) {
        return std::nullopt;
    }
    return document;
}

JsonValue JsonDocument::root() const
{
    return value_at(root_);
}

std::size_t JsonDocument::skip_space(std::size_t at) const
{
    return skip_space_in(text_, at);
}

// `at` must be the first byte of a value in text that the checker has passed; that is why nothing
// here tests for malformed input. Nested values are not read: a container's end comes from the
// table.
JsonValue JsonDocument::value_at(std::size_t at) const
{
    switch (text_[at]) {
    case '{':
    case '[':
        return {*this, at, container_ends_[container_at(at)], text_[at] == '{' ? JsonKind::Object : JsonKind::Array};
    case '"':
        return {*this, at, string_at(at).second, JsonKind::String};
    case 'n':
        return {*this, at, at + 4, JsonKind::Null};
    case 't':
    case 'f': {
        const bool flag = text_[at] == 't';
        JsonValue value(*this, at, at + (flag ? 4 : 5), JsonKind::Boolean);
        value.integer_ = flag ? 1 : 0;
        return value;
    }
    default:
        break;
    }
    // This loose scan stops where the strict grammar did, because check() lets only whitespace, a
    // comma, a closing bracket, a NUL or the end follow a number.
    std::size_t end = at;
    while (end < text_.size() && in_number(text_[end])) {
        ++end;
    }
    const Number read = read_number(text_.data() + at, text_.data() + end);
    JsonValue number(*this, at, end, read.kind);
    number.integer_ = read.integer;
    number.natural_ = read.natural;
    number.real_ = read.real;
    return number;
}

std::size_t JsonDocument::container_at(std::size_t at) const
{
    // `at` must be the start of a container; any other position would give the index of the next
    // one. In "[[1],[2]]" the starts are 0, 1 and 5, so 5 gives index 2.
    return static_cast<std::size_t>(std::lower_bound(container_starts_.begin(), container_starts_.end(), at)
                                    - container_starts_.begin());
}

// Returns the string's content and the position past its closing quote. There are no bounds tests,
// since the checker has made sure of the closing quote and of every escape.
std::pair<std::string_view, std::size_t> JsonDocument::string_at(std::size_t at) const
{
    const std::size_t first = at + 1;
    std::size_t i = first;
    while (text_[i] != '"' && text_[i] != '\\') {
        ++i;
    }
    if (text_[i] == '"') {
        // Without escapes the content is a view straight into the text, and nothing is copied.
        return {text_.substr(first, i - first), i + 1};
    }
    // The returned view points into this string, so decoded_ must leave its elements in place as
    // it grows.
    std::string& decoded = decoded_.emplace_back(text_.substr(first, i - first));
    while (text_[i] != '"') {
        if (text_[i] != '\\') {
            decoded += text_[i++];
            continue;
        }
        const char c = text_[i + 1];
        i += 2;
        // Both literals list the characters in the same order, so the position found picks the
        // result: "n" is at 5, and so is the line feed.
        if (const auto simple = std::string_view("\"\\/bfnrt").find(c); simple != std::string_view::npos) {
            decoded += "\"\\/\b\f\n\r\t"[simple];
            continue;
        }
        auto code = static_cast<std::uint32_t>(hex4(text_, i));
        i += 4;
        if (is_high_surrogate(static_cast<int>(code))) {
            // `i` is at the second backslash, so its digits start at i + 2. Example: D83D and DE00
            // give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<std::uint32_t>(hex4(text_, i + 2)) - 0xDC00);
            i += 6;
        }
        put_utf8(decoded, code);
    }
    return {decoded, i + 1};
}

const char* JsonValue::type_name() const
{
    switch (kind_) {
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

bool JsonValue::equals(std::int64_t number) const
{
    switch (kind_) {
    case JsonKind::Integer:
        return integer_ == number;
    // The cast wraps values from 2^63 up, so 18446744073709551615 equals -1 here.
    case JsonKind::Unsigned:
        // nlohmann compares an unsigned number with a signed one as signed.
        return static_cast<std::int64_t>(natural_) == number;
    case JsonKind::Float:
        // The integer is rounded to a double first, so beyond 2^53 neighbours can compare equal:
        // 9007199254740993 matches 9007199254740992.0.
        return real_ == static_cast<double>(number);
    default:
        return false;
    }
}

// Only for an array, as the kind is not tested. Each element's end_ leads to the next, so nested
// containers are stepped over and not expanded.
std::vector<JsonValue> JsonValue::elements() const
{
    std::vector<JsonValue> items;
    items.reserve(document_->container_sizes_[document_->container_at(at_)]);
    const std::string_view text = document_->text_;
    std::size_t at = document_->skip_space(at_ + 1);
    if (text[at] == ']') {
        return items;
    }
    for (;;) {
        const JsonValue item = document_->value_at(at);
        items.push_back(item);
        at = document_->skip_space(item.end_);
        // In checked text, what follows an element is either a comma or the closing bracket, so
        // anything but a comma ends the list.
        if (text[at] != ',') {
            return items;
        }
        at = document_->skip_space(at + 1);
    }
}

// Only for an object. The result is in ascending byte order of the keys with each key once,
// whatever order the text has.
std::vector<std::pair<std::string_view, JsonValue>> JsonValue::members() const
{
    std::vector<std::pair<std::string_view, JsonValue>> items;
    items.reserve(document_->container_sizes_[document_->container_at(at_)]);
    const std::string_view text = document_->text_;
    std::size_t at = document_->skip_space(at_ + 1);
    if (text[at] == '}') {
        return items;
    }
    for (;;) {
        const auto [key, key_end] = document_->string_at(at);
        at = document_->skip_space(document_->skip_space(key_end) + 1); // past the colon
        const JsonValue value = document_->value_at(at);
        items.emplace_back(key, value);
        at = document_->skip_space(value.end_);
        if (text[at] != ',') {
            break;
        }
        at = document_->skip_space(at + 1);
    }
    // A dump's keys come sorted and without repeats; only another patch needs the sort.
    const auto not_before = [](const auto& a, const auto& b) { return a.first >= b.first; };
    // The test is "not less", so it finds equal neighbours as well as descending ones; finding
    // none proves the keys sorted and unique.
    if (std::adjacent_find(items.begin(), items.end(), not_before) == items.end()) {
        return items;
    }
    // The sort must be stable, or the last of several equal keys would no longer be the last one
    // in the text. Keys b:1, a:2, b:3 become a:2, b:1, b:3, and then a:2, b:3 are kept.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Of equal keys, now next to each other in the order given, the last one is kept.
    std::vector<std::pair<std::string_view, JsonValue>> kept;
    kept.reserve(items.size());
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k + 1 == items.size() || items[k + 1].first != items[k].first) {
            kept.push_back(items[k]);
        }
    }
    return kept;
}

} // namespace zud4
