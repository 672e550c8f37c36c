// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_box.hpp"
#include "ui/compare_dialog.hpp"
#include "ui/dialog_service.hpp"
#include "ui/form1.hpp"
#include "ui/language.hpp"
#include "ui/player_grid_page.hpp"
#include "ui/transfer_page.hpp"
#include "ui/ui_text.hpp"
#include "ui/widgets.hpp"

#include "zud4_version.hpp"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QItemSelectionModel>
#include <QPalette>
#include <QTableView>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <utility>

namespace {

// Starts the editor, either as an interactive window or as a run that writes pictures and quits.
// Help and version requests are answered first, with a core application alone, so they need no
// display; after that a display is required before the full application is created. Translations,
// icon and options are then set up ahead of the form, which is shown before a save named on the
// command line is opened. The picture functions drive that same form by finding its widgets by
// type or object name, so renaming a widget breaks them, and they process events themselves
// because the event loop is not running yet.
bool has_display()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset.
        return value != nullptr && *value != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

// The player table with three players selected, the first of them current, whom the radar shows.
bool write_grid_screenshot(TForm1& form, const QString& file)
{
    auto* grid = form.findChild<zud4::ui::PlayerGridPage*>();
    form.findChild<zud4::ui::TabbedNotebook*>(QStringLiteral("TabbedNotebook1"))->setCurrentWidget(grid);
    QAbstractItemModel* rows = grid->view()->model();
    // Rows 0 to 2 across every column, so whole rows are selected.
    const QItemSelection selected(rows->index(0, 0), rows->index(2, rows->columnCount() - 1));
    grid->view()->selectionModel()->select(selected, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current cell without touching the selection just made; a selecting flag
    // here could reduce the three rows to one cell.
    grid->view()->selectionModel()->setCurrentIndex(rows->index(0, 0), QItemSelectionModel::NoUpdate);
    // Lets pending updates from the new selection reach the widgets before the form is grabbed.
    QApplication::processEvents();
    return form.grab().save(file);
}

// The comparison of the open save with a second one.
bool write_compare_screenshot(TForm1& form, const QString& second, const QString& file)
{
    const auto differences = form.workspace().compare_with(second);
    // Without a comparison result there is nothing to draw, and the false makes the whole run
    // report failure.
    if (!differences) {
        return false;
    }
    zud4::ui::CompareDialog dialog(differences->differences, form.image(), differences->second, second, &form);
    // show does not block as exec would, so the code goes on to take the picture and the dialog
    // closes when it leaves scope.
    dialog.show();
    QApplication::processEvents();
    return dialog.grab().save(file);
}

// Pictures of the pages, the comparison and the about box, for the documentation.
bool write_screenshots(TForm1& form, TAboutBox& about, const QString& folder, const QString& second)
{
    // mkpath creates missing parent folders too and also succeeds when the folder is already
    // there.
    if (!QDir().mkpath(folder)) {
        return false;
    }
    auto* pages = form.findChild<zud4::ui::TabbedNotebook*>(QStringLiteral("TabbedNotebook1"));
    // The order must match the notebook's first three tabs, since the loop below uses one index
    // for both the tab and the file name.
    const QStringList names{
        QStringLiteral("players.png"), QStringLiteral("transfers.png"), QStringLiteral("stadiums.png")};
    const int fixed_pages = static_cast<int>(names.size());
    // Two clubs chosen on the transfer page, so its picture shows lists.
    auto* transfers = form.findChild<zud4::ui::TransferPage*>();
    // Each box is paired with the page's handler for it. The first box takes entry 0 and the
    // second entry 1, so two different entries are chosen; a box with fewer than two entries is
    // left alone.
    for (const auto& [name, handler] :
         {std::pair{QStringLiteral("ComboBox9"), &zud4::ui::TransferPage::ComboBox9Change},
          std::pair{QStringLiteral("ComboBox10"), &zud4::ui::TransferPage::ComboBox10Change}}) {
        auto* box = form.findChild<zud4::ui::ComboBox*>(name);
        if (box->count() > 1) {
            box->setCurrentIndex(name == QStringLiteral("ComboBox9") ? 0 : 1);
            (transfers->*handler)();
        }
    }
    bool written = true;
    for (int i = 0; i < fixed_pages; ++i) {
        pages->setCurrentIndex(i);
        QApplication::processEvents();
        // The save stands left of &&, so it runs even after an earlier picture failed. One failure
        // makes the result false but does not stop the remaining pictures.
        written = form.grab().save(QDir(folder).filePath(names.value(i))) && written;
    }
    // The player page's second tab, the appearance.
    auto* attributes = form.findChild<zud4::ui::TabbedNotebook*>(QStringLiteral("TabbedNotebook2"));
    pages->setCurrentIndex(0);
    attributes->setCurrentIndex(1);
    QApplication::processEvents();
    written = form.grab().save(QDir(folder).filePath(QStringLiteral("appearance.png"))) && written;
    // Back to the first tab, so the appearance tab is not left open for what follows.
    attributes->setCurrentIndex(0);
    written = write_grid_screenshot(form, QDir(folder).filePath(QStringLiteral("player-table.png"))) && written;
    if (!second.isEmpty()) {
        written
            = write_compare_screenshot(form, second, QDir(folder).filePath(QStringLiteral("compare.png"))) && written;
    }
    // The table picture switched the notebook to another page, so the player page is brought back
    // before the about box appears.
    pages->setCurrentIndex(0);
    about.show_box();
    QApplication::processEvents();
    written = about.grab().save(QDir(folder).filePath(QStringLiteral("about.png"))) && written;
    return written;
}

// The Fusion style with a dark palette, for a picture that shows the window's colours on a dark desktop.
void use_dark_palette(QApplication& app)
{
    // Fusion draws its controls from the palette, while native styles may ignore parts of it.
    app.setStyle(QStringLiteral("Fusion"));
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor light(230, 230, 230);
    const QColor dimmed(127, 127, 127);
    const QColor accent(42, 130, 218);
    QPalette dark;
    for (const auto& [role, colour] : {std::pair{QPalette::Window, window},
                                       std::pair{QPalette::WindowText, light},
                                       std::pair{QPalette::Base, base},
                                       std::pair{QPalette::AlternateBase, window},
                                       std::pair{QPalette::ToolTipBase, window},
                                       std::pair{QPalette::ToolTipText, light},
                                       std::pair{QPalette::PlaceholderText, dimmed},
                                       std::pair{QPalette::Text, light},
                                       std::pair{QPalette::Button, window},
                                       std::pair{QPalette::ButtonText, light},
                                       std::pair{QPalette::Link, QColor(110, 170, 240)},
                                       std::pair{QPalette::Highlight, accent},
                                       std::pair{QPalette::HighlightedText, QColor(Qt::white)}}) {
        dark.setColor(role, colour);
    }
    // setColor without a group sets the active, inactive and disabled colours alike, so the dimmed
    // ones must come after the loop above or it would overwrite them.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(QPalette::Disabled, role, dimmed);
    }
    QApplication::setPalette(dark);
}

// The options the editor takes, on the parser that reads them.
struct EditorOptions
{
    // The option members below are initialised before this body runs, although they are declared
    // after it, so the parser receives finished options. main passes the same members to isSet and
    // value, which keeps each option's name in one place.
    explicit EditorOptions(QCommandLineParser& parser)
    {
        parser.setApplicationDescription(zud4::ui::application_title());
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addPositionalArgument(QStringLiteral("SAVE"), QStringLiteral("save file to open at start-up"));
        parser.addOption(screenshots);
        parser.addOption(compare_with);
        parser.addOption(dark);
    }

