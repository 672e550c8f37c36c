// SPDX-License-Identifier: GPL-3.0-or-later
// File and load errors as the window shows them: every kind of refusal the core reports, read from real
// files, worded in the window's language and nothing of the core's English left in the Chinese window.

#include "fake_dialogs.hpp"
#include "save/file/save_file.hpp"
#include "save/layout.hpp"
#include "support/temp_dir.hpp"
#include "ui/error_text.hpp"
#include "ui/form1.hpp"
#include "ui/language.hpp"
#include "ui/ui_text.hpp"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTest>

#include <sys/stat.h>

#include <functional>
#include <memory>

using namespace zud4;
using namespace zud4::ui;
using zud4::test::TempDir;

namespace {

// Provokes real errors in temporary folders and compares their wording with texts written out in
// Chinese and English. A table pairs each way of failing with its expected sentences, and one test
// walks it in both languages; two more cover failures to load a save and the message the main
// window passes on. The translators belong to the application and outlast a test, so tests that
// switch to English go back to Chinese, and init sets Chinese again before each test.
QString shown(const std::filesystem::path& path)
{
    return QDir::toNativeSeparators(to_qt_path(path));
}

// The error one core call gives for a file prepared in the folder.
struct Case
{
    const char* name;
    // Prepares its own files in the empty folder it is given, then makes the failing call.
    std::function<FileError(const TempDir&)> error;
    // The action is chosen here and passed to the wording; the error does not decide it.
    FileAction action;
    QString chinese; // %1 the path, %2 the other path or number the error names
    QString english;
    // Gives the text for %2, or an empty string when the sentence has no second place to fill.
    std::function<QString(const TempDir&)> argument;
};

// A read that succeeds gives a default FileError, whose empty path makes the test fail under the
// case's name. The size limit is a parameter so that a tiny file can be too large.
FileError read_error(const std::filesystem::path& path, std::size_t max_bytes = MAX_INI_SIZE)
{
    auto read = read_whole_file(path, max_bytes);
    return read ? FileError{} : read.error();
}

std::vector<Case> cases()
{
    const auto none = [](const TempDir&) { return QString(); };
    return {
        {"missing file",
         [](const TempDir& dir) { return read_error(dir.file("missing.ini")); },
         FileAction::Read,
         QStringLiteral("无法读取 %1：文件或文件夹不存在"),
         QStringLiteral("Cannot read %1: No such file or folder"),
         none},
        {"folder",
         [](const TempDir& dir) { return read_error(dir.path()); },
         FileAction::Read,
         QStringLiteral("无法读取 %1：这是一个文件夹"),
         QStringLiteral("Cannot read %1: It is a folder"),
         none},
        {"FIFO",
         [](const TempDir& dir) {
             ::mkfifo(dir.file("pipe").c_str(), 0600);
             // Nothing writes to this pipe, so an ordinary blocking open would wait forever; the
             // refusal has to come from the kind of file.
             return read_error(dir.file("pipe"));
         },
         FileAction::Read,
         QStringLiteral("无法读取 %1：这是一个管道，不是普通文件"),
         QStringLiteral("Cannot read %1: It is a pipe, not a regular file"),
         none},
        {"device",
         [](const TempDir&) { return read_error("/dev/null"); },
         FileAction::Read,
         QStringLiteral("无法读取 %1：这是一个设备，不是普通文件"),
         QStringLiteral("Cannot read %1: It is a device, not a regular file"),
         none},
        {"too large",
         [](const TempDir& dir) {
             // Five bytes against a limit of 4 give the two numbers written out in the expected
             // sentences.
             zud4::test::write_text(dir.file("big.ini"), "12345");
             return read_error(dir.file("big.ini"), 4);
         },
         FileAction::Read,
         QStringLiteral("无法读取 %1：文件有 5 字节，超过了上限 4 字节"),
         QStringLiteral("Cannot read %1: The file has 5 bytes, more than the 4 it may have"),
         none},
        {"not text",
         [](const TempDir& dir) {
             zud4::test::write_bytes(dir.file("names.ini"), Bytes{'a', 0, 'b'});
             // The result is dereferenced directly, as in the next two cases, so the call must
             // give an error here.
             return *check_text_file(dir.file("names.ini"), MAX_INI_SIZE);
         },
         FileAction::Write,
         QStringLiteral("无法写入 %1：文件含有 NUL 字节，不是文本文件"),
         QStringLiteral("Cannot write %1: It holds NUL bytes, so it is not a text file"),
         none},
        {"missing folder",
         [](const TempDir& dir) { return *write_file_atomically(dir.file("gone") / "out.sav", Bytes{1}); },
         FileAction::Write,
         QStringLiteral("无法写入 %1：文件夹 %2 不存在"),
         QStringLiteral("Cannot write %1: The folder %2 does not exist"),
         [](const TempDir& dir) { return shown(dir.file("gone")); }},
        {"same as the input",
         [](const TempDir& dir) {
             // The input is spelled with an extra "." in its path, so the two paths differ as text
             // but name the same file. The message is expected to show the input as it was
             // spelled.
             zud4::test::write_text(dir.file("in.sav"), "x");
             return *check_write_target(dir.file("in.sav"), {dir.path() / "." / "in.sav"});
         },
         FileAction::BackUp,
         QStringLiteral("无法备份 %1：它就是输入文件 %2"),
         QStringLiteral("Cannot back up %1: It is the input file %2"),
         [](const TempDir& dir) { return shown(dir.path() / "." / "in.sav"); }},
    };
}

} // namespace

