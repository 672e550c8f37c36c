// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/language.hpp"

#include "ui/window_settings.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zud4::ui {

QString chosen_language()
{
    const QString saved = window_settings().value(LANGUAGE_KEY).toString();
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
    // Owned by the application, which keeps them as long as it runs or until another language is chosen;
    // the name finds them again.
    const QString name = QStringLiteral("zud4-translator");
    for (QTranslator* earlier : app.findChildren<QTranslator*>(name, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(earlier);
        delete earlier;
    }
    auto* translator = new QTranslator(&app);
    translator->setObjectName(name);
    const bool loaded = language == ENGLISH ? translator->load(QStringLiteral(":/i18n/zud4_en.qm"))
                                            : translator->load(QLocale(QLocale::Chinese, QLocale::China),
                                                               QStringLiteral("qtbase"),
                                                               QStringLiteral("_"),
                                                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return loaded && QCoreApplication::installTranslator(translator);
}

} // namespace zud4::ui
