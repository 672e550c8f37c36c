// SPDX-License-Identifier: GPL-3.0-or-later
// The page's texts in its two languages: Chinese, as the window shows them, and the window's English.

import type { CsvNote, CsvNoteKind, CsvSyntaxKind, OpenFailure, StoredOtherwise, ValueError, ValueErrorKind } from "./zud4_core.js";

export type Language = "zh" | "en";

const zh = {
    title: "ZUD4 存档编辑器",
    open: "打开",
    openInPlace: "打开(可直接保存)",
    dropHint: "把存档拖到这里，或用“打开”选择。zud4.ini 与 pd_data_license.bin 可一并选择。",
    save: "保存",
    saveCopy: "另存副本",
    original: "下载原文件",
    undo: "撤销",
    redo: "重做",
    exportNames: "导出名单",
    importNames: "导入名单",
    exportCsv: "导出CSV",
    importCsv: "导入CSV",
    language: "English",
    modified: "已修改",
    players: "球员",
    transfers: "转会",
    other: "其他",
    team: "球队",
    playerList: "球员列表",
    name: "姓名",
    shirtName: "背名",
    technical: "技术参数",
    appearance: "容貌属性",
    fromClub: "转出球队",
    toClub: "转入球队",
    chooseFrom: "选择转出球队",
    chooseTo: "选择转入球队",
    fromPlayers: "转出球队球员",
    toPlayers: "转入球队球员",
    transfer: "转会->",
    up: "上移",
    down: "下移",
    shirtNumber: "号码",
    stadiums: "球场列表",
    stadium: "球场",
    rejected: "非预期的文件格式！",
    tooShort: "存档应有 %1 字节，这个文件只有 %2 字节",
    checksumMismatch: "数据块 B3 的校验和是 %1，但其字节之和是 %2",
    tooLarge: "文件太大：%1 字节，最多 %2 字节",
    clubFull: "球队人数已达最大值",
    atTop: "到达顶端",
    atBottom: "到达底端",
    noSuchPlayer: "所选位置没有球员",
    sameClub: "转出球队与转入球队相同",
    notAnInteger: "“%1”不是整数",
    outOfRange: "%1 超出可存储的范围 %2~%3",
    notAnItem: "%1 不是此列的选项序号（0~%3）",
    notAnItemText: "“%1”不是此列的选项",
    noEmptyChoice: "此列必须选一项（0~%3）",
    notAFlag: "%1 不是 0 或 1",
    notAPlayer: "%1 不是球员编号（%2~%3）",
    fieldError: "%1：%2",
    storedOtherwise: "%1：“%2”存为“%3”（受字段长度所限，或含代码页 936 没有的字符）",
    listSeparator: "；",
    success: "Success!",
    namesImported: "名单已导入：%1 项改动",
    csvImported: "CSV已导入：%1 项改动",
    csvRejected: "CSV文件未导入，存档没有改动",
    csvRow: "第 %1 行",
    csvColumn: "列 %1",
    csvPlace: "%1，%2",
    csvTooLarge: "文件超过 %1 字节，比任何导出的文件都大",
    csvBadByteOrderMark: "文件以 UTF-8 字节顺序标记开头，内容却不是有效的 UTF-8",
    csvSyntax: "文本第 %1 行：%2",
    csvTooManyRecords: "文本超过 %1 行记录",
    csvTooManyFields: "文本超过 %1 个单元格",
    csvQuoteInBareField: "不以引号开头的单元格中有引号",
    csvUnclosedQuote: "带引号的单元格没有结束的引号",
    csvTextAfterQuote: "单元格的结束引号后还有文字",
    csvEmpty: "文件是空的，需要一行表头",
    csvRepeatedColumn: "第 %1 列与第 %2 列同名",
    csvUnknownColumn: "没有名为“%1”的列（zud4 fields 列出所有列名）",
    csvNoNumberColumn: "表头没有“number”列",
    csvCellCount: "此行有 %1 个单元格，表头有 %2 个",
    csvNoSuchPlayer: "没有编号为 %1 的球员（球员编号为 %2~%3 和 0~%4）",
    csvRepeatedPlayer: "球员 %1 也在第 %2 行",
    csvCodePage936: "文件不是 UTF-8，已按代码页 936 读取",
    csvSpreadsheetNumber: "“%1”是电子表格把存储的“%2”当作数字显示的样子，存储的文字不变",
    csvLooksLikeNumber: "“%1”像是数字；如果是电子表格把文字变成了它，原来的文字已经丢失：按所给的存储",
    csvStoredText: "“%1”存为“%2”（受字段长度所限，或含代码页 936 没有的字符）",
    csvStoredWrapped: "%1 超出可存储的范围 %2~%3：按字段宽度取模存储，读回为 %4",
    csvOutsideAdvice: "%1 超出建议的范围 %2~%3",
    saved: "已保存：%1",
    downloaded: "已下载：%1",
    saveFailed: "保存失败：%1",
    noFile: "文件未打开",
    opened: "已打开：%1",
    sideFiles: "已读取：%1",
    fileSeparator: "、",
    leave: "有未保存的修改",
    close: "关闭",
};

