#include "ui/about_box.hpp"
#include "ui/dialog_service.hpp"
#include "ui/form1.hpp"
#include "ui/widgets.hpp"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

bool has_display()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

// Pictures of the three pages and the about box, for the documentation.
bool write_screenshots(TForm1& form, TAboutBox& about, const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        return false;
    }
    auto* pages = form.findChild<zud4::ui::TabbedNotebook*>(QStringLiteral("TabbedNotebook1"));
    const QStringList names{
        QStringLiteral("players.png"), QStringLiteral("transfers.png"), QStringLiteral("stadiums.png")};
    // Two clubs chosen on the transfer page, so its picture shows lists.
    for (const auto& [name, handler] : {std::pair{QStringLiteral("ComboBox9"), &TForm1::ComboBox9Change},
                                        std::pair{QStringLiteral("ComboBox10"), &TForm1::ComboBox10Change}}) {
        auto* box = form.findChild<zud4::ui::ComboBox*>(name);
        if (box->count() > 1) {
            box->setCurrentIndex(name == QStringLiteral("ComboBox9") ? 0 : 1);
            (form.*handler)();
        }
    }
    bool written = true;
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QApplication::processEvents();
        written = form.grab().save(QDir(folder).filePath(names.value(i))) && written;
    }
    pages->setCurrentIndex(0);
    about.show_box();
    QApplication::processEvents();
    written = about.grab().save(QDir(folder).filePath(QStringLiteral("about.png"))) && written;
    return written;
}

} // namespace

int main(int argc, char* argv[])
{
    if (!has_display()) {
        std::fputs("zud4-editor: no display found (DISPLAY and WAYLAND_DISPLAY are unset); run it on a desktop, "
                   "or set QT_QPA_PLATFORM=offscreen\n",
                   stderr);
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zud4-editor"));
    QApplication::setApplicationVersion(QStringLiteral("1.10"));

    QCommandLineParser parser;
    parser.setApplicationDescription(zud4::ui::application_title());
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("SAVE"), QStringLiteral("save file to open at start-up"));
    const QCommandLineOption screenshots(QStringLiteral("screenshot-dir"),
                                         QStringLiteral("write pictures of the pages and the about box, then quit"),
                                         QStringLiteral("DIR"));
    parser.addOption(screenshots);
    parser.process(app);

    zud4::ui::QtDialogService dialogs;
    TForm1 form(dialogs, std::filesystem::current_path());
    TAboutBox about;
    form.set_about_box(&about);
    form.show();

    const QStringList arguments = parser.positionalArguments();
    if (!arguments.isEmpty()) {
        form.open_file(arguments.first());
    }
    if (parser.isSet(screenshots)) {
        return write_screenshots(form, about, parser.value(screenshots)) ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    return QApplication::exec();
}
