// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/workspace.hpp"

#include "exchange/name_list.hpp"
#include "exchange/side_files.hpp"
#include "save/file/save_file.hpp"
#include "save/layout.hpp"
#include "ui/document.hpp"
#include "ui/ui_text.hpp"

#include <QFileInfo>

#include <string_view>
#include <system_error>

namespace zud4::ui {
namespace {

// A file of the document's name larger than this is no save this window wrote; it is not read to be hashed.
constexpr qint64 MAX_STAMPED_SIZE = 4 * static_cast<qint64>(SAVE_SIZE);

// Relative names resolve against the current folder and symbolic links are not followed, so a save
// and a link to it count as two different files in save_target() and store().
[[nodiscard]] QString absolute(const QString& name)
{
    return QFileInfo(name).absoluteFilePath();
}

} // namespace

Workspace::Workspace(Document& document, std::filesystem::path base_dir, QObject* parent)
    : QObject(parent)
    , document_(document)
    , base_dir_(std::move(base_dir))
{
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &Workspace::follow_file_change);
}

// Works on a local image and touches no member, which lets reload() and compare_with() fail
// without disturbing the open document.
Expected<SaveImage, LoadFailure> Workspace::read_save(const QString& name)
{
    SaveImage loaded;
    if (auto failure = load_save_image(to_path(name), loaded)) {
        return Unexpected(std::move(*failure));
    }
    return loaded;
}

// The order matters: the supplement has to be read before the empty names are filled from it, and
// restamp() stamps and watches document_.path(), so it has to follow opened(name).
SideFiles Workspace::adopt(const QString& name, SaveImage loaded)
{
    const auto folders = side_file_folders(to_path(name), base_dir_, data_folder());
    SideFiles found{find_side_file(folders, NATIONAL_NAMES_FILE), find_side_file(folders, SUPPLEMENT_FILE)};
    // Without the files the lookups read nothing: national teams read "error", names stay empty.
    document_.set_national_names(
        read_national_team_names(found.national_names.value_or(base_dir_ / NATIONAL_NAMES_FILE)));
    supplement_ = read_name_supplement(found.supplement.value_or(base_dir_ / SUPPLEMENT_FILE));
    document_.image() = std::move(loaded);
    // Names the supplement fills are what the user finds in the file, not an edit of theirs.
    fill_empty_names_on_opening(document_.image(), supplement_);
    document_.opened(name);
    // A newly opened document starts without a record of backups, so the first store to each file
    // is free to make one again.
    backed_up_.clear();
    restamp();
    return found;
}

Expected<SideFiles, LoadFailure> Workspace::reload()
{
    // The file is read completely before adopt() replaces anything, so a failed reload keeps the
    // user's changes.
    auto loaded = read_save(document_.path());
    if (!loaded) {
        return Unexpected(loaded.error());
    }
    return adopt(document_.path(), std::move(*loaded));
}

// The file on disk is looked at before modified(): an unedited document whose file was changed by
// another program gives ChangedOutside, not NothingToWrite.
SaveTarget Workspace::save_target(const QString& name) const
{
    // Another name is written without a look at what is there; asking about an existing file is
    // left to the caller.
    if (absolute(name) != absolute(document_.path())) {
        return SaveTarget::Write;
    }
    const FileStamp found = stamp_file(to_path(name), MAX_STAMPED_SIZE);
    if (found != disk_stamp_) {
        return found.exists ? SaveTarget::ChangedOutside : SaveTarget::RemovedOutside;
    }
    return document_.modified() ? SaveTarget::Write : SaveTarget::NothingToWrite;
}