const en: typeof zh = {
    title: "ZUD4 save editor",
    open: "Open",
    openInPlace: "Open for saving in place",
    dropHint: "Drop a save here, or choose one with “Open”. zud4.ini and pd_data_license.bin may be chosen with it.",
    save: "Save",
    saveCopy: "Save a copy",
    original: "Download the original",
    undo: "Undo",
    redo: "Redo",
    exportNames: "Export names",
    importNames: "Import names",
    exportCsv: "Export CSV",
    importCsv: "Import CSV",
    language: "中文",
    modified: "modified",
    players: "Players",
    transfers: "Transfers",
    other: "Other",
    team: "Team",
    playerList: "Players",
    name: "Name",
    shirtName: "Shirt name",
    technical: "Skills",
    appearance: "Appearance",
    fromClub: "From club",
    toClub: "To club",
    chooseFrom: "Choose the club to transfer from",
    chooseTo: "Choose the club to transfer to",
    fromPlayers: "From club roster",
    toPlayers: "To club roster",
    transfer: "Transfer->",
    up: "Up",
    down: "Down",
    shirtNumber: "Shirt number",
    stadiums: "Stadiums",
    stadium: "Stadium",
    rejected: "Unexpected file format!",
    tooShort: "A save has %1 bytes; this file has only %2",
    checksumMismatch: "The checksum of block B3 is %1, but its bytes sum to %2",
    tooLarge: "The file is too large: %1 bytes, at most %2",
    clubFull: "The club is full",
    atTop: "Already at the top",
    atBottom: "Already at the bottom",
    noSuchPlayer: "No player in the chosen slot",
    sameClub: "Both sides are the same club",
    notAnInteger: "“%1” is no integer",
    outOfRange: "%1 is outside the storable range %2~%3",
    notAnItem: "%1 is no item number of this column (0~%3)",
    notAnItemText: "“%1” is no item of this column",
    noEmptyChoice: "this column needs one of its items (0~%3)",
    notAFlag: "%1 is not 0 or 1",
    notAPlayer: "%1 is no player number (%2~%3)",
    fieldError: "%1: %2",
    storedOtherwise: "%1: “%2” is stored as “%3” (the field's length, or characters code page 936 lacks)",
    listSeparator: "; ",
    success: "Success!",
    namesImported: "Name list imported: %1 fields changed",
    csvImported: "CSV imported: %1 fields changed",
    csvRejected: "The CSV file was not imported; the save is unchanged",
    csvRow: "row %1",
    csvColumn: "column %1",
    csvPlace: "%1, %2",
    csvTooLarge: "the file holds more than %1 bytes, more than any export",
    csvBadByteOrderMark: "the file starts with a UTF-8 byte-order mark but is not valid UTF-8",
    csvSyntax: "line %1: %2",
    csvTooManyRecords: "the text holds more than %1 records",
    csvTooManyFields: "the text holds more than %1 fields",
    csvQuoteInBareField: "a quote inside a field that does not start with one",
    csvUnclosedQuote: "a quoted field is not closed",
    csvTextAfterQuote: "text after the closing quote of a field",
    csvEmpty: "the file is empty; a header row is required",
    csvRepeatedColumn: "column %1 repeats column %2",
    csvUnknownColumn: "unknown column “%1” (zud4 fields lists the column names)",
    csvNoNumberColumn: "the header has no column “number”",
    csvCellCount: "the row has %1 cells, the header %2",
    csvNoSuchPlayer: "there is no player %1 (players are %2~%3 and 0~%4)",
    csvRepeatedPlayer: "player %1 is on row %2 too",
    csvCodePage936: "the file is not UTF-8; it was read as code page 936",
    csvSpreadsheetNumber: "“%1” is how a spreadsheet shows the stored “%2” as a number; the stored text stays",
    csvLooksLikeNumber: "“%1” looks like a number; if a spreadsheet turned a text into it, the text is lost: stored as given",
    csvStoredText: "“%1” is stored as “%2” (the field's length, or characters code page 936 lacks)",
    csvStoredWrapped: "%1 is outside the storable range %2~%3: stored modulo the field's width, it reads back as %4",
    csvOutsideAdvice: "%1 is outside the advised range %2~%3",
    saved: "Saved: %1",
    downloaded: "Downloaded: %1",
    saveFailed: "Save failed: %1",
    noFile: "No file open",
    opened: "Opened: %1",
    sideFiles: "Read: %1",
    fileSeparator: ", ",
    leave: "There are unsaved changes",
    close: "Close",
};

export type TextKey = keyof typeof zh;

// ?lang=en or ?lang=zh first; otherwise English when the browser's first language is English, as the
// window follows the system's language, and Chinese for every other.
export function chooseLanguage(search: string, languages: readonly string[]): Language {
    const asked = new URLSearchParams(search).get("lang");
    if (asked === "en" || asked === "zh") {
        return asked;
    }
    return (languages[0] ?? "").toLowerCase().startsWith("en") ? "en" : "zh";
}

export function texts(language: Language): typeof zh {
    return language === "en" ? en : zh;
}

