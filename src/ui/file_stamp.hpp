// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <filesystem>

namespace zud4::ui {

// What a file on disk was when the window last read or wrote it: enough to tell that another program
// (the game, or the command line in place) has changed, removed or replaced it since.
struct FileStamp
{
    bool exists = false;
    qint64 size = 0;
    // Milliseconds since the epoch.
    qint64 modified = 0;
    // SHA-256 of the content; a change within the same second and size still shows here.
    QByteArray hash;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The file as it is now. A file larger than max_bytes is stamped by size and time only, unhashed, so a
// file swapped for something huge is told apart without reading it whole.
[[nodiscard]] FileStamp stamp_file(const std::filesystem::path& path, qint64 max_bytes);

} // namespace zud4::ui