class TestErrorText : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function. User settings in INI format go to a new
    // temporary folder each time, so no test finds those of another.
    void init()
    {
        settings_ = std::make_unique<TempDir>();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(settings_->path()));
        // Chinese is the source language: its texts need no file, Qt's own are loaded where installed.
        (void)install_translators(*qApp, CHINESE);
    }

    void fileErrorsInTheWindowsLanguage()
    {
        for (const Case& c : cases()) {
            // A new folder for each case, so that files prepared for one cannot change the outcome
            // of another.
            const TempDir dir;
            const FileError error = c.error(dir);
            QVERIFY2(!error.path.empty(), c.name);
            // The same error object is worded twice, so the language must be applied when it is
            // described, not when it arises.
            for (const bool english : {false, true}) {
                // The translators are installed in both passes, but only English has to report
                // success.
                QVERIFY(install_translators(*qApp, english ? ENGLISH : CHINESE) || !english);
                // arg fills the lowest-numbered place left: the path goes into %1 here, and the
                // second call fills %2. That call is skipped for sentences without a second place.
                QString expected = (english ? c.english : c.chinese).arg(shown(error.path));
                if (const QString argument = c.argument(dir); !argument.isEmpty()) {
                    expected = expected.arg(argument);
                }
                QCOMPARE(describe_file_error(error, c.action), expected);
            }
            (void)install_translators(*qApp, CHINESE);
        }
    }

    void loadFailuresInTheWindowsLanguage()
    {
        const TempDir dir;
        zud4::test::write_bytes(dir.file("short.sav"), Bytes(12, 0));
        // A file of the right size gets past the length check, so its failure comes from the
        // checksums.
        zud4::test::write_bytes(dir.file("zeros.sav"), Bytes(SAVE_SIZE, 0));
        SaveImage image;
        const auto missing = load_save_image(dir.file("missing.sav"), image);
        const auto too_short = load_save_image(dir.file("short.sav"), image);
        const auto damaged = load_save_image(dir.file("zeros.sav"), image);
        // Only the missing file must carry a file error inside its load failure.
        QVERIFY(missing && missing->file && too_short && damaged);
        QCOMPARE(damaged->kind, LoadError::ChecksumMismatch);
        // With two different numbers, a message that swapped them would not match the expected
        // text.
        QVERIFY(damaged->stored_checksum != damaged->computed_checksum);

        QCOMPARE(describe_load_failure(*missing),
                 QStringLiteral("无法读取 %1：文件或文件夹不存在").arg(shown(dir.file("missing.sav"))));
        QCOMPARE(describe_load_failure(*too_short), QStringLiteral("存档应有 1264640 字节，这个文件只有 12 字节"));
        QCOMPARE(describe_load_failure(*damaged),
                 QStringLiteral("数据块 B3 的校验和是 %1，但其字节之和是 %2")
                     .arg(damaged->stored_checksum)
                     .arg(damaged->computed_checksum));
        // The failures found earlier are worded again after the switch, without loading the files
        // a second time.
        QVERIFY(install_translators(*qApp, ENGLISH));
        QCOMPARE(describe_load_failure(*too_short), QStringLiteral("A save has 1264640 bytes; this file has only 12"));
        QCOMPARE(describe_load_failure(*damaged),
                 QStringLiteral("The checksum of block B3 is %1, but its bytes sum to %2")
                     .arg(damaged->stored_checksum)
                     .arg(damaged->computed_checksum));
        // Chinese is the source language: its texts need no file, Qt's own are loaded where installed.
        (void)install_translators(*qApp, CHINESE);
    }

    // The window shows those words, not the core's English, under its own message.
    void windowShowsTheDetailInItsLanguage()
    {
        const TempDir dir;
        zud4::ui::test::FakeDialogs dialogs;
        TForm1 form(dialogs, dir.path());
        // The path is handed over directly, so no file name has to be queued in the fake dialogs;
        // they only record the message.
        form.open_file(to_qt_path(dir.file("missing.sav")));
        QCOMPARE(dialogs.messages.size(), std::size_t(1));
        QCOMPARE(dialogs.messages[0].text, QStringLiteral("非预期的文件格式！"));
        QCOMPARE(dialogs.messages[0].detail,
                 QStringLiteral("无法读取 %1：文件或文件夹不存在").arg(shown(dir.file("missing.sav"))));
    }

private:
    // Held as a member so that the folder outlives init and stays until the next init replaces it
    // or the test object is destroyed.
    std::unique_ptr<TempDir> settings_;
};

QTEST_MAIN(TestErrorText)
#include "error_text_test.moc"
