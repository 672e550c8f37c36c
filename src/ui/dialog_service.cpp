// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialog_service.hpp"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace zud4::ui {

QString application_title()
{
    return QStringLiteral("VQX_ZUD4中文存档编辑器 By ardent27");
}

QString qt_filter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        filters.append(parts[i] + QStringLiteral(" (") + parts[i + 1].split(QLatin1Char(';')).join(QLatin1Char(' '))
                       + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<QString> QtDialogService::ask_open_file(QWidget* parent, const QString& title, const QString& filter)
{
    const QString name = QFileDialog::getOpenFileName(parent, title, QString(), qt_filter(filter));
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return name;
}

std::optional<QString>
QtDialogService::ask_save_file(QWidget* parent, const QString& title, const QString& filter, bool confirm_overwrite)
{
    const QFileDialog::Options options = confirm_overwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    const QString name = QFileDialog::getSaveFileName(parent, title, QString(), qt_filter(filter), nullptr, options);
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return name;
}

void QtDialogService::show_message(QWidget* parent, MessageKind kind, const QString& text, const QString& detail)
{
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    application_title(),
                    text,
                    QMessageBox::Ok,
                    parent);
    if (!detail.isEmpty()) {
        box.setInformativeText(detail);
    }
    box.exec();
}

} // namespace zud4::ui
