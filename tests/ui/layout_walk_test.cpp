// SPDX-License-Identifier: GPL-3.0-or-later
// Every page of the window, the comparison and the about box, in Chinese and in English, on a 1024x700 screen at the
// scale the process runs at (QT_SCALE_FACTOR, set by the test runner to 1, 1.25, 1.5 and 2): no caption
// is cut, no two controls stand on each other, no control leaves its parent, and the window, frame
// included, is never larger than the screen, nor scrolls its pages on a screen with room for them. The
// runner starts it in a Chinese and in an English locale: the desktop's fonts follow the locale, and a
// Chinese desktop draws every box taller.
//
// The scale comes from QT_SCALE_FACTOR rather than a larger application font because the lists and
// selectors use fonts sized in pixels, which only a device scale grows, as a desktop set to 150 % does.

#include "exchange/save_diff.hpp"
#include "fake_dialogs.hpp"
#include "save/layout.hpp"
#include "support/fixture_save.hpp"
#include "support/temp_dir.hpp"
#include "ui/about_box.hpp"
#include "ui/compare_dialog.hpp"
#include "ui/form1.hpp"
#include "ui/language.hpp"
#include "ui/ui_text.hpp"
#include "ui/widgets.hpp"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTemporaryFile>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <memory>

using namespace zud4;
using namespace zud4::ui;
using namespace zud4::test;
using zud4::ui::test::FakeDialogs;

namespace {

// The screen the walk runs on, in device pixels, and the frame the window manager draws around a window.
constexpr QSize SCREEN_PIXELS(1024, 700);

// Qt's own parts of its widgets (a tab widget's stack, a scroll area's viewport) are named "qt_...".
bool is_qt_part(const QWidget* widget)
{
    return widget->objectName().startsWith(QLatin1String("qt_"));
}

QString name_of(const QWidget* widget)
{
    QString path = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                  : widget->objectName();
    for (const QWidget* up = widget->parentWidget(); up != nullptr && !up->isWindow(); up = up->parentWidget()) {
        if (!up->objectName().isEmpty() && !is_qt_part(up)) {
            return up->objectName() + QLatin1Char('/') + path;
        }
    }
    return path;
}

QString without_mnemonic(QString text)
{
    return text.replace(QLatin1String("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// What a text needs against what its widget gives it, or an empty string when it fits.
QString cut_text(const QWidget* widget, const QString& text, int available_width, int available_height)
{
    const QFontMetrics metrics(widget->font());
    const int width = metrics.horizontalAdvance(text);
    if (text.trimmed().isEmpty() || (width <= available_width && metrics.height() <= available_height)) {
        return {};
    }
    return QStringLiteral("%1: \"%2\" needs %3x%4, has %5x%6")
        .arg(name_of(widget), text)
        .arg(width)
        .arg(metrics.height())
        .arg(available_width)
        .arg(available_height);
}

void check_label(const QLabel* label, QStringList& faults)
{
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText) {
        return;
    }
    const QRect room = label->contentsRect().marginsRemoved(
        QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    if (label->wordWrap()) {
        if (label->heightForWidth(label->width()) > label->height()) {
            faults << QStringLiteral("%1: wrapped \"%2\" needs %3 high, has %4")
                          .arg(name_of(label), label->text())
                          .arg(label->heightForWidth(label->width()))
                          .arg(label->height());
        }
        return;
    }
    const QString fault = cut_text(label, label->text(), room.width(), room.height());
    if (!fault.isEmpty()) {
        faults << fault;
    }
}

void check_button(const QAbstractButton* button, QStringList& faults)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button) != nullptr) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(button) != nullptr) {
        contents = QStyle::SE_RadioButtonContents;
    } else if (qobject_cast<const QPushButton*>(button) == nullptr) {
        return;
    }
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const QString fault = cut_text(button, without_mnemonic(button->text()), room.width(), room.height());
    if (!fault.isEmpty()) {
        faults << fault;
    }
}

