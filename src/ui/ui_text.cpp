// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ui_text.hpp"

#include "player/text_codecs.hpp"

#include <QFile>
#include <QStringList>

namespace zud4::ui {
namespace {

// The families the design names first, then what a Linux desktop with fonts-noto-cjk has.
QFont font_of(const QStringList& families, int pixels)
{
    // Converts text between the core's display bytes, UTF-8 and Qt strings, and file names between
    // Qt and the standard library. Display text goes through UTF-8 in both directions. The fonts
    // are built from lists of families that Qt tries in order, so a system without the first still
    // gets a later one.
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    return font;
}

} // namespace

QString to_qt(std::string_view display)
{
    const std::string utf8 = display_to_utf8(display);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

DisplayText to_display(const QString& text)
{
    return utf8_to_display(text.toUtf8().toStdString());
}

QString from_utf8(std::string_view utf8)
{
    // The length is passed along because a string_view need not end in a zero byte.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::filesystem::path to_path(const QString& name)
{
    return std::filesystem::path(QFile::encodeName(name).toStdString());
}

QString to_qt_path(const std::filesystem::path& path)
{
    // native() is a narrow string on Linux, as fromStdString requires; where paths are wide this
    // would not compile.
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

QFont list_font()
{
    return font_of({QStringLiteral("新宋体"),
                    QStringLiteral("NSimSun"),
                    QStringLiteral("Noto Sans Mono CJK SC"),
                    QStringLiteral("Noto Sans CJK SC")},
                   12);
}

QFont song_font()
{
    return font_of({QStringLiteral("宋体"),
                    QStringLiteral("SimSun"),
                    QStringLiteral("Noto Serif CJK SC"),
                    QStringLiteral("Noto Sans CJK SC")},
                   12);
}

QFont dialog_font()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"),
                      QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Noto Sans CJK SC")});
    // A point size follows the screen's resolution, unlike the pixel sizes above.
    font.setPointSize(8);
    return font;
}

} // namespace zud4::ui