    const QCommandLineOption screenshots{QStringLiteral("screenshot-dir"),
                                         QStringLiteral("write pictures of the pages and the about box, then quit"),
                                         QStringLiteral("DIR")};
    const QCommandLineOption compare_with{QStringLiteral("screenshot-compare"),
                                          QStringLiteral("with --screenshot-dir: the save the comparison picture "
                                                         "compares the open one with"),
                                          QStringLiteral("SAVE")};
    const QCommandLineOption dark{QStringLiteral("screenshot-dark"),
                                  QStringLiteral("with --screenshot-dir: the Fusion style with a dark palette")};
};

// Whether the line holds a word that QCommandLineParser answers with a text and an exit.
[[nodiscard]] bool asks_for_help_or_version(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // Everything after a bare -- is a positional argument, so with "-- -h" the -h names a save
        // and is no request for help.
        if (word == "--") {
            return false;
        }
        // Only whole words match. Short options run together, such as -hv, are not caught here and
        // reach the full parser in main, after the display check.
        if (word == "-h" || word == "--help" || word == "-?" || word == "--help-all" || word == "-v"
            || word == "--version") {
            return true;
        }
    }
    return false;
}

// The program's icon in the sizes the desktop uses, from the PNGs of its hicolor theme icon.
[[nodiscard]] QIcon program_icon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        // arg replaces both places marked %1, so 48 gives the folder 48x48.
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/zud4-editor.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("zud4-editor"));
    // --version prints it under the program's name, with the licence as GNU programs state it.
    QCoreApplication::setApplicationVersion(QLatin1String(zud4::VERSION) + QLatin1Char('\n')
                                            + QString::fromUtf8(zud4::LICENCE_TEXT));
    if (asks_for_help_or_version(argc, argv)) {
        // Answered without a window, so that it also works on a machine without a display, as in a
        // package check. The parser prints the text and exits.
        QCoreApplication app(argc, argv);
        QCommandLineParser parser;
        const EditorOptions options(parser);
        parser.process(app);
    }
    // Tested before QApplication is constructed, because that constructor aborts the process when
    // no platform plugin can start.
    if (!has_display()) {
        std::fputs("zud4-editor: no display found (DISPLAY and WAYLAND_DISPLAY are unset); run it on a desktop, "
                   "or set QT_QPA_PLATFORM=offscreen\n",
                   stderr);
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    // Done before any widget is built, so that their texts are looked up in the chosen language
    // from the start. The result is not checked: a missing translation does not keep the editor
    // from starting.
    zud4::ui::install_translators(app, zud4::ui::chosen_language());
    QApplication::setWindowIcon(program_icon());
    // Lets the desktop match the window to its menu entry and take the entry's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("zud4-editor"));

    QCommandLineParser parser;
    const EditorOptions options(parser);
    // Exits with a message on an unknown option or a missing value, so the code below sees only a
    // valid line.
    parser.process(app);
    // The dark option has no effect without the picture folder. The palette is set before the form
    // exists.
    if (parser.isSet(options.screenshots) && parser.isSet(options.dark)) {
        use_dark_palette(app);
    }

    // Locals are destroyed in reverse order, so the dialog service outlives the form it is handed
    // to.
    zud4::ui::QtDialogService dialogs;
    TForm1 form(dialogs, std::filesystem::current_path());
    TAboutBox about;
    form.set_about_box(&about);
    form.show();

    const QStringList arguments = parser.positionalArguments();
    if (!arguments.isEmpty()) {
        // Only the first positional argument is opened; further ones are ignored.
        form.open_file(arguments.first());
    }
    if (parser.isSet(options.screenshots)) {
        // This path never enters the event loop, and the exit status tells a calling script
        // whether every picture was saved.
        return write_screenshots(form, about, parser.value(options.screenshots), parser.value(options.compare_with))
            ? EXIT_SUCCESS
            : EXIT_FAILURE;
    }
    return QApplication::exec();
}