void check_combo_box(const QComboBox* box, QStringList& faults)
{
    if (!box->isEditable()) {
        return;
    }
    // A line edit leaves a margin of 2 pixels on either side of its text.
    const QRect room = box->lineEdit()->contentsRect().marginsRemoved(box->lineEdit()->textMargins());
    QStringList texts{box->currentText()};
    for (int i = 0; i < box->count(); ++i) {
        texts << box->itemText(i);
    }
    for (const QString& text : texts) {
        const QString fault = cut_text(box, text, room.width() - 4, room.height());
        if (!fault.isEmpty()) {
            faults << fault;
            return;
        }
    }
}

void check_tabs(const QTabBar* bar, QStringList& faults)
{
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->rect().contains(bar->tabRect(i))) {
            faults << QStringLiteral("%1: tab \"%2\" does not fit its bar").arg(name_of(bar), bar->tabText(i));
        }
    }
}

void check_text(const QWidget* widget, QStringList& faults)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        check_label(label, faults);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        check_button(button, faults);
    } else if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
        check_combo_box(box, faults);
    } else if (const auto* bar = qobject_cast<const QTabBar*>(widget)) {
        check_tabs(bar, faults);
    }
}

// A control the keyboard reaches has a name a screen reader can say: its caption without the blanks that
// space it from its box, or a name of its own for a list or a selector.
void check_accessible_name(const QWidget* widget, QStringList& faults)
{
    if ((widget->focusPolicy() & Qt::TabFocus) == 0 || is_qt_part(widget)
        || qobject_cast<const QAbstractButton*>(widget->focusProxy()) != nullptr) {
        return;
    }
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget));
    const QString name = shown != nullptr ? shown->text(QAccessible::Name) : QString();
    if (name.isEmpty() || name != name.trimmed()) {
        faults << QStringLiteral("%1: accessible name \"%2\"").arg(name_of(widget), name);
    }
}

// The visible controls under widget: texts that do not fit, siblings on top of each other, children
// outside their parent.
void check_tree(const QWidget* widget, QStringList& faults)
{
    check_text(widget, faults);
    check_accessible_name(widget, faults);
    QList<const QWidget*> shown;
    for (const QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && !child->isWindow()) {
            shown.append(child);
        }
    }
    // A scroll area's contents are larger than its viewport on purpose.
    const bool scrolled = widget->objectName() == QLatin1String("qt_scrollarea_viewport");
    // A scroll area places its own parts, and the table's fixed columns lie over it on purpose.
    const bool places_own_parts = qobject_cast<const QAbstractScrollArea*>(widget) != nullptr;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QWidget* child = shown[i];
        if (!scrolled && !is_qt_part(child) && !widget->rect().contains(child->geometry())) {
            faults << QStringLiteral("%1: (%2,%3 %4x%5) leaves its parent (%6x%7)")
                          .arg(name_of(child))
                          .arg(child->x())
                          .arg(child->y())
                          .arg(child->width())
                          .arg(child->height())
                          .arg(widget->width())
                          .arg(widget->height());
        }
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            const QWidget* other = shown[j];
            if (!places_own_parts && !is_qt_part(child) && !is_qt_part(other)
                && child->geometry().intersects(other->geometry())) {
                faults << QStringLiteral("%1 and %2 overlap").arg(name_of(child), name_of(other));
            }
        }
        check_tree(child, faults);
    }
}

void check_window_size(const QWidget* window, QStringList& faults)
{
    const QSize available = window->screen()->availableGeometry().size();
    const QSize frame = window->frameGeometry().size();
    if (frame.width() > available.width() || frame.height() > available.height()) {
        faults << QStringLiteral("%1: window %2x%3 on a screen of %4x%5")
                      .arg(name_of(window))
                      .arg(frame.width())
                      .arg(frame.height())
                      .arg(available.width())
                      .arg(available.height());
    }
    // The pages scroll only on a screen too small for them.
    if (const auto* scroller = window->findChild<PageScroller*>()) {
        const QSize grown = frame + scroller->missing_room();
        if (!scroller->missing_room().isNull() && grown.width() <= available.width()
            && grown.height() <= available.height()) {
            faults << QStringLiteral("%1: the pages scroll, %2x%3 short, on a screen with room for them")
                          .arg(name_of(window))
                          .arg(scroller->missing_room().width())
                          .arg(scroller->missing_room().height());
        }
    }
}