std::optional<StoreFailure> Workspace::store(const QString& name, bool outside_change, BackupControl control)
{
    const QString key = absolute(name);
    // A simple backup would replace the one of the file as first found; a numbered one replaces nothing.
    if (!outside_change && backed_up_.contains(key)) {
        // For example, the second simple backup of a session finds its name taken by the first and
        // control drops to None; had the user deleted that backup, the name would be free and a
        // new one made. When exists() fails it returns false, which leaves control as given.
        const auto next = next_backup_name(to_path(name), control);
        std::error_code error;
        if (next && std::filesystem::exists(*next, error)) {
            control = BackupControl::None;
        }
    }
    // A failure returns before the bookkeeping below, so the document stays modified and the next
    // attempt may still make its backup.
    if (auto failure = store_save_with_backup(to_path(name), document_.image(), control)) {
        return failure;
    }
    backed_up_.insert(key);
    document_.saved(name);
    // Takes the stamp of the file just written, so that the watcher's notice of this write matches
    // disk_stamp_ and is not reported as an outside change.
    restamp();
    return std::nullopt;
}

std::optional<FileError> Workspace::export_names(const QString& chosen) const
{
    return export_name_list(document_.image(), name_list_path(to_path(chosen)));
}

std::optional<FileError> Workspace::import_names(const QString& chosen, const QString& step)
{
    auto imported = import_name_list(document_.image(), name_list_path(to_path(chosen)));
    if (!imported) {
        return imported.error();
    }
    document_.record(std::move(*imported), step);
    return std::nullopt;
}

std::optional<FileError> Workspace::export_csv(const QString& name) const
{
    // Kept in a named variable because the span below only points into it.
    const std::string text = export_players_csv(document_.image());
    return write_file_atomically(to_path(name), std::span(reinterpret_cast<const Byte*>(text.data()), text.size()));
}

Expected<CsvImportReport, CsvImportFailure> Workspace::import_csv(const QString& name, const QString& step)
{
    const auto bytes = read_whole_file(to_path(name), MAX_PLAYER_CSV_SIZE);
    if (!bytes) {
        return Unexpected(CsvImportFailure(bytes.error()));
    }
    auto imported = import_players_csv(document_.image(),
                                       std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!imported) {
        return Unexpected(CsvImportFailure(imported.error()));
    }
    CsvImportReport report;
    // A set, so that a player counts once however many fields change: three fields of one player
    // and one of another give players 2 and fields 4.
    std::set<PlayerNumber> players;
    for (const FieldChange& change : imported->changes.fields()) {
        if (change.entity.kind == EntityKind::Player) {
            players.insert(change.entity.index);
        }
    }
    report.players = players.size();
    report.fields = imported->changes.fields().size();
    report.notices = std::move(imported->notices);
    // Moves the changes away, so the counts above have to be taken first.
    document_.record(std::move(imported->changes), step);
    return report;
}

Expected<SaveDiff, LoadFailure> Workspace::compare_with(const QString& name) const
{
    auto other = read_save(name);
    if (!other) {
        return Unexpected(other.error());
    }
    fill_empty_names_on_opening(*other, supplement_);
    return compare_saves(document_.image(), *other);
}

void Workspace::restamp()
{
    disk_stamp_ = stamp_file(to_path(document_.path()), MAX_STAMPED_SIZE);
    told_stamp_ = disk_stamp_;
    // removePaths() warns when given an empty list. Dropping the old paths leaves the document's
    // present file as the one watched.
    if (const QStringList watched = watcher_.files(); !watched.isEmpty()) {
        watcher_.removePaths(watched);
    }
    watcher_.addPath(document_.path());
}

void Workspace::follow_file_change(const QString& path)
{
    if (path != document_.path()) {
        return;
    }
    // A file replaced by a rename drops out of the watch; the new one is watched again.
    if (!watcher_.files().contains(path)) {
        watcher_.addPath(path);
    }
    const FileStamp found = stamp_file(to_path(path), MAX_STAMPED_SIZE);
    // The first match means the file is as this window last read or wrote it, the second that this
    // state has already been reported.
    if (found == disk_stamp_ || found == told_stamp_) {
        return;
    }
    // Set before the signal, because a slot may reload the document, and restamp() then sets a
    // newer stamp that must not be overwritten here.
    told_stamp_ = found;
    emit changed_outside(path, found.exists);
}

} // namespace zud4::ui
