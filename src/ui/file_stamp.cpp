// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_stamp.hpp"

#include "ui/ui_text.hpp"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace zud4::ui {

FileStamp stamp_file(const std::filesystem::path& path, qint64 max_bytes)
{
    const QFileInfo info(to_qt_path(path));
    FileStamp stamp;
    if (!info.exists() || !info.isFile()) {
        return stamp;
    }
    stamp.exists = true;
    stamp.size = info.size();
    stamp.modified = info.lastModified().toMSecsSinceEpoch();
    if (stamp.size > max_bytes) {
        return stamp;
    }
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        // An unreadable file is no longer the one that was read: an empty hash never matches a real one.
        return stamp;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    stamp.hash = hash.result();
    return stamp;
}

} // namespace zud4::ui