// What the user sees once the window is idle: a control that grows when first shown (a drop-down sized
// to its items) asks for another pass of its layout, and on a busy machine that pass can come late.
// The faults of a window are taken once it is idle, at most after a second.
constexpr int IDLE_PASSES = 20;
constexpr int IDLE_WAIT_MS = 50;

void settle()
{
    QTest::qWait(IDLE_WAIT_MS);
}

QStringList faults_when_idle(const QWidget* window)
{
    QStringList found;
    for (int pass = 0; pass < IDLE_PASSES; ++pass) {
        settle();
        found.clear();
        check_window_size(window, found);
        check_tree(window, found);
        if (found.isEmpty()) {
            break;
        }
    }
    return found;
}

void announce_language()
{
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    QApplication::processEvents();
}

} // namespace

class TestLayoutWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesFitTheScreenInEitherLanguage_data();
    void pagesFitTheScreenInEitherLanguage();
    void listsTakeAThirdOfTheGrowth_data();
    void listsTakeAThirdOfTheGrowth();

private:
    QStringList walk();

    std::unique_ptr<TempDir> dir_;
    FakeDialogs dialogs_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<TAboutBox> about_;
};

void TestLayoutWalk::initTestCase()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // At 150 % the logical screen is 683 pixels wide, a device pixel more than the screen.
    const QSizeF pixels = QSizeF(screen->geometry().size()) * screen->devicePixelRatio();
    QVERIFY2(qAbs(pixels.width() - SCREEN_PIXELS.width()) <= 1 && qAbs(pixels.height() - SCREEN_PIXELS.height()) <= 1,
             "the offscreen screen was not configured");

    dir_ = std::make_unique<TempDir>();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, to_qt_path(dir_->path()));
    form_ = std::make_unique<TForm1>(dialogs_, dir_->path());
    about_ = std::make_unique<TAboutBox>();
    form_->set_about_box(about_.get());
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));

    // Long names in both scripts, and appearance choices with their longest items shown.
    FixtureSave fixture;
    fixture.national_squad(0, {5, 7})
        .player_name(5, u"Maximilian Alexander-Schwarzenberg")
        .player_name(7, u"欧阳长风")
        .attribute_bytes(7, 0x55)
        .club_name(0, "Red")
        .club_name(1, "蓝色")
        .club_roster(64, {5, 7})
        .club_roster(65, {7})
        .shirt_numbers(64, {10, 99})
        .stadium_name(0, "Arena");
    const auto path = dir_->file("game.sav");
    fixture.write(path);
    dialogs_.next_file_names.push_back(to_qt_path(path));
    form_->findChild<QAction*>(QStringLiteral("open1"))->trigger();
    QCOMPARE(dialogs_.messages.size(), std::size_t{0});
}

