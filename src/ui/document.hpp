// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/team_catalogue.hpp"
#include "save/change_log.hpp"
#include "save/change_set.hpp"
#include "save/save_image.hpp"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUndoStack>

namespace zud4::ui {

// The opened save: its image, the file it came from, and the change sets applied to it since, as an undo
// history. Every part of the window that changes the image makes its change through an Edit on image()
// and hands the finished set to record(); whoever shows the image listens to applied(), which also
// tells the part that made the change, so that it shows what was stored.
class Document : public QObject
{
    Q_OBJECT
public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    [[nodiscard]] SaveImage& image() { return image_; }
    [[nodiscard]] const SaveImage& image() const { return image_; }
    // Empty until a file is opened.
    [[nodiscard]] const QString& path() const { return path_; }
    [[nodiscard]] bool is_open() const { return !path_.isEmpty(); }
    // The change sets that stand applied to the image, oldest first; the saved count is the last store's.
    [[nodiscard]] const ChangeLog& changes() const { return changes_; }
    [[nodiscard]] QUndoStack* undo_stack() { return &undo_stack_; }
    // Whether the image differs from the file last opened or written: undoing back to that state clears it.
    [[nodiscard]] bool modified() const { return !undo_stack_.isClean(); }
    // The national teams' names read beside the file, which the image does not hold.
    [[nodiscard]] const NationalTeamNames& national_names() const { return national_names_; }
    void set_national_names(NationalTeamNames names) { national_names_ = std::move(names); }
    // The team catalogue's entry texts: national teams, clubs, then the lists of all players.
    [[nodiscard]] QStringList catalogue_entries() const;

    // image() now holds what the file at path holds (with the national names of its side file): no
    // history, unmodified; reset() tells the views.
    void opened(const QString& path);
    // image() was written to path, which becomes the document's file.
    void saved(const QString& path);
    // A change already made to image() becomes one undo step named text. An empty set is not recorded.
    void record(ChangeSet set, const QString& text);

signals:
    // The image or its history changed: a change was recorded, undone or redone, or another file was opened.
    void changed();
    // The set was just applied to the image (recorded or redone) or reverted (undone), before changed();
    // a view that shows a few fields reads again only what the set touches.
    void applied(const zud4::ChangeSet& set);
    void modifiedChanged(bool modified);
    // A file was opened or read again: no change set describes the new image, and every view shows it
    // from the start (first entry, first player, first stadium).
    void reset();

private:
    friend class RecordedChange;
    // Brings changes_ in line with the undo stack after an undo or a redo.
    void rebuild_log();

    SaveImage image_;
    QString path_;
    ChangeLog changes_;
    QUndoStack undo_stack_;
    NationalTeamNames national_names_;
};

} // namespace zud4::ui
