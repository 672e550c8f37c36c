// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every file dialog and message box of the window goes through this seam, so that tests answer the
// dialogs and read the messages without a modal window.

#include <QString>

#include <optional>

class QWidget;

namespace zud4::ui {

enum class MessageKind { Information, Error };

// Whether an open dialog takes only the name of an existing file, or any name typed.
enum class OpenCheck { Existing, AnyName };

// The answer to "save the changes first?" before a command that would lose them.
enum class SaveChoice { Save, Discard, Cancel };

// The answer to "the file changed on disk since it was read or written: replace it anyway?" before a save.
enum class OutsideChangeChoice { Overwrite, SaveAs, Cancel };

class DialogService
{
public:
    virtual ~DialogService() = default;

    // Filters are written as the design gives them, "caption|pattern".
    [[nodiscard]] virtual std::optional<QString>
    ask_open_file(QWidget* parent, const QString& title, const QString& filter, OpenCheck check = OpenCheck::Existing)
        = 0;
    [[nodiscard]] virtual std::optional<QString>
    ask_save_file(QWidget* parent, const QString& title, const QString& filter, bool confirm_overwrite) = 0;
    // A modal box with one OK button; the detail, when there is one, stands under the text.
    virtual void show_message(QWidget* parent, MessageKind kind, const QString& text, const QString& detail = QString())
        = 0;
    // Asked before unsaved changes to the file called file_name would be lost.
    [[nodiscard]] virtual SaveChoice ask_save_changes(QWidget* parent, const QString& file_name) = 0;
    // Asked before a save would replace a file another program changed (or removed) since it was read.
    [[nodiscard]] virtual OutsideChangeChoice
    ask_outside_change(QWidget* parent, const QString& file_name, bool removed)
        = 0;
};

class QtDialogService : public DialogService
{
public:
    [[nodiscard]] std::optional<QString> ask_open_file(QWidget* parent,
                                                       const QString& title,
                                                       const QString& filter,
                                                       OpenCheck check = OpenCheck::Existing) override;
    [[nodiscard]] std::optional<QString>
    ask_save_file(QWidget* parent, const QString& title, const QString& filter, bool confirm_overwrite) override;
    void show_message(QWidget* parent, MessageKind kind, const QString& text, const QString& detail) override;
    [[nodiscard]] SaveChoice ask_save_changes(QWidget* parent, const QString& file_name) override;
    [[nodiscard]] OutsideChangeChoice
    ask_outside_change(QWidget* parent, const QString& file_name, bool removed) override;
};

// "Zud4存档文件|*.*" becomes "Zud4存档文件 (*.*)".
[[nodiscard]] QString qt_filter(const QString& filter);

// The caption of the program's message boxes.
[[nodiscard]] QString application_title();

} // namespace zud4::ui