void TestLayoutWalk::cleanupTestCase()
{
    about_.reset();
    form_.reset();
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

QStringList TestLayoutWalk::walk()
{
    QStringList faults;
    auto* pages = form_->findChild<TabbedNotebook*>(QStringLiteral("TabbedNotebook1"));
    auto* attributes = form_->findChild<TabbedNotebook*>(QStringLiteral("TabbedNotebook2"));
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        const int inner = page == 0 ? attributes->count() : 1;
        for (int tab = 0; tab < inner; ++tab) {
            if (page == 0) {
                attributes->setCurrentIndex(tab);
            }
            for (const QString& fault : faults_when_idle(form_.get())) {
                faults << QStringLiteral("[%1] %2").arg(pages->tabText(page), fault);
            }
        }
    }
    pages->setCurrentIndex(0);
    // The comparison with a copy whose players differ, as 比较... shows it.
    SaveImage other = form_->image();
    for (const std::size_t at : {*record_offset(5), *record_offset(7) + 40, stadium_name_offset(0)}) {
        other.set_byte(at, static_cast<Byte>(other.byte(at) ^ 0x01));
    }
    CompareDialog comparison(
        compare_saves(form_->image(), other), form_->image(), other, QStringLiteral("other.sav"), form_.get());
    comparison.show();
    if (!QTest::qWaitForWindowExposed(&comparison)) {
        faults << QStringLiteral("the comparison was never shown");
    }
    faults << faults_when_idle(&comparison);
    comparison.hide();
    about_->show_box();
    if (!QTest::qWaitForWindowExposed(about_.get())) {
        faults << QStringLiteral("the about box was never shown");
    }
    faults << faults_when_idle(about_.get());
    about_->hide();
    return faults;
}

void TestLayoutWalk::pagesFitTheScreenInEitherLanguage_data()
{
    QTest::addColumn<QString>("menu_item");
    QTest::newRow("Chinese") << QStringLiteral("chinese1");
    QTest::newRow("English") << QStringLiteral("english1");
}

void TestLayoutWalk::pagesFitTheScreenInEitherLanguage()
{
    QFETCH(QString, menu_item);
    form_->findChild<QAction*>(menu_item)->trigger();
    announce_language();
    const QStringList faults = walk();
    // One line each: the test log cuts a long failure message.
    for (const QString& fault : faults) {
        qWarning().noquote() << fault;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults").arg(faults.size())));
}

void TestLayoutWalk::listsTakeAThirdOfTheGrowth_data()
{
    // The page, and its lists, which stand side by side.
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("lists");
    QTest::newRow("players") << 0 << QStringList{QStringLiteral("ListBox1")};
    QTest::newRow("transfers") << 1 << QStringList{QStringLiteral("ListBox2"), QStringLiteral("ListBox3")};
    QTest::newRow("stadiums") << 2 << QStringList{QStringLiteral("ListBox4")};
}

void TestLayoutWalk::listsTakeAThirdOfTheGrowth()
{
    QFETCH(int, page);
    QFETCH(QStringList, lists);
    constexpr QSize GROWTH(300, 240);
    form_->findChild<TabbedNotebook*>(QStringLiteral("TabbedNotebook1"))->setCurrentIndex(page);
    const QSize shown = form_->size();
    // From a window in which the pages no longer scroll, whatever the scale.
    form_->resize(shown + form_->findChild<PageScroller*>()->missing_room());
    settle();
    // The lists' widths together, and the least height of them.
    const auto measure = [this, &lists] {
        QSize total(0, QWIDGETSIZE_MAX);
        for (const QString& name : lists) {
            const QWidget* list = form_->findChild<QWidget*>(name);
            total = QSize(total.width() + list->width(), std::min(total.height(), list->height()));
        }
        return total;
    };
    const QSize before = measure();
    form_->resize(form_->size() + GROWTH);
    settle();
    const QSize grown = measure() - before;
    form_->resize(shown);
    settle();
    QVERIFY2(grown.width() * 3 >= GROWTH.width() && grown.height() * 3 >= GROWTH.height(),
             qPrintable(QStringLiteral("the lists grew by %1x%2").arg(grown.width()).arg(grown.height())));
}

int main(int argc, char** argv)
{
    // Qt's offscreen screen, 1024x700 device pixels, with a window frame as a window manager draws one.
    QTemporaryFile config(QDir::tempPath() + QStringLiteral("/zud4-screen-XXXXXX.json"));
    if (!config.open()) {
        return 2;
    }
    config.write(R"({"windowFrameMargins": true,
                     "screens": [{"name": "walk", "x": 0, "y": 0, "width": 1024, "height": 700,
                                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    QApplication app(argc, argv);
    TestLayoutWalk walk;
    return QTest::qExec(&walk, argc, argv);
}

#include "layout_walk_test.moc"
