// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/document.hpp"

#include "ui/ui_text.hpp"

#include <QUndoCommand>

namespace zud4::ui {

// One recorded change set on the undo stack. It is pushed after its change was made, so the first redo,
// which QUndoStack::push runs, has nothing to do.
class RecordedChange : public QUndoCommand
{
public:
    RecordedChange(Document& document, ChangeSet set, const QString& text)
        : QUndoCommand(text)
        , document_(document)
        , set_(std::move(set))
    {
    }

    [[nodiscard]] const ChangeSet& set() const { return set_; }

    void undo() override
    {
        set_.revert(document_.image_);
        emit document_.applied(set_);
    }

    void redo() override
    {
        if (pushed_) {
            set_.apply(document_.image_);
            emit document_.applied(set_);
        }
        pushed_ = true;
    }

private:
    Document& document_;
    ChangeSet set_;
    bool pushed_ = false;
};

Document::Document(QObject* parent)
    : QObject(parent)
{
    connect(&undo_stack_, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
    // The stack moves its index after it ran a command's undo() or redo(), after a push (which drops the
    // undone steps) and when it is cleared, so the log follows from here.
    connect(&undo_stack_, &QUndoStack::indexChanged, this, [this] {
        rebuild_log();
        emit changed();
    });
}

Document::~Document()
{
    // The stack clears itself when it goes, which is no undo the window should follow.
    undo_stack_.disconnect(this);
}

void Document::opened(const QString& path)
{
    path_ = path;
    undo_stack_.clear();
    undo_stack_.setClean();
    changes_.reset();
    emit reset();
    emit changed();
}

void Document::saved(const QString& path)
{
    path_ = path;
    undo_stack_.setClean();
    changes_.mark_saved();
}

void Document::record(ChangeSet set, const QString& text)
{
    if (set.empty()) {
        return;
    }
    auto* change = new RecordedChange(*this, std::move(set), text);
    // The set stands applied already; its views hear of it before the history moves, as after a redo.
    emit applied(change->set());
    undo_stack_.push(change);
}

QStringList Document::catalogue_entries() const
{
    QStringList entries;
    for (const DisplayText& text : catalogue_texts(image_, national_names_)) {
        entries.append(to_qt(text));
    }
    return entries;
}

void Document::rebuild_log()
{
    const int applied_count = undo_stack_.index();
    const int clean = undo_stack_.cleanIndex();
    changes_.reset();
    for (int i = 0; i < applied_count; ++i) {
        if (i == clean) {
            changes_.mark_saved();
        }
        changes_.record(static_cast<const RecordedChange*>(undo_stack_.command(i))->set());
    }
    if (clean == applied_count) {
        changes_.mark_saved();
    }
}

} // namespace zud4::ui
