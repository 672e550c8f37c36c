// SPDX-License-Identifier: GPL-3.0-or-later
// Cases on how the window meets the keyboard and the eye: Tab order, Enter, the marks on number boxes
// whose value will not be stored as typed, shirt numbers in the club lists, small screens.
#include "form1_test.hpp"

#include "player/player_record.hpp"
#include "player/text_codecs.hpp"
#include "save/layout.hpp"
#include "support/fixture_save.hpp"
#include "ui/language.hpp"
#include "ui/ui_text.hpp"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

using namespace zud4;
using namespace zud4::ui;
using zud4::test::FixtureSave;
using zud4::ui::test::basic_fixture;
using zud4::ui::test::name_of;

namespace {

// A running application hears of a new translator from Qt itself; one without an event loop, as here,
// is told as Qt would tell it.
void add_language_rows()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("Chinese") << false;
    QTest::newRow("English") << true;
}

// Sends the event straight to the application object, whose handler posts a LanguageChange to the
// top-level widgets. Posted events wait in the queue, so processEvents must run before a test
// reads a text; without it the controls would still show the language before.
void announce_language_change()
{
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    QApplication::processEvents();
}

} // namespace

// Each row gives a page and the names of its Tab stops, beginning with the control to start from.
// The length of the list also says how many stops are checked: the "stadiums" row starts at
// ListBox4 and looks for one more stop.
void TestForm1::tabFollowsTheReadingOrder_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");
    // The player page: the finder, the list, the names, then the attributes row by row, so the three
    // drop-downs at the top come before the number boxes below them.
    QTest::newRow("players") << 0
                             << QStringList{QStringLiteral("FindEdit"),
                                            QStringLiteral("ComboBox5"),
                                            QStringLiteral("ListBox1"),
                                            QStringLiteral("LabeledEdit31"),
                                            QStringLiteral("LabeledEdit32"),
                                            QStringLiteral("TabbedNotebook2"),
                                            QStringLiteral("ComboBox2"),
                                            QStringLiteral("CheckBox1"),
                                            QStringLiteral("CheckBox9"),
                                            QStringLiteral("CheckBox17"),
                                            QStringLiteral("ComboBox1"),
                                            QStringLiteral("CheckBox2"),
                                            QStringLiteral("CheckBox10"),
                                            QStringLiteral("CheckBox18"),
                                            QStringLiteral("CheckBox3"),
                                            QStringLiteral("CheckBox11"),
                                            QStringLiteral("CheckBox19"),
                                            QStringLiteral("ComboBox3"),
                                            QStringLiteral("CheckBox4")};
    QTest::newRow("transfers") << 1
                               << QStringList{QStringLiteral("ComboBox9"),
                                              QStringLiteral("ListBox2"),
                                              QStringLiteral("Button2"),
                                              QStringLiteral("ComboBox10"),
                                              QStringLiteral("ListBox3"),
                                              QStringLiteral("Button4"),
                                              QStringLiteral("Button5"),
                                              QStringLiteral("Edit2")};
    QTest::newRow("stadiums") << 2 << QStringList{QStringLiteral("ListBox4"), QStringLiteral("LabeledEdit55")};
}

// Walks the focus chain itself and sends no Tab keys, so the page need not be the one in front.
void TestForm1::tabFollowsTheReadingOrder()
{
    QFETCH(int, page);
    QFETCH(QStringList, order);
    QWidget* shown = find<TabbedNotebook>("TabbedNotebook1")->widget(page);
    // What Tab visits from the first control on: the next control of the focus chain that takes Tab.
    QStringList visited{order.first()};
    // The test is isHidden, not isVisible: controls on a page behind another one are not visible,
    // yet are not hidden themselves. The chain is a ring, so a page with too few stops comes round
    // to names already visited and fails the comparison. The focusProxy condition drops the
    // notebook and leaves its tab bar, so the pair counts as one stop.
    for (QWidget* w = find<QWidget>(order.first())->nextInFocusChain(); visited.size() < order.size();
         w = w->nextInFocusChain()) {
        // A notebook hands its focus to its tab bar, which is named here by the notebook's name.
        if ((w->focusPolicy() & Qt::TabFocus) != 0 && !w->isHidden() && shown->isAncestorOf(w)
            && w->focusProxy() == nullptr) {
            visited.append(qobject_cast<QTabBar*>(w) != nullptr ? w->parentWidget()->objectName() : w->objectName());
        }
    }
    QCOMPARE(visited, order);
}

