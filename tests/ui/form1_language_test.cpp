// SPDX-License-Identifier: GPL-3.0-or-later
// The attribute catalogue's captions and choice items in the language chosen from the menu.

#include "exchange/player_csv.hpp"
#include "form1_test.hpp"
#include "player/attribute_catalogue.hpp"
#include "roster/stadium.hpp"
#include "support/fixture_save.hpp"
#include "support/temp_dir.hpp"
#include "ui/error_text.hpp"
#include "ui/field_text.hpp"
#include "ui/player_grid_page.hpp"
#include "ui/player_table_model.hpp"
#include "ui/skill_radar.hpp"
#include "ui/ui_text.hpp"

#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTranslator>

#include <filesystem>

using namespace zud4;
using namespace zud4::ui;
using namespace zud4::test;
using namespace zud4::ui::test;

namespace {

// Runs the window through its language actions and compares what it shows with the wording
// expected in Chinese and in English. Most cases hand shown_in_each_language a callable that reads
// one text; it calls this in the starting language, after "english1" and after "chinese1", and
// gives back three strings to compare. Two longer tests switch the language themselves, because
// they follow status bar messages through opening, editing and saving. Translators belong to the
// application object, which the tests share, so a test that switches language must end with
// remove_translators or the next one would not start in Chinese. The _data functions supply rows
// of inputs and expected texts to the tests of the same name.
const Attribute& attribute(const char* key)
{
    const Attribute* found = find_attribute(key);
    Q_ASSERT(found != nullptr);
    return *found;
}

// Attribute columns follow the fixed columns in catalogue order, so an attribute at catalogue
// position 3 is column FirstAttributeColumn + 3. The number counts columns of PlayerTableModel.
int column_of(const char* key)
{
    return PlayerTableModel::FirstAttributeColumn + static_cast<int>(catalogue_position(attribute(key)));
}

// A running application hears of a new translator from Qt itself; one without an event loop, as here,
// is told as Qt would tell it.
void announce_language()
{
    QEvent change(QEvent::LanguageChange);
    // sendEvent calls the application's handler at once, but QApplication passes the change on to
    // its top-level widgets by posting it. Without processEvents below, a caller could read texts
    // from before the switch.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    QApplication::processEvents();
}

// Back to the source language, Chinese, for the tests that follow.
void remove_translators()
{
    // findChildren returns a list of its own, so deleting the application's children inside the
    // loop does not disturb the iteration. Each translator is taken out of use before it is
    // deleted.
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace

// Takes a callable rather than a text because the text must be read anew after each switch. For
// the "technical caption" row the result is "速度 ", "Speed ", "速度 ". If a menu action cannot be
// triggered the result is an empty list, which cannot equal the three strings callers expect, so
// the comparison fails.
QStringList TestForm1::shown_in_each_language(const std::function<QString()>& shown)
{
    QStringList seen{shown()};
    // Chinese comes last to show that the window can return from English, which the first reading,
    // taken before any switch, does not prove.
    for (const char* language : {"english1", "chinese1"}) {
        if (!trigger(language)) {
            return {};
        }
        announce_language();
        seen.append(shown());
    }
    remove_translators();
    return seen;
}

void TestForm1::attributeTextsFollowTheLanguage_data()
{
    // Where the text shows ("kind:name"), and the text in Chinese and in English. Player 5 is shown on
    // the player page, with the left foot and both wristbands.
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("english");
    // Trailing spaces are part of the captions and are compared too. Their number can differ
    // between the languages, as in the height caption, with two in Chinese and one in English.
    QTest::newRow("technical caption") << QStringLiteral("label:LabeledEdit24Label") << QStringLiteral("速度 ")
                                       << QStringLiteral("Speed ");
    QTest::newRow("appearance caption") << QStringLiteral("label:LabeledEdit52Label") << QStringLiteral("身高  ")
                                        << QStringLiteral("Height ");
    QTest::newRow("drop-down label") << QStringLiteral("label:Label1") << QStringLiteral("惯用脚   ")
                                     << QStringLiteral("Best foot ");
    QTest::newRow("check box") << QStringLiteral("check:CheckBox1") << QStringLiteral("中路猛将")
                               << QStringLiteral("Striker");
    // The test gives player 5 the last item of this choice, so the box shows "左". The next row
    // reads item 0 of the same box, which proves that items not currently selected are translated
    // as well.
    QTest::newRow("shown drop-down item")
        << QStringLiteral("box:ComboBox2") << QStringLiteral("左") << QStringLiteral("L");
    QTest::newRow("other drop-down item")
        << QStringLiteral("item0:ComboBox2") << QStringLiteral("右") << QStringLiteral("R");
    QTest::newRow("appearance drop-down")
        << QStringLiteral("box:ComboBox7") << QStringLiteral("双手") << QStringLiteral("Both hands");
    QTest::newRow("grid header") << QStringLiteral("header:shot_accuracy") << QStringLiteral("射门精度")
                                 << QStringLiteral("Shot accuracy");
    QTest::newRow("grid choice cell") << QStringLiteral("cell:preferred_foot") << QStringLiteral("左")
                                      << QStringLiteral("L");
    QTest::newRow("grid choice cell, appearance")
        << QStringLiteral("cell:wristband") << QStringLiteral("双手") << QStringLiteral("Both hands");
    QTest::newRow("grid condition column")
        << QStringLiteral("condition:speed") << QStringLiteral("速度") << QStringLiteral("Speed");
    // The part after the colon is here an index into the radar's category labels, not a widget's
    // name.
    QTest::newRow("radar group") << QStringLiteral("radar:0") << QStringLiteral("射门") << QStringLiteral("Shooting");
    QTest::newRow("grid button") << QStringLiteral("button:gridAddCondition") << QStringLiteral("添加条件")
                                 << QStringLiteral("Add condition");
    QTest::newRow("grid find placeholder") << QStringLiteral("placeholder:gridFindEdit") << QStringLiteral("姓名或编号")
                                           << QStringLiteral("Name or number");
    QTest::newRow("grid find tool tip") << QStringLiteral("tip:gridFindEdit")
                                        << QStringLiteral("姓名或编号，或筛选式，例如 速度>=90 and club=64")
                                        << QStringLiteral("Name or number, or a filter such as speed>=90 and club=64");
    QTest::newRow("grid copy action") << QStringLiteral("action:gridCopyWithHeader") << QStringLiteral("复制（含表头）")
                                      << QStringLiteral("Copy with header");
    QTest::newRow("grid team choice") << QStringLiteral("team0:gridTeamBox") << QStringLiteral("全部球队")
                                      << QStringLiteral("All teams");
}

// Handles one row: prepares player 5, opens the save, then reads the named place in the three
// language states. The window stays open throughout, so the texts must change in place rather than
// by being built again with a new window.
void TestForm1::attributeTextsFollowTheLanguage()
{
    QFETCH(QString, place);
    QFETCH(QString, chinese);
    QFETCH(QString, english);
    FixtureSave fixture = basic_fixture();
    for (const char* key : {"preferred_foot", "wristband"}) {
        const Attribute& choice = attribute(key);
        // A choice is stored as the index of its item, so size - 1 selects the last one, for
        // example "双手" for the wristband. The bits must be set before open_fixture, since the
        // window shows what the save held when it was opened.
        fixture.field_bits(5, choice.position, choice.width, static_cast<unsigned>(choice.items.size() - 1));
    }
    open_fixture(fixture);
    auto* grid = find<PlayerGridPage>("playerGridPage");
    auto& model = *form_->findChild<PlayerTableModel*>();

    // "label:LabeledEdit24Label" splits into the kind "label" and the name "LabeledEdit24Label".
    // The kind picks a branch in the callable below; the name is an object name, an attribute key
    // or an index, depending on the branch.
    const QString kind = place.section(QLatin1Char(':'), 0, 0);
    const QString name = place.section(QLatin1Char(':'), 1);
    // Looks the text up again on each call and keeps nothing between calls, so a stale text in the
    // window cannot be hidden by one remembered here.
    const auto shown = [&]() -> QString {
        if (kind == QLatin1String("label")) {
            return find<QLabel>(name)->text();
        }
        if (kind == QLatin1String("check")) {
            return find<QCheckBox>(name)->text();
        }
        if (kind == QLatin1String("box")) {
            return find<ComboBox>(name)->currentText();
        }
        if (kind == QLatin1String("item0")) {
            return find<ComboBox>(name)->itemText(0);
        }
        if (kind == QLatin1String("header")) {
            return grid->view()->model()->headerData(column_of(name.toLatin1().constData()), Qt::Horizontal).toString();
        }
        if (kind == QLatin1String("cell")) {
            show_page(GRID_PAGE); // the table is read when first shown
            return model.index(*model.row_of(5), column_of(name.toLatin1().constData())).data().toString();
        }
        if (kind == QLatin1String("button")) {
            return find<QPushButton>(name)->text();
        }
        if (kind == QLatin1String("placeholder")) {
            return find<QLineEdit>(name)->placeholderText();
        }
        if (kind == QLatin1String("tip")) {
            return find<QLineEdit>(name)->toolTip();
        }
        if (kind == QLatin1String("action")) {
            return grid->view()->findChild<QAction*>(name)->text();
        }
        if (kind == QLatin1String("team0")) {
            return find<QComboBox>(name)->itemText(0);
        }
        if (kind == QLatin1String("condition")) {
            auto* box = find<QComboBox>("gridConditionColumn");
            // The entry is found by the column number kept as its data, not by its caption, so the
            // lookup works in both languages and does not depend on the order of the entries.
            return box->itemText(box->findData(column_of(name.toLatin1().constData())));
        }
        // Reached by the kind "radar", which has no test of its own: a misspelt kind would also
        // land here. The group names are the labels of the chart's category axis, and the name is
        // converted to an index, so "radar:0" reads the first group.
        for (QAbstractAxis* axis : grid->radar()->chart()->axes()) {
            if (auto* groups = qobject_cast<QCategoryAxis*>(axis)) {
                return groups->categoriesLabels().value(name.toInt());
            }
        }
        // Without a category axis the text is empty, which matches no expected text in the table
        // and so fails the row.
        return {};
    };

    QCOMPARE(shown_in_each_language(shown), (QStringList{chinese, english, chinese}));
}

// Why a typed value is refused, as each kind of the core's refusal reads in either language.
void TestForm1::refusalsFollowTheLanguage_data()
{
    // The kind travels through the table as an int and is cast back to ValueErrorKind in the test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    // The upper end of the permitted range; the test sets the lower end to 0 for all rows, so 127
    // reads as "0~127" in the message.
    QTest::addColumn<int>("high");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("english");
    using K = ValueErrorKind;
    QTest::newRow("not an integer") << int(K::NotAnInteger) << QStringLiteral("abc") << 0 << 127
                                    << QStringLiteral("“abc”不是整数") << QStringLiteral("“abc” is no integer");
    QTest::newRow("out of range") << int(K::OutOfRange) << QStringLiteral("130") << 130 << 127
                                  << QStringLiteral("130 超出可存储的范围 0~127")
                                  << QStringLiteral("130 is outside the storable range 0~127");
    // NotAnItem reads in two ways. Text that is no number, as here, is quoted; the next row's
    // number 6 is named as an item number together with the range 0~5.
    QTest::newRow("no item's text") << int(K::NotAnItem) << QStringLiteral("G") << 0 << 5
                                    << QStringLiteral("“G”不是此列的选项")
                                    << QStringLiteral("“G” is no item of this column");
    QTest::newRow("no item's number") << int(K::NotAnItem) << QStringLiteral("6") << 6 << 5
                                      << QStringLiteral("6 不是此列的选项序号（0~5）")
                                      << QStringLiteral("6 is no item number of this column (0~5)");
    // Nothing was typed in this case, so the message has no value to quote and gives just the
    // range.
    QTest::newRow("no empty choice") << int(K::NoEmptyChoice) << QString() << 0 << 1
                                     << QStringLiteral("此列必须选一项（0~1）")
                                     << QStringLiteral("this column needs one of its items (0~1)");
    QTest::newRow("not a flag") << int(K::NotAFlag) << QStringLiteral("2") << 2 << 1 << QStringLiteral("2 不是 0 或 1")
                                << QStringLiteral("2 is not 0 or 1");
    QTest::newRow("not a player") << int(K::NotAPlayer) << QStringLiteral("5000") << 5000 << 4921
                                  << QStringLiteral("5000 不是球员编号（0~4921）")
                                  << QStringLiteral("5000 is no player number (0~4921)");
}

void TestForm1::refusalsFollowTheLanguage()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(int, number);
    QFETCH(int, high);
    QFETCH(QString, chinese);
    QFETCH(QString, english);
    // The error is put together by hand instead of coming from a refused input, so this checks the
    // wording alone. refusal_text is called again after each switch with the same error, which
    // holds the facts and not a finished sentence.
    const ValueError error{static_cast<ValueErrorKind>(kind), to_display(text), number, ValueRange{0, high}};
    QCOMPARE(shown_in_each_language([&] { return refusal_text(error); }), (QStringList{chinese, english, chinese}));
}

// Every kind of refusal and notice of a CSV import, as the import makes it, reads in the window's
// language: the Chinese window shows no English sentence.
void TestForm1::csvNotesFollowTheLanguage()
{
    // One CSV text, the kind of note its import must produce, and that note's full wording in both
    // languages.
    struct Case
    {
        const char* name;
        QByteArray csv;
        CsvNoteKind kind;
        QString chinese;
        QString english;
        // Passed to the import as its option. When true, a number too large for its field is
        // stored modulo the field's width instead of being refused: agility holds 0~127, so 130 is
        // stored as 130 - 128 = 2. The table has the same CSV both ways, once as Refused and once
        // as StoredOtherwise.
        bool wrap = false;
    };
    using K = CsvNoteKind;
    // The header line plus this many blank lines makes one record more than the limit, so the note
    // names line rows + 1.
    const auto rows = static_cast<qsizetype>(MAX_PLAYER_CSV_ROWS);
    const auto fields = static_cast<qsizetype>(MAX_PLAYER_CSV_ROWS * (3 + ATTRIBUTE_COUNT));
    // Syntax notes count lines of the text, while notes about content count rows with the header
    // as row 1, so player 7 directly below the header is on row 2. Some texts depend on their
    // bytes: FF never occurs in UTF-8, so it contradicts the byte-order mark before it; D5 C5 is
    // not UTF-8 but is a character in code page 936; C3 B8 is the UTF-8 form of "ø", which that
    // code page lacks, so "?" is stored in its place.
    const std::vector<Case> cases{
        {"byte-order mark before other text",
         "\xEF\xBB\xBFnumber\xFF\r\n",
         K::BadByteOrderMark,
         QStringLiteral("文件以 UTF-8 字节顺序标记开头，内容却不是有效的 UTF-8"),
         QStringLiteral("the file starts with a UTF-8 byte-order mark but is not valid UTF-8")},
        {"too many records",
         "number\r\n" + QByteArray("\r\n").repeated(rows),
         K::Syntax,
         QStringLiteral("文本第 %1 行：文本超过 %2 行记录").arg(rows + 1).arg(rows),
         QStringLiteral("line %1: the text holds more than %2 records").arg(rows + 1).arg(rows)},
        {"too many fields",
         "number" + QByteArray(",").repeated(fields),
         K::Syntax,
         QStringLiteral("文本第 1 行：文本超过 %1 个单元格").arg(fields),
         QStringLiteral("line 1: the text holds more than %1 fields").arg(fields)},
        {"quote inside a field",
         "number,name\r\n7,L\"i\r\n",
         K::Syntax,
         QStringLiteral("文本第 2 行：不以引号开头的单元格中有引号"),
         QStringLiteral("line 2: a quote inside a field that does not start with one")},
        {"unclosed quote",
         "number,name\r\n7,\"Li\r\n",
         K::Syntax,
         QStringLiteral("文本第 2 行：带引号的单元格没有结束的引号"),
         QStringLiteral("line 2: a quoted field is not closed")},
        {"text after a quote",
         "number,name\r\n7,\"Li\"x\r\n",
         K::Syntax,
         QStringLiteral("文本第 2 行：单元格的结束引号后还有文字"),
         QStringLiteral("line 2: text after the closing quote of a field")},
        {"empty",
         "",
         K::Empty,
         QStringLiteral("第 1 行：文件是空的，需要一行表头"),
         QStringLiteral("row 1: the file is empty; a header row is required")},
        {"repeated column",
         "number,name,name\r\n",
         K::RepeatedColumn,
         QStringLiteral("第 1 行，列 name：第 3 列与第 2 列同名"),
         QStringLiteral("row 1, column name: column 3 repeats column 2")},
        {"unknown column",
         "number,pace\r\n",
         K::UnknownColumn,
         QStringLiteral("第 1 行，列 pace：没有名为“pace”的列（zud4 fields 列出所有列名）"),
         QStringLiteral("row 1, column pace: unknown column “pace” (zud4 fields lists the column names)")},
        {"no number column",
         "name\r\n",
         K::NoNumberColumn,
         QStringLiteral("第 1 行：表头没有“number”列"),
         QStringLiteral("row 1: the header has no column “number”")},
        {"cell count",
         "number,name\r\n7\r\n",
         K::CellCount,
         QStringLiteral("第 2 行：此行有 1 个单元格，表头有 2 个"),
         QStringLiteral("row 2: the row has 1 cells, the header 2")},
        {"player number no integer",
         "number\r\nx\r\n",
         K::NotAPlayerNumber,
         QStringLiteral("第 2 行，列 number：“x”不是整数"),
         QStringLiteral("row 2, column number: “x” is no integer")},
        {"no such player",
         "number\r\n5000\r\n",
         K::NoSuchPlayer,
         QStringLiteral("第 2 行，列 number：没有编号为 5000 的球员（球员编号为 -185~-2 和 0~4921）"),
         QStringLiteral("row 2, column number: there is no player 5000 (players are -185~-2 and 0~4921)")},
        {"repeated player",
         "number\r\n7\r\n7\r\n",
         K::RepeatedPlayer,
         QStringLiteral("第 3 行，列 number：球员 7 也在第 2 行"),
         QStringLiteral("row 3, column number: player 7 is on row 2 too")},
        {"refused value",
         "number,agility\r\n7,130\r\n",
         K::Refused,
         QStringLiteral("第 2 行，列 agility：130 超出可存储的范围 0~127"),
         QStringLiteral("row 2, column agility: 130 is outside the storable range 0~127")},
        {"code page 936",
         "number,name\r\n7,\xD5\xC5\r\n",
         K::ReadAsCodePage936,
         QStringLiteral("文件不是 UTF-8，已按代码页 936 读取"),
         QStringLiteral("the file is not UTF-8; it was read as code page 936")},
        {"spreadsheet's number for the stored text",
         "number,shirt_name\r\n7,7\r\n",
         K::SpreadsheetNumber,
         QStringLiteral("第 2 行，列 shirt_name：“7”是电子表格把存储的“007”当作数字显示的样子，存储的文字不变"),
         QStringLiteral("row 2, column shirt_name: “7” is how a spreadsheet shows the stored “007” as a number; "
                        "the stored text stays")},
        {"number-like text",
         "number,name\r\n7,123\r\n",
         K::LooksLikeNumber,
         QStringLiteral(
             "第 2 行，列 name：“123”像是数字；如果是电子表格把文字变成了它，原来的文字已经丢失：按所给的存储"),
         QStringLiteral("row 2, column name: “123” looks like a number; if a spreadsheet turned a text into it, the "
                        "text is lost: stored as given")},
        {"text stored otherwise",
         "number,shirt_name\r\n7,S\xC3\xB8ren\r\n",
         K::StoredOtherwise,
         QStringLiteral("第 2 行，列 shirt_name：“Søren”存为“S?ren”（受字段长度所限，或含代码页 936 没有的字符）"),
         QStringLiteral("row 2, column shirt_name: “Søren” is stored as “S?ren” (the field's length, or characters "
                        "code page 936 lacks)")},
        {"number stored modulo the width",
         "number,agility\r\n7,130\r\n",
         K::StoredOtherwise,
         QStringLiteral("第 2 行，列 agility：130 超出可存储的范围 0~127：按字段宽度取模存储，读回为 2"),
         QStringLiteral("row 2, column agility: 130 is outside the storable range 0~127: stored modulo the field's "
                        "width, it reads back as 2"),
         true},
        {"number outside the advice",
         "number,height\r\n7,208\r\n",
         K::StoredOtherwise,
         QStringLiteral("第 2 行，列 height：208 超出建议的范围 148~205"),
         QStringLiteral("row 2, column height: 208 is outside the advised range 148~205")},
        {"too large",
         QByteArray(static_cast<qsizetype>(MAX_PLAYER_CSV_SIZE) + 1, ' '),
         K::TooLarge,
         QStringLiteral("文件超过 %1 字节，比任何导出的文件都大").arg(MAX_PLAYER_CSV_SIZE),
         QStringLiteral("the file holds more than %1 bytes, more than any export").arg(MAX_PLAYER_CSV_SIZE)},
    };
    for (const Case& c : cases) {
        // A new save for each case, so that nothing an earlier case did can influence the notes of
        // a later one.
        FixtureSave fixture;
        // Needed by the spreadsheet case: its CSV gives the shirt name as "7", which is recognised
        // as a number-like rendering only because the save already holds "007".
        fixture.shirt_name(7, "007");
        const auto imported = import_players_csv(
            fixture.image(), std::string_view(c.csv.constData(), static_cast<std::size_t>(c.csv.size())), {c.wrap});
        // An import reports in two ways. One that fails carries a single note as its error; one
        // that succeeds returns a list of notices, where the wanted kind may stand among others
        // and is searched for.
        std::optional<CsvNote> note;
        if (!imported) {
            note = imported.error();
        } else {
            const auto made = std::find_if(imported->notices.begin(),
                                           imported->notices.end(),
                                           [&c](const CsvNote& notice) { return notice.kind == c.kind; });
            if (made != imported->notices.end()) {
                note = *made;
            }
        }
        // On failure QVERIFY2 leaves the test function, so the note is known to be present when it
        // is dereferenced below. The kind is compared as well because an import that failed for
        // another reason also yields a note.
        QVERIFY2(note.has_value() && note->kind == c.kind, c.name);
        // The import ran once, before any switch, and its note is described three times. The note
        // must therefore hold facts to be put into words later, not a sentence fixed in the
        // language of the import.
        const QStringList shown = shown_in_each_language([&] { return describe_csv_note(*note); });
        // All cases run in one loop without data rows, so the failure message itself has to name
        // the case and show the texts that were read.
        QVERIFY2(shown == (QStringList{c.chinese, c.english, c.chinese}),
                 qPrintable(QString::fromLatin1(c.name) + QStringLiteral(": ") + shown.join(QStringLiteral(" | "))));
    }
}

// The status line after opening without and with both side files beside the save, after saving without
// edits and after saving an edit, in Chinese and then in English.
void TestForm1::statusLinesFollowTheLanguage()
{
    // Each pass adds one list of four messages here and one to the expected lists, in the order of
    // its actions: open, open again, save unchanged, save after an edit.
    QList<QStringList> shown;
    QList<QStringList> expected;
    // The first pass uses the language the test starts in, Chinese, so only the second has to
    // choose a language.
    for (const bool english : {false, true}) {
        if (english) {
            QVERIFY(trigger("english1"));
            announce_language();
        }
        // Each pass has its own folder. In a shared one, the side files written by the Chinese
        // pass would already lie beside the save when the English pass opens it for the first
        // time.
        const auto folder = dir_->file(english ? "en" : "zh");
        std::filesystem::create_directory(folder);
        const auto save = folder / "game.sav";
        basic_fixture().write(save);
        // Triggers an action and reads the message it leaves. The calls depend on their order,
        // since each acts on the document as the one before left it. An action that cannot be
        // triggered gives an empty string, which matches none of the expected lines.
        const auto status
            = [&](const char* action) { return trigger(action) ? form_->statusBar()->currentMessage() : QString(); };
        QStringList seen;
        // The file name must be queued before the action runs, because the open action takes its
        // answer from this queue. The second opening needs an entry of its own.
        dialogs_.next_file_names.push_back(to_qt_path(save));
        seen.append(status("open1"));
        // Both side files are empty: the message expected after the second opening names them as
        // read all the same, so their presence is enough here.
        zud4::test::write_text(folder / "zud4.ini", "");
        zud4::test::write_text(folder / "pd_data_license.bin", "");
        dialogs_.next_file_names.push_back(to_qt_path(save));
        seen.append(status("open1"));
        seen.append(status("saveFile1"));
        // Gives the second save something to write; the same action just before it found no edits
        // and wrote nothing.
        type_into(find<LabeledEdit>("LabeledEdit31"), QStringLiteral("Saved"));
        seen.append(status("saveFile1"));
        shown.append(seen);

        const QString ini = to_qt_path(folder / "zud4.ini");
        const QString supplement = to_qt_path(folder / "pd_data_license.bin");
        // The message after saving shows the path with the platform's own separators, while the
        // message after reading shows the side files' paths as to_qt_path gives them.
        const QString saved = QDir::toNativeSeparators(to_qt_path(save));
        expected.append(english
                            ? QStringList{QStringLiteral("No side files found  (zud4.ini not found: national "
                                                         "teams read \"error\")"),
                                          QStringLiteral("Read: %1, %2").arg(ini, supplement),
                                          QStringLiteral("No changes, nothing written"),
                                          QStringLiteral("Saved: %1").arg(saved)}
                            : QStringList{QStringLiteral("未找到附属文件（未找到 zud4.ini，国家队名称显示为 error）"),
                                          QStringLiteral("已读取：%1、%2").arg(ini, supplement),
                                          QStringLiteral("没有改动，文件未写入"),
                                          QStringLiteral("已保存：%1").arg(saved)});
    }
    // The translators go before the comparison, because a failing QCOMPARE returns at once and
    // would leave English in force for the next test.
    remove_translators();
    QCOMPARE(shown, expected);
}

// A name's text that its field cannot hold as typed is stored as the field holds it, and the status bar
// says which field holds what, in the window's language; a text that fits is stored without a word.
void TestForm1::namesStoredOtherwiseAreSaid_data()
{
    QTest::addColumn<QString>("language"); // the language action chosen first, or empty for Chinese
    QTest::addColumn<QString>("field"); // name, shirt_name or stadium
    // The way in: a page's box committed by Enter, by a save or by going to a found player, or the table's
    // editor or a paste.
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("typed"); // a paste's text: the name, then a tab and the shirt name
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("said"); // empty: the status bar keeps its word
    const QString reason = QStringLiteral("（受字段长度所限，或含代码页 936 没有的字符）");
    const QString long_name(20, QLatin1Char('N'));
    // The name field holds 16 bytes and "N" takes one, so 16 of the 20 letters remain.
    const QString cut_name(16, QLatin1Char('N'));
    // Nine characters of two bytes each in code page 936: eight whole ones fit the 16 bytes.
    const QString long_shirt(9, QChar(0x5F20));
    const QString cut_shirt(8, QChar(0x5F20));
    // 21 characters of three UTF-8 bytes each, of which 20 fit the stadium's 61 bytes.
    const QString long_stadium(21, QChar(0x573A));
    const QString cut_stadium(20, QChar(0x573A));
    const QString name_said = QStringLiteral("姓名：“%1”存为“%2”").arg(long_name, cut_name) + reason;
    const QString stadium_said = QStringLiteral("球场：“%1”存为“%2”").arg(long_stadium, cut_stadium) + reason;
    const QString english_reason = QStringLiteral(" (the field's length, or characters code page 936 lacks)");

    QTest::newRow("long name") << QString() << "name"
                               << "enter" << long_name << cut_name << name_said;
    QTest::newRow("long name in English")
        << "english1"
        << "name"
        << "enter" << long_name << cut_name
        << QStringLiteral("Name: “%1” is stored as “%2”").arg(long_name, cut_name) + english_reason;
    QTest::newRow("long shirt name") << QString() << "shirt_name"
                                     << "enter" << long_shirt << cut_shirt
                                     << QStringLiteral("背名：“%1”存为“%2”").arg(long_shirt, cut_shirt) + reason;
    // This text is short enough for the field; it changes solely because "ø" is missing from code
    // page 936. The message gives the same reason for both causes.
    QTest::newRow("shirt name without its code page")
        << QString() << "shirt_name"
        << "enter" << QStringLiteral("S\u00F8ren") << QStringLiteral("S?ren")
        << QStringLiteral("背名：“S\u00F8ren”存为“S?ren”") + reason;
    QTest::newRow("name without its code page") << QString() << "name"
                                                << "enter" << QStringLiteral("S\u00F8ren") << QStringLiteral("S?ren")
                                                << QStringLiteral("姓名：“S\u00F8ren”存为“S?ren”") + reason;
    QTest::newRow("name that fits") << QString() << "name"
                                    << "enter" << QStringLiteral("Ali") << QStringLiteral("Ali") << QString();
    // Eight characters of two bytes fill the 16 bytes to the last one. This is the longest such
    // text that must be stored without a message.
    QTest::newRow("shirt name that fits") << QString() << "shirt_name"
                                          << "enter" << cut_shirt << cut_shirt << QString();
    // Going to another player commits the edit and also reports the search, so both messages must
    // share the status bar, the search result first.
    QTest::newRow("long name committed by going to a found player")
        << QString() << "name"
        << "find" << long_name << cut_name
        << QStringLiteral("找到球员：第 1 名，共 1 名（回车转到下一名）；") + name_said;
    QTest::newRow("long name committed by going to a found player in English")
        << "english1"
        << "name"
        << "find" << long_name << cut_name
        << QStringLiteral("Found player 1 of 1 (Enter for the next); Name: “%1” is stored as “%2”")
                .arg(long_name, cut_name)
            + english_reason;
    // The text given here is just the part about the name; the test puts the message about the
    // saved file in front of it.
    QTest::newRow("long name committed by a save") << QString() << "name"
                                                   << "save" << long_name << cut_name << name_said;
    QTest::newRow("long stadium name") << QString() << "stadium"
                                       << "enter" << long_stadium << cut_stadium << stadium_said;
    QTest::newRow("long stadium name committed by a save") << QString() << "stadium"
                                                           << "save" << long_stadium << cut_stadium << stadium_said;
    // In the table the message must also say whose name it is, since many players are in view:
    // "Alpha 的" precedes the usual wording in Chinese, and "of Alpha" follows the field in
    // English.
    QTest::newRow("long name in the table's editor")
        << QString() << "name"
        << "editor" << long_name << cut_name << QStringLiteral("Alpha 的") + name_said;
    QTest::newRow("long shirt name in the table's editor in English")
        << "english1"
        << "shirt_name"
        << "editor" << long_shirt << cut_shirt
        << QStringLiteral("Shirt name of Alpha: “%1” is stored as “%2”").arg(long_shirt, cut_shirt) + english_reason;
    QTest::newRow("name that fits in the table's editor")
        << QString() << "name"
        << "editor" << QStringLiteral("Ali") << QStringLiteral("Ali") << QString();
    // One paste shortens two names. The message quotes the first and counts the rest, here one.
    // The stored text in this row is the name; the pasted shirt name is checked through that
    // count.
    QTest::newRow("long name and shirt name pasted")
        << QString() << "name"
        << "paste" << long_name + QLatin1Char('\t') + long_shirt << cut_name
        << QStringLiteral("Alpha 的") + name_said + QStringLiteral("；另有 1 个名字未按所给的文字存储");
}

// Enters the text by the row's way, then checks four things: what the save holds, what the edit
// box shows where it still belongs to the same player or stadium, that no message box appeared,
// and what the status bar says.
void TestForm1::namesStoredOtherwiseAreSaid()
{
    QFETCH(QString, language);
    QFETCH(QString, field);
    QFETCH(QString, way);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, said);
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    if (!language.isEmpty()) {
        QVERIFY(trigger(language.toLatin1().constData()));
        announce_language();
    }
    const bool stadium = field == QStringLiteral("stadium");
    const bool shirt = field == QStringLiteral("shirt_name");
    // Taken after opening and after any language switch, so that for a text that fits, the
    // comparison at the end shows whether the entry itself changed the status bar.
    const QString before = form_->statusBar()->currentMessage();
    const auto out = dir_->file("out.sav");
    // Stays null for the ways through the table, which use no edit box; the check of the box's
    // text below relies on this.
    LabeledEdit* edit = nullptr;
    if (way == QStringLiteral("enter") || way == QStringLiteral("save") || way == QStringLiteral("find")) {
        show_page(stadium ? 2 : 0);
        edit = find<LabeledEdit>(stadium     ? QStringLiteral("LabeledEdit55")
                                     : shirt ? QStringLiteral("LabeledEdit32")
                                             : QStringLiteral("LabeledEdit31"));
        type_into(edit, typed);
        if (way == QStringLiteral("save")) {
            // "save1" asks for a file name, so one must be waiting in the queue. The edit has not
            // been committed by Enter here; the save itself has to do that.
            dialogs_.next_file_names.push_back(to_qt_path(out));
            QVERIFY(trigger("save1"));
        } else if (way == QStringLiteral("find")) {
            auto* find_edit = find<QLineEdit>("FindEdit");
            type_into(find_edit, QStringLiteral("Beta"));
            QTest::keyClick(find_edit, Qt::Key_Return);
            // Confirms that the search really left player 5 for Beta, number 7. Without that move,
            // nothing would have forced the pending edit to be committed.
            QCOMPARE(form_->state().current_player, std::optional<PlayerNumber>(7));
        } else {
            QTest::keyClick(edit, Qt::Key_Return);
        }
    } else {
        show_page(GRID_PAGE);
        auto* grid = find<PlayerGridPage>("playerGridPage");
        auto& model = *form_->findChild<PlayerTableModel*>();
        const int column = shirt ? int(PlayerTableModel::ShirtNameColumn) : int(PlayerTableModel::NameColumn);
        // The model's row for player 5 need not be the row in the view, because a proxy lies
        // between them. Writing and selecting below go through the proxy and need an index of the
        // proxy.
        const QModelIndex cell = grid->proxy()->mapFromSource(model.index(*model.row_of(5), column));
        if (way == QStringLiteral("editor")) {
            // Writing with EditRole is what an item delegate does when its editor closes, so this
            // follows the editor's path without opening one.
            QVERIFY(grid->proxy()->setData(cell, typed, Qt::EditRole));
        } else {
            // The paste starts at the selection, so exactly the name cell of player 5 is selected.
            // The tab in the pasted text then carries the second part on to the shirt name.
            grid->view()->selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect);
            QVERIFY(grid->paste_text(typed + QLatin1Char('\n')));
        }
    }
    // Read while the row's language is still in force. The translators are removed straight
    // afterwards, before the checks, because a failing check returns from the function and would
    // leave them installed.
    const QString shown = form_->statusBar()->currentMessage();
    remove_translators();

    // Reads the open document's image instead of the window, and always player 5, even when the
    // search has moved the window on to player 7.
    const Player player = read_player(form_->image(), 5);
    const QString held = stadium ? to_qt(stadium_name(form_->image(), 0))
        : shirt                  ? to_qt(player.shirt_name)
                                 : to_qt(player.name);
    QCOMPARE(held, stored);
    // After Enter or a save the box must show the stored text, not what was typed. After a search
    // it shows the found player's name, so it says nothing about this edit.
    if (edit != nullptr && way != QStringLiteral("find")) {
        QCOMPARE(edit->text(), stored);
    }
    QVERIFY(dialogs_.messages.empty());
    QString expected = said.isEmpty() ? before : said;
    // The save reports its file first and then the shortened name, joined by "；". The fixed
    // wording is Chinese, which suffices because no row combines a save with another language.
    if (way == QStringLiteral("save")) {
        expected = QStringLiteral("已保存：%1；%2").arg(QDir::toNativeSeparators(to_qt_path(out)), said);
    }
    QCOMPARE(shown, expected);
}
