// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/language.hpp"

#include "ui/window_settings.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>

namespace zud4::ui {

namespace {

// Owned by the application, which keeps them as long as it runs or until another language is chosen;
// the name finds them again.
const QString TRANSLATOR_NAME = QStringLiteral("zud4-translator");
// The same path serves to load the English translation and to recognise it later in english_shown,
// so both must go on using this constant.
const QString ENGLISH_FILE = QStringLiteral(":/i18n/zud4_en.qm");

} // namespace

QString chosen_language()
{
    const QString saved = window_settings().value(LANGUAGE_KEY).toString();
    // A value that is missing, or is neither of the two known codes, falls through to the system's
    // locale, so callers only ever receive zh_CN or en.
    if (saved == CHINESE || saved == ENGLISH) {
        return saved;
    }
    return QLocale::system().language() == QLocale::English ? ENGLISH : CHINESE;
}

void choose_language(const QString& language)
{
    window_settings().setValue(LANGUAGE_KEY, language);
}

bool install_translators(QCoreApplication& app, const QString& language)
{
    // findChildren returns a list of its own, so deleting a child inside the loop does not disturb
    // the iteration.
    for (QTranslator* earlier : app.findChildren<QTranslator*>(TRANSLATOR_NAME, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(earlier);
        delete earlier;
    }
    auto* translator = new QTranslator(&app);
    translator->setObjectName(TRANSLATOR_NAME);
    const bool loaded = language == ENGLISH ? translator->load(ENGLISH_FILE)
                                            : translator->load(QLocale(QLocale::Chinese, QLocale::China),
                                                               QStringLiteral("qtbase"),
                                                               QStringLiteral("_"),
                                                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // A translator that failed to load is not installed but stays a child of the application, and
    // the next call finds it by name and deletes it.
    return loaded && QCoreApplication::installTranslator(translator);
}

bool english_shown()
{
    // Before the application object exists there is nothing to search, and the answer is Chinese.
    const QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return false;
    }
    const auto translators = app->findChildren<QTranslator*>(TRANSLATOR_NAME, Qt::FindDirectChildrenOnly);
    return std::ranges::any_of(translators, [](const QTranslator* t) { return t->filePath() == ENGLISH_FILE; });
}

} // namespace zud4::ui
