// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialog_service.hpp"

#include "ui/window_settings.hpp"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace zud4::ui {

// Shows Qt's modal file dialogs and message boxes and turns what the user did into plain values:
// an optional file name or an enum answer. Both file questions rewrite their filter with qt_filter
// and start in the folder kept in the window settings; an accepted name goes through chosen(),
// which stores its folder for the next call. The message boxes share one caption and leave the
// settings alone. The service object holds no state, and each call blocks until its dialog closes.
QString application_title()
{
    return QStringLiteral("VQX_ZUD4中文存档编辑器 By ardent27");
}

// Captions and patterns alternate once the filter is split, so the loop takes them in pairs:
// "A|*.sav;*.bak|B|*.*" gives "A (*.sav *.bak);;B (*.*)". A last caption without a pattern is
// dropped, and an empty filter gives an empty string.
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

namespace {

// The dialogs start in the folder of the file last chosen, also in an earlier run.
QString last_folder()
{
    return window_settings().value(LAST_FOLDER_KEY).toString();
}

// An empty name stands for a cancelled dialog and leaves the stored folder as it was. Otherwise
// "/a/b/x.sav" stores "/a/b" and is returned unchanged.
std::optional<QString> chosen(const QString& name)
{
    if (name.isEmpty()) {
        return std::nullopt;
    }
    window_settings().setValue(LAST_FOLDER_KEY, QFileInfo(name).absolutePath());
    return name;
}

} // namespace

std::optional<QString>
QtDialogService::ask_open_file(QWidget* parent, const QString& title, const QString& filter, OpenCheck check)
{
    QFileDialog dialog(parent, title, last_folder(), qt_filter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile lets a typed name through that no file has yet, while ExistingFile does not accept
    // such a name.
    dialog.setFileMode(check == OpenCheck::Existing ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return chosen(dialog.selectedFiles().first());
}

std::optional<QString>
QtDialogService::ask_save_file(QWidget* parent, const QString& title, const QString& filter, bool confirm_overwrite)
{
    const QFileDialog::Options options = confirm_overwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    // A cancelled dialog gives a null string, which chosen() turns into nullopt.
    return chosen(QFileDialog::getSaveFileName(parent, title, last_folder(), qt_filter(filter), nullptr, options));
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

SaveChoice QtDialogService::ask_save_changes(QWidget* parent, const QString& file_name)
{
    QMessageBox box(QMessageBox::Warning,
                    application_title(),
                    QCoreApplication::translate("DialogService", "%1 已修改。是否保存修改?").arg(file_name),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                    parent);
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    // Escape and the box's close button arrive as Cancel too, so only an explicit Discard gives up
    // the changes.
    default:
        return SaveChoice::Cancel;
    }
}

OutsideChangeChoice QtDialogService::ask_outside_change(QWidget* parent, const QString& file_name, bool removed)
{
    const QString text = removed
        ? QCoreApplication::translate("DialogService", "%1 在打开后已被删除或移走。").arg(file_name)
        : QCoreApplication::translate("DialogService", "%1 在打开后已被其他程序修改。").arg(file_name);
    QMessageBox box(QMessageBox::Warning, application_title(), text, QMessageBox::NoButton, parent);
    box.setInformativeText(
        QCoreApplication::translate("DialogService", "覆盖会丢失另一个程序的改动。仍然保存到这个文件吗?"));
    QPushButton* overwrite
        = box.addButton(QCoreApplication::translate("DialogService", "覆盖(&O)"), QMessageBox::DestructiveRole);
    QPushButton* save_as
        = box.addButton(QCoreApplication::translate("DialogService", "另存为(&S)"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Enter picks saving elsewhere and Escape picks Cancel, so neither key replaces the file by
    // default.
    box.setDefaultButton(save_as);
    box.setEscapeButton(cancel);
    box.exec();
    // For buttons added with their own text, the return value of exec() does not identify the
    // button, so the answer comes from comparing clickedButton() with the pointers kept above.
    if (box.clickedButton() == overwrite) {
        return OutsideChangeChoice::Overwrite;
    }
    if (box.clickedButton() == save_as) {
        return OutsideChangeChoice::SaveAs;
    }
    return OutsideChangeChoice::Cancel;
}

} // namespace zud4::ui
