// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keeping the file a store replaces, the way GNU tools keep backups.

#include "save/file/file_io.hpp"
#include "save/save_image.hpp"

#include <filesystem>
#include <optional>
#include <string_view>

namespace zud4 {

enum class BackupControl {
    None, // no backup
    Simple, // NAME.bak, replaced by the next backup
    Numbered, // NAME.bak.~1~, NAME.bak.~2~, ...: every backup kept
    Existing, // numbered when numbered backups of the file exist, else simple
};

// What a CONTROL names, read as cp(1) reads it: "none" or "off", "simple" or "never", "numbered" or "t",
// "existing" or "nil", or the start of one of them that fits no other. Nothing for any other text.
[[nodiscard]] std::optional<BackupControl> parse_backup_control(std::string_view text);

// The full name of the kind, which parse_backup_control reads back.
[[nodiscard]] std::string_view backup_control_name(BackupControl control);

// The name the next backup of the file takes: NAME.bak, or NAME.bak.~N~ with N one above the highest
// number of the backups beside it (a number without leading zero, of any length). Nothing for None.
[[nodiscard]] std::optional<std::filesystem::path> next_backup_name(const std::filesystem::path& file,
                                                                    BackupControl control);

// No save comes near this; it keeps a file of another kind from being copied into memory as a backup.
inline constexpr std::size_t MAX_BACKUP_SIZE = 64u << 20;

// Which step of a store with a backup failed; the front end says it in its own words.
enum class StoreStep {
    ReadReplaced, // reading the file to keep
    WriteBackup, // writing the backup (the error names the backup)
    Store, // writing the save
};

struct StoreFailure
{
    StoreStep step;
    FileError error;
};

// Keeps the file at `path` as the control says, then stores the image there as store_save_image does,
// with `inputs` the files the store may not hit. A target the store refuses gets no backup; the backup
// is written before the store, so a failed backup stops before anything is replaced and a failed store
// leaves the file as it was. Nothing is kept when no
// regular file stands at the path, or when the control is None: a caller that kept a backup earlier
// in the session, and must not replace it with a later state, passes None.
// A backup is a file of the program's own naming: a symbolic link at its name is replaced, not written
// through; a folder, FIFO or device there is refused. It takes the mode, owner and group of the file
// it keeps, and may be none of the inputs nor the file itself.
[[nodiscard]] std::optional<StoreFailure> store_save_with_backup(const std::filesystem::path& path,
                                                                 SaveImage& image,
                                                                 BackupControl control,
                                                                 const InputFiles& inputs = {});

} // namespace zud4
