// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A dialog service for widget tests: file names and answers come from queues, and every request and
// message is recorded.

#include "ui/dialog_service.hpp"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

namespace zud4::ui::test {

struct Message
{
    MessageKind kind;
    QString text;
    QString detail;
};

struct FileRequest
{
    QString title;
    QString filter;
    bool save;
    bool confirm_overwrite;
    OpenCheck check = OpenCheck::Existing;
};

// Answers the dialogs from a queue and records every request and message.
class FakeDialogs : public DialogService
{
public:
    std::deque<std::optional<QString>> next_file_names;
    std::deque<SaveChoice> next_save_choices;
    std::deque<OutsideChangeChoice> next_outside_choices;
    std::vector<FileRequest> requests;
    std::vector<Message> messages;
    // The file names the unsaved-changes question named, one per time it was asked.
    QStringList save_questions;
    // The file names the outside-change question named, with " (removed)" when it said the file was gone.
    QStringList outside_questions;
    int unexpected_dialogs = 0;

    std::optional<QString>
    ask_open_file(QWidget*, const QString& title, const QString& filter, OpenCheck check) override
    {
        requests.push_back({title, filter, false, false, check});
        return next();
    }
    std::optional<QString>
    ask_save_file(QWidget*, const QString& title, const QString& filter, bool confirm_overwrite) override
    {
        requests.push_back({title, filter, true, confirm_overwrite});
        return next();
    }
    void show_message(QWidget*, MessageKind kind, const QString& text, const QString& detail) override
    {
        messages.push_back({kind, text, detail});
    }
    SaveChoice ask_save_changes(QWidget*, const QString& file_name) override
    {
        save_questions.push_back(file_name);
        if (next_save_choices.empty()) {
            ++unexpected_dialogs;
            return SaveChoice::Cancel;
        }
        const SaveChoice choice = next_save_choices.front();
        next_save_choices.pop_front();
        return choice;
    }

    OutsideChangeChoice ask_outside_change(QWidget*, const QString& file_name, bool removed) override
    {
        outside_questions.push_back(removed ? file_name + QStringLiteral(" (removed)") : file_name);
        if (next_outside_choices.empty()) {
            ++unexpected_dialogs;
            return OutsideChangeChoice::Cancel;
        }
        const OutsideChangeChoice choice = next_outside_choices.front();
        next_outside_choices.pop_front();
        return choice;
    }

private:
    std::optional<QString> next()
    {
        if (next_file_names.empty()) {
            ++unexpected_dialogs;
            return std::nullopt;
        }
        auto name = next_file_names.front();
        next_file_names.pop_front();
        return name;
    }
};

} // namespace zud4::ui::test
