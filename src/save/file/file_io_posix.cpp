// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/file/file_io.hpp"

#include "save/file/readable_file.hpp"
#include "save/file/temporary_name.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

namespace zud4 {
namespace {

// A file name may have 255 bytes; the temporary name adds a dot before and this after the target's name.
constexpr std::size_t NAME_MAX_BYTES = 255;
constexpr std::string_view TEMPORARY_MARK = ".zud4-tmp-";

FileError failure(const std::filesystem::path& path, std::string reason, FileProblem problem = FileProblem::Other)
{
    FileError error{path, std::move(reason)};
    error.problem = problem;
    return error;
}

FileError system_failure(const std::filesystem::path& path)
{
    const int code = errno;
    FileError error = failure(path, std::strerror(code), FileProblem::System);
    error.code = std::error_code(code, std::generic_category());
    return error;
}

std::string kind_of(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return "it is a folder";
    }
    if (S_ISFIFO(mode)) {
        return "it is a FIFO, not a regular file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is a device, not a regular file";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket, not a regular file";
    }
    return "it is not a regular file";
}

FileError not_regular(const std::filesystem::path& path, mode_t mode)
{
    FileProblem problem = FileProblem::NotRegular;
    if (S_ISDIR(mode)) {
        problem = FileProblem::Folder;
    } else if (S_ISFIFO(mode)) {
        problem = FileProblem::Fifo;
    } else if (S_ISCHR(mode) || S_ISBLK(mode)) {
        problem = FileProblem::Device;
    } else if (S_ISSOCK(mode)) {
        problem = FileProblem::Socket;
    }
    return failure(path, kind_of(mode), problem);
}

FileError same_as_input(const std::filesystem::path& path, const std::filesystem::path& input)
{
    FileError error
        = failure(path, "it is the same file as the input '" + input.string() + "'", FileProblem::SameAsInput);
    error.other = input;
    return error;
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd)
        : fd_(fd)
    {
    }
    ~FileDescriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    [[nodiscard]] int get() const { return fd_; }
    // Closes now, for the error a close can report (a delayed write that failed).
    [[nodiscard]] bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

} // namespace

struct ReadableFile::Handle
{
    FileDescriptor fd;
};

// Opening without blocking returns at once for a FIFO without a writer; only a regular file is read.
Expected<ReadableFile, FileError> ReadableFile::open(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return Unexpected{system_failure(path)};
    }
    OwnedHandle handle(new Handle{FileDescriptor(fd)});
    struct stat status = {};
    if (::fstat(fd, &status) != 0) {
        return Unexpected{system_failure(path)};
    }
    if (!S_ISREG(status.st_mode)) {
        return Unexpected{not_regular(path, status.st_mode)};
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return Unexpected{system_failure(path)};
    }
    return ReadableFile(std::move(handle), static_cast<std::size_t>(status.st_size), path);
}

