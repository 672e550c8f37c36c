// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/session.hpp"

#include "exchange/name_list.hpp"
#include "exchange/player_csv.hpp"
#include "player/field_key.hpp"
#include "player/player.hpp"
#include "player/text_codecs.hpp"
#include "roster/field_value.hpp"
#include "roster/roster_editing.hpp"
#include "roster/stadium.hpp"
#include "save/save_codec.hpp"
#include "web/csv_note.hpp"
#include "web/value_error.hpp"

#include <emscripten/val.h>

#include <fstream>
#include <optional>
#include <span>
#include <string_view>

namespace zud4::web {
namespace {

// The side files are read by the same readers as on the desktop, from the in-memory file system.
constexpr const char* SIDE_FILE = "/side-file";

// Copies the whole array in one go, without checking the type of its elements.
Bytes bytes_of(const val& array)
{
    return emscripten::convertJSArrayToNumberVector<Byte>(array);
}

// The bytes are taken over one by one without decoding, so whatever encoding the file has is left
// to the reader of the text.
std::string text_of(const val& array)
{
    const Bytes bytes = bytes_of(array);
    return {bytes.begin(), bytes.end()};
}

// A copy the page owns, so that it outlives any growth of the module's memory.
val byte_array(std::span<const Byte> bytes)
{
    // The view points into the module's memory, and the constructor copies from it before
    // returning. That is why callers may pass a temporary, as encode() does.
    return val::global("Uint8Array").new_(emscripten::typed_memory_view(bytes.size(), bytes.data()));
}

val byte_array(std::string_view text)
{
    return byte_array(std::span(reinterpret_cast<const Byte*>(text.data()), text.size()));
}

// Display text is the core's own form; a std::string handed to val has to be UTF-8 to become a
// proper JavaScript string.
val utf8(std::string_view display)
{
    return val(display_to_utf8(display));
}

// There is no default case, so a compiler that checks switches over enums can point out a new
// refusal that has no key. The return after the switch serves values without a case.
std::string_view refusal_key(RosterRefusal refusal)
{
    switch (refusal) {
    case RosterRefusal::ClubFull:
        return "club_full";
    case RosterRefusal::AtTop:
        return "at_top";
    case RosterRefusal::AtBottom:
        return "at_bottom";
    case RosterRefusal::NotAClub:
        return "not_a_club";
    case RosterRefusal::NoSuchPlayer:
        return "no_such_player";
    case RosterRefusal::SameClub:
        return "same_club";
    }
    return "refused";
}

std::string_view load_error_key(LoadError error)
{
    switch (error) {
    case LoadError::CannotRead:
        return "cannot_read";
    case LoadError::TooShort:
        return "too_short";
    case LoadError::ChecksumMismatch:
        return "checksum_mismatch";
    }
    return "rejected";
}

std::string_view entity_kind(EntityKind kind)
{
    switch (kind) {
    case EntityKind::Player:
        return "player";
    case EntityKind::Roster:
        return "roster";
    case EntityKind::Stadium:
        return "stadium";
    }
    return "";
}

// Both sides of each change are given, whichever way it was taken: after an undo the image holds
// the "before" values, after a redo the "after" values.
val fields_of(const ChangeSet& set)
{
    val fields = val::array();
    for (const FieldChange& change : set.fields()) {
        val field = val::object();
        field.set("kind", val(std::string(entity_kind(change.entity.kind))));
        field.set("index", change.entity.index);
        field.set("field", field_key(change));
        field.set("before", utf8(side_value(change, false)));
        field.set("after", utf8(side_value(change, true)));
        fields.call<void>("push", field);
    }
    return fields;
}

// {ok: false, field, error: {kind, text, number, low, high}}: the page says it in its language.
val value_refusal(std::string_view field, const ValueError& error)
{
    val result = val::object();
    result.set("ok", false);
    result.set("field", val(std::string(field)));
    result.set("error", value_error_object(error));
    return result;
}

// {field, given, stored} when the field holds the text otherwise than given: cut to its length, or
// without the characters code page 936 lacks (already lost on the way into display text, so the field's
// own verdict alone would miss them). Undefined when it holds the text as given.
val stored_otherwise(std::string_view key, FieldKind kind, const std::string& given)
{
    const StoredValue stored = check_field_text(Field{kind}, utf8_to_display(given));
    std::string held = display_to_utf8(stored.text);
    // Both tests are needed: altered tells what the field did to the display text, while the
    // comparison with given also catches what the conversion lost before the field saw it.
    if (!stored.altered && held == given) {
        return val::undefined();
    }
    val result = val::object();
    result.set("field", val(std::string(key)));
    result.set("given", given);
    result.set("stored", std::move(held));
    return result;
}

val refusal(RosterRefusal refusal)
{
    val result = val::object();
    result.set("ok", false);
    result.set("refusal", val(std::string(refusal_key(refusal))));
    return result;
}

void write_side_file(const val& bytes)
{
    const Bytes content = bytes_of(bytes);
    // The stream is a temporary that is closed at the end of this statement, so the content is
    // written out before the caller opens the file for reading.
    std::ofstream(SIDE_FILE, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
}

val strings(std::span<const std::string_view> texts)
{
    val array = val::array();
    for (const std::string_view text : texts) {
        array.call<void>("push", val(std::string(text)));
    }
    return array;
}

} // namespace

Session::Session()
{
    // Until set_national_names() is called, the national teams read "error", as they do on the
    // desktop without the names file.
    national_names_.fill("error");
}

// The bytes are decoded aside: a rejected file returns before image_, the history and open_ are
// touched, so a save already open stays usable.
val Session::open(const val& bytes)
{
    auto loaded = decode_save(bytes_of(bytes));
    val result = val::object();
    if (!loaded) {
        result.set("ok", false);
        result.set("reason", val(std::string(load_error_key(loaded.error().kind))));
        result.set("found", static_cast<double>(loaded.error().found));
        result.set("storedChecksum", loaded.error().stored_checksum);
        result.set("computedChecksum", loaded.error().computed_checksum);
        return result;
    }
    // Swapping avoids a copy of the image; the former one goes away with loaded.
    image_.swap(*loaded);
    // Filled outside any Edit and before the history is reset, so the filled names are neither an
    // undo step nor a modification.
    fill_empty_names_on_opening(image_, supplement_);
    history_.reset();
    open_ = true;
    result.set("ok", true);
    return result;
}

void Session::set_national_names(const val& bytes)
{
    // The readers take a path, so the bytes pass through a file that is removed right after. One
    // fixed path is enough, because the write, the read and the removal finish within this call.
    write_side_file(bytes);
    national_names_ = read_national_team_names(SIDE_FILE);
    std::remove(SIDE_FILE);
}

void Session::set_supplement(const val& bytes)
{
    write_side_file(bytes);
    // Used when a save is opened. A save that is already open does not get its empty names filled
    // by this call, so the page has to hand over the supplement before open().
    supplement_ = read_name_supplement(SIDE_FILE);
    std::remove(SIDE_FILE);
}

// Making the bytes leaves the history alone; the page reports a finished save separately through
// markSaved.
val Session::encode()
{
    return byte_array(encode_save(image_));
}

val Session::undo()
{
    // The set still belongs to the history, so it is turned into JavaScript values at once. Null
    // tells the page that there was no step to take.
    const ChangeSet* set = history_.undo(image_);
    return set ? fields_of(*set) : val::null();
}

val Session::redo()
{
    const ChangeSet* set = history_.redo(image_);
    return set ? fields_of(*set) : val::null();
}

// The count is taken before the set is moved away. An empty set gives 0 and leaves no undo step,
// since the history skips it.
int Session::record(ChangeSet set)
{
    const auto count = static_cast<int>(set.fields().size());
    history_.record(std::move(set));
    return count;
}

val Session::catalogue() const
{
    val entries = val::array();
    // Without an open save the page gets an empty array, not null, so it can loop over the result
    // either way.
    if (!open_) {
        return entries;
    }
    for (const DisplayText& text : catalogue_texts(image_, national_names_)) {
        entries.call<void>("push", utf8(text));
    }
    return entries;
}

val Session::players(int entry) const
{
    val lines = val::array();
    if (!open_) {
        return lines;
    }
    for (const ListLine& line : list_players(image_, entry)) {
        val item = val::object();
        item.set("text", utf8(line.text));
        item.set("slot", line.slot);
        // A line that stands for no stored player has null here, so the page can tell it from a
        // real player number; its slot is given all the same.
        item.set("player", has_record(line.player) ? val(line.player) : val::null());
        lines.call<void>("push", item);
    }
    return lines;
}

val Session::player(int number) const
{
    if (!open_ || !has_record(number)) {
        return val::null();
    }
    const Player shown = read_player(image_, number);
    val result = val::object();
    result.set("number", number);
    result.set("name", utf8(shown.name));
    result.set("shirtName", utf8(shown.shirt_name));
    // Two parallel arrays in the order of attributes(): the index of an entry is the position that
    // commit_player() and check_value() take for the same attribute.
    val values = val::array();
    val texts = val::array();
    for (const Attribute& attribute : attributes()) {
        const std::int32_t value = shown.values[catalogue_position(attribute)];
        values.call<void>("push", value);
        texts.call<void>("push", format_field_value(Field::of(attribute), value));
    }
    result.set("values", values);
    result.set("texts", texts);
    return result;
}

// Everything is parsed before the Edit is made. One refused value returns early and nothing is
// written, not even the names or the values that were accepted before it.
val Session::commit_player(int number, const val& update)
{
    val result = val::object();
    // With no save open or no such player this counts as a success that changed nothing.
    if (!open_ || !has_record(number)) {
        result.set("ok", true);
        result.set("changed", 0);
        return result;
    }
    PlayerUpdate fields;
    val otherwise = val::array();
    // A member missing from update leaves that name as it is, while an empty string is a name like
    // any other. Names are not refused here: one the field cannot hold as given is noted in
    // otherwise and still goes into the update.
    const auto take_name = [&](const char* member, std::string_view key, FieldKind kind) -> std::optional<DisplayText> {
        const val given = update[member];
        if (given.isUndefined()) {
            return std::nullopt;
        }
        const auto text = given.as<std::string>();
        if (const val note = stored_otherwise(key, kind, text); !note.isUndefined()) {
            otherwise.call<void>("push", note);
        }
        return utf8_to_display(text);
    };
    fields.name = take_name("name", "name", FieldKind::Name);
    fields.shirt_name = take_name("shirtName", "shirt_name", FieldKind::ShirtName);
    const auto catalogue = attributes();
    // Unlike the names, values has to be present, even if it is empty. Each entry is a pair of
    // position and typed text, for instance [3, "15"] for the attribute at index 3.
    for (const val& pair : emscripten::vecFromJSArray<val>(update["values"])) {
        const auto position = pair[0].as<int>();
        // A position outside the catalogue is skipped, not refused; the test also has to come
        // before the cast to an unsigned index.
        if (position < 0 || position >= ATTRIBUTE_COUNT) {
            continue;
        }
        const Attribute& attribute = catalogue[static_cast<std::size_t>(position)];
        const auto stored
            = parse_field_value(Field::of(attribute), utf8_to_display(pair[1].as<std::string>()), OutOfRange::Refuse);
        if (!stored) {
            return value_refusal(attribute.key, stored.error());
        }
        fields.set(attribute, stored->number);
    }
    // Names and values go through one Edit and end up in one change set, so a single undo takes
    // back the whole commit.
    Edit edit(image_);
    write_player(edit, number, fields);
    result.set("ok", true);
    result.set("changed", record(edit.finish()));
    // The member is there only when a name was altered, so the page can test for its presence.
    if (otherwise["length"].as<int>() > 0) {
        result.set("otherwise", otherwise);
    }
    return result;
}

// Parses with the same call and the same OutOfRange::Refuse as commit_player(), so both give the
// same verdict on a text. Nothing is written, and no open save is needed.
val Session::check_value(int position, const std::string& text)
{
    if (position < 0 || position >= ATTRIBUTE_COUNT) {
        return val::null();
    }
    const Attribute& attribute = attributes()[static_cast<std::size_t>(position)];
    const auto stored = parse_field_value(Field::of(attribute), utf8_to_display(text), OutOfRange::Refuse);
    if (!stored) {
        return value_refusal(attribute.key, stored.error());
    }
    val result = val::object();
    result.set("ok", true);
    return result;
}

val Session::transfer(int source, int slot, int destination)
{
    Edit edit(image_);
    const auto number = transfer_player(edit, source, slot, destination);
    // A refusal returns before record(), so it adds no undo step.
    if (!number) {
        return refusal(number.error());
    }
    record(edit.finish());
    val result = val::object();
    result.set("ok", true);
    result.set("number", *number);
    return result;
}

val Session::move(int club, int slot, bool up)
{
    Edit edit(image_);
    // move_up and move_down share one signature, so the direction only picks the function. Their
    // result reads the other way round from that of transfer_player(): a value means the move was
    // refused.
    const MoveOperation operation = up ? &move_up : &move_down;
    if (const auto refused = operation(edit, club, slot)) {
        return refusal(*refused);
    }
    record(edit.finish());
    val result = val::object();
    result.set("ok", true);
    return result;
}

int Session::shirt_number(int club, int slot) const
{
    // The namespace has to be spelled out, because inside the class the plain name finds this
    // method and not the free function.
    return zud4::shirt_number(image_, club, slot);
}

val Session::set_shirt_number(int club, int slot, const std::string& text)
{
    // The text is checked before the Edit is made, so a refused number leaves the image and the
    // history as they were.
    const auto stored = parse_field_value(Field{FieldKind::ShirtNumber}, utf8_to_display(text), OutOfRange::Refuse);
    if (!stored) {
        return value_refusal("shirt_number", stored.error());
    }
    Edit edit(image_);
    zud4::set_shirt_number(edit, club, slot, stored->number);
    val result = val::object();
    result.set("ok", true);
    result.set("changed", record(edit.finish()));
    // Read back from the image after the write, so the page shows what is held there and not what
    // was typed.
    result.set("number", zud4::shirt_number(image_, club, slot));
    return result;
}

val Session::stadiums() const
{
    val names = val::array();
    if (!open_) {
        return names;
    }
    // The index in the array is the stadium number that rename_stadium() expects.
    for (int i = 0; i < STADIUM_COUNT; ++i) {
        names.call<void>("push", utf8(stadium_name(image_, i)));
    }
    return names;
}

// The result has no ok member. For a stadium out of range, or with no save open, it holds only
// changed with 0, so the page must not count on cut and stored being there.
val Session::rename_stadium(int stadium, const std::string& text)
{
    val result = val::object();
    if (!open_ || stadium < 0 || stadium >= STADIUM_COUNT) {
        result.set("changed", 0);
        return result;
    }
    Edit edit(image_);
    const StadiumRename renamed = zud4::rename_stadium(edit, stadium, utf8_to_display(text));
    result.set("changed", record(edit.finish()));
    result.set("cut", renamed.cut);
    result.set("stored", utf8(renamed.stored_name));
    // Compares with the text as typed, so it also reports characters that were lost before the
    // rename saw the name.
    if (const val note = stored_otherwise("stadium", FieldKind::StadiumName, text); !note.isUndefined()) {
        result.set("otherwise", note);
    }
    return result;
}

// The page passes in the bytes of the present name list and gets back those of the new one;
// reading and writing the file is its own task.
val Session::export_names(const val& existing) const
{
    return byte_array(name_list_text(image_, text_of(existing)));
}

// Returns the number of changed fields. All of them form one undo step, and 0 means that none was
// added.
int Session::import_names(const val& bytes)
{
    return record(import_name_list_text(image_, text_of(bytes)));
}

val Session::export_csv() const
{
    return byte_array(export_players_csv(image_));
}

val Session::import_csv(const val& bytes, bool wrap)
{
    // A refused file returns below with the note that explains it, before anything reaches the
    // history. The wrap option is handed through to the importer.
    auto imported = import_players_csv(image_, text_of(bytes), CsvImportOptions{.wrap = wrap});
    val result = val::object();
    if (!imported) {
        result.set("ok", false);
        result.set("error", csv_note(imported.error()));
        return result;
    }
    val notices = val::array();
    for (const CsvNote& note : imported->notices) {
        notices.call<void>("push", csv_note(note));
    }
    result.set("ok", true);
    // Only the changes are moved out; they become one undo step, and changed counts fields, not
    // players.
    result.set("changed", record(std::move(imported->changes)));
    result.set("notices", notices);
    return result;
}

// Runs decoding, the lists, the reading of a player and both text conversions once on blank data
// and drops the results. Whatever these set up on first use is then done before a real save
// arrives. No session is involved.
void warm_up()
{
    const SaveImage blank;
    (void)decode_save(Bytes(SAVE_SIZE));
    NationalTeamNames names;
    names.fill("error");
    for (const DisplayText& text : catalogue_texts(blank, names)) {
        (void)display_to_utf8(text);
    }
    for (const ListLine& line : list_players(blank, 0)) {
        (void)display_to_utf8(line.text);
    }
    const Player player = read_player(blank, 0);
    (void)display_to_utf8(player.name);
    (void)utf8_to_display(player.name);
}

// Describes the attributes independently of any save, so the page can build its form from it once.
// The position of each item is the one used in the calls that take a value.
val attribute_catalogue()
{
    val catalogue = val::array();
    for (const Attribute& attribute : attributes()) {
        val item = val::object();
        item.set("position", static_cast<int>(catalogue_position(attribute)));
        // Whatever is neither Numeric nor Choice is called a flag, and below, whatever is not on
        // the Technical page goes to "appearance"; a new enumerator would silently fall into
        // these.
        item.set("kind",
                 val(std::string(attribute.kind == AttributeKind::Numeric      ? "numeric"
                                     : attribute.kind == AttributeKind::Choice ? "choice"
                                                                               : "flag")));
        item.set("key", std::string(attribute.key));
        item.set("caption", std::string(attribute.caption));
        item.set("englishCaption", std::string(attribute.english_caption));
        item.set("hint", std::string(attribute.hint));
        item.set("page", val(std::string(attribute.page == AttributePage::Technical ? "technical" : "appearance")));
        item.set("items", strings(attribute.items));
        item.set("englishItems", strings(attribute.english_items));
        catalogue.call<void>("push", item);
    }
    return catalogue;
}

} // namespace zud4::web