// Three buttons with two keys each make six rows. Return and the Enter of the number pad are
// different key codes in Qt, and a push button outside a dialog reacts to neither by default, so
// both are tried.
void TestForm1::enterClicksTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    for (const auto& [name, label] : {std::pair{QStringLiteral("Button4"), "up"},
                                      std::pair{QStringLiteral("Button5"), "down"},
                                      std::pair{QStringLiteral("Button2"), "transfer"}}) {
        // The cast is needed because QTest checks the type of a streamed value against its column,
        // and the column is int, not Qt::Key.
        QTest::addRow("%s, Return", label) << name << int(Qt::Key_Return);
        QTest::addRow("%s, Enter", label) << name << int(Qt::Key_Enter);
    }
}

// Both clubs and a line in each list are chosen first, so that whichever button the row names has
// something to act on. The key has worked when the save image differs afterwards.
void TestForm1::enterClicksTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    show_page(1);
    choose(find<ComboBox>("ComboBox9"), 0);
    choose(find<ComboBox>("ComboBox10"), 1);
    click_line(find<ListBox>("ListBox2"), 0);
    // The lower line of two, which both move buttons can move.
    click_line(find<ListBox>("ListBox3"), button == QStringLiteral("Button5") ? 0 : 1);
    // Held by value and taken after the choices: a reference would compare the live image with
    // itself, and an earlier copy could differ for reasons other than the key.
    const SaveImage before = form_->image();
    auto* pushed = find<QPushButton>(button);
    // A disabled button ignores keys, so this tells a setup that leaves the button dead from a key
    // that does nothing.
    QVERIFY(pushed->isEnabled());
    pushed->setFocus();
    QTest::keyClick(pushed, static_cast<Qt::Key>(key));
    QVERIFY(form_->image() != before);
    QVERIFY(dialogs_.messages.empty());
}

void TestForm1::enterCommitsThePlayerPage_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::newRow("name") << QStringLiteral("LabeledEdit31") << QStringLiteral("Entered");
    QTest::newRow("shirt name") << QStringLiteral("LabeledEdit32") << QStringLiteral("ENTER");
    QTest::newRow("number") << QStringLiteral("LabeledEdit4") << QStringLiteral("77");
}

// Typing leaves the edit pending in the box; Return commits it. The change list is then read back
// to see that exactly the edited field of player 5, the first line of the list, was recorded.
void TestForm1::enterCommitsThePlayerPage()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    auto* edit = find<LabeledEdit>(box);
    type_into(edit, typed);
    // Must be asked before Return is sent: it shows that the modified mark below comes from the
    // key and not from the typing.
    QVERIFY(!form_->modified());
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(form_->modified());
    // One set holding one field: committing the page must not record the boxes that were left
    // alone.
    QCOMPARE(form_->changes().sets().size(), std::size_t(1));
    const auto& notes = form_->changes().sets()[0].fields();
    QCOMPARE(notes.size(), std::size_t(1));
    QVERIFY(notes[0].entity == (EntityRef{EntityKind::Player, 5}));
    // With true, side_value gives the side after the change, so it has to equal the typed text.
    // The note holds it in the display form, hence the conversion to UTF-8 before the comparison.
    QCOMPARE(QString::fromStdString(display_to_utf8(side_value(notes[0], true))), typed);
    // The list line follows the committed name, and the player stays shown.
    QCOMPARE(find<ListBox>("ListBox1")->line_text(0), name_of(form_->image(), 5));
    QCOMPARE(form_->state().current_player, std::optional<PlayerNumber>(5));
}