Expected<std::size_t, FileError> ReadableFile::read_into(std::span<Byte> buffer)
{
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const ssize_t got = ::read(handle_->fd.get(), buffer.data() + filled, buffer.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Unexpected{system_failure(path_)};
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    return filled;
}

void ReadableFile::Close::operator()(Handle* handle) const noexcept
{
    delete handle;
}

bool names_nothing(const std::filesystem::path& path)
{
    struct stat status = {};
    return ::stat(path.c_str(), &status) != 0 && errno == ENOENT;
}

namespace {

// The identity of a file (device and inode), as a hard link or another spelling shares it.
bool same_file(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

std::optional<FileError> check_write_target(const std::filesystem::path& path, const InputFiles& inputs)
{
    struct stat status = {};
    if (::lstat(path.c_str(), &status) != 0) {
        return errno == ENOENT ? std::nullopt : std::optional<FileError>(system_failure(path));
    }
    if (S_ISLNK(status.st_mode) && ::stat(path.c_str(), &status) != 0) {
        const int code = errno;
        FileError error
            = failure(path,
                      "it is a symbolic link to a file that cannot be reached: " + std::string(std::strerror(code)),
                      FileProblem::BrokenLink);
        error.code = std::error_code(code, std::generic_category());
        return error;
    }
    if (!S_ISREG(status.st_mode)) {
        return not_regular(path, status.st_mode);
    }
    for (const std::filesystem::path& input : inputs) {
        struct stat read = {};
        if (::stat(input.c_str(), &read) == 0 && same_file(read, status)) {
            return same_as_input(path, input);
        }
    }
    return std::nullopt;
}

namespace {

// For a target whose symbolic link is replaced rather than followed: what stands at the name itself
// must be nothing, a regular file or a link, and none of the inputs, however they are named.
std::optional<FileError> check_own_target(const std::filesystem::path& path, const InputFiles& inputs)
{
    struct stat status = {};
    if (::lstat(path.c_str(), &status) != 0) {
        return errno == ENOENT ? std::nullopt : std::optional<FileError>(system_failure(path));
    }
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
        return not_regular(path, status.st_mode);
    }
    for (const std::filesystem::path& input : inputs) {
        struct stat read = {};
        struct stat named = {};
        if ((::stat(input.c_str(), &read) == 0 && same_file(read, status))
            || (::lstat(input.c_str(), &named) == 0 && same_file(named, status))) {
            return same_as_input(path, input);
        }
    }
    return std::nullopt;
}

// ".NAME.zud4-tmp-": NAME cut, at a character boundary, so the whole temporary name fits in a file name.
std::string temporary_prefix(const std::string& name)
{
    std::size_t keep = std::min(name.size(), NAME_MAX_BYTES - 1 - TEMPORARY_MARK.size() - TEMPORARY_RANDOM_PART);
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) {
        --keep;
    }
    return "." + name.substr(0, keep) + std::string(TEMPORARY_MARK);
}

// Whether the lock could not be had because the file system keeps no such locks, rather than because
// another holds it.
bool locks_unsupported(int error)
{
    return error != EWOULDBLOCK && error != EINTR;
}

// Created with O_EXCL under a fresh random name, so it is never a file that was there before, and locked
// for as long as it is open, which tells every other writer's clean-up that it is in use. A clean-up that
// took it between its creation and the lock has unlinked it; then another name is tried. `mode` is the
// mode it is created with (the umask applies).
int create_temporary(const std::filesystem::path& folder,
                     const std::string& prefix,
                     mode_t mode,
                     std::filesystem::path& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder / (prefix + random_name_part());
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            return fd;
        }
        int locked = -1;
        do {
            locked = ::flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        // Without locks, clean-ups fall back on the file's age, which a write in progress never reaches.
        struct stat status = {};
        if (::fstat(fd, &status) == 0 && status.st_nlink > 0) {
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// A temporary file this old when its writer's lock cannot be tested is taken for a killed write's.
constexpr std::chrono::minutes STALE_AGE{1};

bool older_than_stale_age(const struct stat& status)
{
    const auto modified = std::chrono::system_clock::from_time_t(status.st_mtim.tv_sec);
    return std::chrono::system_clock::now() - modified > STALE_AGE;
}

// Removes the temporary file when no live writer can own it: its writer's lock is free (the lock of a
// killed process is released with it), or, where locks cannot be tested, it is older than a minute.
void remove_if_stale(const std::filesystem::path& path)
{
    struct stat named = {};
    if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) {
        return;
    }
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (older_than_stale_age(named)) {
            ::unlink(path.c_str());
        }
        return;
    }
    struct stat opened = {};
    if (::fstat(fd.get(), &opened) != 0 || !same_file(opened, named)) {
        return;
    }
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (locks_unsupported(errno) && older_than_stale_age(opened)) {
            ::unlink(path.c_str());
        }
        return;
    }
    // Held by us, so no writer can start on it; unlinked only while the name still holds the file locked.
    if (::lstat(path.c_str(), &named) == 0 && same_file(opened, named)) {
        ::unlink(path.c_str());
    }
}

void remove_stale_temporaries(const std::filesystem::path& folder, const std::string& prefix)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == prefix.size() + TEMPORARY_RANDOM_PART && name.starts_with(prefix)) {
            remove_if_stale(entry.path());
        }
    }
}

