// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/file/file_io.hpp"

#include "save/file/readable_file.hpp"
#include "save/file/temporary_name.hpp"

#include <windows.h>

#include <algorithm>
#include <array>

namespace zud4 {
namespace {

// A file name may have 255 UTF-16 units; the temporary name adds a dot before and this after the target's name.
constexpr std::size_t NAME_MAX_UNITS = 255;
constexpr std::wstring_view TEMPORARY_MARK = L".zud4-tmp-";
// Other programs may read, write or rename the file meanwhile, as they may on other systems.
constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// A write that stops short still leaves a whole chunk of DWORD size for the next call.
constexpr std::size_t CHUNK = 1u << 30;

FileError failure(const std::filesystem::path& path, std::string reason, FileProblem problem = FileProblem::Other)
{
    FileError error{path, std::move(reason)};
    error.problem = problem;
    return error;
}

struct ErrorText
{
    DWORD code;
    const char* text;
};

// The failures a user meets most, worded as on the other systems, so that a message reads the same everywhere.
constexpr std::array ERROR_TEXTS{
    ErrorText{ERROR_FILE_NOT_FOUND, "No such file or directory"},
    ErrorText{ERROR_PATH_NOT_FOUND, "No such file or directory"},
    ErrorText{ERROR_ACCESS_DENIED, "Permission denied"},
    ErrorText{ERROR_SHARING_VIOLATION, "it is in use by another program"},
    ErrorText{ERROR_LOCK_VIOLATION, "it is in use by another program"},
    ErrorText{ERROR_DISK_FULL, "No space left on device"},
    ErrorText{ERROR_HANDLE_DISK_FULL, "No space left on device"},
    ErrorText{ERROR_WRITE_PROTECT, "Read-only file system"},
    ErrorText{ERROR_FILENAME_EXCED_RANGE, "File name too long"},
    ErrorText{ERROR_FILE_EXISTS, "File exists"},
    ErrorText{ERROR_ALREADY_EXISTS, "File exists"},
    ErrorText{ERROR_NOT_ENOUGH_MEMORY, "Cannot allocate memory"},
    ErrorText{ERROR_OUTOFMEMORY, "Cannot allocate memory"},
};

// Any other failure in the system's English words, on one line.
std::string error_text(DWORD code)
{
    const auto* known = std::find_if(
        ERROR_TEXTS.begin(), ERROR_TEXTS.end(), [code](const ErrorText& entry) { return entry.code == code; });
    if (known != ERROR_TEXTS.end()) {
        return known->text;
    }
    std::array<char, 512> buffer{};
    const DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                          nullptr,
                                          code,
                                          MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                          buffer.data(),
                                          static_cast<DWORD>(buffer.size()),
                                          nullptr);
    std::string text(buffer.data(), length);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.' || text.back() == ' ')) {
        text.pop_back();
    }
    return text.empty() ? "Windows error " + std::to_string(code) : text;
}

FileError system_failure(const std::filesystem::path& path, DWORD code)
{
    FileError error = failure(path, error_text(code), FileProblem::System);
    error.code = std::error_code(static_cast<int>(code), std::system_category());
    return error;
}

FileError system_failure(const std::filesystem::path& path)
{
    return system_failure(path, ::GetLastError());
}