void TestForm1::numberBoxesSayWhatWillBeStored_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal"); // empty: stored as typed, no mark
    // LabeledEdit3: 7 bits, bias 0. LabeledEdit1: 3 bits, bias 1 (1..8).
    QTest::newRow("7 bits, in range") << QStringLiteral("LabeledEdit3") << QStringLiteral("99") << QString();
    // The top of a range is the bias plus the largest number the bits can hold: 7 bits with bias 0
    // give 0 + 127 = 127, so 127 passes and 212 in the next row does not.
    QTest::newRow("7 bits, top") << QStringLiteral("LabeledEdit3") << QStringLiteral("127") << QString();
    QTest::newRow("7 bits, over") << QStringLiteral("LabeledEdit3") << QStringLiteral("212")
                                  << QStringLiteral("212 超出可存储的范围 0~127");
    QTest::newRow("7 bits, negative") << QStringLiteral("LabeledEdit3") << QStringLiteral("-1")
                                      << QStringLiteral("-1 超出可存储的范围 0~127");
    QTest::newRow("bias 1, lowest") << QStringLiteral("LabeledEdit1") << QStringLiteral("1") << QString();
    QTest::newRow("bias 1, highest") << QStringLiteral("LabeledEdit1") << QStringLiteral("8") << QString();
    // With bias 1, a typed 8 is stored as 7, which just fills 3 bits, and a typed 1 is stored as
    // 0. A typed 0 would need -1, so zero is refused here although the 7-bit box takes it.
    QTest::newRow("bias 1, zero") << QStringLiteral("LabeledEdit1") << QStringLiteral("0")
                                  << QStringLiteral("0 超出可存储的范围 1~8");
    // Text that is no integer has no place in any range, so it gets a sentence of its own instead
    // of the range.
    QTest::newRow("not a number") << QStringLiteral("LabeledEdit3") << QStringLiteral("12x")
                                  << QStringLiteral("“12x”不是整数");
}

// Runs in two steps: the mark that appears while typing, then the commit caused by leaving the
// player. An accepted value must come back after going to another player and returning; a refused
// one must hold the user at the box until it is corrected.
void TestForm1::numberBoxesSayWhatWillBeStored()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    auto* edit = find<LabeledEdit>(box);
    // Read before typing, since a refusal is added to the usual tool tip on a new line and does
    // not replace it. When the value is accepted the tool tip must be just this text.
    const QString hint = edit->toolTip();
    type_into(edit, typed);
    // A property that was never set reads as an empty string, so a box without a refusal passes
    // whether the property is missing or empty.
    QCOMPARE(edit->property("refused").toString(), refusal);
    QCOMPARE(edit->styleSheet().isEmpty(), refusal.isEmpty());
    QCOMPARE(edit->toolTip(), refusal.isEmpty() ? hint : hint + QLatin1Char('\n') + refusal);
    click_line(find<ListBox>("ListBox1"), 1);
    if (refusal.isEmpty()) {
        QVERIFY(dialogs_.messages.empty());
        // The box showed the other player in between, so the text compared next comes from the
        // player shown anew and is not simply what was left in the box.
        click_line(find<ListBox>("ListBox1"), 0);
        QCOMPARE(edit->text(), typed);
        return;
    }
    // Refused at the commit as the box said, and stored once put right.
    QCOMPARE(dialogs_.messages.size(), std::size_t(1));
    // Only the end is compared: the message may put words of its own before the refusal, but must
    // close with the same sentence the box showed.
    QVERIFY(dialogs_.messages[0].text.endsWith(refusal));
    // The cast gives both sides the same type, which QCOMPARE needs.
    QCOMPARE(form_->focusWidget(), static_cast<QWidget*>(edit));
    // 5 lies in both ranges used by the rows, 0 to 127 and 1 to 8, so one correction serves every
    // refused row.
    type_into(edit, QStringLiteral("5"));
    QCOMPARE(edit->styleSheet(), QString());
    click_line(find<ListBox>("ListBox1"), 1);
    click_line(find<ListBox>("ListBox1"), 0);
    QCOMPARE(edit->text(), QStringLiteral("5"));
}

