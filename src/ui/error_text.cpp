// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/error_text.hpp"

#include "save/layout.hpp"
#include "ui/ui_text.hpp"

#include <QCoreApplication>
#include <QDir>

#include <array>
#include <utility>

namespace zud4::ui {
namespace {

QString translate(const char* text)
{
    return QCoreApplication::translate("ErrorText", text);
}

// The failures a user meets most; any other is named by its number, so that no text of the system's
// own (in English, or in the system's language) mixes into the window's.
constexpr std::array SYSTEM_TEXTS{
    std::pair{std::errc::no_such_file_or_directory, QT_TRANSLATE_NOOP("ErrorText", "文件或文件夹不存在")},
    std::pair{std::errc::permission_denied, QT_TRANSLATE_NOOP("ErrorText", "没有权限")},
    std::pair{std::errc::operation_not_permitted, QT_TRANSLATE_NOOP("ErrorText", "不允许此操作")},
    std::pair{std::errc::no_space_on_device, QT_TRANSLATE_NOOP("ErrorText", "磁盘空间不足")},
    std::pair{std::errc::read_only_file_system, QT_TRANSLATE_NOOP("ErrorText", "文件系统是只读的")},
    std::pair{std::errc::is_a_directory, QT_TRANSLATE_NOOP("ErrorText", "这是一个文件夹")},
    std::pair{std::errc::not_a_directory, QT_TRANSLATE_NOOP("ErrorText", "路径中的一部分不是文件夹")},
    std::pair{std::errc::filename_too_long, QT_TRANSLATE_NOOP("ErrorText", "文件名太长")},
    std::pair{std::errc::file_exists, QT_TRANSLATE_NOOP("ErrorText", "文件已存在")},
    std::pair{std::errc::io_error, QT_TRANSLATE_NOOP("ErrorText", "读写出错")},
    std::pair{std::errc::not_enough_memory, QT_TRANSLATE_NOOP("ErrorText", "内存不足")},
    std::pair{std::errc::too_many_files_open, QT_TRANSLATE_NOOP("ErrorText", "打开的文件太多")},
    std::pair{std::errc::device_or_resource_busy, QT_TRANSLATE_NOOP("ErrorText", "文件正被其他程序使用")},
    std::pair{std::errc::text_file_busy, QT_TRANSLATE_NOOP("ErrorText", "文件正被其他程序使用")},
    std::pair{std::errc::file_too_large, QT_TRANSLATE_NOOP("ErrorText", "文件太大")},
    std::pair{std::errc::too_many_symbolic_link_levels, QT_TRANSLATE_NOOP("ErrorText", "符号链接层数太多")},
};

QString system_text(const std::error_code& code)
{
    const std::error_condition condition = code.default_error_condition();
    for (const auto& [known, text] : SYSTEM_TEXTS) {
        if (condition == known) {
            return translate(text);
        }
    }
    return QCoreApplication::translate("ErrorText", "系统错误 %1").arg(code.value());
}

QString reason_text(const FileError& error)
{
    switch (error.problem) {
    case FileProblem::System:
        return system_text(error.code);
    case FileProblem::Folder:
        return QCoreApplication::translate("ErrorText", "这是一个文件夹");
    case FileProblem::Fifo:
        return QCoreApplication::translate("ErrorText", "这是一个管道, 不是普通文件");
    case FileProblem::Device:
        return QCoreApplication::translate("ErrorText", "这是一个设备, 不是普通文件");
    case FileProblem::Socket:
        return QCoreApplication::translate("ErrorText", "这是一个套接字, 不是普通文件");
    case FileProblem::NotRegular:
        return QCoreApplication::translate("ErrorText", "这不是普通文件");
    case FileProblem::SameAsInput:
        return QCoreApplication::translate("ErrorText", "它就是输入文件 %1")
            .arg(QDir::toNativeSeparators(to_qt_path(error.other)));
    case FileProblem::NotText:
        return QCoreApplication::translate("ErrorText", "文件含有 NUL 字节, 不是文本文件");
    case FileProblem::TooLarge:
        return QCoreApplication::translate("ErrorText", "文件有 %1 字节, 超过了上限 %2 字节")
            .arg(error.size)
            .arg(error.limit);
    case FileProblem::NoFolder:
        return QCoreApplication::translate("ErrorText", "文件夹 %1 不存在")
            .arg(QDir::toNativeSeparators(to_qt_path(error.other)));
    case FileProblem::ReadOnly:
        return QCoreApplication::translate("ErrorText", "文件被设为只读");
    case FileProblem::BrokenLink:
        return QCoreApplication::translate("ErrorText", "这是一个符号链接, 它指向的文件无法访问：%1")
            .arg(system_text(error.code));
    case FileProblem::Other:
        break;
    }
    // A refusal the core names only in words: shown as it is rather than not at all.
    return from_utf8(error.reason);
}

} // namespace

QString describe_file_error(const FileError& error, FileAction action)
{
    const QString path = QDir::toNativeSeparators(to_qt_path(error.path));
    const char* text = nullptr;
    switch (action) {
    case FileAction::Read:
        text = QT_TRANSLATE_NOOP("ErrorText", "无法读取 %1：%2");
        break;
    case FileAction::Write:
        text = QT_TRANSLATE_NOOP("ErrorText", "无法写入 %1：%2");
        break;
    case FileAction::BackUp:
        text = QT_TRANSLATE_NOOP("ErrorText", "无法备份 %1：%2");
        break;
    }
    return translate(text).arg(path, reason_text(error));
}

QString describe_load_failure(const LoadFileFailure& failure)
{
    switch (failure.kind) {
    case LoadError::CannotRead:
        return failure.file ? describe_file_error(*failure.file, FileAction::Read) : from_utf8(failure.detail);
    case LoadError::TooShort:
        return QCoreApplication::translate("ErrorText", "存档应有 %1 字节, 这个文件只有 %2 字节")
            .arg(SAVE_SIZE)
            .arg(failure.found);
    case LoadError::ChecksumMismatch:
        return QCoreApplication::translate("ErrorText", "数据块 B3 的校验和是 %1, 但其字节之和是 %2")
            .arg(failure.stored_checksum)
            .arg(failure.computed_checksum);
    }
    return from_utf8(failure.detail);
}

} // namespace zud4::ui
