/*
 * Reads files into memory and replaces files through Qt, returning each failure as a FileError
 * with the caller's path and a reason in English or from Qt. Both readers share one loop:
 * read_file_prefix allocates the buffer and read_file_into fills it. Writing checks the target
 * first, then sends the bytes to a QSaveFile, whose commit puts them in place only after all of
 * them were accepted.
 */
#include "save/file/file_io.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zud4 {
namespace {

QString to_qt_path(const std::filesystem::path& path)
{
#ifdef _WIN32
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

FileError failure(const std::filesystem::path& path, const QString& reason)
{
    return FileError{path, reason.toStdString()};
}

} // namespace

std::string FileError::message(const char* action) const
{
    return std::string("cannot ") + action + " '" + path.string() + "': " + reason;
}

Expected<std::size_t, FileError> read_file_into(const std::filesystem::path& path, std::span<Byte> buffer)
{
    const QString name = to_qt_path(path);
    // Checked before opening, so that a folder gets this plain reason and not the system's text.
    if (QFileInfo(name).isDir()) {
        return Unexpected{failure(path, QStringLiteral("it is a folder"))};
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return Unexpected{failure(path, file.errorString())};
    }
    std::size_t filled = 0;
    // One read may return less than asked, so it repeats until the buffer is full or the file
    // ends.
    while (filled < buffer.size()) {
        const qint64 got
            = file.read(reinterpret_cast<char*>(buffer.data() + filled), static_cast<qint64>(buffer.size() - filled));
        if (got < 0) {
            return Unexpected{failure(path, file.errorString())};
        }
        // End of file is no error: a 10-byte file read into a 64-byte buffer returns 10, and the
        // rest of the buffer stays untouched.
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    return filled;
}

Expected<Bytes, FileError> read_file_prefix(const std::filesystem::path& path, std::size_t max_bytes)
{
    // Allocates max_bytes up front, whatever the file's size, so the limit is also the memory cost
    // until the resize below.
    Bytes bytes(max_bytes);
    auto filled = read_file_into(path, bytes);
    if (!filled) {
        return Unexpected{filled.error()};
    }
    bytes.resize(*filled);
    return bytes;
}

std::optional<FileError> write_file_atomically(const std::filesystem::path& path,
                                               std::span<const Byte> bytes,
                                               std::optional<std::size_t> fail_after)
{
    const QString name = to_qt_path(path);
    const QFileInfo target(name);
    if (target.isDir()) {
        return failure(path, QStringLiteral("it is a folder"));
    }
    // Said plainly, where the system's own text would only be "No such file or directory".
    if (!target.dir().exists()) {
        return failure(path, QStringLiteral("the folder '%1' does not exist").arg(target.path()));
    }
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        return failure(path, file.errorString());
    }
    // Caps how much is written: with fail_after 10 and 25 bytes, 10 are written and the write then
    // fails. A limit of 25 or more changes nothing.
    const std::size_t allowed = fail_after ? std::min(*fail_after, bytes.size()) : bytes.size();
    const auto* data = reinterpret_cast<const char*>(bytes.data());
    // A write may stop short without an error (a disk that fills up mid-way); the next one then
    // fails with the system's reason, which is what the user must see.
    std::size_t written = 0;
    while (written < allowed) {
        const qint64 got = file.write(data + written, static_cast<qint64>(allowed - written));
        if (got <= 0) {
            // Copied before cancelWriting, which sets an error of its own on the file.
            const QString reason = file.errorString();
            file.cancelWriting();
            return failure(path, reason);
        }
        written += static_cast<std::size_t>(got);
    }
    if (allowed < bytes.size()) {
        file.cancelWriting();
        return failure(path, QStringLiteral("write failed after %1 bytes").arg(allowed));
    }
    // Only here does the new content take the target's name; every earlier return leaves the old
    // file standing.
    if (!file.commit()) {
        return failure(path, file.errorString());
    }
    return std::nullopt;
}

} // namespace zud4