// Follows the numbers through three states: as opened, after a step of the number box, and after a
// transfer. They are read from the model by their own role, apart from the line texts.
void TestForm1::clubListsShowShirtNumbers()
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    show_page(1);
    choose(find<ComboBox>("ComboBox9"), 0);
    choose(find<ComboBox>("ComboBox10"), 1);
    auto numbers = [](ListBox* list) {
        QStringList shown;
        for (int row = 0; row < list->row_count(); ++row) {
            const QVariant number = list->model()->index(row, 0).data(SHIRT_NUMBER_ROLE);
            // A line without a number returns an invalid QVariant, shown here as "-" so that it
            // keeps its place in the list compared.
            shown.append(number.isValid() ? number.toString() : QStringLiteral("-"));
        }
        return shown;
    };
    auto* from = find<ListBox>("ListBox2");
    auto* to = find<ListBox>("ListBox3");
    // Club 64 stores 0, 1, 2 (shown 1, 2, 3); club 65 stores 6 and 0xFF, which is no number.
    QCOMPARE(numbers(from), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    QCOMPARE(numbers(to), (QStringList{QStringLiteral("7"), QStringLiteral("-")}));
    // The names stay the lines' texts.
    QCOMPARE(to->line_text(0), QStringLiteral("Twenty"));

    // The second line has no number yet. With 11 typed, one press on the down button gives 10, and
    // the list must show it at once, without being filled again by the test.
    click_line(to, 1);
    type_into(find<QLineEdit>("Edit2"), QStringLiteral("11"));
    QTest::mouseClick(find<UpDown>("UpDown1")->down_button(), Qt::LeftButton);
    QCOMPARE(numbers(to), (QStringList{QStringLiteral("7"), QStringLiteral("10")}));

    click_line(from, 0);
    QTest::mouseClick(find<QPushButton>("Button2"), Qt::LeftButton);
    // The line that left had number 1, and the two that stay show 1 and 2, not 2 and 3. A transfer
    // can therefore change the number of a player who remains, so do not expect the old numbers to
    // be kept.
    QCOMPARE(numbers(from), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    QCOMPARE(numbers(to).size(), 3);
    // The newcomer is on the last line. His number is compared with the number box and not with a
    // fixed value, so the list and the box must agree on whatever he was given.
    QCOMPARE(numbers(to).last(), find<QLineEdit>("Edit2")->text());
}

// Checks scrolling after a transfer and after a move. Both times the list is first put back to its
// top, so the line can only be in view because the button scrolled to it.
void TestForm1::transferredPlayerIsScrolledIntoView()
{
    FixtureSave fixture = basic_fixture();
    // Club 65 with 30 players, more lines than its list shows at once.
    for (int s = 0; s < 30; ++s) {
        const PlayerNumber player = 100 + s;
        fixture.player_name(player, u"Filler");
        // A slot holds the player number plus one in two bytes, the low byte first. Player 100 is
        // written as 101, bytes 0x65 and 0x00; the last one, 129, as 130, bytes 0x82 and 0x00. The
        // slots must be filled before the fixture is opened.
        fixture.image().set_byte(club_slot_offset(65, s), static_cast<Byte>((player + 1) & 0xFF));
        fixture.image().set_byte(club_slot_offset(65, s) + 1, static_cast<Byte>((player + 1) >> 8));
    }
    open_fixture(fixture);
    show_page(1);
    choose(find<ComboBox>("ComboBox9"), 0);
    choose(find<ComboBox>("ComboBox10"), 1);
    auto* to = find<ListBox>("ListBox3");
    QCOMPARE(to->row_count(), 30);
    to->scrollToTop();
    click_line(find<ListBox>("ListBox2"), 0);
    QTest::mouseClick(find<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(to->row_count(), 31);
    // Rows count from 0, so the 31st line is row 30. "Ten" is the first line of the other club,
    // chosen just before the transfer.
    QCOMPARE(to->line_text(30), QStringLiteral("Ten"));
    // visualRect is in viewport coordinates, so the two rectangles can be compared directly.
    // contains asks for the whole line; one cut off at the edge fails.
    QVERIFY(to->viewport()->rect().contains(to->visualRect(to->model()->index(30, 0))));

    // A move keeps the moved line in view as well.
    click_line(to, 30);
    // Comes after the click, as selecting the last line can itself scroll the list down.
    to->scrollToTop();
    QTest::mouseClick(find<QPushButton>("Button4"), Qt::LeftButton);
    QCOMPARE(to->current_row(), 29);
    QVERIFY(to->viewport()->rect().contains(to->visualRect(to->model()->index(29, 0))));
}

// A scroll bar whose maximum is 0 has nowhere to go, so this first shows that the page fits at its
// opening size, and then that a small window makes it scroll both ways.
void TestForm1::pageAreaScrollsOnASmallWindow()
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    auto* area = find<QScrollArea>("Form1Scroll");
    QCOMPARE(area->verticalScrollBar()->maximum(), 0);
    form_->resize(480, 360);
    // Lets the layout and the scroll bars take in the new size before their ranges are read.
    QApplication::processEvents();
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    QVERIFY(area->horizontalScrollBar()->maximum() > 0);
    // The bottom row of the player page can be reached.
    auto* bottom = find<LabeledEdit>("LabeledEdit30");
    area->ensureWidgetVisible(bottom);
    QApplication::processEvents();
    // The box is placed in the coordinates of the viewport, where being reachable means lying
    // wholly inside its rectangle.
    const QRect shown(bottom->mapTo(area->viewport(), QPoint(0, 0)), bottom->size());
    QVERIFY(area->viewport()->rect().contains(shown));
}

// Each language gives three rows, one for each kind of control the test can read: a menu, a page
// tab and a button.
void TestForm1::windowSpeaksTheChosenLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    for (const auto& [language, file, players, transfer] :
         {std::tuple{CHINESE, QStringLiteral("文件(&F)"), QStringLiteral("球员"), QStringLiteral("转会->")},
          std::tuple{ENGLISH, QStringLiteral("&File"), QStringLiteral("Players"), QStringLiteral("Transfer->")}}) {
        QTest::addRow("%s, file menu", qPrintable(language)) << language << QStringLiteral("file1") << file;
        QTest::addRow("%s, first page", qPrintable(language))
            << language << QStringLiteral("TabbedNotebook1") << players;
        QTest::addRow("%s, transfer button", qPrintable(language)) << language << QStringLiteral("Button2") << transfer;
    }
}

