// SPDX-License-Identifier: GPL-3.0-or-later
// What only Windows has: device names, short names, drive-relative paths, read-only marks, and a writer
// that dies while its temporary file is still open.
#include "save/file/file_io.hpp"
#include "save/file/utf8_path.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <set>

namespace zud4 {
namespace {

namespace fs = std::filesystem;

const Bytes OLD = {'o', 'l', 'd'};
const Bytes NEW = {'n', 'e', 'w', '!'};

std::set<std::string> names_in(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::u8string name = entry.path().filename().u8string();
        names.emplace(name.begin(), name.end());
    }
    return names;
}

// A named pipe with a server end, so that the name exists while the test runs.
class Pipe
{
public:
    Pipe()
        : name_(L"\\\\.\\pipe\\zud4-test-" + std::to_wstring(::GetCurrentProcessId()))
        , handle_(::CreateNamedPipeW(name_.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr))
    {
    }
    ~Pipe() { ::CloseHandle(handle_); }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    [[nodiscard]] fs::path path() const { return name_; }

private:
    std::wstring name_;
    HANDLE handle_;
};

// Neither a write nor a read touches a device or a pipe, nor waits on one (reading CON would wait for
// the keyboard); the message names the path as given.
TEST(WindowsNotDiskFiles, AreRefusedForWritingAndReading)
{
    const test::TempDir dir;
    const Pipe pipe;
    for (const fs::path& device :
         std::vector<fs::path>{"NUL", "nul", "CON", "COM1", "\\\\.\\NUL", dir.path() / "NUL", "//./CON", pipe.path()}) {
        const auto written = write_file_atomically(device, NEW);
        ASSERT_TRUE(written.has_value()) << device;
        EXPECT_EQ(written->reason, "it is a device, not a regular file") << device;
        EXPECT_NE(written->message("write").find(device.string()), std::string::npos) << written->message("write");
        const auto read = read_whole_file(device, 100);
        ASSERT_FALSE(read.has_value()) << device;
        EXPECT_EQ(read.error().reason, "it is a device, not a regular file") << device;
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// The current folder of the process, restored at the end of the test.
class CurrentFolder
{
public:
    explicit CurrentFolder(const fs::path& folder)
        : previous_(fs::current_path())
    {
        fs::current_path(folder);
    }
    ~CurrentFolder() { fs::current_path(previous_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    fs::path previous_;
};

std::wstring short_name(const fs::path& path)
{
    std::wstring name(MAX_PATH, L'\0');
    name.resize(::GetShortPathNameW(path.c_str(), name.data(), MAX_PATH));
    return name;
}

struct Spelling
{
    const char* what;
    fs::path (*spell)(const fs::path& folder);
};

// Other names of folder\a long save name.sav.
const Spelling SPELLINGS[] = {
    {"upper case", [](const fs::path& folder) { return folder / "A LONG SAVE NAME.SAV"; }},
    {"short name", [](const fs::path& folder) { return fs::path(short_name(folder / "a long save name.sav")); }},
    {"..", [](const fs::path& folder) { return folder / "sub" / ".." / "a long save name.sav"; }},
    {"forward slashes",
     [](const fs::path& folder) { return fs::path(folder.generic_wstring() + L"/a long save name.sav"); }},
    {"drive-relative", [](const fs::path& folder) { return folder.root_name() / "a long save name.sav"; }},
    {"hard link",
     [](const fs::path& folder) {
         const fs::path link = folder / "link.sav";
         ::CreateHardLinkW(link.c_str(), (folder / "a long save name.sav").c_str(), nullptr);
         return link;
     }},
};

TEST(WindowsSameFile, IsRefusedHoweverItIsSpelled)
{
    for (const Spelling& spelling : SPELLINGS) {
        const test::TempDir dir;
        const CurrentFolder current(dir.path()); // for the drive-relative name
        fs::create_directory(dir.file("sub"));
        const fs::path input = dir.file("a long save name.sav");
        test::write_bytes(input, OLD);
        const fs::path target = spelling.spell(dir.path());
        ASSERT_NE(target.native(), input.native()) << spelling.what;
        const std::set<std::string> before = names_in(dir.path());

        const auto refused = write_file_atomically(target, NEW, {input});
        ASSERT_TRUE(refused.has_value()) << spelling.what << ": " << target;
        EXPECT_EQ(refused->reason, "it is the same file as the input '" + input.string() + "'") << spelling.what;
        EXPECT_EQ(test::read_bytes(input), OLD) << spelling.what;
        EXPECT_EQ(names_in(dir.path()), before) << spelling.what;
    }
}

TEST(WindowsTargets, ADriveRelativeNameIsWrittenInThatDrivesCurrentFolder)
{
    const test::TempDir dir;
    const CurrentFolder current(dir.path());
    const auto failure = write_file_atomically(dir.path().root_name() / "out.sav", NEW);
    ASSERT_FALSE(failure.has_value()) << failure->message("write");
    EXPECT_EQ(test::read_bytes(dir.file("out.sav")), NEW);
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"out.sav"});
}

TEST(WindowsTargets, AReadOnlyFileIsRefusedAndAHiddenOneStaysHidden)
{
    const test::TempDir dir;
    const fs::path locked = dir.file("locked.sav");
    test::write_bytes(locked, OLD);
    ::SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY);
    const auto refused = write_file_atomically(locked, NEW);
    ::SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->reason, "it is marked read-only");
    EXPECT_EQ(test::read_bytes(locked), OLD);

    const fs::path hidden = dir.file("hidden.sav");
    test::write_bytes(hidden, OLD);
    ::SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
    ASSERT_FALSE(write_file_atomically(hidden, NEW).has_value());
    EXPECT_EQ(test::read_bytes(hidden), NEW);
    EXPECT_NE(::GetFileAttributesW(hidden.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"hidden.sav", "locked.sav"}));
}