class FileHandle
{
public:
    explicit FileHandle(HANDLE handle)
        : handle_(handle)
    {
    }
    ~FileHandle()
    {
        if (valid()) {
            ::CloseHandle(handle_);
        }
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    [[nodiscard]] HANDLE get() const { return handle_; }
    [[nodiscard]] bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Closes now, for the error a close can report.
    [[nodiscard]] bool close()
    {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return ::CloseHandle(handle) != 0;
    }

private:
    HANDLE handle_;
};

constexpr std::string_view DEVICE = "it is a device, not a regular file";
constexpr std::string_view PIPE = "it is a pipe, not a regular file";
constexpr std::string_view FOLDER = "it is a folder";
constexpr std::string_view NOT_REGULAR = "it is not a regular file";

// The reserved names (NUL, CON, COM1, ...: in any folder, where the system still reserves them there), paths
// that begin with \\.\ and local pipes are all in the device namespace, where the system's own full path puts
// them. Such a name is refused before it is opened: opening a pipe connects to its server, reading CON waits
// for the keyboard.
bool names_a_device(const std::filesystem::path& path)
{
    const DWORD needed = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        return false; // the open that follows reports why the name is no good
    }
    std::wstring full(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    full.resize(std::min<DWORD>(length, needed));
    return full.starts_with(L"\\\\.\\");
}

// What the handle is when it is not a disk file; nothing when it is one. Folders open too, so as to be named.
std::optional<std::string> not_a_disk_file(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info)
{
    switch (::GetFileType(handle)) {
    case FILE_TYPE_DISK:
        break;
    case FILE_TYPE_CHAR:
        return std::string(DEVICE);
    case FILE_TYPE_PIPE:
        return std::string(PIPE);
    default:
        return std::string(NOT_REGULAR);
    }
    if (::GetFileInformationByHandle(handle, &info) == 0) {
        return error_text(::GetLastError());
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::string(FOLDER);
    }
    return std::nullopt;
}

// A refusal not_a_disk_file words, by what it names.
FileError not_a_disk_file_failure(const std::filesystem::path& path, std::string kind)
{
    FileProblem problem = FileProblem::Other;
    for (const auto& [text, named] : {std::pair{DEVICE, FileProblem::Device},
                                      std::pair{PIPE, FileProblem::Fifo},
                                      std::pair{FOLDER, FileProblem::Folder},
                                      std::pair{NOT_REGULAR, FileProblem::NotRegular}}) {
        if (kind == text) {
            problem = named;
        }
    }
    return failure(path, std::move(kind), problem);
}

// A symbolic link is followed unless the link itself is asked for.
HANDLE open_existing(const std::filesystem::path& path, DWORD access, bool follow_links = true)
{
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (follow_links ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    return ::CreateFileW(path.c_str(), access, SHARE_ALL, nullptr, OPEN_EXISTING, flags, nullptr);
}

bool is_missing(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

} // namespace

struct ReadableFile::Handle
{
    FileHandle file;
};

Expected<ReadableFile, FileError> ReadableFile::open(const std::filesystem::path& path)
{
    if (names_a_device(path)) {
        return Unexpected{failure(path, std::string(DEVICE), FileProblem::Device)};
    }
    const HANDLE opened = open_existing(path, GENERIC_READ);
    if (opened == INVALID_HANDLE_VALUE) {
        return Unexpected{system_failure(path)};
    }
    OwnedHandle handle(new Handle{FileHandle(opened)});
    BY_HANDLE_FILE_INFORMATION info{};
    if (auto kind = not_a_disk_file(handle->file.get(), info)) {
        return Unexpected{not_a_disk_file_failure(path, std::move(*kind))};
    }
    const auto size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return ReadableFile(std::move(handle), static_cast<std::size_t>(size), path);
}

Expected<std::size_t, FileError> ReadableFile::read_into(std::span<Byte> buffer)
{
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        DWORD got = 0;
        const auto asked = static_cast<DWORD>(std::min(buffer.size() - filled, CHUNK));
        if (::ReadFile(handle_->file.get(), buffer.data() + filled, asked, &got, nullptr) == 0) {
            return Unexpected{system_failure(path_)};
        }
        if (got == 0) {
            break;
        }
        filled += got;
    }
    return filled;
}

void ReadableFile::Close::operator()(Handle* handle) const noexcept
{
    delete handle;
}

bool names_nothing(const std::filesystem::path& path)
{
    return ::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES && is_missing(::GetLastError());
}

namespace {

// Volume serial number and file index: the same pair for every name of one file (case, short names, "..",
// either slash, hard links).
struct FileIdentity
{
    DWORD volume = 0;
    DWORD high = 0;
    DWORD low = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identity_of(const std::filesystem::path& path, bool follow_links)
{
    if (names_a_device(path)) {
        return std::nullopt;
    }
    const FileHandle handle(open_existing(path, FILE_READ_ATTRIBUTES, follow_links));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!handle.valid() || ::GetFileType(handle.get()) != FILE_TYPE_DISK
        || ::GetFileInformationByHandle(handle.get(), &info) == 0) {
        return std::nullopt;
    }
    return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

// What check_write_target says, for the file a link leads to or, when links are not followed, for
// the link itself, which a write then replaces.
std::optional<FileError> check_target(const std::filesystem::path& path, const InputFiles& inputs, bool follow_links)
{
    if (names_a_device(path)) {
        return failure(path, std::string(DEVICE), FileProblem::Device);
    }
    const FileHandle handle(open_existing(path, FILE_READ_ATTRIBUTES, follow_links));
    if (!handle.valid()) {
        const DWORD error = ::GetLastError();
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            FileError broken = failure(path,
                                       "it is a symbolic link to a file that cannot be reached: " + error_text(error),
                                       FileProblem::BrokenLink);
            broken.code = std::error_code(static_cast<int>(error), std::system_category());
            return broken;
        }
        return is_missing(error) ? std::nullopt : std::optional<FileError>(system_failure(path, error));
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (auto kind = not_a_disk_file(handle.get(), info)) {
        return not_a_disk_file_failure(path, std::move(*kind));
    }
    // Replacing would fail with a bare "Permission denied"; the user marked it so on purpose.
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return failure(path, "it is marked read-only", FileProblem::ReadOnly);
    }
    const FileIdentity target{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
    for (const std::filesystem::path& input : inputs) {
        if (identity_of(input, true) == target || identity_of(input, false) == target) {
            FileError same
                = failure(path, "it is the same file as the input '" + input.string() + "'", FileProblem::SameAsInput);
            same.other = input;
            return same;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<FileError> check_write_target(const std::filesystem::path& path, const InputFiles& inputs)
{
    return check_target(path, inputs, true);
}

namespace {

// ".NAME.zud4-tmp-": NAME cut, never inside a surrogate pair, so the whole temporary name fits in a file name.
std::wstring temporary_prefix(const std::wstring& name)
{
    std::size_t keep = std::min(name.size(), NAME_MAX_UNITS - 1 - TEMPORARY_MARK.size() - TEMPORARY_RANDOM_PART);
    if (keep > 0 && keep < name.size() && name[keep - 1] >= 0xD800 && name[keep - 1] <= 0xDBFF) {
        --keep;
    }
    return L"." + name.substr(0, keep) + std::wstring(TEMPORARY_MARK);
}

// Created under a fresh random name that did not exist, shared with no one while it is written, and marked
// for deletion until it is complete: a write killed before that leaves nothing behind.
HANDLE create_temporary(const std::filesystem::path& folder, const std::wstring& prefix, std::filesystem::path& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string part = random_name_part();
        name = folder / (prefix + std::wstring(part.begin(), part.end()));
        const HANDLE handle = ::CreateFileW(
            name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE
            || (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS)) {
            return handle;
        }
    }
    return INVALID_HANDLE_VALUE;
}

bool mark_for_deletion(HANDLE handle, bool deleted)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = deleted ? TRUE : FALSE;
    return ::SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

std::optional<FILETIME> last_written(const std::filesystem::path& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) == 0) {
        return std::nullopt;
    }
    return data.ftLastWriteTime;
}

// Temporary files of this target that a write left when it was killed between finishing its file and
// renaming it: older than the file just written, so never the file of a write still going on (which is
// shared with no one and could not be deleted anyway).
void remove_stale_temporaries(const std::filesystem::path& folder,
                              const std::wstring& prefix,
                              const std::filesystem::path& target)
{
    const auto written = last_written(target);
    if (!written) {
        return;
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::wstring name = entry.path().filename().wstring();
        if (name.size() != prefix.size() + TEMPORARY_RANDOM_PART || !name.starts_with(prefix)) {
            continue;
        }
        const auto stale = last_written(entry.path());
        const DWORD attributes = ::GetFileAttributesW(entry.path().c_str());
        if (stale && ::CompareFileTime(&*stale, &*written) < 0 && attributes != INVALID_FILE_ATTRIBUTES
            && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0) {
            ::DeleteFileW(entry.path().c_str());
        }
    }
}

std::optional<FileError> write_all(HANDLE handle, const std::filesystem::path& path, std::span<const Byte> bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        DWORD put = 0;
        const auto asked = static_cast<DWORD>(std::min(bytes.size() - written, CHUNK));
        if (::WriteFile(handle, bytes.data() + written, asked, &put, nullptr) == 0) {
            return system_failure(path);
        }
        if (put == 0) {
            return system_failure(path, ERROR_DISK_FULL);
        }
        written += put;
    }
    if (::FlushFileBuffers(handle) == 0) {
        return system_failure(path);
    }
    return std::nullopt;
}

// Hidden, system and archive marks of the file replaced (or of the file the options name), so that the
// new file looks as that one did.
std::optional<FileError> keep_marks(HANDLE handle, const std::filesystem::path& path, DWORD previous)
{
    constexpr DWORD KEPT
        = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if ((previous & KEPT) == 0) {
        return std::nullopt;
    }
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = previous & KEPT;
    if (::SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic) == 0) {
        return system_failure(path);
    }
    return std::nullopt;
}

// The file a symbolic link leads to, which is the file to replace; any other path as it is.
Expected<std::filesystem::path, FileError> written_through(const std::filesystem::path& path,
                                                           const WriteOptions& options)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (!options.through_links || attributes == INVALID_FILE_ATTRIBUTES
        || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return path;
    }
    const FileHandle handle(open_existing(path, FILE_READ_ATTRIBUTES));
    if (!handle.valid()) {
        return Unexpected{system_failure(path)};
    }
    std::wstring final_path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(
            handle.get(), final_path.data(), static_cast<DWORD>(final_path.size()), FILE_NAME_NORMALIZED);
        if (length == 0) {
            return Unexpected{system_failure(path)};
        }
        if (length < final_path.size()) {
            final_path.resize(length);
            return std::filesystem::path(final_path);
        }
        final_path.resize(length);
    }
}

} // namespace

