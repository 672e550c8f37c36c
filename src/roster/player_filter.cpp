// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/player_filter.hpp"

#include "player/integer_text.hpp"
#include "player/text_codecs.hpp"

#include <algorithm>
#include <optional>

namespace zud4 {

// Turns a filter text into a flat list of nodes and runs that list against players.
// parse_player_filter checks the length, has Lexer cut the whole text into tokens and has Parser
// append nodes, operands before the node that joins them, so the last node is the root and an
// empty list passes every player. matches evaluates down from that root, and select applies it to
// two ranges of player numbers. Whether a test reads a name is found while parsing and kept with
// the filter, because select must then decode whole players instead of attributes alone.
enum class Subject { Club, Nation, Number, Name, ShirtName, Attribute };
// Names and teams take Equal, NotEqual and Contains; numbers and attributes take everything but
// Contains. Parser refuses the other pairings, so the comparisons below answer false for them
// without reporting anything.
enum class Operator { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains };
enum class Join { Test, And, Or, Not };

// One shape serves leaves and joins: Test uses the fields from `subject` on, And and Or use both
// operands, Not uses only `left`. An operand's index is lower than that of the node using it, so
// evaluation cannot run in a circle.
struct PlayerFilter::Node
{
    Join join = Join::Test;
    std::size_t left = 0; // operands: indexes of earlier nodes
    std::size_t right = 0;
    Subject subject = Subject::Number;
    Operator op = Operator::Equal;
    std::size_t attribute = 0; // catalogue position
    std::int32_t low = 0; // numbers and team indexes; a single number has low == high
    std::int32_t high = 0;
    DisplayText text; // names and team texts; empty when the value is a number
};

// Defaulted here, after Node, because destroying or moving the list of nodes needs the complete
// type.
PlayerFilter::PlayerFilter() = default;
PlayerFilter::~PlayerFilter() = default;
PlayerFilter::PlayerFilter(PlayerFilter&&) noexcept = default;
PlayerFilter& PlayerFilter::operator=(PlayerFilter&&) noexcept = default;

namespace {

using Node = PlayerFilter::Node;

// Display text holds two-byte characters; a match must start on a character, not on a trail byte.
bool contains_text(std::string_view haystack, std::string_view needle)
{
    // The empty text is contained in every text, so name ~ "" passes all players.
    if (needle.empty()) {
        return true;
    }
    // Adding to `at` instead of subtracting the sizes keeps a needle longer than the haystack from
    // wrapping below zero; the loop then does not run at all.
    for (std::size_t at = 0; at + needle.size() <= haystack.size();) {
        if (haystack.compare(at, needle.size(), needle) == 0) {
            return true;
        }
        // The bytes 81 41 are one character, so both are skipped and the needle "A" (41) is not
        // found in its second byte.
        at += static_cast<unsigned char>(haystack[at]) >= 0x81 ? 2 : 1;
    }
    return false;
}

// Only Equal and NotEqual look at both ends: 20..30 equals 25 and differs from 31. The ordering
// operators use `low` alone, since Parser refuses them with a range.
bool compare_number(Operator op, std::int64_t value, const Node& node)
{
    switch (op) {
    case Operator::Equal:
        return value >= node.low && value <= node.high;
    case Operator::NotEqual:
        return value < node.low || value > node.high;
    case Operator::Less:
        return value < node.low;
    case Operator::LessEqual:
        return value <= node.low;
    case Operator::Greater:
        return value > node.low;
    case Operator::GreaterEqual:
        return value >= node.low;
    case Operator::Contains:
        break;
    }
    return false;
}

// Compares bytes exactly, so upper and lower case differ.
bool compare_text(Operator op, std::string_view value, const Node& node)
{
    switch (op) {
    case Operator::Equal:
        return value == node.text;
    case Operator::NotEqual:
        return value != node.text;
    case Operator::Contains:
        return contains_text(value, node.text);
    default:
        break;
    }
    return false;
}

// A node without text tests the team's index; one with text tests the team's entry in teams.texts.
// Parser refuses an empty team text, which would otherwise be taken for a test by index.
bool compare_team(const Node& node, std::optional<CatalogueIndex> team, const FilterTeams& teams)
{
    if (node.text.empty()) {
        // An absent team differs from every index, so club != 3 also keeps players without a club.
        return node.op == Operator::NotEqual ? team != node.low : team == node.low;
    }
    const bool named = team && static_cast<std::size_t>(*team) < teams.texts.size();
    if (!named) {
        // Without a team, or without a text for it, there is nothing to compare: "!=" passes,
        // while "=" and "~" fail.
        return node.op == Operator::NotEqual;
    }
    return compare_text(node.op, teams.texts[static_cast<std::size_t>(*team)], node);
}

bool test(const Node& node, const Player& player, const FilterTeams& teams)
{
    switch (node.subject) {
    case Subject::Club:
        return compare_team(node, teams.teams.club_of(player.number), teams);
    case Subject::Nation:
        return compare_team(node, teams.teams.national_team_of(player.number), teams);
    case Subject::Number:
        return compare_number(node.op, player.number, node);
    case Subject::Name:
        return compare_text(node.op, player.name, node);
    case Subject::ShirtName:
        return compare_text(node.op, player.shirt_name, node);
    case Subject::Attribute:
        break;
    }
    return compare_number(node.op, player.values[node.attribute], node);
}

// Stops at the left operand when it settles the result. A chain such as a and b and c nests to the
// left, so the recursion grows with the number of joins, which the length limit on the text
// bounds.
bool evaluate(std::span<const Node> nodes, std::size_t at, const Player& player, const FilterTeams& teams)
{
    const Node& node = nodes[at];
    switch (node.join) {
    case Join::And:
        return evaluate(nodes, node.left, player, teams) && evaluate(nodes, node.right, player, teams);
    case Join::Or:
        return evaluate(nodes, node.left, player, teams) || evaluate(nodes, node.right, player, teams);
    case Join::Not:
        return !evaluate(nodes, node.left, player, teams);
    case Join::Test:
        break;
    }
    return test(node, player, teams);
}

// ---- reading the text ----

enum class TokenKind { Word, Quoted, Operator, Open, Close, End };

// `op` has a meaning only for TokenKind::Operator. The column is that of the token's first
// character, counted from 1, and ends up in the errors.
struct Token
{
    TokenKind kind;
    std::string text; // a quoted value without its quotes and escapes
    std::size_t column;
    Operator op = Operator::Equal;
};

bool is_operator_char(char c)
{
    return c == '=' || c == '!' || c == '<' || c == '>' || c == '~';
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Counting the bytes for which this holds counts the characters of well-formed UTF-8, since
// continuation bytes have the form 10xxxxxx.
bool starts_character(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// Cuts the whole text into tokens in one pass, for one use per object. at_ counts bytes and
// column_ counts characters, so the position moves only through advance, which keeps the two in
// step. The list closes with an End token, on which Parser relies to stay inside it.
class Lexer
{
public:
    explicit Lexer(std::string_view text)
        : text_(text)
    {
    }

    Expected<std::vector<Token>, FilterError> tokens()
    {
        std::vector<Token> tokens;
        while (true) {
            skip_blanks();
            const std::size_t column = column_;
            if (at_ == text_.size()) {
                tokens.push_back({TokenKind::End, {}, column});
                return tokens;
            }
            const char c = text_[at_];
            if (c == '(' || c == ')') {
                advance(1);
                tokens.push_back({c == '(' ? TokenKind::Open : TokenKind::Close, std::string(1, c), column});
            } else if (c == '"') {
                auto quoted = read_quoted();
                if (!quoted) {
                    return Unexpected{quoted.error()};
                }
                tokens.push_back({TokenKind::Quoted, std::move(*quoted), column});
            } else if (is_operator_char(c)) {
                auto token = read_operator();
                if (!token) {
                    return Unexpected{token.error()};
                }
                tokens.push_back(std::move(*token));
            } else {
                // Blanks, parentheses, quotes and operator characters were handled above, so the
                // word has at least one byte and the loop makes progress.
                tokens.push_back({TokenKind::Word, read_word(), column});
            }
        }
    }

private:
    void advance(std::size_t bytes)
    {
        for (std::size_t i = 0; i < bytes && at_ < text_.size(); ++i, ++at_) {
            // The three bytes E4 B8 AD move the column by one, at E4.
            column_ += starts_character(text_[at_]) ? 1 : 0;
        }
    }

    void skip_blanks()
    {
        while (at_ < text_.size() && is_blank(text_[at_])) {
            advance(1);
        }
    }

    // Operators end a word without a blank, so club=3 gives three tokens. Dots and minus signs do
    // not, so 10..20 stays a single word for read_numbers to split.
    std::string read_word()
    {
        const std::size_t first = at_;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (is_blank(c) || is_operator_char(c) || c == '(' || c == ')' || c == '"') {
                break;
            }
            advance(1);
        }
        return std::string(text_.substr(first, at_ - first));
    }

    Expected<std::string, FilterError> read_quoted()
    {
        const std::size_t column = column_;
        advance(1);
        std::string value;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '"') {
                advance(1);
                return value;
            }
            // A backslash escapes only a quote or another backslash; before anything else it is
            // kept as an ordinary character.
            if (c == '\\' && at_ + 1 < text_.size() && (text_[at_ + 1] == '"' || text_[at_ + 1] == '\\')) {
                value += text_[at_ + 1];
                advance(2);
                continue;
            }
            value += c;
            advance(1);
        }
        // Points at the opening quote, not at the end of the text where the closing one was
        // missed.
        return Unexpected{FilterError{FilterErrorKind::UnclosedQuote, column, "\"" + value}};
    }

