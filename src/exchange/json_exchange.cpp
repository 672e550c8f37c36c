// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/json_exchange.hpp"

// The JSON shape, the same for write_database and apply_patch. Every collection indexed by a number
// is an object keyed by that number in decimal, so a patch names just the entries it changes:
//
// {
//   "players": {                       keys "0".."4921" (regular) and "-185".."-2" (custom)
//     "12": {
//       "name": "…",                   UTF-8
//       "shirt_name": "…",             UTF-8
//       "attributes": {                keys of the attribute catalogue
//         "goalkeeping": 70,           numeric: the value shown (stored + bias)
//         "preferred_foot": 1,         choice: the item index, null when the value has no item
//         "cap": false                 flag
//       }
//     }
//   },
//   "clubs": {                         keys are catalogue indexes "64".."201"
//     "64": {
//       "name": "…",                   UTF-8; read only: a patch may only repeat it
//       "roster": [17, 230, …],        the occupied slots in order, at most 32
//       "shirt_numbers": [1, 2, …]     all 32 slots, shown numbers 1..256 (256: no number); all 32
//                                      because the numbers belong to slots, not to the players
//     }
//   },
//   "national_squads": { "0": [23 player numbers, -1 for an empty slot] },
//   "initial_members": [player numbers, at most 32],
//   "free_agents": [player numbers, at most 120],
//   "stadiums": { "0": "…" }           UTF-8 of the display text, escapes "\#" and "\r" included
// }
//
// A patch is any part of that object. A roster or squad is written as given from slot 0, the rest of
// its table empty. A value equal to what the dump shows for it is left alone, so applying an unchanged
// dump changes no byte, even where a stored value would not survive the trip through text.

#include "exchange/json_writer.hpp"
#include "player/integer_text.hpp"
#include "player/player.hpp"
#include "player/text_codecs.hpp"
#include "roster/roster_editing.hpp"
#include "roster/stadium.hpp"
#include "roster/team_catalogue.hpp"
#include "save/roster_slots.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>
#include <string_view>
#include <unordered_map>

namespace zud4 {
namespace {

// ---- Reading the image -------------------------------------------------------------------------

// The catalogue in the order of the keys, as a dump lists a player's attributes.
const std::vector<const Attribute*>& attributes_by_key()
{
    static const std::vector<const Attribute*> sorted = [] {
        std::vector<const Attribute*> all;
        for (const Attribute& attribute : attributes()) {
            all.push_back(&attribute);
        }
        std::sort(all.begin(), all.end(), [](const Attribute* a, const Attribute* b) { return a->key < b->key; });
        return all;
    }();
    return sorted;
}

std::vector<std::int64_t> squad_numbers(const SaveImage& image, CatalogueIndex t)
{
    std::vector<std::int64_t> squad;
    for (int s = 0; s < NATIONAL_SQUAD_SIZE; ++s) {
        squad.push_back(player_number_at(image, t, s));
    }
    return squad;
}

// The occupied slots of a club table in slot order, as the player lists show them.
std::vector<std::int64_t> roster_numbers(const SaveImage& image, CatalogueIndex t)
{
    std::vector<std::int64_t> roster;
    for (int s = 0; s < slot_count(t); ++s) {
        if (const PlayerNumber n = player_number_at(image, t, s); n != NO_PLAYER) {
            roster.push_back(n);
        }
    }
    return roster;
}

std::vector<std::int64_t> shirt_numbers(const SaveImage& image, CatalogueIndex t)
{
    std::vector<std::int64_t> numbers;
    for (int s = 0; s < CLUB_CAPACITY; ++s) {
        numbers.push_back(image.byte(shirt_number_offset(t, s)) + 1);
    }
    return numbers;
}

// ---- Applying a patch --------------------------------------------------------------------------

// Where a value stands in the patch, as the JSON path an error names. Kept as links on the stack and
// spelled out only for an error or a warning: a whole dump has half a million values, nearly all fine.
struct Path
{
    const Path* parent = nullptr;
    std::string_view key; // a member's key, or empty for an element
    std::size_t index = 0; // an element's index
    bool element = false;