// The temporary file is renamed over the target with MoveFileExW, one rename that either happens or not;
// ReplaceFileW is several steps, and a failure half-way can leave the target under another name.
std::optional<FileError> write_file_atomically(const std::filesystem::path& path,
                                               std::span<const Byte> bytes,
                                               const InputFiles& inputs,
                                               const WriteOptions& options)
{
    if (auto refused = check_target(path, inputs, options.through_links)) {
        return refused;
    }
    const auto target = written_through(path, options);
    if (!target) {
        return target.error();
    }
    const std::filesystem::path folder = target->has_parent_path() ? target->parent_path() : ".";
    // Said plainly, where the system's own text would only be "No such file or directory". Asked of the
    // system itself: the C runtime's stat knows no drive's current folder ("C:").
    const DWORD folder_attributes = ::GetFileAttributesW(folder.c_str());
    if (folder_attributes == INVALID_FILE_ATTRIBUTES || (folder_attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        FileError missing = failure(path, "the folder '" + folder.string() + "' does not exist", FileProblem::NoFolder);
        missing.other = folder;
        return missing;
    }
    const DWORD previous
        = ::GetFileAttributesW(options.attributes_from.empty() ? target->c_str() : options.attributes_from.c_str());

    const std::wstring prefix = temporary_prefix(target->filename().wstring());
    std::filesystem::path temporary;
    FileHandle handle(create_temporary(folder, prefix, temporary));
    if (!handle.valid()) {
        return system_failure(path);
    }
    if (!mark_for_deletion(handle.get(), true)) {
        return system_failure(path);
    }
    auto written = write_all(handle.get(), path, bytes);
    if (!written && previous != INVALID_FILE_ATTRIBUTES) {
        written = keep_marks(handle.get(), path, previous);
    }
    if (written) {
        return written; // closing the handle deletes the temporary file
    }
    if (!mark_for_deletion(handle.get(), false)) {
        return system_failure(path);
    }
    if (!handle.close()) {
        written = system_failure(path);
    }
    if (!written
        && ::MoveFileExW(temporary.c_str(), target->c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        written = system_failure(path);
    }
    if (written) {
        ::DeleteFileW(temporary.c_str());
        return written;
    }
    remove_stale_temporaries(folder, prefix, *target);
    return std::nullopt;
}

// A console only: NUL is a character device too, and a save sent there is no harm.
bool standard_output_is_terminal()
{
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

} // namespace zud4