std::optional<FileError> write_all(int fd, const std::filesystem::path& path, std::span<const Byte> bytes)
{
    // A write may stop short without an error (a disk that fills up mid-way); the next one then
    // fails with the system's reason, which is what the user must see.
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t got = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return system_failure(path);
        }
        written += static_cast<std::size_t>(got);
    }
    if (::fsync(fd) != 0) {
        return system_failure(path);
    }
    return std::nullopt;
}

// The owner and group first, since changing them may clear set-id bits that the mode then restores.
// A process may give a file only its own user and its own groups (root any): what it may not set stays
// as created.
std::optional<FileError> take_attributes(int fd, const std::filesystem::path& path, const struct stat& source)
{
    if (::fchown(fd, source.st_uid, source.st_gid) != 0) {
        if (errno != EPERM) {
            return system_failure(path);
        }
        if (::fchown(fd, static_cast<uid_t>(-1), source.st_gid) != 0 && errno != EPERM) {
            return system_failure(path);
        }
    }
    if (::fchmod(fd, source.st_mode & 07777) != 0) {
        return system_failure(path);
    }
    return std::nullopt;
}

void sync_folder(const std::filesystem::path& folder)
{
    const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) {
        ::fsync(fd.get()); // the rename is done either way; this only hastens it to the disk
    }
}

// Where the new file goes: the target, or for a link written through, the file the link leads to.
Expected<std::filesystem::path, FileError> final_name(const std::filesystem::path& path, const WriteOptions& options)
{
    std::error_code error;
    if (!options.through_links || !std::filesystem::is_symlink(path, error)) {
        return path;
    }
    std::filesystem::path target = std::filesystem::canonical(path, error);
    if (error) {
        FileError failed = failure(path, error.message(), FileProblem::System);
        failed.code = error;
        return Unexpected{failed};
    }
    return target;
}

} // namespace

std::optional<FileError> write_file_atomically(const std::filesystem::path& path,
                                               std::span<const Byte> bytes,
                                               const InputFiles& inputs,
                                               const WriteOptions& options)
{
    if (auto refused = options.through_links ? check_write_target(path, inputs) : check_own_target(path, inputs)) {
        return refused;
    }
    const auto target = final_name(path, options);
    if (!target) {
        return target.error();
    }
    std::error_code error;
    const std::filesystem::path folder = target->has_parent_path() ? target->parent_path() : ".";
    // Said plainly, where the system's own text would only be "No such file or directory".
    if (!std::filesystem::is_directory(folder, error)) {
        FileError missing = failure(path, "the folder '" + folder.string() + "' does not exist", FileProblem::NoFolder);
        missing.other = folder;
        return missing;
    }
    struct stat attributes = {};
    const bool has_source = options.attributes_from.empty()
        ? ::lstat(target->c_str(), &attributes) == 0 && S_ISREG(attributes.st_mode)
        : ::stat(options.attributes_from.c_str(), &attributes) == 0;

    const std::string prefix = temporary_prefix(target->filename().string());
    std::filesystem::path temporary;
    // Readable by the owner alone until it has the mode it is to have.
    FileDescriptor fd(create_temporary(folder, prefix, has_source ? 0600 : 0666, temporary));
    if (fd.get() < 0) {
        return system_failure(path);
    }
    auto written = write_all(fd.get(), path, bytes);
    if (!written && has_source) {
        written = take_attributes(fd.get(), path, attributes);
    }
    const bool renamed = !written && ::rename(temporary.c_str(), target->c_str()) == 0;
    if (!written && !renamed) {
        written = system_failure(path);
    }
    // Closed after the rename, which drops the lock: until then no clean-up takes the file for stale.
    if (!fd.close() && !written) {
        written = system_failure(path);
    }
    if (!renamed) {
        ::unlink(temporary.c_str());
    }
    if (written) {
        return written;
    }
    sync_folder(folder);
    remove_stale_temporaries(folder, prefix);
    return std::nullopt;
}

bool standard_output_is_terminal()
{
    return isatty(STDOUT_FILENO) == 1;
}

} // namespace zud4