// Builds a second window after the translators are installed, so its texts are translated as it is
// created and no language change has to be announced. This is the path of a program start, not of
// the menu.
void TestForm1::windowSpeaksTheChosenLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, control);
    QFETCH(QString, text);
    choose_language(language);
    QCOMPARE(chosen_language(), language);
    // A translator of its own, taken out again before the next case.
    const qsizetype before = QCoreApplication::instance()->findChildren<QTranslator*>().size();
    QVERIFY(install_translators(*QCoreApplication::instance(), language));
    TForm1 window(dialogs_, dir_->path());
    QString shown;
    // findChild looks for name and type together, so a name of another kind gives null and the
    // next kind is tried. A control that is neither a menu nor a notebook must be a push button.
    if (auto* menu = window.findChild<QMenu*>(control)) {
        shown = menu->title();
    } else if (auto* pages = window.findChild<TabbedNotebook*>(control)) {
        shown = pages->tabText(0);
    } else {
        shown = window.findChild<QPushButton*>(control)->text();
    }
    // findChildren returns a list of its own, so deleting children of the application inside the
    // loop does not disturb the iteration.
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>().mid(before)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    // Compared only after the clean-up: a failing QCOMPARE returns from the function at once and
    // would leave the translators installed for the cases that follow.
    QCOMPARE(shown, text);
}

// The texts of these buttons come from Qt and not from the program, so the test shows that
// install_translators also brings in a Chinese translation for Qt's own words.
void TestForm1::standardButtonsSpeakChinese()
{
    const qsizetype before = QCoreApplication::instance()->findChildren<QTranslator*>().size();
    QVERIFY(install_translators(*QCoreApplication::instance(), CHINESE));
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Discard | QDialogButtonBox::Cancel);
    const QString cancel = buttons.button(QDialogButtonBox::Cancel)->text();
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>().mid(before)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    // Looks for the word within the text, which leaves room for an access key beside it; the text
    // found is printed on failure.
    QVERIFY2(cancel.contains(QStringLiteral("取消")), qPrintable(cancel));
}