    Expected<Token, FilterError> read_operator()
    {
        // The two-character spellings come first; otherwise "<=" would be read as "<" and leave a
        // stray "=".
        static constexpr std::pair<std::string_view, Operator> OPERATORS[] = {
            {"!=", Operator::NotEqual},
            {"<=", Operator::LessEqual},
            {">=", Operator::GreaterEqual},
            {"=", Operator::Equal},
            {"<", Operator::Less},
            {">", Operator::Greater},
            {"~", Operator::Contains},
        };
        const std::size_t column = column_;
        for (const auto& [spelling, op] : OPERATORS) {
            if (text_.substr(at_).starts_with(spelling)) {
                advance(spelling.size());
                return Token{TokenKind::Operator, std::string(spelling), column, op};
            }
        }
        // Only a "!" without "=" after it gets here, as each of the other operator characters is a
        // spelling of its own.
        return Unexpected{FilterError{FilterErrorKind::UnexpectedWord, column, std::string(1, text_[at_])}};
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t column_ = 1;
};

std::string trimmed(std::string_view text)
{
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    return std::string(text);
}

// Accepts the key or the caption without its surrounding blanks, both with exact case. The first
// match in catalogue order wins.
std::optional<std::size_t> attribute_named(std::string_view word)
{
    for (const Attribute& attribute : attributes()) {
        if (attribute.key == word || (trimmed(attribute.caption) == word && !word.empty())) {
            return catalogue_position(attribute);
        }
    }
    return std::nullopt;
}

// Quoted tokens never count, so a quoted "and" stays a value. Only the token is folded to lower
// case, so `keyword` must be given in lower case; AND and And both match "and".
bool is_keyword(const Token& token, std::string_view keyword)
{
    if (token.kind != TokenKind::Word || token.text.size() != keyword.size()) {
        return false;
    }
    return std::equal(token.text.begin(), token.text.end(), keyword.begin(), keyword.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

// Descends from or_expression through and_expression and unary to comparison, so "not" binds
// tightest, then "and", then "or": a or b and c means a or (b and c). Each of these returns the
// index of the root of what it read, or the first error, passed up unchanged. parse can run only
// once, since it moves the nodes out.
class Parser
{
public:
    explicit Parser(std::vector<Token> tokens)
        : tokens_(std::move(tokens))
    {
    }

    // Whether a test reads a name, which select() then decodes for every player.
    [[nodiscard]] bool reads_names() const { return reads_names_; }

    Expected<std::vector<Node>, FilterError> parse()
    {
        // A blank text has only the End token and leaves no nodes, which matches takes as a filter
        // that passes everyone.
        if (peek().kind != TokenKind::End) {
            const auto root = or_expression();
            if (!root) {
                return Unexpected{root.error()};
            }
            // A complete expression may be followed by nothing, so a second test without "and" or
            // "or", or a stray ")", is refused here.
            if (peek().kind != TokenKind::End) {
                return Unexpected{unexpected(peek())};
            }
        }
        return std::move(nodes_);
    }

private:
    using Result = Expected<std::size_t, FilterError>;

    const Token& peek() const { return tokens_[at_]; }
    // Stays on the End token instead of stepping past it, so peek and take remain valid however
    // often they are called.
    const Token& take() { return tokens_[at_ < tokens_.size() - 1 ? at_++ : at_]; }

    static FilterError unexpected(const Token& token)
    {
        if (token.kind == TokenKind::End) {
            return {FilterErrorKind::UnexpectedEnd, token.column, {}};
        }
        return {FilterErrorKind::UnexpectedWord, token.column, token.text};
    }

    // Operands are kept as indexes because nodes_ may move its elements when it grows, while an
    // index stays good.
    std::size_t add(Node node)
    {
        nodes_.push_back(std::move(node));
        return nodes_.size() - 1;
    }

    std::size_t join(Join kind, std::size_t left, std::size_t right)
    {
        Node node;
        node.join = kind;
        node.left = left;
        node.right = right;
        return add(std::move(node));
    }

    Result or_expression()
    {
        auto left = and_expression();
        while (left && is_keyword(peek(), "or")) {
            take();
            const auto right = and_expression();
            if (!right) {
                return right;
            }
            // Folds to the left: a or b or c appends a, b, their Or, c and then the outer Or,
            // which makes the last node the root.
            left = join(Join::Or, *left, *right);
        }
        return left;
    }

    Result and_expression()
    {
        auto left = unary();
        while (left && is_keyword(peek(), "and")) {
            take();
            const auto right = unary();
            if (!right) {
                return right;
            }
            left = join(Join::And, *left, *right);
        }
        return left;
    }

    // "not" and "(" recurse; each level counts, so that no text can run the stack out.
    Result unary()
    {
        const bool negated = is_keyword(peek(), "not");
        if (!negated && peek().kind != TokenKind::Open) {
            return comparison();
        }
        const Token opener = take();
        // depth_ counts the "not" and "(" still open around this point. It goes down again once
        // the inner part is read, so (a) and (b) only ever reaches 1, while ((a)) reaches 2.
        if (depth_ == MAX_FILTER_DEPTH) {
            return Unexpected{FilterError{FilterErrorKind::TooDeep, opener.column, opener.text}};
        }
        ++depth_;
        // "not" covers just the next unary, so not a and b means (not a) and b. A parenthesis
        // starts again at the weakest operator.
        auto inner = negated ? unary() : or_expression();
        --depth_;
        if (!inner) {
            return inner;
        }
        if (negated) {
            // evaluate reads only the left operand of Not; the 0 is a filler.
            return join(Join::Not, *inner, 0);
        }
        if (peek().kind != TokenKind::Close) {
            // If the text ends, the error points at the parenthesis left open; otherwise it points
            // at the token standing where ")" was expected.
            if (peek().kind == TokenKind::End) {
                return Unexpected{FilterError{FilterErrorKind::UnclosedParenthesis, opener.column, "("}};
            }
            return Unexpected{unexpected(peek())};
        }
        take();
        return inner;
    }

    // Takes a field, an operator and a value in that order and appends the node only after
    // read_value accepts them.
    Result comparison()
    {
        const Token field = take();
        if (field.kind != TokenKind::Word) {
            return Unexpected{unexpected(field)};
        }
        Node node;
        // The fixed names come before the catalogue, so they win over an attribute with the same
        // key or caption. Unlike the keywords they must be in lower case.
        if (field.text == "club") {
            node.subject = Subject::Club;
        } else if (field.text == "nation") {
            node.subject = Subject::Nation;
        } else if (field.text == "number") {
            node.subject = Subject::Number;
        } else if (field.text == "name") {
            node.subject = Subject::Name;
        } else if (field.text == "shirt_name") {
            node.subject = Subject::ShirtName;
        } else if (const auto attribute = attribute_named(field.text)) {
            node.subject = Subject::Attribute;
            node.attribute = *attribute;
        } else {
            return Unexpected{FilterError{FilterErrorKind::UnknownField, field.column, field.text}};
        }
        const Token op = take();
        if (op.kind != TokenKind::Operator) {
            // A text that ends after the field is reported as an unexpected end; any other token
            // is reported as standing in the operator's place.
            if (op.kind == TokenKind::End) {
                return Unexpected{unexpected(op)};
            }
            return Unexpected{FilterError{FilterErrorKind::MissingOperator, op.column, op.text}};
        }
        node.op = op.op;
        const Token value = take();
        if (value.kind != TokenKind::Word && value.kind != TokenKind::Quoted) {
            return Unexpected{unexpected(value)};
        }
        if (const auto failure = read_value(node, op, value)) {
            return Unexpected{*failure};
        }
        return add(std::move(node));
    }

    // Fills in the node's text, or its low and high, as the subject requires. An empty result
    // means the value was accepted.
    std::optional<FilterError> read_value(Node& node, const Token& op, const Token& value)
    {
        // Also true for Contains: names exempt it below, and numbers have refused it before
        // read_numbers sees this flag.
        const bool ordering = op.op != Operator::Equal && op.op != Operator::NotEqual;
        switch (node.subject) {
        case Subject::Name:
        case Subject::ShirtName:
            if (ordering && op.op != Operator::Contains) {
                return FilterError{FilterErrorKind::BadOperator, op.column, op.text};
            }
            reads_names_ = true;
            // Player names are display text, so the UTF-8 value is converted once here and not for
            // every player.
            node.text = utf8_to_display(value.text);
            return std::nullopt;
        case Subject::Club:
        case Subject::Nation:
            return read_team(node, op, value);
        case Subject::Number:
        case Subject::Attribute:
            break;
        }
        if (op.op == Operator::Contains) {
            return FilterError{FilterErrorKind::BadOperator, op.column, op.text};
        }
        if (node.subject == Subject::Attribute && attributes()[node.attribute].kind == AttributeKind::Choice) {
            const auto& items = attributes()[node.attribute].items;
            const auto item = std::find(items.begin(), items.end(), value.text);
            // An item's text becomes its index, so "<" and ">" compare positions in the list. Text
            // found nowhere in `items` goes on to read_numbers, which also takes the index itself.
            if (item != items.end()) {
                node.low = node.high = static_cast<std::int32_t>(item - items.begin());
                return std::nullopt;
            }
        }
        return read_numbers(node, op, value, ordering);
    }

    static std::optional<FilterError> read_numbers(Node& node, const Token& op, const Token& value, bool ordering)
    {
        const auto dots = value.text.find("..");
        // Only a bare word can be a range; a quoted value is parsed as one number.
        const bool range = dots != std::string::npos && value.kind == TokenKind::Word;
        if (range && ordering) {
            return FilterError{FilterErrorKind::BadOperator, op.column, op.text};
        }
        // In 10..20 the dots are at position 2, so the halves are "10" and "20". A single number
        // is parsed for both ends, which gives low == high.
        const auto low = parse_integer(range ? value.text.substr(0, dots) : value.text);
        const auto high = parse_integer(range ? value.text.substr(dots + 2) : value.text);
        // A reversed range such as 20..10 is refused, not swapped. The ends are compared only
        // after both are known to be numbers.
        if (!low || !high || *low > *high) {
            // For a choice, a single value that is no number is reported as an unknown item; a
            // range with a bad end remains a bad number.
            const bool item_text = node.subject == Subject::Attribute
                && attributes()[node.attribute].kind == AttributeKind::Choice && !low && !range;
            return FilterError{
                item_text ? FilterErrorKind::NotAnItem : FilterErrorKind::BadNumber, value.column, value.text};
        }
        node.low = *low;
        node.high = *high;
        return std::nullopt;
    }

    static std::optional<FilterError> read_team(Node& node, const Token& op, const Token& value)
    {
        if (op.op != Operator::Equal && op.op != Operator::NotEqual && op.op != Operator::Contains) {
            return FilterError{FilterErrorKind::BadOperator, op.column, op.text};
        }
        // A quoted value is always a name, so that a club named "64" can be chosen too.
        const auto index = value.kind == TokenKind::Word && op.op != Operator::Contains
            ? std::optional(parse_integer(value.text))
            : std::nullopt;
        // compare_team takes a node without text as a test by index, so an empty name must not get
        // through.
        if (value.text.empty()) {
            return FilterError{FilterErrorKind::EmptyTeam, value.column, value.text};
        }
        // Two questions in one: whether a number was looked for at all, and whether the word was
        // one. If either fails, the value is kept as a name.
        if (!index || !*index) {
            node.text = utf8_to_display(value.text);
            return std::nullopt;
        }
        const std::int32_t team = **index;
        // Clubs are checked by is_club, national teams against 0..NATIONAL_TEAM_COUNT - 1, as the
        // two are numbered separately.
        const bool valid = node.subject == Subject::Club ? is_club(team) : team >= 0 && team < NATIONAL_TEAM_COUNT;
        if (!valid) {
            return FilterError{FilterErrorKind::NotATeam, value.column, value.text};
        }
        node.low = node.high = team;
        return std::nullopt;
    }

    std::vector<Token> tokens_;
    std::size_t at_ = 0;
    std::vector<Node> nodes_;
    bool reads_names_ = false;
    std::size_t depth_ = 0;
};

// The column of the first character beyond MAX_FILTER_LENGTH, if the text has one.
std::optional<std::size_t> beyond_length(std::string_view text)
{
    std::size_t characters = 0;
    for (const char c : text) {
        if (starts_character(c) && ++characters > MAX_FILTER_LENGTH) {
            // The count is now MAX_FILTER_LENGTH + 1, which is also the column, since columns
            // start at 1.
            return characters;
        }
    }
    return std::nullopt;
}

} // namespace

bool PlayerFilter::matches(const Player& player, const FilterTeams& teams) const
{
    // The last node is the root. A filter with a name test needs a player whose names have been
    // filled in.
    return nodes_.empty() || evaluate(nodes_, nodes_.size() - 1, player, teams);
}

// Gives the matching numbers with the custom players first and the regular ones after them,
// ascending within each group.
std::vector<PlayerNumber> PlayerFilter::select(const SaveImage& image, const FilterTeams& teams) const
{
    std::vector<PlayerNumber> chosen;
    Player player;
    const auto consider = [&](PlayerNumber n) {
        if (reads_names_) {
            player = read_player(image, n);
        } else {
            // Without a name test only the number and the attributes are filled in, which spares
            // decoding the names; they stay empty and no test looks at them.
            player.number = n;
            player.values = show_attributes(work_from_record(read_record(image, n)));
        }
        if (matches(player, teams)) {
            chosen.push_back(n);
        }
    };
    for (PlayerNumber n = FIRST_CUSTOM_PLAYER; n <= LAST_CUSTOM_PLAYER; ++n) {
        consider(n);
    }
    for (PlayerNumber n = 0; n < REGULAR_PLAYER_COUNT; ++n) {
        consider(n);
    }
    return chosen;
}

Expected<PlayerFilter, FilterError> parse_player_filter(std::string_view utf8)
{
    // Checked before any token is made, which also limits how many joins evaluate may have to
    // descend through.
    if (const auto column = beyond_length(utf8)) {
        return Unexpected{FilterError{FilterErrorKind::TooLong, *column, {}}};
    }
    auto tokens = Lexer(utf8).tokens();
    if (!tokens) {
        return Unexpected{tokens.error()};
    }
    Parser parser(std::move(*tokens));
    auto nodes = parser.parse();
    if (!nodes) {
        return Unexpected{nodes.error()};
    }
    PlayerFilter filter;
    filter.nodes_ = std::move(*nodes);
    // Settled only once parse has read every test, so it is asked for after that call.
    filter.reads_names_ = parser.reads_names();
    return filter;
}

} // namespace zud4
