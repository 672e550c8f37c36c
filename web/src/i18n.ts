// SPDX-License-Identifier: GPL-3.0-or-later
// The page's texts in its two languages: Chinese, as the window shows them, and the window's English.

import type { StoredOtherwise, ValueError, ValueErrorKind } from "./zud4_core.js";

export type Language = "zh" | "en";

const zh = {
    title: "ZUD4 存档编辑器",
    open: "打开",
    openInPlace: "打开(可直接保存)",
    dropHint: "把存档拖到这里, 或用“打开”选择。zud4.ini 与 pd_data_license.bin 可一并选择。",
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
    tooLarge: "文件太大: %1 字节, 最多 %2 字节",
    clubFull: "球队人数已达最大值",
    atTop: "到达顶端",
    atBottom: "到达底端",
    noSuchPlayer: "所选位置没有球员",
    sameClub: "转出球队与转入球队相同",
    notAnInteger: "“%1”不是整数",
    outOfRange: "%1 超出可存储的范围 %2~%3",
    notAnItem: "%1 不是可选的项目 %2~%3",
    noEmptyChoice: "必须选择一项",
    notAFlag: "%1 不是 0 或 1",
    notAPlayer: "%1 不是球员编号 %2~%3",
    fieldError: "%1：%2",
    storedOtherwise: "%1：“%2”存为“%3”（受字段长度所限，或含代码页 936 没有的字符）",
    listSeparator: "；",
    success: "Success!",
    namesImported: "名单已导入: %1 项改动",
    csvImported: "CSV已导入: %1 项改动",
    csvRejected: "CSV文件未导入, 存档没有改动",
    csvRow: "第 %1 行 %2: %3",
    saved: "已保存: %1",
    downloaded: "已下载: %1",
    saveFailed: "保存失败: %1",
    noFile: "文件未打开",
    opened: "已打开: %1",
    sideFiles: "已读取: %1",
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
    tooLarge: "The file is too large: %1 bytes, at most %2",
    clubFull: "The club is full",
    atTop: "Already at the top",
    atBottom: "Already at the bottom",
    noSuchPlayer: "No player in the chosen slot",
    sameClub: "Both sides are the same club",
    notAnInteger: "“%1” is no integer",
    outOfRange: "%1 is outside the storable range %2~%3",
    notAnItem: "%1 is not an item of the choice %2~%3",
    noEmptyChoice: "An item must be chosen",
    notAFlag: "%1 is not 0 or 1",
    notAPlayer: "%1 is not a regular player %2~%3",
    fieldError: "%1: %2",
    storedOtherwise: "%1: “%2” is stored as “%3” (the field's length, or characters code page 936 lacks)",
    listSeparator: "; ",
    success: "Success!",
    namesImported: "Name list imported: %1 fields changed",
    csvImported: "CSV imported: %1 fields changed",
    csvRejected: "The CSV file was not imported; the save is unchanged",
    csvRow: "Line %1 %2: %3",
    saved: "Saved: %1",
    downloaded: "Downloaded: %1",
    saveFailed: "Save failed: %1",
    noFile: "No file open",
    opened: "Opened: %1",
    sideFiles: "Read: %1",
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

// Why the core refused a value, in the page's language and naming the field, as the window says it.
export function valueErrorText(language: Language, field: string, error: ValueError): string {
    const t = texts(language);
    return fill(t.fieldError, field, fill(t[VALUE_ERRORS[error.kind]], error.text, error.low, error.high));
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