void TestForm1::languageSwitchesFromTheMenu_data()
{
    // A control, and its text in Chinese and in English.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("english");
    QTest::newRow("file menu") << QStringLiteral("file1") << QStringLiteral("文件(&F)") << QStringLiteral("&File");
    QTest::newRow("undo") << QStringLiteral("undo1") << QStringLiteral("撤销(&U)") << QStringLiteral("&Undo");
    QTest::newRow("page tab") << QStringLiteral("TabbedNotebook1") << QStringLiteral("球员")
                              << QStringLiteral("Players");
    // The blanks at the end belong to the caption and are compared too, in both languages.
    QTest::newRow("name caption") << QStringLiteral("LabeledEdit31Label") << QStringLiteral("姓名 ")
                                  << QStringLiteral("Name ");
    QTest::newRow("transfer label") << QStringLiteral("Label4") << QStringLiteral("转出球队   ")
                                    << QStringLiteral("From club   ");
    // The text of this box is its prompt: it is read while no club is chosen.
    QTest::newRow("club prompt") << QStringLiteral("ComboBox9") << QStringLiteral("选择转出球队")
                                 << QStringLiteral("Choose the club to transfer from");
    QTest::newRow("transfer button") << QStringLiteral("Button2") << QStringLiteral("转会->")
                                     << QStringLiteral("Transfer->");
    // This button sits in the about box, a window of its own, so the row shows that the switch
    // reaches more than the main form.
    QTest::newRow("about box button") << QStringLiteral("OKButton") << QStringLiteral("关闭")
                                      << QStringLiteral("Close");
    QTest::newRow("stadium caption") << QStringLiteral("LabeledEdit55Label") << QStringLiteral("球场  ")
                                     << QStringLiteral("Stadium  ");
}

// Reads one control three times: as opened, after switching to English and after switching back.
// The window stays the same throughout, so its texts must be replaced in place.
void TestForm1::languageSwitchesFromTheMenu()
{
    QFETCH(QString, control);
    QFETCH(QString, chinese);
    QFETCH(QString, english);
    // Searches anew at each call and tries one kind of control after another until the name fits.
    // The about box is asked after the form, and a name still not found is taken to be a label.
    const auto shown = [&] {
        if (auto* menu = form_->findChild<QMenu*>(control)) {
            return menu->title();
        }
        if (auto* action = form_->findChild<QAction*>(control)) {
            return action->text();
        }
        if (auto* pages = form_->findChild<TabbedNotebook*>(control)) {
            return pages->tabText(0);
        }
        if (auto* box = form_->findChild<ComboBox*>(control)) {
            return box->currentText();
        }
        if (auto* button = form_->findChild<QPushButton*>(control)) {
            return button->text();
        }
        if (auto* button = about_->findChild<QPushButton*>(control)) {
            return button->text();
        }
        return find<QLabel>(control)->text();
    };
    QCOMPARE(shown(), chinese);
    QVERIFY(trigger("english1"));
    announce_language_change();
    QCOMPARE(chosen_language(), ENGLISH);
    // Kept for later, not compared here: a failure at this point would return with English still
    // chosen.
    const QString in_english = shown();
    QVERIFY(trigger("chinese1"));
    announce_language_change();
    const QString in_chinese = shown();
    // Unlike the tests that install translators themselves, this one takes out all that hang on
    // the application, since the menu has put them there. It must come after both texts are read.
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QCOMPARE(in_english, english);
    QCOMPARE(in_chinese, chinese);
}

void TestForm1::everyControlHasAnAccessibleName_data()
{
    add_language_rows();
}

