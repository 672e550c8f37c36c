// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The page's view of the core: one open save, its undo history, and every read and change the page
// makes, with texts in UTF-8 for JavaScript. Refusals come back as short English keys ("club_full");
// the page says them in its own language.

#include "player/name_supplement.hpp"
#include "roster/team_catalogue.hpp"
#include "save/save_image.hpp"
#include "web/history.hpp"

#include <emscripten/val.h>

#include <string>

namespace zud4::web {

using emscripten::val;

class Session
{
public:
    Session();

    // {ok: true} and the image replaced, or {ok: false, reason, found, storedChecksum, computedChecksum}
    // (the values the page words the reason with) and everything as it was.
    val open(const val& bytes);
    [[nodiscard]] bool is_open() const { return open_; }
    // The side files, as bytes: national team names (zud4.ini) and the name supplement. They take
    // effect at the next open.
    void set_national_names(const val& bytes);
    void set_supplement(const val& bytes);
    // The stored form of the image; the history counts it as saved only once the page says it was kept.
    val encode();
    void mark_saved() { history_.mark_saved(); }

    [[nodiscard]] bool modified() const { return history_.modified(); }
    [[nodiscard]] bool can_undo() const { return history_.can_undo(); }
    [[nodiscard]] bool can_redo() const { return history_.can_redo(); }
    // The fields the step changed ([{kind, index, field, before, after}]), or null when there was none.
    val undo();
    val redo();

    // Entry texts in catalogue order; player list lines [{text, slot, player}].
    val catalogue() const;
    val players(int entry) const;
    // {number, name, shirtName, values[83], texts[83]} of a player with a record, null otherwise: the
    // values as shown (a choice's item index, -1 for none) and as a number box writes them.
    val player(int number) const;
    // Stores the fields the update holds ({name?, shirtName?, values: [[position, text], ...]}); every
    // value arrives as its box's text and is read here: a number as typed, a choice's item index (empty
    // for none), a flag's 0 or 1. A value the field cannot take is refused, not stored modulo the
    // field's width, and nothing of the update is stored: {ok, changed} or {ok: false, field, error}.
    // A name or shirt name that its field holds otherwise than given is stored so and listed in
    // `otherwise` ({field, given, stored} each), which is there only then.
    val commit_player(int number, const val& update);
    // Whether an attribute's box text would be taken: {ok} or {ok: false, field, error}.
    static val check_value(int position, const std::string& text);

    val transfer(int source, int slot, int destination);
    val move(int club, int slot, bool up);
    [[nodiscard]] int shirt_number(int club, int slot) const;
    val set_shirt_number(int club, int slot, const std::string& text);

    val stadiums() const;
    // {changed, cut, stored}, and `otherwise` ({field, given, stored}) when the name is held otherwise
    // than given.
    val rename_stadium(int stadium, const std::string& text);

    // Name list: the file written into the given one (empty for a new file); import returns the number
    // of fields changed.
    val export_names(const val& existing) const;
    int import_names(const val& bytes);
    val export_csv() const;
    // {ok, changed, notices: [{row, column, message}]} or {ok: false, error: {row, column, message}}.
    val import_csv(const val& bytes, bool wrap);

private:
    // Records a finished change as one step; returns how many fields it changed.
    int record(ChangeSet set);

    SaveImage image_;
    History history_;
    NationalTeamNames national_names_;
    NameSupplement supplement_;
    bool open_ = false;
};

// Runs what an open and the first player's display run, on a blank image, and keeps nothing: the page
// calls it while the user picks a file, so that the browser has compiled that code before it is needed.
void warm_up();

// The attribute catalogue as the page builds its boxes from it.
val attribute_catalogue();

} // namespace zud4::web
