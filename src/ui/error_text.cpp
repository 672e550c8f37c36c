// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/error_text.hpp"

#include "save/layout.hpp"
#include "ui/field_text.hpp"
#include "ui/ui_text.hpp"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <array>
#include <utility>

namespace zud4::ui {
namespace {

// Turns the core's file, load and CSV error values into sentences for the user, with its own
// wordings looked up in the ErrorText translation context. A file error joins the action and the
// path to a reason, which for an operating system failure comes from a table of portable error
// conditions. A load failure reuses that path when the file could not be read. A CSV note gets its
// row and column put in front of its text, and shares the refusal wording of the window's input
// boxes. No state is kept between calls, so they may come in any order.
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

// The code is first mapped to its portable condition, so that one table serves the native error
// numbers of different platforms: a Windows "access denied" and a POSIX EACCES both match
// permission_denied. A code that matches no entry is shown with its own native value, not the
// mapped one.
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

// Gives only the reason, without path or action, which describe_file_error adds. Which members of
// error are read depends on the problem: code for System and BrokenLink, other for SameAsInput and
// NoFolder, size and limit for TooLarge.
QString reason_text(const FileError& error)
{
    switch (error.problem) {
    case FileProblem::System:
        return system_text(error.code);
    case FileProblem::Folder:
        return QCoreApplication::translate("ErrorText", "这是一个文件夹");
    case FileProblem::Fifo:
        return QCoreApplication::translate("ErrorText", "这是一个管道，不是普通文件");
    case FileProblem::Device:
        return QCoreApplication::translate("ErrorText", "这是一个设备，不是普通文件");
    case FileProblem::Socket:
        return QCoreApplication::translate("ErrorText", "这是一个套接字，不是普通文件");
    case FileProblem::NotRegular:
        return QCoreApplication::translate("ErrorText", "这不是普通文件");
    case FileProblem::SameAsInput:
        return QCoreApplication::translate("ErrorText", "它就是输入文件 %1")
            .arg(QDir::toNativeSeparators(to_qt_path(error.other)));
    case FileProblem::NotText:
        return QCoreApplication::translate("ErrorText", "文件含有 NUL 字节，不是文本文件");
    // The size comes first and the limit second: 300 bytes against a limit of 200 reads "文件有 300
    // 字节，超过了上限 200 字节".
    case FileProblem::TooLarge:
        return QCoreApplication::translate("ErrorText", "文件有 %1 字节，超过了上限 %2 字节")
            .arg(error.size)
            .arg(error.limit);
    case FileProblem::NoFolder:
        return QCoreApplication::translate("ErrorText", "文件夹 %1 不存在")
            .arg(QDir::toNativeSeparators(to_qt_path(error.other)));
    case FileProblem::ReadOnly:
        return QCoreApplication::translate("ErrorText", "文件被设为只读");
    case FileProblem::BrokenLink:
        return QCoreApplication::translate("ErrorText", "这是一个符号链接，它指向的文件无法访问：%1")
            .arg(system_text(error.code));
    // Leaves the switch for the core's own words below.
    case FileProblem::Other:
        break;
    }
    // A refusal the core names only in words: shown as it is rather than not at all.
    return from_utf8(error.reason);
}

// What is wrong on a line of the text; a limit the text went past is named.
constexpr std::array CSV_SYNTAX_TEXTS{
    std::pair{CsvSyntaxKind::TooManyRecords, QT_TRANSLATE_NOOP("ErrorText", "文本超过 %1 行记录")},
    std::pair{CsvSyntaxKind::TooManyFields, QT_TRANSLATE_NOOP("ErrorText", "文本超过 %1 个单元格")},
    std::pair{CsvSyntaxKind::QuoteInBareField, QT_TRANSLATE_NOOP("ErrorText", "不以引号开头的单元格中有引号")},
    std::pair{CsvSyntaxKind::UnclosedQuote, QT_TRANSLATE_NOOP("ErrorText", "带引号的单元格没有结束的引号")},
    std::pair{CsvSyntaxKind::TextAfterQuote, QT_TRANSLATE_NOOP("ErrorText", "单元格的结束引号后还有文字")},
};

// The kind must have an entry in CSV_SYNTAX_TEXTS, because the search result is used directly. A
// new kind therefore needs its text added to the table as well.
QString csv_syntax_text(const CsvSyntaxError& error)
{
    const auto* found = std::find_if(CSV_SYNTAX_TEXTS.begin(), CSV_SYNTAX_TEXTS.end(), [&error](const auto& text) {
        return text.first == error.kind;
    });
    const QString text = translate(found->second);
    // A limit of 0 means that the error has none. The limit is filled in only when there is one,
    // since QString::arg warns when a text has no %1 to replace.
    return error.limit != 0 ? text.arg(error.limit) : text;
}

// A value the field holds otherwise than given: a text cut or without the characters code page 936
// lacks, a number stored modulo the field's width, or a number outside the advised range.
QString csv_stored_text(const CsvNote& note)
{
    const QString given = from_utf8(note.given);
    if (note.field.holds_text()) {
        return stored_text_words(given, note.value);
    }
    // Wrapping is tested before the advice, because here the stored number differs from the given
    // one and the user must see what reads back. For a field of range 0~255, a given 300 is stored
    // modulo 256 and reads back as 44.
    if (note.value.wrapped) {
        const ValueRange range = field_range(note.field);
        return translate("%1 超出可存储的范围 %2~%3：按字段宽度取模存储，读回为 %4")
            .arg(given)
            .arg(range.low)
            .arg(range.high)
            .arg(note.value.number);
    }
    // The number is stored as given from here on; only the advised range is reported. Without one
    // in the note, the range shown is 0~0.
    const ValueRange advice = note.value.outside_advice.value_or(ValueRange{0, 0});
    return translate("%1 超出建议的范围 %2~%3").arg(given).arg(advice.low).arg(advice.high);
}

// Words the note without its place, which describe_csv_note puts in front. The members number and
// other change their meaning with the kind: two columns for RepeatedColumn, two cell counts for
// CellCount, a player and a row for RepeatedPlayer.
QString csv_note_text(const CsvNote& note)
{
    const QString given = from_utf8(note.given);
    switch (note.kind) {
    case CsvNoteKind::TooLarge:
        return translate("文件超过 %1 字节，比任何导出的文件都大").arg(note.number);
    case CsvNoteKind::BadByteOrderMark:
        return translate("文件以 UTF-8 字节顺序标记开头，内容却不是有效的 UTF-8");
    case CsvNoteKind::Syntax:
        return translate("文本第 %1 行：%2").arg(note.syntax.line).arg(csv_syntax_text(note.syntax));
    case CsvNoteKind::Empty:
        return translate("文件是空的，需要一行表头");
    case CsvNoteKind::RepeatedColumn:
        return translate("第 %1 列与第 %2 列同名").arg(note.number).arg(note.other);
    case CsvNoteKind::UnknownColumn:
        return translate("没有名为“%1”的列（zud4 fields 列出所有列名）").arg(given);
    case CsvNoteKind::NoNumberColumn:
        return translate("表头没有“number”列");
    case CsvNoteKind::CellCount:
        return translate("此行有 %1 个单元格，表头有 %2 个").arg(note.number).arg(note.other);
    case CsvNoteKind::NotAPlayerNumber:
        // Builds the error that an input box would give for the same text, so that both word it
        // alike: "fast" becomes "“fast”不是整数".
        return refusal_text(ValueError{ValueErrorKind::NotAnInteger, to_display(given)});
    case CsvNoteKind::NoSuchPlayer:
        // Two separate ranges are valid: the custom players, and the regular ones counted from 0,
        // whose last number is therefore one less than their count.
        return translate("没有编号为 %1 的球员（球员编号为 %2~%3 和 0~%4）")
            .arg(note.number)
            .arg(FIRST_CUSTOM_PLAYER)
            .arg(LAST_CUSTOM_PLAYER)
            .arg(REGULAR_PLAYER_COUNT - 1);
    case CsvNoteKind::RepeatedPlayer:
        return translate("球员 %1 也在第 %2 行").arg(note.number).arg(note.other);
    case CsvNoteKind::Refused:
        return note.refusal ? refusal_text(*note.refusal) : QString();
    case CsvNoteKind::ReadAsCodePage936:
        return translate("文件不是 UTF-8，已按代码页 936 读取");
    case CsvNoteKind::SpreadsheetNumber:
        // Both texts go into a single arg() call, so a "%2" that happens to stand in the given
        // cell is not taken for the second placeholder.
        return translate("“%1”是电子表格把存储的“%2”当作数字显示的样子，存储的文字不变")
            .arg(given, from_utf8(note.stored));
    case CsvNoteKind::LooksLikeNumber:
        return translate("“%1”像是数字；如果是电子表格把文字变成了它，原来的文字已经丢失：按所给的存储").arg(given);
    // Leaves the switch for csv_stored_text, which tells the text, wrapped and advice cases apart.
    case CsvNoteKind::StoredOtherwise:
        break;
    }
    return csv_stored_text(note);
}

} // namespace

// The action picks the sentence and reason_text fills its second half. The literals are only
// marked for translation in the switch; the lookup happens once, at the end.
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
    // Path and reason are replaced in one call, because a file name may itself contain "%2", which
    // a second arg() would fill in.
    return translate(text).arg(path, reason_text(error));
}