export function fill(template: string, ...values: (string | number)[]): string {
    return template.replace(/%(\d)/g, (_, n: string) => String(values[Number(n) - 1]));
}

const VALUE_ERRORS: Record<ValueErrorKind, TextKey> = {
    not_an_integer: "notAnInteger",
    out_of_range: "outOfRange",
    not_an_item: "notAnItem",
    no_empty_choice: "noEmptyChoice",
    not_a_flag: "notAFlag",
    not_a_player: "notAPlayer",
};

function valueErrorWords(t: typeof zh, error: ValueError): string {
    // Item 0 always exists, so a refusal whose number lies in the range came from a text that is neither
    // an item's text nor a number.
    const itemText = error.kind === "not_an_item" && error.number >= error.low && error.number <= error.high;
    return fill(t[itemText ? "notAnItemText" : VALUE_ERRORS[error.kind]], error.text, error.low, error.high);
}

// Why the core refused a value, in the page's language and naming the field, as the window says it.
export function valueErrorText(language: Language, field: string, error: ValueError): string {
    const t = texts(language);
    return fill(t.fieldError, field, valueErrorWords(t, error));
}

const STORED_FIELDS: Record<StoredOtherwise["field"], TextKey> = {
    name: "name",
    shirt_name: "shirtName",
    stadium: "stadium",
};

// Which fields hold their text otherwise than given, and how, in the page's language, as the window says it.
export function storedOtherwiseText(language: Language, notes: readonly StoredOtherwise[]): string {
    const t = texts(language);
    return notes
        .map((note) => fill(t.storedOtherwise, t[STORED_FIELDS[note.field]], note.given, note.stored))
        .join(t.listSeparator);
}

const CSV_SYNTAX: Record<CsvSyntaxKind, TextKey> = {
    too_many_records: "csvTooManyRecords",
    too_many_fields: "csvTooManyFields",
    quote_in_bare_field: "csvQuoteInBareField",
    unclosed_quote: "csvUnclosedQuote",
    text_after_quote: "csvTextAfterQuote",
};

// Each kind of note: its words and the values they name, in order.
const CSV_NOTES: Record<Exclude<CsvNoteKind, "refused">, [TextKey, (note: CsvNote, t: typeof zh) => (string | number)[]]> = {
    too_large: ["csvTooLarge", (n) => [n.number]],
    bad_byte_order_mark: ["csvBadByteOrderMark", () => []],
    syntax: ["csvSyntax", (n, t) => [n.line ?? 0, fill(t[CSV_SYNTAX[n.syntax ?? "unclosed_quote"]], n.limit ?? 0)]],
    empty: ["csvEmpty", () => []],
    repeated_column: ["csvRepeatedColumn", (n) => [n.number, n.other]],
    unknown_column: ["csvUnknownColumn", (n) => [n.given]],
    no_number_column: ["csvNoNumberColumn", () => []],
    cell_count: ["csvCellCount", (n) => [n.number, n.other]],
    not_a_player_number: ["notAnInteger", (n) => [n.given]],
    no_such_player: ["csvNoSuchPlayer", (n) => [n.number, n.low ?? 0, n.high ?? 0, n.lastRegular ?? 0]],
    repeated_player: ["csvRepeatedPlayer", (n) => [n.number, n.other]],
    read_as_code_page_936: ["csvCodePage936", () => []],
    spreadsheet_number: ["csvSpreadsheetNumber", (n) => [n.given, n.stored]],
    looks_like_number: ["csvLooksLikeNumber", (n) => [n.given]],
    stored_text: ["csvStoredText", (n) => [n.given, n.stored]],
    stored_wrapped: ["csvStoredWrapped", (n) => [n.given, n.low ?? 0, n.high ?? 0, n.storedNumber ?? 0]],
    outside_advice: ["csvOutsideAdvice", (n) => [n.given, n.low ?? 0, n.high ?? 0]],
};

function csvNoteWords(t: typeof zh, note: CsvNote): string {
    if (note.kind === "refused") {
        return note.refusal ? valueErrorWords(t, note.refusal) : "";
    }
    const [text, values] = CSV_NOTES[note.kind];
    return fill(t[text], ...values(note, t));
}

// What the CSV import refused or noted, and where, in the page's language, as the window says it:
// "第 2 行，列 agility：130 超出可存储的范围 0~127".
export function csvNoteText(language: Language, note: CsvNote): string {
    const t = texts(language);
    const row = note.row !== 0 ? fill(t.csvRow, note.row) : "";
    const column = note.column ? fill(t.csvColumn, note.column) : "";
    const place = row && column ? fill(t.csvPlace, row, column) : row || column;
    const words = csvNoteWords(t, note);
    return place ? fill(t.fieldError, place, words) : words;
}

// Why an opened file is no save, in the page's language, as the window says it under its message.
export function openFailureText(language: Language, failure: OpenFailure, saveSize: number): string {
    const t = texts(language);
    switch (failure.reason) {
        case "too_short":
            return fill(t.tooShort, saveSize, failure.found);
        case "checksum_mismatch":
            return fill(t.checksumMismatch, failure.storedChecksum, failure.computedChecksum);
        case "cannot_read":
            return "";
    }
}