TEST(WindowsTargets, ChineseNamesAreWrittenReadAndNamedInUtf8)
{
    const test::TempDir dir;
    const fs::path save = dir.path() / utf8_path("存档.sav");
    ASSERT_FALSE(write_file_atomically(save, NEW).has_value());
    EXPECT_TRUE(fs::exists(dir.path() / L"\u5B58\u6863.sav"));
    EXPECT_EQ(*read_whole_file(save, 100), NEW);
    const auto missing = read_whole_file(dir.path() / utf8_path("没有.sav"), 100);
    ASSERT_FALSE(missing.has_value());
    EXPECT_NE(missing.error().message("read").find("没有.sav': No such file or directory"), std::string::npos)
        << missing.error().message("read");
}

std::uintmax_t temporary_bytes(const fs::path& folder)
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().filename() != "save.sav") {
            return fs::file_size(entry.path(), error);
        }
    }
    return 0;
}

// The writer is killed while it writes or flushes its temporary file: the old file stays, and nothing
// else is left in the folder, since the temporary file is marked to be deleted until it is complete. (In
// the instant between its creation and the mark, a kill leaves it empty, for the next write to remove.)
TEST(WindowsKilledWrite, LeavesTheOldFileAndNoTemporaryFile)
{
    const test::TempDir dir;
    const fs::path target = dir.file("save.sav");
    test::write_bytes(target, OLD);
    bool killed = false;
    for (std::size_t size = 64u << 20; !killed && size <= (512u << 20); size *= 2) {
        std::wstring command = L"\"" + fs::path(ZUD4_ATOMIC_WRITER).wstring() + L"\" \"" + target.wstring() + L"\" "
            + std::to_wstring(size);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        ASSERT_NE(
            ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process),
            0);
        // Killed once its temporary file has bytes in it.
        while (::WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
            if (temporary_bytes(dir.path()) > 0) {
                killed = ::TerminateProcess(process.hProcess, 9) != 0;
                break;
            }
        }
        ::WaitForSingleObject(process.hProcess, INFINITE);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        if (!killed) {
            test::write_bytes(target, OLD); // it finished first: again, with more to write
        }
    }
    ASSERT_TRUE(killed) << "every write finished before it could be killed";
    EXPECT_EQ(test::read_bytes(target), OLD);
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"save.sav"});
}

} // namespace
} // namespace zud4
