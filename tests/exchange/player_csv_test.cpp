// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/csv_text.hpp"
#include "exchange/player_csv.hpp"
#include "player/attribute_catalogue.hpp"
#include "player/field_key.hpp"
#include "player/player.hpp"
#include "player/text_codecs.hpp"
#include "support/adversarial_save.hpp"
#include "support/fixture_save.hpp"
#include "support/value_cases.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zud4 {
namespace {

using namespace std::string_literals;
using test::FixtureSave;

// The UTF-8 byte-order mark the export is expected to begin with. Import accepts the text with or
// without it, so the helpers below cut off exactly these three bytes before they parse; left in
// place, they would sit in front of the first column's name, "number".
constexpr std::string_view BOM = "\xEF\xBB\xBF";

// Player 5 holds known shown values; player 6 a digit-only shirt name; the rest what spreadsheets and
// code page 936 make hard: Chinese, a character the code page lacks, commas, quotes, line breaks and
// blanks at both ends.
FixtureSave csv_fixture()
{
    FixtureSave fixture;
    // Steps of 11 give scattered players differing attribute bytes: the cast keeps the low eight
    // bits, so player 11 gets 11 * 29 = 319, stored as 63. None of the players named below is a
    // multiple of 11, so their cells don't depend on this pattern.
    for (PlayerNumber n = 0; n < REGULAR_PLAYER_COUNT; n += 11) {
        fixture.attribute_bytes(n, static_cast<Byte>(n * 29));
    }
    // Player 5 is the one most edit cases change, so "Bravo", "BRAVO" and the attribute values set
    // further down reappear there as the expected old values. Changing one here means changing
    // those tables too.
    fixture.player_name(5, u"Bravo").shirt_name(5, "BRAVO");
    // A number on import that equals these digits, such as 7, must not replace the text and lose
    // its zeros.
    fixture.player_name(6, u"Six").shirt_name(6, "007");
    fixture.player_name(7, u"张三").shirt_name(7, "\xD5\xC5"); // 张 in code page 936
    fixture.player_name(8, u"Bjørn, \"B\"").shirt_name(8, "  B  ");
    // The line break forces the name into quotes on export. "1E5" is text that a spreadsheet may
    // turn into the number 1.00E+05.
    fixture.player_name(9, u"two\nlines").shirt_name(9, "1E5");
    // Custom players have negative numbers, here the lowest, -185. The fill byte decides the
    // attributes they start with; the edit case for this player relies on its age reading 26.
    fixture.player_name(-185, u"Custom").attribute_bytes(-185, 0x5A);
    // What a spreadsheet would run as a formula, and the apostrophe that guards it.
    fixture.player_name(10, u"=1+1").shirt_name(10, "-5");
    // Together with player 10 this covers the four leading characters =, -, @ and +. Player 13
    // then covers text that already starts with an apostrophe, which has to gain a second one so
    // that import can take exactly one away.
    fixture.player_name(12, u"@x").shirt_name(12, "+86");
    fixture.player_name(13, u"'=A1").shirt_name(13, "'");
    // The edit works on the fixture's own image, so the values are in the returned fixture. They
    // are given as shown, not as stored: a height of 180 in a field that starts at 148 is stored
    // as 32.
    Edit edit(fixture.image());
    PlayerUpdate update;
    update.set(*find_attribute("height"), 180);
    update.set(*find_attribute("goalkeeping"), 50);
    update.set(*find_attribute("sleeves"), 1);
    update.set(*find_attribute("preferred_foot"), 0);
    update.set(*find_attribute("cap"), 0);
    write_player(edit, 5, update);
    (void)edit.finish();
    return fixture;
}

// The field notes of a change set, one readable line each, texts as UTF-8.
std::vector<std::string> notes(const ChangeSet& set)
{
    // Each line has the form "player 5 height: 180 -> 190". A choice value without an item is
    // marked on the side it occurs, as in "player 5 sleeves: 1 -> 3 (no item)". The lines keep the
    // order of the change set, and the edit cases compare that order as well.
    std::vector<std::string> lines;
    for (const FieldChange& change : set.fields()) {
        lines.push_back("player " + std::to_string(change.entity.index) + " " + field_key(change) + ": "
                        + display_to_utf8(side_value(change, false)) + (change.before_no_item ? " (no item)" : "")
                        + " -> " + display_to_utf8(side_value(change, true))
                        + (change.after_no_item ? " (no item)" : ""));
    }
    return lines;
}

// Gives "row column: message". Row 1 is the header, so the first player row is 2. A note about the
// whole file has row 0 and an empty column, which leaves "0 : " in front of the message.
std::string where(const CsvNote& note)
{
    return std::to_string(note.row) + " " + note.column + ": " + csv_note_words(note);
}

// The cells of the players' exported rows by player number and column name.
std::map<std::string, std::map<std::string, std::string>> exported_rows(const std::string& text,
                                                                        const std::vector<std::string>& players)
{
    const auto records = parse_csv(std::string_view(text).substr(BOM.size()), {100'000, 1'000'000});
    EXPECT_TRUE(records.has_value());
    std::map<std::string, std::map<std::string, std::string>> rows;
    for (const CsvRecord& record : *records) {
        // Numbers are compared as text, so a caller passes "5" or "-185" exactly as exported. The
        // header record drops out here too, because its first cell is "number".
        if (std::ranges::find(players, record.fields.front()) == players.end()) {
            continue;
        }
        auto& cells = rows[record.fields.front()];
        for (std::size_t i = 0; i < record.fields.size(); ++i) {
            // The header cell at the same position supplies the key, so callers look cells up by
            // column name and don't depend on the column order.
            cells[records->front().fields[i]] = record.fields[i];
        }
    }
    return rows;
}

TEST(PlayerCsvExport, OneHeaderRowThenEveryPlayerAsThePlayerPageShowsIt)
{
    const FixtureSave fixture = csv_fixture();
    const std::string text = export_players_csv(fixture.image());
    // Stops the test on failure, because the lines below cut off the mark by its length without
    // looking again.
    ASSERT_TRUE(text.starts_with(BOM));
    std::string header = "number,name,shirt_name";
    for (const Attribute& attribute : attributes()) {
        header += "," + std::string(attribute.key);
    }
    // The two extra characters are the line end: this pins CRLF after the header and shows that no
    // further column follows the last attribute.
    EXPECT_EQ(text.substr(BOM.size(), header.size() + 2), header + "\r\n");

    const auto records = parse_csv(std::string_view(text).substr(BOM.size()), {100'000, 1'000'000});
    ASSERT_TRUE(records.has_value());
    // One header record, then the regular players from 0 upwards, then the custom ones from -185
    // to -2. With the header at index 0, regular player n is at index n + 1, so index
    // REGULAR_PLAYER_COUNT holds the last of them, 4921.
    ASSERT_EQ(records->size(), static_cast<std::size_t>(1 + REGULAR_PLAYER_COUNT + CUSTOM_PLAYER_COUNT));
    EXPECT_EQ((*records)[1].fields.front(), "0");
    EXPECT_EQ((*records)[REGULAR_PLAYER_COUNT].fields.front(), "4921");
    EXPECT_EQ((*records)[REGULAR_PLAYER_COUNT + 1].fields.front(), "-185");
    EXPECT_EQ(records->back().fields.front(), "-2");

    auto rows = exported_rows(text, {"5", "6", "7", "8", "9"});
    auto& bravo = rows["5"];
    EXPECT_EQ(bravo["name"], "Bravo");
    EXPECT_EQ(bravo["shirt_name"], "BRAVO");
    EXPECT_EQ(bravo["height"], "180");
    EXPECT_EQ(bravo["goalkeeping"], "50");
    EXPECT_EQ(bravo["sleeves"], "1");
    EXPECT_EQ(bravo["preferred_foot"], "0");
    EXPECT_EQ(bravo["cap"], "0");
    EXPECT_EQ(rows["6"]["shirt_name"], "007");
    EXPECT_EQ(rows["7"]["name"], "张三");
    EXPECT_EQ(rows["7"]["shirt_name"], "张");
    EXPECT_EQ(rows["8"]["name"], "Bj?rn, \"B\""); // code page 936 has no ø
    EXPECT_EQ(rows["8"]["shirt_name"], "  B  ");
    EXPECT_EQ(rows["9"]["name"], "two\nlines");
    // The raw text is searched because parsing would hide the quoting. The break inside the name
    // stays a bare LF while records end in CRLF, and 1E5 goes out unquoted.
    EXPECT_NE(text.find("\r\n9,\"two\nlines\",1E5,"), std::string::npos);
    EXPECT_NE(text.find("\r\n10,'=1+1,'-5,"), std::string::npos);
    EXPECT_NE(text.find("\r\n12,'@x,'+86,"), std::string::npos);
    EXPECT_NE(text.find("\r\n13,''=A1,'',"), std::string::npos);

    // Every bit set: numeric fields at their top, choices without an item empty, flags 1.
    FixtureSave full;
    full.attribute_bytes(0, 0xFF);
    // The map returned by the call lives only until the end of this statement, so the row is
    // copied; a reference would dangle.
    auto top = exported_rows(export_players_csv(full.image()), {"0"})["0"];
    for (const Attribute& attribute : attributes()) {
        // The largest value the field's bits can hold. A numeric field adds its bias: 6 bits from
        // 148 give 63 + 148 = 211. A 2-bit choice with three items has none at index 3 (3 > 3 is
        // false), so its cell is empty; with four items it would read 3.
        const int all_ones = (1 << attribute.width) - 1;
        const std::string expected = attribute.kind == AttributeKind::Numeric
            ? std::to_string(all_ones + attribute.bias)
            : attribute.kind == AttributeKind::Flag                       ? "1"
            : attribute.items.size() > static_cast<std::size_t>(all_ones) ? std::to_string(all_ones)
                                                                          : "";
        EXPECT_EQ(top[std::string(attribute.key)], expected) << attribute.key;
    }
}

// The export as a spreadsheet or a text editor may hand it back without a change of content.
struct Reshape
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores, as GoogleTest demands.
    std::string label;
    std::function<std::string(const std::string&)> apply;
};

// GoogleTest prints a parameter through this operator; without it, the output would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Reshape& c)
{
    return os << c.label;
}

std::vector<CsvRecord> records_of(const std::string& text)
{
    std::string_view body = text;
    // Takes both a fresh export and a text that has already lost its mark.
    if (body.starts_with(BOM)) {
        body.remove_prefix(BOM.size());
    }
    auto records = parse_csv(body, {100'000, 1'000'000});
    EXPECT_TRUE(records.has_value());
    // The dereferenced result is not a local variable, so without the move the whole table would
    // be copied on return.
    return std::move(*records);
}

// The records again, through a choice of columns (by index into the export's) and rows.
std::string rewritten(const std::string& text,
                      const std::function<std::vector<std::size_t>(std::size_t)>& columns,
                      const std::function<bool(std::size_t)>& keep_row)
{
    const auto records = records_of(text);
    // The callback gets the column count and answers with export indexes in the wanted order. It
    // may leave some out, but each index must exist in every record, since the cells are read
    // unchecked below.
    const auto order = columns(records.front().fields.size());
    std::string out;
    for (std::size_t r = 0; r < records.size(); ++r) {
        // The header is kept without asking keep_row, as an import can't match columns without it.
        // The row index counts records, so regular player n is row n + 1.
        if (r != 0 && !keep_row(r)) {
            continue;
        }
        std::vector<std::string> fields;
        for (const std::size_t c : order) {
            fields.push_back(records[r].fields[c]);
        }
        // Writes the record with whatever quoting its cells need. The result has no byte-order
        // mark, since records_of dropped it.
        append_csv_record(out, fields);
    }
    return out;
}

std::vector<std::size_t> all_columns(std::size_t count)
{
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i) {
        order[i] = i;
    }
    return order;
}

std::string replace_all(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text. Doubling quotes depends on this: starting again
    // at the same place would find the new quote and never end. An empty search text would never
    // end either, so callers must not pass one.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class PlayerCsvUnchanged : public ::testing::TestWithParam<Reshape>
{
};

TEST_P(PlayerCsvUnchanged, ImportsAsNoChangeByteForByte)
{
    // The second save adds hard content from the shared test support, so each reshaping must
    // survive both.
    for (const FixtureSave& fixture : {csv_fixture(), test::adversarial_save()}) {
        // Import writes into the image it is given, so it works on a copy and the fixture stays as
        // the reference for the comparison.
        SaveImage image = fixture.image();
        const std::string text = GetParam().apply(export_players_csv(image));
        const auto imported = import_players_csv(image, text);
        ASSERT_TRUE(imported.has_value()) << where(imported.error());
        // Comparing the notes first makes a failure list the fields that changed. The check after
        // it also catches a change that is not a field note, and the image comparison a byte that
        // was never recorded.
        EXPECT_EQ(notes(imported->changes), std::vector<std::string>{});
        EXPECT_TRUE(imported->changes.empty());
        EXPECT_TRUE(image == fixture.image());
    }
}

INSTANTIATE_TEST_SUITE_P(
    PlayerCsv,
    PlayerCsvUnchanged,
    ::testing::Values(Reshape{"as_exported", [](const std::string& text) { return text; }},
                      Reshape{"without_byte_order_mark",
                              [](const std::string& text) { return text.substr(BOM.size()); }},
                      Reshape{"lf_line_ends", [](const std::string& text) { return replace_all(text, "\r\n", "\n"); }},
                      Reshape{"every_field_quoted",
                              [](const std::string& text) {
                                  std::string out;
                                  for (const CsvRecord& record : records_of(text)) {
                                      for (std::size_t i = 0; i < record.fields.size(); ++i) {
                                          // Quotes inside a cell are doubled before it is wrapped,
                                          // so a "B" within a name becomes ""B"". Built by hand
                                          // because the usual writer leaves plain cells unquoted.
                                          out += (i == 0 ? "\"" : ",\"") + replace_all(record.fields[i], "\"", "\"\"")
                                              + "\"";
                                      }
                                      out += "\n";
                                  }
                                  return out;
                              }},
                      Reshape{"columns_reversed",
                              [](const std::string& text) {
                                  return rewritten(
                                      text,
                                      [](std::size_t count) {
                                          auto order = all_columns(count);
                                          // Puts "number" last, so import has to find its columns
                                          // by name and can't rely on the player number coming
                                          // first.
                                          std::reverse(order.begin(), order.end());
                                          return order;
                                      },
                                      [](std::size_t) { return true; });
                              }},
                      Reshape{"only_number_and_names",
                              [](const std::string& text) {
                                  return rewritten(
                                      text,
                                      [](std::size_t) {
                                          // Gives shirt_name, number, name. The attribute columns
                                          // are missing, and a missing column must leave its field
                                          // alone, not clear it.
                                          return std::vector<std::size_t>{2, 0, 1};
                                      },
                                      [](std::size_t) { return true; });
                              }},
                      Reshape{"every_seventh_row",
                              [](const std::string& text) {
                                  // Keeps rows 3, 10, 17 and so on, which are players 2, 9, 16.
                                  // Players without a row must stay as they are.
                                  return rewritten(text, all_columns, [](std::size_t r) { return r % 7 == 3; });
                              }},
                      Reshape{"header_only",
                              [](const std::string& text) {
                                  return rewritten(text, all_columns, [](std::size_t) { return false; });
                              }},
                      Reshape{"blank_rows_between",
                              [](const std::string& text) { return replace_all(text, "\r\n5,", "\r\n\r\n5,"); }},
                      Reshape{"as_code_page_936",
                              // Only what code page 936 holds: the names of the regular players without ø.
                              [](const std::string& text) {
                                  return utf8_to_display(rewritten(
                                      text,
                                      [](std::size_t) {
                                          // Number and name for the header and players 0 to 9. In
                                          // the first fixture, player 7's name begins with the
                                          // bytes D5 C5, which are not valid UTF-8, so import has
                                          // to fall back to the code page. The notice this causes
                                          // is not checked here.
                                          return std::vector<std::size_t>{0, 1};
                                      },
                                      [](std::size_t r) { return r <= 10; }));
                              }}),
    [](const ::testing::TestParamInfo<Reshape>& param) { return param.param.label; });

struct EditCase
{
    std::string label;
    std::string text;
    // The full list of expected notes, in the order of the change set and not of the file's
    // columns: with goalkeeping before name in the header, the name still comes first.
    std::vector<std::string> changes;
    std::vector<std::string> notices; // each note as "row column: message" holds one of these in order
    // Passed on to import. Off, a number beyond the storable range refuses the file; on, it is
    // stored modulo the field's width with a notice. Height 212 is 64 above 148, and 64 modulo 64
    // is 0, so it reads back as 148; goalkeeping 130 modulo 128 is 2.
    bool wrap = false;
};

std::ostream& operator<<(std::ostream& os, const EditCase& c)
{
    return os << c.label;
}

class PlayerCsvEdit : public ::testing::TestWithParam<EditCase>
{
};

// Changes must match exactly, while a notice only has to contain the expected words, so a case can
// quote just the telling part of a long message.
TEST_P(PlayerCsvEdit, StoresTheChangedCellsAndSaysWhatIsOdd)
{
    const EditCase& c = GetParam();
    const FixtureSave fixture = csv_fixture();
    SaveImage image = fixture.image();
    const auto imported = import_players_csv(image, c.text, {c.wrap});
    ASSERT_TRUE(imported.has_value()) << where(imported.error());
    EXPECT_EQ(notes(imported->changes), c.changes);
    std::vector<std::string> notices;
    for (const CsvNote& notice : imported->notices) {
        notices.push_back(where(notice));
    }
    // Stops on a different count, as the loop below indexes both lists with the same i.
    ASSERT_EQ(notices.size(), c.notices.size()) << ::testing::PrintToString(notices);
    for (std::size_t i = 0; i < notices.size(); ++i) {
        EXPECT_NE(notices[i].find(c.notices[i]), std::string::npos) << notices[i];
    }
    // Undone, the change set gives the fixture back: nothing else was touched.
    imported->changes.revert(image);
    EXPECT_TRUE(image == fixture.image());
}

// Old values come from csv_fixture. Number-like text has three outcomes: 7 equals the stored 007
// as a number, so the stored text stays and a notice says why; 8 differs, so it is stored with a
// notice; " 7" begins with a blank, counts as text and is stored silently. $B4 is hexadecimal for
// 180, the height already stored, so nothing changes. A name holds 16 bytes, so the seventeenth
// letter is cut.
INSTANTIATE_TEST_SUITE_P(
    PlayerCsv,
    PlayerCsvEdit,
    ::testing::Values(
        EditCase{"one_numeric_cell", "number,height\n5,190\n", {"player 5 height: 180 -> 190"}, {}},
        EditCase{"a_guarded_formula_is_stored_without_its_apostrophe",
                 "number,name,shirt_name\n5,'=SUM(A1),'-1\n6,'Six,''\n",
                 {"player 5 name: Bravo -> =SUM(A1)",
                  "player 5 shirt_name: BRAVO -> -1",
                  "player 6 name: Six -> 'Six",
                  "player 6 shirt_name: 007 -> '"},
                 {}},
        EditCase{"unchanged_cells_are_left",
                 "height,number,goalkeeping,name\n180,5,51, Bravo\n",
                 {"player 5 name: Bravo ->  Bravo", "player 5 goalkeeping: 50 -> 51"},
                 {}},
        EditCase{"the_integer_conversion_of_every_box", "number,height\n  5,  $B4\n", {}, {}},
        EditCase{"semicolon_separated",
                 "number;height;name\r\n5;190;\"Bravo; B\"\r\n",
                 {"player 5 name: Bravo -> Bravo; B", "player 5 height: 180 -> 190"},
                 {}},
        EditCase{"tab_separated", "number\theight\n5\t190\n", {"player 5 height: 180 -> 190"}, {}},
        EditCase{"several_players_and_a_custom_one",
                 "number,age\r\n-185,20\r\n5,30\r\n",
                 {"player -185 age: 26 -> 20", "player 5 age: 15 -> 30"},
                 {}},
        EditCase{
            "choice_empty_cell_stores_no_item", "number,sleeves\n5,\n", {"player 5 sleeves: 1 -> 3 (no item)"}, {}},
        EditCase{
            "choice_and_flag", "number,sleeves,cap\n5,2,1\n", {"player 5 sleeves: 1 -> 2", "player 5 cap: 0 -> 1"}, {}},
        EditCase{"chinese_name_with_byte_order_mark",
                 "\xEF\xBB\xBFnumber,name,shirt_name\r\n5,王伟,WANG\r\n",
                 {"player 5 name: Bravo -> 王伟", "player 5 shirt_name: BRAVO -> WANG"},
                 {}},
        EditCase{"code_page_936_file",
                 "number,name\r\n5,\xCD\xF5\xCE\xB0\r\n",
                 {"player 5 name: Bravo -> 王伟"},
                 {"0 : the file is not UTF-8; it was read as code page 936"}},
        EditCase{"character_code_page_936_lacks",
                 "number,name\n5,Søren\n",
                 {"player 5 name: Bravo -> S?ren"},
                 {"2 name: 'Søren' is stored as 'S?ren'"}},
        EditCase{"name_longer_than_its_field",
                 "number,name\n5,ABCDEFGHIJKLMNOPQ\n",
                 {"player 5 name: Bravo -> ABCDEFGHIJKLMNOP"},
                 {"2 name: 'ABCDEFGHIJKLMNOPQ' is stored as 'ABCDEFGHIJKLMNOP'"}},
        EditCase{"quoted_line_break_and_quotes",
                 "number,name\n5,\"a \"\"b\"\"\nc\"\n",
                 {"player 5 name: Bravo -> a \"b\"\nc"},
                 {}},
        EditCase{"outside_the_advised_range_is_stored_and_told",
                 "number,height\n5,208\n",
                 {"player 5 height: 180 -> 208"},
                 {"2 height: 208 is outside the advised range 148..205"}},
        EditCase{"wrapped_as_the_player_page_stores_it",
                 "number,height,goalkeeping\n5,212,130\n",
                 {"player 5 goalkeeping: 50 -> 2", "player 5 height: 180 -> 148"},
                 {"2 height: 212 is outside the storable range 148..211: stored modulo the field's width, it reads "
                  "back as 148",
                  "2 goalkeeping: 130 is outside the storable range 0..127: stored modulo the field's width, it reads "
                  "back as 2"},
                 true},
        EditCase{"digits_a_spreadsheet_made_of_a_shirt_name",
                 "number,shirt_name\n6,7\n",
                 {},
                 {"2 shirt_name: '7' is how a spreadsheet shows the stored '007' as a number"}},
        EditCase{"exponent_a_spreadsheet_wrote", "number,shirt_name\n9,1.00E+05\n", {}, {"'1.00E+05' is how"}},
        EditCase{"another_number_is_stored_and_flagged",
                 "number,shirt_name\n6,8\n",
                 {"player 6 shirt_name: 007 -> 8"},
                 {"2 shirt_name: '8' looks like a number"}},
        EditCase{"number_like_name_is_flagged",
                 "number,name\n5,-0.5\n",
                 {"player 5 name: Bravo -> -0.5"},
                 {"2 name: '-0.5' looks like a number"}},
        EditCase{
            "text_with_digits_is_no_number", "number,shirt_name\n5,A7\n", {"player 5 shirt_name: BRAVO -> A7"}, {}},
        EditCase{"blank_before_digits_is_text", "number,shirt_name\n6, 7\n", {"player 6 shirt_name: 007 ->  7"}, {}},
        EditCase{"signed_digits_a_spreadsheet_kept", "number,shirt_name\n6,+7.0\n", {}, {"'+7.0' is how"}},
        EditCase{"blank_rows_are_skipped", "number,height\n\n,\n5,190\n,\n", {"player 5 height: 180 -> 190"}, {}}),
    [](const ::testing::TestParamInfo<EditCase>& param) { return param.param.label; });

struct RefusalCase
{
    std::string label;
    std::string text;
    // Row 1 points at the header, row 0 at the file as a whole.
    std::string where; // "row column: message" holds this
};

std::ostream& operator<<(std::ostream& os, const RefusalCase& c)
{
    return os << c.label;
}

class PlayerCsvRefusal : public ::testing::TestWithParam<RefusalCase>
{
};

// Import is all or nothing: a refused file leaves the image as it was, even when rows before the
// bad one were fine.
TEST_P(PlayerCsvRefusal, NamesRowColumnAndReasonAndChangesNothing)
{
    const RefusalCase& c = GetParam();
    const FixtureSave fixture = csv_fixture();
    SaveImage image = fixture.image();
    // Called without options, so wrapping is off and values beyond the storable range are refused.
    const auto imported = import_players_csv(image, c.text);
    ASSERT_FALSE(imported.has_value());
    EXPECT_NE(where(imported.error()).find(c.where), std::string::npos) << where(imported.error());
    EXPECT_TRUE(image == fixture.image());
}

// The header and one valid row that would really change player 5. A row appended by a case is
// therefore row 3, and if import stored rows as it went, the image comparison would show the new
// height and name.
const std::string GOOD_ROW = "number,height,name\n5,190,New\n";

// A choice value without an item has to be written as an empty cell, so sleeves 3 is refused, and
// so is an empty cell where every value has an item. A byte-order mark rules out the fallback to
// the code page. In the last case the header and MAX_PLAYER_CSV_ROWS blank lines make one line too
// many, so the error names line MAX_PLAYER_CSV_ROWS + 1.
INSTANTIATE_TEST_SUITE_P(
    PlayerCsv,
    PlayerCsvRefusal,
    ::testing::Values(
        RefusalCase{"empty_file", "", "1 : the file is empty"},
        RefusalCase{"unknown_column", "number,charisma\n5,1\n", "1 charisma: unknown column 'charisma'"},
        RefusalCase{"unknown_column_with_control_bytes", "number,a\x1B[2J\n", "1 a\\x1B[2J: unknown column"},
        RefusalCase{"repeated_column", "number,height,height\n", "1 height: column 3 repeats column 2"},
        RefusalCase{"no_number_column", "name,height\nX,190\n", "1 : the header has no column \"number\""},
        RefusalCase{
            "bad_number_after_a_good_row", GOOD_ROW + "6,abc,X\n", "3 height: 'abc' is not a valid integer value"},
        RefusalCase{"player_without_a_record", GOOD_ROW + "-1,190,X\n", "3 number: there is no player -1"},
        RefusalCase{"player_number_not_a_number", GOOD_ROW + "five,190,X\n", "3 number: 'five' is not a valid"},
        RefusalCase{"player_twice", GOOD_ROW + "5,191,X\n", "3 number: player 5 is on row 2 too"},
        RefusalCase{"beyond_the_storable_range",
                    GOOD_ROW + "6,212,X\n",
                    "3 height: 212 is outside the storable range 148..211"},
        RefusalCase{"below_the_storable_range", GOOD_ROW + "6,147,X\n", "3 height: 147 is outside the storable range"},
        RefusalCase{"choice_beyond_its_items",
                    "number,sleeves\n5,3\n",
                    "2 sleeves: 3 is not an item of the choice (an index 0..2"},
        RefusalCase{"empty_choice_that_has_no_spare_value",
                    "number,preferred_foot\n5,\n",
                    "2 preferred_foot: every value of this choice has an item"},
        RefusalCase{"flag_two", "number,cap\n5,2\n", "2 cap: 2 is not 0 or 1"},
        RefusalCase{"empty_numeric_cell", "number,height\n5,\n", "2 height: '' is not a valid integer value"},
        RefusalCase{"row_with_fewer_cells", GOOD_ROW + "6,190\n", "3 : the row has 2 cells, the header 3"},
        RefusalCase{"unclosed_quote", GOOD_ROW + "6,190,\"X\n", "0 : line 3: a quoted field is not closed"},
        RefusalCase{"byte_order_mark_then_invalid_utf8",
                    "\xEF\xBB\xBFnumber,name\n5,\xC7\xF2\n",
                    "0 : the file starts with a UTF-8 byte-order mark but is not valid UTF-8"},
        RefusalCase{"more_rows_than_allowed",
                    "number\n" + std::string(MAX_PLAYER_CSV_ROWS, '\n'),
                    "0 : line " + std::to_string(MAX_PLAYER_CSV_ROWS + 1) + ": the text holds more than"}),
    [](const ::testing::TestParamInfo<RefusalCase>& param) { return param.param.label; });

// Not a row of the table: a table is built whenever the test program starts, for any test it runs.
TEST(PlayerCsvImport, RefusesAFileLargerThanAnyExportBeforeReadingIt)
{
    const FixtureSave fixture = csv_fixture();
    SaveImage image = fixture.image();
    // Too large by the length of GOOD_ROW. The error must be the one about bytes, not one about
    // rows.
    const auto imported = import_players_csv(image, GOOD_ROW + std::string(MAX_PLAYER_CSV_SIZE, '\n'));
    ASSERT_FALSE(imported.has_value());
    EXPECT_EQ(where(imported.error()),
              "0 : the file holds more than " + std::to_string(MAX_PLAYER_CSV_SIZE) + " bytes, more than any export");
    EXPECT_TRUE(image == fixture.image());
}

class CsvValueCases : public ::testing::TestWithParam<test::ValueCase>
{
};

// Runs each shared value case through a file of one column and one player, with wrapping off and
// on, and checks both whether the file is accepted and what the field reads afterwards.
TEST_P(CsvValueCases, OneOutcomePerInput)
{
    const test::ValueCase& c = GetParam();
    const FixtureSave fixture = csv_fixture();
    std::string text;
    // The CSV writer is used so that a key or text with commas, quotes or line breaks stays a
    // single cell.
    append_csv_record(text, std::vector<std::string>{"number", c.key});
    append_csv_record(text, std::vector<std::string>{std::to_string(test::VALUE_CASE_PLAYER), c.text});
    for (const bool wrap : {false, true}) {
        // A fresh copy for each pass; otherwise the second pass would start from what the first
        // one stored.
        SaveImage image = fixture.image();
        const auto imported = import_players_csv(image, text, {wrap});
        EXPECT_EQ(imported.has_value(), !test::refused_in(c, wrap)) << wrap;
        // Checked after a refusal as well. The expected reading is worked out from the untouched
        // fixture, because the copy may already hold the new value. The streamed flag tells which
        // pass failed.
        EXPECT_EQ(test::stored_reading(image, c.key), test::expected_reading(c, fixture.image(), wrap)) << wrap;
    }
}

INSTANTIATE_TEST_SUITE_P(ValueCases, CsvValueCases, ::testing::ValuesIn(test::value_cases()), test::value_case_name);

} // namespace
} // namespace zud4