// A failed read is worded by describe_file_error when the failure carries a file error, and
// otherwise by the core's detail text. The other two cases compare expected with found: the size
// the save must have, or the stored checksum with the computed one.
QString describe_load_failure(const LoadFileFailure& failure)
{
    switch (failure.kind) {
    case LoadError::CannotRead:
        return failure.file ? describe_file_error(*failure.file, FileAction::Read) : from_utf8(failure.detail);
    case LoadError::TooShort:
        return QCoreApplication::translate("ErrorText", "存档应有 %1 字节，这个文件只有 %2 字节")
            .arg(SAVE_SIZE)
            .arg(failure.found);
    case LoadError::ChecksumMismatch:
        return QCoreApplication::translate("ErrorText", "数据块 B3 的校验和是 %1，但其字节之和是 %2")
            .arg(failure.stored_checksum)
            .arg(failure.computed_checksum);
    }
    // Reached for a kind that has no case above; the core's detail is shown instead of an empty
    // line.
    return from_utf8(failure.detail);
}

QString describe_csv_note(const CsvNote& note)
{
    // The joining punctuation is the language's own: full-width in Chinese.
    QString place;
    // Row 0 means that the note belongs to no row, as an empty column name means that it belongs
    // to no column.
    if (note.row != 0) {
        place = translate("第 %1 行").arg(note.row);
    }
    if (!note.column.empty()) {
        const QString column = translate("列 %1").arg(from_utf8(note.column));
        // A note with only a column starts with "列 agility"; with row 3 as well, the place grows
        // to "第 3 行，列 agility".
        place = place.isEmpty() ? column : translate("%1，%2").arg(place, column);
    }
    const QString text = csv_note_text(note);
    // A note on the file as a whole has no place and stands without the leading colon.
    return place.isEmpty() ? text : translate("%1：%2").arg(place, text);
}

} // namespace zud4::ui
