// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/document.hpp"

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
    // The stack moves its index after it ran a command's undo() or redo(), so the log follows from here.
    connect(&undo_stack_, &QUndoStack::indexChanged, this, [this] {
        if (!recording_) {
            rebuild_log();
            emit changed();
        }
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
    recording_ = true;
    undo_stack_.clear();
    recording_ = false;
    undo_stack_.setClean();
    changes_.reset();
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
    const bool at_top = undo_stack_.index() == undo_stack_.count();
    changes_.record(set);
    auto* change = new RecordedChange(*this, std::move(set), text);
    recording_ = true;
    undo_stack_.push(change);
    recording_ = false;
    if (!at_top) {
        // The push dropped the undone steps above it, which the log still held.
        rebuild_log();
    }
    emit applied(change->set());
    emit changed();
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
