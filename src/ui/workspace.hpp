// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window does with files, apart from asking and telling: opening a save with its side files,
// storing it with a backup and without overwriting another program's change unasked, the name list and
// CSV exchange, and the comparison with a second save. Nothing here shows a widget; every outcome is a
// value that the window words in its language.

#include "exchange/player_csv.hpp"
#include "exchange/save_diff.hpp"
#include "player/name_supplement.hpp"
#include "save/expected.hpp"
#include "save/file/backup.hpp"
#include "save/file/file_io.hpp"
#include "save/file/save_file.hpp"
#include "save/save_image.hpp"
#include "ui/file_stamp.hpp"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

#include <filesystem>
#include <optional>
#include <set>
#include <variant>

namespace zud4::ui {

class Document;

// The side files an opened save was read with; none found: that file was not read.
struct SideFiles
{
    std::optional<std::filesystem::path> national_names;
    std::optional<std::filesystem::path> supplement;
};

// What a save to a file meets there.
enum class SaveTarget {
    Write, // another file, or the open one as this window last read or wrote it, with changes to write
    NothingToWrite, // the open file as last read or written, and no change since
    ChangedOutside, // the open file, changed by another program since
    RemovedOutside, // the open file, removed or moved away since
};

struct CsvImportReport
{
    std::size_t players = 0; // players with at least one changed field
    std::size_t fields = 0;
    std::vector<CsvNote> notices;
};

// Why a CSV file was not imported: it could not be read, or a cell or the header was refused.
using CsvImportFailure = std::variant<FileError, CsvNote>;

class Workspace : public QObject
{
    Q_OBJECT
public:
    // base_dir is the working folder, where the side files are looked for when the folder of the
    // opened save has none.
    Workspace(Document& document, std::filesystem::path base_dir, QObject* parent = nullptr);

    [[nodiscard]] Document& document() { return document_; }

    // Reads a save aside: a rejected file leaves the document as it is.
    [[nodiscard]] static Expected<SaveImage, LoadFailure> read_save(const QString& name);
    // The save read from name becomes the document, its empty names filled from the supplement found
    // beside it, its file watched.
    SideFiles adopt(const QString& name, SaveImage loaded);
    // Reads the document's file again, dropping every change.
    [[nodiscard]] Expected<SideFiles, LoadFailure> reload();

    [[nodiscard]] SaveTarget save_target(const QString& name) const;
    // Writes the image to name, keeping a backup as control says, then name is the document's file.
    // The first backup of a session keeps the file as it was found: a later save of the session adds
    // none that would replace it, unless another program changed the file in between (outside_change),
    // whose version is then the one to keep.
    [[nodiscard]] std::optional<StoreFailure> store(const QString& name, bool outside_change, BackupControl control);

    // Merges every player's names into the name list at the file chosen.
    [[nodiscard]] std::optional<FileError> export_names(const QString& chosen) const;
    // Reads the name list at the file chosen into the image, as one undo step named step.
    [[nodiscard]] std::optional<FileError> import_names(const QString& chosen, const QString& step);
    [[nodiscard]] std::optional<FileError> export_csv(const QString& name) const;
    // A refused file changes nothing; an accepted one is one undo step named step.
    [[nodiscard]] Expected<CsvImportReport, CsvImportFailure> import_csv(const QString& name, const QString& step);
    // The differences from the document's image to the save at name, whose empty names are filled from
    // the same supplement, so that the filling shows as no difference.
    [[nodiscard]] Expected<SaveDiff, LoadFailure> compare_with(const QString& name) const;

signals:
    // Another program changed (exists) or removed the document's file since this window last read or
    // wrote it; said once for each new state of the file.
    void changed_outside(const QString& path, bool exists);

private:
    // The document's file now becomes the one this window knows as read or written, and watches.
    void restamp();
    void follow_file_change(const QString& path);

    Document& document_;
    std::filesystem::path base_dir_;
    NameSupplement supplement_;
    // The document's file as last read or written, and as last reported changed.
    FileStamp disk_stamp_;
    FileStamp told_stamp_;
    QFileSystemWatcher watcher_;
    // Files backed up since the document was opened.
    std::set<QString> backed_up_;
};

} // namespace zud4::ui