// Goes through the pages and collects every control that takes Tab but has no proper accessible
// name, so that one run reports them all.
void TestForm1::everyControlHasAnAccessibleName()
{
    QFETCH(bool, english);
    open_in_language(english);
    QStringList unnamed;
    for (int page = 0; page < find<TabbedNotebook>("TabbedNotebook1")->count(); ++page) {
        // A control on a page behind another does not count as visible to the form, so each page
        // has to be brought to the front for its controls to be checked. Those outside the
        // notebook are simply checked again each time.
        show_page(page);
        for (QWidget* widget : form_->findChildren<QWidget*>()) {
            // The parts of a combo or spin box are named by what holds them; the tab bars and the frames
            // that only hold controls by their tabs and controls.
            const bool part = qobject_cast<QComboBox*>(widget->parentWidget()) != nullptr
                || qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) != nullptr
                || qobject_cast<QTabBar*>(widget) != nullptr || qobject_cast<QTabWidget*>(widget) != nullptr
                || qobject_cast<QScrollArea*>(widget) != nullptr;
            // isVisibleTo asks whether the control would show if the form did, so the answer does
            // not depend on the form itself being on screen.
            if (part || !widget->isVisibleTo(form_.get()) || (widget->focusPolicy() & Qt::TabFocus) == 0) {
                continue;
            }
            // Qt keeps and owns the interface, so it is not deleted here. It can be null, which
            // counts as having no name.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            const QString name = accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
            // Blanks around a name are a fault as well: a caption such as "Name " must not be
            // passed on as it stands. The quotes in the report make such blanks visible.
            if (name.isEmpty() || name != name.trimmed()) {
                unnamed.append(QStringLiteral("%1 \"%2\"").arg(widget->objectName(), name));
            }
        }
    }
    // Must be read before the window is switched back, or the English row would find the Chinese
    // name.
    const QString player_list = find<ListBox>("ListBox1")->accessibleName();
    show_chinese();
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    QCOMPARE(player_list, english ? QStringLiteral("Player list") : QStringLiteral("球员列表"));
}

void TestForm1::everyMenuAndItemHasItsOwnAccessKey_data()
{
    add_language_rows();
}

void TestForm1::everyMenuAndItemHasItsOwnAccessKey()
{
    QFETCH(bool, english);
    // The open save is a recent file: the recent-files menu has an item.
    open_in_language(english);
    QStringList faults;
    // Every action of a list must carry an access key that no other action of the list has.
    const auto check = [&faults](const QString& where, const QList<QAction*>& actions) {
        // A fresh set for each list: the same key may serve in two different menus, but not twice
        // in one.
        QSet<QKeySequence> keys;
        for (const QAction* action : actions) {
            if (action->isSeparator()) {
                continue;
            }
            // The key is the letter after the ampersand: "&File" and "文件(&F)" both give Alt+F. A
            // text without one gives an empty sequence, which is reported just like a repeated
            // key.
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            if (key.isEmpty() || keys.contains(key)) {
                faults.append(QStringLiteral("%1: \"%2\"").arg(where, action->text()));
            }
            keys.insert(key);
        }
    };
    check(QStringLiteral("menu bar"), form_->menuBar()->actions());
    // The search goes through all levels, so submenus are checked too, each as a list of its own.
    for (QMenu* menu : form_->findChildren<QMenu*>()) {
        check(menu->objectName(), menu->actions());
    }
    // The language goes back before the verdict, as a failing QVERIFY2 would return and leave
    // English for the next test.
    show_chinese();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
}

// Switches to English while the window is open and then provokes an error, so the message must be
// worded in the language of that moment. The file of 100 zero bytes is there only to be refused.
void TestForm1::messagesFollowTheLanguage()
{
    QVERIFY(trigger("english1"));
    announce_language_change();
    zud4::test::write_bytes(dir_->file("short.sav"), Bytes(100, 0));
    // The answer to the file dialog has to be queued before the menu item is triggered, because
    // the dialog asks for it during that call.
    dialogs_.next_file_names.push_back(to_qt_path(dir_->file("short.sav")));
    // Kept and checked only after the switch back, so a failure here does not leave the window in
    // English.
    const bool opened = trigger("open1");
    QVERIFY(trigger("chinese1"));
    announce_language_change();
    QVERIFY(opened);
    QCOMPARE(dialogs_.messages.size(), std::size_t(1));
    QCOMPARE(dialogs_.messages[0].text, QStringLiteral("Unexpected file format!"));
}

// Chinese is taken as the state at the start, so only the English case needs a switch. A failing
// QVERIFY leaves just this helper: the caller runs on, with the test already marked as failed.
void TestForm1::open_in_language(bool english)
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    if (english) {
        QVERIFY(trigger("english1"));
        announce_language_change();
    }
}

// Does nothing when Chinese is already chosen, so the tests can call it for either row. Texts that
// depend on the language must be read before the call, and checks that can end the test belong
// after it.
void TestForm1::show_chinese()
{
    if (chosen_language() != CHINESE) {
        QVERIFY(trigger("chinese1"));
        announce_language_change();
    }
}
