// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The core's file and load errors in the window's language: the core gives what went wrong as values,
// the window words them, so that a Chinese window shows no English detail.

#include "exchange/player_csv.hpp"
#include "save/file/save_file.hpp"

#include <QString>

namespace zud4::ui {

// What the window was doing with the file when the error came.
enum class FileAction { Read, Write, BackUp };

// "无法写入 /tmp/out.sav：磁盘空间不足"
[[nodiscard]] QString describe_file_error(const FileError& error, FileAction action);
// The line under "非预期的文件格式！": why the file could not be read, or why it is no save.
[[nodiscard]] QString describe_load_failure(const LoadFileFailure& failure);

// A CSV import's refusal or notice with its place: "第 3 行，列 agility：“fast”不是整数".
[[nodiscard]] QString describe_csv_note(const CsvNote& note);

} // namespace zud4::ui
