// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/attribute_catalogue.hpp"
#include "support/fixture_save.hpp"
#include "ui/compare_dialog.hpp"

#include <QAbstractItemModel>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace zud4::ui::test {
namespace {

// Player 5 renamed and faster, club 64's roster changed, one byte outside any field.
SaveDiff sample_diff()
{
    zud4::test::FixtureSave before;
    before.player_name(5, u"Alpha").club_roster(64, {5}).club_name(0, "北国俱乐部");
    zud4::test::FixtureSave after = before;
    const Attribute& speed = *find_attribute("speed");
    after.player_name(5, u"王伟").field_bits(5, speed.position, speed.width, 81).club_roster(64, {5, 6});
    after.image().set_byte(100, 0xAB);
    return compare_saves(before.image(), after.image());
}

QStringList row_texts(const QAbstractItemModel& model, int row)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column) {
        texts << model.data(model.index(row, column)).toString();
    }
    return texts;
}

void double_click_row(QTableView& view, int row)
{
    const QRect rect = view.visualRect(view.model()->index(row, 0));
    QVERIFY2(rect.isValid(), "the row is on screen");
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

class TestCompareDialog : public QObject
{
    Q_OBJECT
private slots:
    void lists_every_difference_in_chinese()
    {
        const CompareDialog dialog(sample_diff(), QStringLiteral("other.sav"));
        const QAbstractItemModel& model = *dialog.view()->model();
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("对象"));
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("新值"));
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(row_texts(model, 0),
                 (QStringList{QStringLiteral("球员 5 王伟"),
                              QStringLiteral("姓名"),
                              QStringLiteral("Alpha"),
                              QStringLiteral("王伟")}));
        QCOMPARE(
            row_texts(model, 1),
            (QStringList{
                QStringLiteral("球员 5 王伟"), QStringLiteral("速度"), QStringLiteral("0"), QStringLiteral("81")}));
        QCOMPARE(row_texts(model, 2),
                 (QStringList{QStringLiteral("球队 64 北国俱乐部"),
                              QStringLiteral("位置 1"),
                              QStringLiteral("(空位)"),
                              QStringLiteral("6")}));
        QCOMPARE(row_texts(model, 3),
                 (QStringList{QStringLiteral("未知字节"),
                              QStringLiteral("0x000064 (1 字节)"),
                              QStringLiteral("00"),
                              QStringLiteral("AB")}));
        const auto* summary = dialog.findChild<QLabel*>(QStringLiteral("SummaryLabel"));
        QVERIFY(summary != nullptr);
        QVERIFY(summary->text().contains(QStringLiteral("other.sav 有 4 处不同")));
    }

    void equal_saves_say_so()
    {
        const CompareDialog dialog(SaveDiff{}, QStringLiteral("same.sav"));
        QCOMPARE(dialog.view()->model()->rowCount(), 0);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("SummaryLabel"))->text(), QStringLiteral("与 same.sav 相同"));
    }

    void a_double_clicked_row_asks_for_its_player_or_team()
    {
        CompareDialog dialog(sample_diff(), QStringLiteral("other.sav"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy players(&dialog, &CompareDialog::player_requested);
        QSignalSpy teams(&dialog, &CompareDialog::team_requested);

        double_click_row(*dialog.view(), 1);
        QCOMPARE(players.count(), 1);
        QCOMPARE(players.takeFirst().at(0).value<PlayerNumber>(), 5);
        QCOMPARE(teams.count(), 0);

        double_click_row(*dialog.view(), 2);
        QCOMPARE(teams.count(), 1);
        QCOMPARE(teams.takeFirst().at(0).value<CatalogueIndex>(), 64);

        double_click_row(*dialog.view(), 3);
        QCOMPARE(players.count(), 0);
        QCOMPARE(teams.count(), 0);
    }
};

} // namespace zud4::ui::test

QTEST_MAIN(zud4::ui::test::TestCompareDialog)
#include "compare_dialog_test.moc"
