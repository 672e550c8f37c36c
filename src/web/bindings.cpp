// SPDX-License-Identifier: GPL-3.0-or-later
// What the page sees of the core: the session and a few constants of the layout.
#include "exchange/player_csv.hpp"
#include "save/file/file_io.hpp"
#include "web/session.hpp"

#include <emscripten/bind.h>

namespace {

// Sizes and row counts are cast to double, the number type of JavaScript, which holds whole
// numbers exactly up to 2^53. The club and stadium constants are passed as they are.
emscripten::val limits()
{
    using zud4::web::val;
    val result = val::object();
    result.set("saveSize", static_cast<double>(zud4::SAVE_SIZE));
    result.set("iniSize", static_cast<double>(zud4::MAX_INI_SIZE));
    result.set("csvSize", static_cast<double>(zud4::MAX_PLAYER_CSV_SIZE));
    result.set("csvRows", static_cast<double>(zud4::MAX_PLAYER_CSV_ROWS));
    result.set("firstClub", zud4::FIRST_CLUB);
    result.set("lastClub", zud4::LAST_CLUB);
    result.set("stadiumCount", zud4::STADIUM_COUNT);
    return result;
}

} // namespace

// The strings are the names by which the page's script calls the core. The C++ build does not
// check them against that script, so a renamed or dropped entry shows up only when the page runs.
EMSCRIPTEN_BINDINGS(zud4_core)
{
    using zud4::web::Session;
    // An object the script makes with new Session() lives in the module's memory until the script
    // calls delete() on it. checkValue is static in C++ and therefore registered with
    // class_function: it is called on the class itself and needs no session.
    emscripten::class_<Session>("Session")
        .constructor<>()
        .function("open", &Session::open)
        .function("isOpen", &Session::is_open)
        .function("setNationalNames", &Session::set_national_names)
        .function("setSupplement", &Session::set_supplement)
        .function("encode", &Session::encode)
        .function("markSaved", &Session::mark_saved)
        .function("modified", &Session::modified)
        .function("canUndo", &Session::can_undo)
        .function("canRedo", &Session::can_redo)
        .function("undo", &Session::undo)
        .function("redo", &Session::redo)
        .function("catalogue", &Session::catalogue)
        .function("players", &Session::players)
        .function("player", &Session::player)
        .function("commitPlayer", &Session::commit_player)
        .class_function("checkValue", &Session::check_value)
        .function("transfer", &Session::transfer)
        .function("move", &Session::move)
        .function("shirtNumber", &Session::shirt_number)
        .function("setShirtNumber", &Session::set_shirt_number)
        .function("stadiums", &Session::stadiums)
        .function("renameStadium", &Session::rename_stadium)
        .function("exportNames", &Session::export_names)
        .function("importNames", &Session::import_names)
        .function("exportCsv", &Session::export_csv)
        .function("importCsv", &Session::import_csv);
    // These three belong to no session, so the page can call them before any save is open.
    emscripten::function("attributes", &zud4::web::attribute_catalogue);
    emscripten::function("limits", &limits);
    emscripten::function("warmUp", &zud4::web::warm_up);
}
