// SPDX-License-Identifier: GPL-3.0-or-later
// The find box of the player page: it looks through every player of the save, whichever list is shown,
// and shows the player it finds in his own team's list.

#include "form1_test.hpp"
#include "save/layout.hpp"

#include <QStatusBar>
#include <QTest>

using namespace zud4;
using namespace zud4::ui;
using zud4::test::FixtureSave;
using zud4::ui::test::basic_fixture;
using zud4::ui::test::name_of;

namespace {

// The basic fixture, plus player 10 also in national team 1 with player 40, who plays in no club;
// player 30 in no team at all; custom player -3.
FixtureSave find_fixture()
{
    FixtureSave fixture = basic_fixture();
    fixture.national_squad(1, {10, 40})
        .player_name(40, u"Lone")
        .player_name(30, u"Max")
        .player_name(-3, u"Maxi")
        .player_name(31, u"Emax");
    return fixture;
}

} // namespace

void TestForm1::findBoxLooksThroughEveryTeam_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("enters");
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("entry");

    // A club player is shown in his club, even when a national team also lists him.
    QTest::newRow("club, any case") << QStringLiteral("eleven") << 1 << 11 << 64;
    QTest::newRow("club before national team") << QStringLiteral("Ten") << 1 << 10 << 64;
    QTest::newRow("national team only") << QStringLiteral("lone") << 1 << 40 << 1;
    QTest::newRow("no team") << QStringLiteral("Max") << 1 << 30 << int{ALL_PLAYERS};
    // An equal name before one that starts with the text, before one that holds it elsewhere.
    QTest::newRow("equal name first") << QStringLiteral("Twenty") << 1 << 20 << 65;
    QTest::newRow("then a name starting so") << QStringLiteral("Twenty") << 2 << 21 << 65;
    QTest::newRow("then round again") << QStringLiteral("Twenty") << 3 << 20 << 65;
    QTest::newRow("custom after regular") << QStringLiteral("max") << 2 << -3 << int{CUSTOM_PLAYERS};
    QTest::newRow("holding the text last") << QStringLiteral("max") << 3 << 31 << int{ALL_PLAYERS};
    QTest::newRow("player number") << QStringLiteral("40") << 1 << 40 << 1;
    QTest::newRow("blanks around") << QStringLiteral(" Delta ") << 1 << 9 << 0;
}

void TestForm1::findBoxLooksThroughEveryTeam()
{
    QFETCH(QString, text);
    QFETCH(int, enters);
    QFETCH(int, player);
    QFETCH(int, entry);
    FixtureSave fixture = find_fixture();
    open_fixture(fixture);
    // Shown elsewhere first: the find does not depend on the list shown.
    choose(find<ComboBox>("ComboBox5"), 65);
    type_into(find<LabeledEdit>("LabeledEdit31"), QStringLiteral("First"));

    auto* box = find<QLineEdit>("FindEdit");
    type_into(box, text);
    // Typing alone goes nowhere.
    QCOMPARE(form_->state().current_player, std::optional<PlayerNumber>(5));
    for (int i = 0; i < enters; ++i) {
        QTest::keyClick(box, Qt::Key_Return);
    }

    QCOMPARE(form_->state().current_player, std::optional<PlayerNumber>(player));
    QCOMPARE(find<ComboBox>("ComboBox5")->currentIndex(), entry);
    QCOMPARE(form_->state().current_team, entry);
    auto* list = find<ListBox>("ListBox1");
    QCOMPARE(form_->state().current_slot, list->current_row());
    QCOMPARE(list->line_text(list->current_row()), name_of(form_->image(), player));
    QCOMPARE(find<LabeledEdit>("LabeledEdit31")->text(), name_of(form_->image(), player));
    // The player shown before was committed first, as a click on another line would.
    QCOMPARE(name_of(form_->image(), 5), QStringLiteral("First"));
    QVERIFY(form_->statusBar()->currentMessage().startsWith(QStringLiteral("找到")));
}

void TestForm1::findBoxSaysWhenNothingMatches()
{
    FixtureSave fixture = find_fixture();
    open_fixture(fixture);
    auto* box = find<QLineEdit>("FindEdit");
    auto* list = find<ListBox>("ListBox1");
    // "Ma" names players; "Mab" names none, and the page does not stay on a near match.
    type_into(box, QStringLiteral("Ma"));
    QVERIFY(box->styleSheet().isEmpty());
    QTest::keyClick(box, Qt::Key_B);
    QVERIFY(!box->styleSheet().isEmpty());
    QCOMPARE(form_->statusBar()->currentMessage(), QStringLiteral("没有找到球员“Mab”"));
    QTest::keyClick(box, Qt::Key_Return);

    QCOMPARE(form_->state().current_player, std::optional<PlayerNumber>(5));
    QCOMPARE(find<ComboBox>("ComboBox5")->currentIndex(), 0);
    QCOMPARE(list->current_row(), 0);
    QCOMPARE(form_->statusBar()->currentMessage(), QStringLiteral("没有找到球员“Mab”"));
    QVERIFY(dialogs_.messages.empty());

    // A text naming someone again takes the mark and the word off.
    QTest::keyClick(box, Qt::Key_Backspace);
    QVERIFY(box->styleSheet().isEmpty());
    QVERIFY(form_->statusBar()->currentMessage().isEmpty());
}

void TestForm1::findBoxSpeaksTheWindowsLanguage()
{
    open_in_language(true);
    auto* box = find<QLineEdit>("FindEdit");
    type_into(box, QStringLiteral("Nobody"));
    QTest::keyClick(box, Qt::Key_Return);
    const QString nothing = form_->statusBar()->currentMessage();
    type_into(box, QStringLiteral("Twenty"));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Return);
    const QString found = form_->statusBar()->currentMessage();
    show_chinese();
    QCOMPARE(nothing, QStringLiteral("No player found for “Nobody”"));
    QCOMPARE(found, QStringLiteral("Found player 2 of 2 (Enter for the next)"));
}