    [[nodiscard]] Path member(std::string_view name) const { return {this, name, 0, false}; }
    [[nodiscard]] Path item(std::size_t i) const { return {this, {}, i, true}; }

    [[nodiscard]] std::string text() const
    {
        if (parent == nullptr) {
            return {};
        }
        std::string path = parent->text() + "/";
        if (element) {
            return path + std::to_string(index);
        }
        for (const char c : key) {
            if (c == '~') {
                path += "~0";
            } else if (c == '/') {
                path += "~1";
            } else {
                path += c;
            }
        }
        return path;
    }
};

using Refusal = std::optional<PatchError>;

// A full dump names every attribute of 5,106 players; a search through the catalogue for each one
// would dominate applying it.
const Attribute* attribute_by_key(std::string_view key)
{
    static const std::unordered_map<std::string_view, const Attribute*> index = [] {
        std::unordered_map<std::string_view, const Attribute*> keys;
        for (const Attribute& attribute : attributes()) {
            keys.emplace(attribute.key, &attribute);
        }
        return keys;
    }();
    const auto found = index.find(key);
    return found == index.end() ? nullptr : found->second;
}

// The path holds the patch's keys, which may be as long and hold whatever bytes the file does.
PatchError refuse(const Path& path, std::string message)
{
    return PatchError{quoted_input(path.text()), std::move(message)};
}

Refusal expect_object(JsonValue value, const Path& path)
{
    if (value.kind() != JsonKind::Object) {
        return refuse(path, std::string("expected an object, found ") + value.type_name());
    }
    return std::nullopt;
}

// A key that names an index: decimal, as the dump writes it (no sign but "-", no leading zeros).
std::optional<int> parse_index(std::string_view key)
{
    int value = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (error != std::errc() || end != key.data() + key.size() || std::to_string(value) != key) {
        return std::nullopt;
    }
    return value;
}

Expected<int, PatchError> index_key(std::string_view key, const Path& path, int first, int last)
{
    const auto index = parse_index(key);
    if (!index || *index < first || *index > last) {
        return Unexpected{refuse(path,
                                 "'" + quoted_input(key) + "' is not an index from " + std::to_string(first) + " to "
                                     + std::to_string(last))};
    }
    return *index;
}

Expected<std::int64_t, PatchError> integer(JsonValue value, const Path& path)
{
    if (value.kind() == JsonKind::Unsigned) {
        if (value.natural() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return Unexpected{refuse(path, "the number is out of range")};
        }
        return static_cast<std::int64_t>(value.natural());
    }
    if (value.kind() == JsonKind::Integer) {
        const std::int64_t number = value.integer();
        if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
            return Unexpected{refuse(path, "the number is out of range")};
        }
        return number;
    }
    return Unexpected{refuse(path, std::string("expected an integer, found ") + value.type_name())};
}

Expected<std::string_view, PatchError> text(JsonValue value, const Path& path)
{
    if (value.kind() != JsonKind::String) {
        return Unexpected{refuse(path, std::string("expected a string, found ") + value.type_name())};
    }
    return value.string();
}

bool same_string(JsonValue value, std::string_view shown)
{
    return value.kind() == JsonKind::String && value.string() == shown;
}

// Equal as a document compares with the array of numbers the dump shows.
bool same_numbers(JsonValue value, const std::vector<std::int64_t>& shown)
{
    if (value.kind() != JsonKind::Array) {
        return false;
    }
    const auto items = value.elements();
    return items.size() == shown.size()
        && std::equal(items.begin(), items.end(), shown.begin(), [](JsonValue item, std::int64_t n) {
               return item.equals(n);
           });
}

// Equal to what the dump shows for the attribute.
bool same_attribute(JsonValue value, const Attribute& attribute, std::int32_t shown)
{
    switch (attribute.kind) {
    case AttributeKind::Numeric:
        return value.equals(shown);
    case AttributeKind::Choice:
        return shown >= 0 ? value.equals(shown) : value.kind() == JsonKind::Null;
    case AttributeKind::Flag:
        break;
    }
    return value.kind() == JsonKind::Boolean && value.boolean() == (shown != 0);
}

// A number outside what the field stores would read back as another one; one outside the hint's
// range is stored, and the caller told.
Refusal check_number(const Attribute& attribute, std::int64_t number, const Path& path, const PatchOptions& options)
{
    const ValueRange storable = storable_range(attribute);
    if (!storable.holds(number)) {
        if (options.wrap) {
            return std::nullopt;
        }
        return refuse(path, std::to_string(number) + " is outside the storable range " + storable.text());
    }
    if (const auto advised = advised_range(attribute); advised && !advised->holds(number) && options.warn) {
        options.warn(refuse(path, std::to_string(number) + " is outside the advised range " + advised->text()));
    }
    return std::nullopt;
}

// Puts the value into the update unless it is what the dump shows for the attribute.
Refusal set_attribute(const Attribute& attribute,
                      JsonValue value,
                      const Path& path,
                      const Player& player,
                      PlayerUpdate& update,
                      const PatchOptions& options)
{
    if (same_attribute(value, attribute, player.values[catalogue_position(attribute)])) {
        return std::nullopt;
    }
    const unsigned all_ones = (1u << attribute.width) - 1u;
    switch (attribute.kind) {
    case AttributeKind::Numeric: {
        const auto number = integer(value, path);
        if (!number) {
            return number.error();
        }
        if (auto refusal = check_number(attribute, *number, path, options)) {
            return refusal;
        }
        update.set(attribute, static_cast<std::int32_t>(*number));
        return std::nullopt;
    }
    case AttributeKind::Choice: {
        if (value.kind() == JsonKind::Null) {
            if (attribute.items.size() > all_ones) {
                return refuse(path, "every value of this choice has an item; null cannot be stored");
            }
            update.set(attribute, -1);
            return std::nullopt;
        }
        const auto number = integer(value, path);
        if (!number) {
            return number.error();
        }
        if (*number < 0 || static_cast<std::size_t>(*number) >= attribute.items.size()) {
            return refuse(
                path, "expected an item index from 0 to " + std::to_string(attribute.items.size() - 1) + " or null");
        }
        update.set(attribute, static_cast<std::int32_t>(*number));
        return std::nullopt;
    }
    case AttributeKind::Flag:
        break;
    }
    if (value.kind() != JsonKind::Boolean) {
        return refuse(path, std::string("expected true or false, found ") + value.type_name());
    }
    update.set(attribute, value.boolean() ? 1 : 0);
    return std::nullopt;
}

// A name the patch gives, unless it is what the dump shows.
Refusal set_name(JsonValue value, const Path& path, const DisplayText& shown, std::optional<DisplayText>& name)
{
    const auto given = text(value, path);
    if (!given) {
        return given.error();
    }
    if (*given != display_to_utf8(shown)) {
        name = utf8_to_display(*given);
    }
    return std::nullopt;
}

Refusal apply_player(Edit& edit, PlayerNumber n, JsonValue patch, const Path& path, const PatchOptions& options)
{
    if (auto refusal = expect_object(patch, path)) {
        return refusal;
    }
    const Player player = read_player(edit.image(), n);
    PlayerUpdate update;
    for (const auto& [key, value] : patch.members()) {
        const Path at = path.member(key);
        Refusal refusal;
        if (key == "name") {
            refusal = set_name(value, at, player.name, update.name);
        } else if (key == "shirt_name") {
            refusal = set_name(value, at, player.shirt_name, update.shirt_name);
        } else if (key == "attributes") {
            if (auto not_object = expect_object(value, at)) {
                return not_object;
            }
            // A dump lists the attributes in the order of their keys: the next one is tried first.
            const auto& in_order = attributes_by_key();
            std::size_t next = 0;
            for (const auto& [attribute_key, attribute_value] : value.members()) {
                const Path attribute_at = at.member(attribute_key);
                const Attribute* attribute = next < in_order.size() && in_order[next]->key == attribute_key
                    ? in_order[next]
                    : attribute_by_key(attribute_key);
                ++next;
                if (attribute == nullptr) {
                    return refuse(attribute_at, "unknown attribute '" + quoted_input(attribute_key) + "'");
                }
                if (auto bad = set_attribute(*attribute, attribute_value, attribute_at, player, update, options)) {
                    return bad;
                }
            }
        } else {
            refusal = refuse(at, "unknown key '" + quoted_input(key) + "'");
        }
        if (refusal) {
            return refusal;
        }
    }
    write_player(edit, n, update);
    return std::nullopt;
}

// Writes a roster or squad from slot 0 on, the rest of the table empty. `allow_empty` lets -1 stand
// for an empty slot (national squads, which are not packed).
Refusal apply_roster(Edit& edit, CatalogueIndex t, JsonValue value, const Path& path, bool allow_empty)
{
    const SaveImage& image = edit.image();
    if (same_numbers(value, t < NATIONAL_TEAM_COUNT ? squad_numbers(image, t) : roster_numbers(image, t))) {
        return std::nullopt;
    }
    if (value.kind() != JsonKind::Array) {
        return refuse(path, std::string("expected an array, found ") + value.type_name());
    }
    const auto items = value.elements();
    const int capacity = slot_count(t);
    if (items.size() > static_cast<std::size_t>(capacity)) {
        return refuse(path,
                      "the table has " + std::to_string(capacity) + " slots, the roster has "
                          + std::to_string(items.size()) + " players");
    }
    std::vector<PlayerNumber> numbers;
    std::set<std::int64_t> seen;
    for (std::size_t s = 0; s < items.size(); ++s) {
        const Path at = path.item(s);
        const auto number = integer(items[s], at);
        if (!number) {
            return number.error();
        }
        numbers.push_back(static_cast<PlayerNumber>(*number));
        if (allow_empty && *number == NO_PLAYER) {
            continue;
        }
        if (*number < 0 || *number >= REGULAR_PLAYER_COUNT) {
            return refuse(at,
                          std::to_string(*number) + " is not a regular player (0 to "
                              + std::to_string(REGULAR_PLAYER_COUNT - 1) + (allow_empty ? ", or -1 for none)" : ")"));
        }
        if (!seen.insert(*number).second) {
            return refuse(at, "player " + std::to_string(*number) + " is in this table twice");
        }
    }
    numbers.resize(static_cast<std::size_t>(capacity), NO_PLAYER);
    for (int s = 0; s < capacity; ++s) {
        set_player_number_at(edit, t, s, numbers[static_cast<std::size_t>(s)]);
    }
    return std::nullopt;
}

Refusal apply_shirt_numbers(Edit& edit, CatalogueIndex t, JsonValue value, const Path& path)
{
    if (same_numbers(value, shirt_numbers(edit.image(), t))) {
        return std::nullopt;
    }
    const auto items = value.kind() == JsonKind::Array ? value.elements() : std::vector<JsonValue>();
    if (value.kind() != JsonKind::Array || items.size() != CLUB_CAPACITY) {
        return refuse(path, "expected an array of " + std::to_string(CLUB_CAPACITY) + " shirt numbers");
    }
    std::vector<int> numbers;
    for (std::size_t s = 0; s < items.size(); ++s) {
        const Path at = path.item(s);
        const auto number = integer(items[s], at);
        if (!number) {
            return number.error();
        }
        if (*number < 1 || *number > 256) {
            return refuse(at, "a shirt number is 1 to 256 (256: no number)");
        }
        numbers.push_back(static_cast<int>(*number));
    }
    for (int s = 0; s < CLUB_CAPACITY; ++s) {
        set_shirt_number(edit, t, s, numbers[static_cast<std::size_t>(s)]);
    }
    return std::nullopt;
}

Refusal apply_club(Edit& edit, CatalogueIndex t, JsonValue patch, const Path& path)
{
    if (auto refusal = expect_object(patch, path)) {
        return refusal;
    }
    for (const auto& [key, value] : patch.members()) {
        const Path at = path.member(key);
        Refusal refusal;
        if (key == "name") {
            if (!same_string(value, display_to_utf8(club_name(edit.image(), t - FIRST_CLUB)))) {
                refusal = refuse(at, "club names are read only");
            }
        } else if (key == "roster") {
            refusal = apply_roster(edit, t, value, at, false);
        } else if (key == "shirt_numbers") {
            refusal = apply_shirt_numbers(edit, t, value, at);
        } else {
            refusal = refuse(at, "unknown key '" + quoted_input(key) + "'");
        }
        if (refusal) {
            return refusal;
        }
    }
    return std::nullopt;
}

Refusal apply_stadium(Edit& edit, int i, JsonValue value, const Path& path)
{
    if (same_string(value, display_to_utf8(stadium_name(edit.image(), i)))) {
        return std::nullopt;
    }
    const auto given = text(value, path);
    if (!given) {
        return given.error();
    }
    rename_stadium(edit, i, utf8_to_display(*given));
    return std::nullopt;
}

// Applies every entry of an object keyed by index to `apply`.
template <class Apply>
Refusal for_each_index(JsonValue patch, const Path& path, int first, int last, Apply apply)
{
    if (auto refusal = expect_object(patch, path)) {
        return refusal;
    }
    for (const auto& [key, value] : patch.members()) {
        const Path at = path.member(key);
        const auto index = index_key(key, at, first, last);
        if (!index) {
            return index.error();
        }
        if (auto refusal = apply(*index, value, at)) {
            return refusal;
        }
    }
    return std::nullopt;
}

Refusal apply_to(Edit& edit, JsonValue patch, const PatchOptions& options)
{
    const Path root;
    if (auto refusal = expect_object(patch, root)) {
        return refusal;
    }
    for (const auto& [key, value] : patch.members()) {
        const Path at = root.member(key);
        Refusal refusal;
        if (key == "players") {
            refusal = for_each_index(value,
                                     at,
                                     FIRST_CUSTOM_PLAYER,
                                     REGULAR_PLAYER_COUNT - 1,
                                     [&](int n, JsonValue entry, const Path& entry_at) -> Refusal {
                                         if (!has_record(n)) {
                                             return refuse(entry_at, "player -1 does not exist");
                                         }
                                         return apply_player(edit, n, entry, entry_at, options);
                                     });
        } else if (key == "clubs") {
            refusal
                = for_each_index(value, at, FIRST_CLUB, LAST_CLUB, [&](int t, JsonValue entry, const Path& entry_at) {
                      return apply_club(edit, t, entry, entry_at);
                  });
        } else if (key == "national_squads") {
            refusal = for_each_index(
                value, at, 0, NATIONAL_TEAM_COUNT - 1, [&](int t, JsonValue entry, const Path& entry_at) {
                    return apply_roster(edit, t, entry, entry_at, true);
                });
        } else if (key == "initial_members") {
            refusal = apply_roster(edit, INITIAL_MEMBERS, value, at, false);
        } else if (key == "free_agents") {
            refusal = apply_roster(edit, FREE_AGENTS, value, at, false);
        } else if (key == "stadiums") {
            refusal
                = for_each_index(value, at, 0, STADIUM_COUNT - 1, [&](int i, JsonValue entry, const Path& entry_at) {
                      return apply_stadium(edit, i, entry, entry_at);
                  });
        } else {
            refusal = refuse(at, "unknown key '" + quoted_input(key) + "'");
        }
        if (refusal) {
            return refusal;
        }
    }
    return std::nullopt;
}

// ---- Writing the dump as it is produced ------------------------------------------------------

// An object keyed by numbers lists them in the order of their decimal keys, as a document's keys sort.
std::vector<std::pair<std::string, int>> keys_in_order(const std::vector<int>& entities)
{
    std::vector<std::pair<std::string, int>> keys;
    keys.reserve(entities.size());
    for (const int i : entities) {
        keys.emplace_back(std::to_string(i), i);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// An object keyed by the entities' numbers, each written by `write`; nothing when there are none.
template <class Write>
void write_keyed(JsonWriter& out, std::string_view key, const std::vector<int>& entities, Write write)
{
    if (entities.empty()) {
        return;
    }
    out.key(key);
    out.begin_object();
    for (const auto& [name, i] : keys_in_order(entities)) {
        out.key(name);
        write(i);
    }
    out.end_object();
}

bool holds(const std::vector<int>& entities, int i)
{
    return std::find(entities.begin(), entities.end(), i) != entities.end();
}

void write_numbers(JsonWriter& out, const std::vector<std::int64_t>& numbers)
{
    out.begin_array();
    for (const std::int64_t n : numbers) {
        out.value(n);
    }
    out.end_array();
}

void write_player(JsonWriter& out, const Player& player)
{
    out.begin_object();
    out.key("attributes");
    out.begin_object();
    for (const Attribute* attribute : attributes_by_key()) {
        out.key(attribute->key);
        const std::int32_t shown = player.values[catalogue_position(*attribute)];
        if (attribute->kind == AttributeKind::Flag) {
            out.value(shown != 0);
        } else if (attribute->kind == AttributeKind::Choice && shown < 0) {
            out.null();
        } else {
            out.value(std::int64_t{shown});
        }
    }
    out.end_object();
    out.key("name");
    out.string(display_to_utf8(player.name));
    out.key("shirt_name");
    out.string(display_to_utf8(player.shirt_name));
    out.end_object();
}

void write_club(JsonWriter& out, const SaveImage& image, CatalogueIndex t, const DumpSelection& selection)
{
    out.begin_object();
    if (selection.club_names) {
        out.key("name");
        out.string(display_to_utf8(club_name(image, t - FIRST_CLUB)));
    }
    if (holds(selection.tables, t)) {
        out.key("roster");
        write_numbers(out, roster_numbers(image, t));
    }
    if (holds(selection.shirt_numbers, t)) {
        out.key("shirt_numbers");
        write_numbers(out, shirt_numbers(image, t));
    }
    out.end_object();
}

} // namespace

DumpSelection DumpSelection::everything()
{
    DumpSelection all;
    all.club_names = true;
    for (PlayerNumber n = FIRST_CUSTOM_PLAYER; n < REGULAR_PLAYER_COUNT; ++n) {
        if (has_record(n)) {
            all.players.push_back(n);
        }
    }
    for (CatalogueIndex t = 0; t < ALL_PLAYERS; ++t) {
        all.tables.push_back(t);
    }
    for (CatalogueIndex t = FIRST_CLUB; t <= LAST_CLUB; ++t) {
        all.shirt_numbers.push_back(t);
    }
    for (int i = 0; i < STADIUM_COUNT; ++i) {
        all.stadiums.push_back(i);
    }
    return all;
}

void write_database(const SaveImage& image, std::ostream& stream)
{
    write_dump(image, DumpSelection::everything(), stream);
}

void write_dump(const SaveImage& image, const DumpSelection& selection, std::ostream& stream)
{
    std::vector<int> clubs;
    std::vector<int> squads;
    for (const CatalogueIndex t : selection.tables) {
        (is_club(t) ? clubs : squads).push_back(t);
    }
    std::erase_if(squads, [](CatalogueIndex t) { return t >= NATIONAL_TEAM_COUNT; });
    clubs.insert(clubs.end(), selection.shirt_numbers.begin(), selection.shirt_numbers.end());
    std::sort(clubs.begin(), clubs.end());
    clubs.erase(std::unique(clubs.begin(), clubs.end()), clubs.end());

    JsonWriter out(stream);
    out.begin_object();
    write_keyed(out, "clubs", clubs, [&](int t) { write_club(out, image, t, selection); });
    for (const auto& [key, t] :
         {std::pair{"free_agents", FREE_AGENTS}, std::pair{"initial_members", INITIAL_MEMBERS}}) {
        if (holds(selection.tables, t)) {
            out.key(key);
            write_numbers(out, roster_numbers(image, t));
        }
    }
    write_keyed(out, "national_squads", squads, [&](int t) { write_numbers(out, squad_numbers(image, t)); });
    write_keyed(out, "players", selection.players, [&](int n) { write_player(out, read_player(image, n)); });
    write_keyed(
        out, "stadiums", selection.stadiums, [&](int i) { out.string(display_to_utf8(stadium_name(image, i))); });
    out.end_object();
    out.finish();
}

Expected<ChangeSet, PatchError> apply_patch(SaveImage& image, JsonValue patch, const PatchOptions& options)
{
    Edit edit(image);
    if (auto refusal = apply_to(edit, patch, options)) {
        return Unexpected{std::move(*refusal)};
    }
    return edit.finish();
}

} // namespace zud4
