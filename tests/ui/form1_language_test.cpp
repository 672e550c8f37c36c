// SPDX-License-Identifier: GPL-3.0-or-later
// The attribute catalogue's captions and choice items in the language chosen from the menu.

#include "form1_test.hpp"
#include "player/attribute_catalogue.hpp"
#include "support/fixture_save.hpp"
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
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTranslator>

using namespace zud4;
using namespace zud4::ui;
using namespace zud4::test;
using namespace zud4::ui::test;

namespace {

const Attribute& attribute(const char* key)
{
    const Attribute* found = find_attribute(key);
    Q_ASSERT(found != nullptr);
    return *found;
}

int column_of(const char* key)
{
    return PlayerTableModel::FirstAttributeColumn + static_cast<int>(catalogue_position(attribute(key)));
}

// A running application hears of a new translator from Qt itself; one without an event loop, as here,
// is told as Qt would tell it.
void announce_language()
{
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    QApplication::processEvents();
}

} // namespace

QStringList TestForm1::shown_in_each_language(const std::function<QString()>& shown)
{
    QStringList seen{shown()};
    for (const char* language : {"english1", "chinese1"}) {
        if (!trigger(language)) {
            return {};
        }
        announce_language();
        seen.append(shown());
    }
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    return seen;
}

void TestForm1::attributeTextsFollowTheLanguage_data()
{
    // Where the text shows ("kind:name"), and the text in Chinese and in English. Player 5 is shown on
    // the player page, with the left foot and both wristbands.
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("english");
    QTest::newRow("technical caption") << QStringLiteral("label:LabeledEdit24Label") << QStringLiteral("速度 ")
                                       << QStringLiteral("Speed ");
    QTest::newRow("appearance caption") << QStringLiteral("label:LabeledEdit52Label") << QStringLiteral("身高  ")
                                        << QStringLiteral("Height ");
    QTest::newRow("drop-down label") << QStringLiteral("label:Label1") << QStringLiteral("惯用脚   ")
                                     << QStringLiteral("Best foot ");
    QTest::newRow("check box") << QStringLiteral("check:CheckBox1") << QStringLiteral("中路猛将")
                               << QStringLiteral("Striker");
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
    QTest::newRow("radar group") << QStringLiteral("radar:0") << QStringLiteral("射门") << QStringLiteral("Shooting");
    QTest::newRow("grid button") << QStringLiteral("button:gridAddCondition") << QStringLiteral("添加条件")
                                 << QStringLiteral("Add condition");
    QTest::newRow("grid find placeholder") << QStringLiteral("placeholder:gridFindEdit") << QStringLiteral("姓名或编号")
                                           << QStringLiteral("Name or number");
    QTest::newRow("grid copy action") << QStringLiteral("action:gridCopyWithHeader") << QStringLiteral("复制（含表头）")
                                      << QStringLiteral("Copy with header");
    QTest::newRow("grid team choice") << QStringLiteral("team0:gridTeamBox") << QStringLiteral("全部球队")
                                      << QStringLiteral("All teams");
}

void TestForm1::attributeTextsFollowTheLanguage()
{
    QFETCH(QString, place);
    QFETCH(QString, chinese);
    QFETCH(QString, english);
    FixtureSave fixture = basic_fixture();
    for (const char* key : {"preferred_foot", "wristband"}) {
        const Attribute& choice = attribute(key);
        fixture.field_bits(5, choice.position, choice.width, static_cast<unsigned>(choice.items.size() - 1));
    }
    open_fixture(fixture);
    auto* grid = find<PlayerGridPage>("playerGridPage");
    auto& model = *form_->findChild<PlayerTableModel*>();

    const QString kind = place.section(QLatin1Char(':'), 0, 0);
    const QString name = place.section(QLatin1Char(':'), 1);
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
        if (kind == QLatin1String("action")) {
            return grid->view()->findChild<QAction*>(name)->text();
        }
        if (kind == QLatin1String("team0")) {
            return find<QComboBox>(name)->itemText(0);
        }
        if (kind == QLatin1String("condition")) {
            auto* box = find<QComboBox>("gridConditionColumn");
            return box->itemText(box->findData(column_of(name.toLatin1().constData())));
        }
        for (QAbstractAxis* axis : grid->radar()->chart()->axes()) {
            if (auto* groups = qobject_cast<QCategoryAxis*>(axis)) {
                return groups->categoriesLabels().value(name.toInt());
            }
        }
        return {};
    };

    QCOMPARE(shown_in_each_language(shown), (QStringList{chinese, english, chinese}));
}

// Why a typed value is refused, as each kind of the core's refusal reads in either language.
void TestForm1::refusalsFollowTheLanguage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("high");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("english");
    using K = ValueErrorKind;
    QTest::newRow("not an integer") << int(K::NotAnInteger) << QStringLiteral("abc") << 0 << 127
                                    << QStringLiteral("“abc”不是整数") << QStringLiteral("“abc” is no integer");
    QTest::newRow("out of range") << int(K::OutOfRange) << QStringLiteral("130") << 130 << 127
                                  << QStringLiteral("130 超出可存储的范围 0~127")
                                  << QStringLiteral("130 is outside the storable range 0~127");
    QTest::newRow("no item's text") << int(K::NotAnItem) << QStringLiteral("G") << 0 << 5
                                    << QStringLiteral("“G”不是此列的选项")
                                    << QStringLiteral("“G” is no item of this column");
    QTest::newRow("no item's number") << int(K::NotAnItem) << QStringLiteral("6") << 6 << 5
                                      << QStringLiteral("6 不是此列的选项序号（0~5）")
                                      << QStringLiteral("6 is no item number of this column (0~5)");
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
    const ValueError error{static_cast<ValueErrorKind>(kind), to_display(text), number, ValueRange{0, high}};
    QCOMPARE(shown_in_each_language([&] { return refusal_text(error); }), (QStringList{chinese, english, chinese}));
}
