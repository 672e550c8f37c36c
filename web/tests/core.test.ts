// SPDX-License-Identifier: GPL-3.0-or-later
// The core's binding, run under Node on the WebAssembly build: what the page opens and saves, one edit
// of each kind changing exactly its field (the bytes equal those the native command line writes for
// the same edit), the commands that must change nothing leaving every byte as it was, and the value case
// table of the native tests giving the same outcome through the binding.

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";

import { csvNoteText, openFailureText, storedOtherwiseText, valueErrorText } from "../src/i18n.js";
import type { Core, CsvNote, CsvNoteKind, PlayerUpdate, Session, StoredOtherwise, ValueError, ValueErrorKind } from "../src/zud4_core.js";
import { differences, loadCore, required, sampleSave, writeTemp, zud4 } from "./support.js";

const core: Core = await loadCore();
const sample = sampleSave();
const limits = core.limits();
const attributes = core.attributes();

function position(key: string): number {
    const attribute = attributes.find((a) => a.key === key);
    assert.ok(attribute, `no attribute ${key}`);
    return attribute.position;
}

function opened(): Session {
    const session = new core.Session();
    assert.equal(session.open(sample.bytes).ok, true);
    return session;
}

// The first player of national team 0, whom the page shows first.
function firstPlayer(session: Session): number {
    const line = session.players(0).find((l) => l.player !== null);
    assert.ok(line && line.player !== null);
    return line.player;
}

test("a save comes out as the same bytes it went in as", () => {
    const session = opened();
    assert.deepEqual(session.encode(), sample.bytes);
    assert.equal(session.modified(), false);
});

test("a file that is not a save is refused and the open save stays as it was", () => {
    const session = opened();
    const n = firstPlayer(session);
    assert.equal(session.commitPlayer(n, { values: [[position("speed"), "77"]] }).ok, true);
    const before = session.encode();
    // One byte flipped inside the block the open checks: the first such place the native check refuses.
    let damaged: Uint8Array | null = null;
    for (let k = 1; k < 16 && !damaged; k++) {
        const candidate = sample.bytes.slice();
        candidate[Math.floor((k * limits.saveSize) / 16)] ^= 0x5a;
        if (zud4("check", writeTemp(candidate)).status !== 0) {
            damaged = candidate;
        }
    }
    assert.ok(damaged, "no damaged file found");
    const text = new TextEncoder().encode("[球队名单]\r\nName 0=x\r\n");
    // Why, in the page's words in either language: %1 and %2 the checksum byte and the bytes' sum.
    const short = (found: number) => [
        `存档应有 ${limits.saveSize} 字节，这个文件只有 ${found} 字节`,
        `A save has ${limits.saveSize} bytes; this file has only ${found}`,
    ];
    const cases: [string, Uint8Array, string, string[]][] = [
        ["empty", new Uint8Array(0), "too_short", short(0)],
        ["short", sample.bytes.slice(0, 1000), "too_short", short(1000)],
        ["text", text, "too_short", short(text.length)],
        [
            "damaged",
            damaged,
            "checksum_mismatch",
            ["数据块 B3 的校验和是 %1，但其字节之和是 %2", "The checksum of block B3 is %1, but its bytes sum to %2"],
        ],
    ];
    for (const [name, bytes, reason, words] of cases) {
        const result = session.open(bytes);
        assert.ok(!result.ok, name);
        assert.equal(result.reason, reason, name);
        assert.notEqual(result.storedChecksum === result.computedChecksum, reason === "checksum_mismatch", name);
        const said = words.map((w) => w.replace("%1", String(result.storedChecksum)).replace("%2", String(result.computedChecksum)));
        assert.deepEqual([openFailureText("zh", result, limits.saveSize), openFailureText("en", result, limits.saveSize)], said, name);
        assert.deepEqual(session.encode(), before, name);
        assert.equal(session.modified(), true, name);
    }
});

interface EditCase {
    name: string;
    // The edit through the binding; returns the native command line's arguments for the same edit.
    web(session: Session, player: number): void;
    // The same edit by the native command line ("SAVE" stands for the sample), or none.
    cli(player: number, flag: number): string[];
    fields: number; // how many fields zud4 diff lists
}

const EDITS: EditCase[] = [
    {
        name: "number",
        web: (s, n) => assert.equal(s.commitPlayer(n, { values: [[position("speed"), "77"]] }).ok, true),
        cli: (n) => ["edit", "SAVE", String(n), "speed=77"],
        fields: 1,
    },
    {
        name: "flag",
        web: (s, n) => {
            const p = position("central_attacker");
            s.commitPlayer(n, { values: [[p, s.player(n)!.values[p] ? "0" : "1"]] });
        },
        cli: (n, flag) => ["edit", "SAVE", String(n), `central_attacker=${flag ? 0 : 1}`],
        fields: 1,
    },
    {
        name: "name",
        web: (s, n) => assert.equal(s.commitPlayer(n, { name: "王小明", values: [] }).ok, true),
        cli: () => [],
        fields: 1,
    },
    {
        name: "shirt name longer than its field",
        web: (s, n) => assert.equal(s.commitPlayer(n, { shirtName: "ABCDEFGHIJKLMNOPQRST", values: [] }).ok, true),
        cli: () => [],
        fields: 1,
    },
    {
        name: "stadium",
        web: (s) => assert.equal(s.renameStadium(3, "体育场 #3").changed, 1),
        cli: () => ["rename-stadium", "SAVE", "3", "体育场 #3"],
        fields: 1,
    },
    {
        name: "shirt number",
        web: (s) => assert.equal(s.setShirtNumber(limits.firstClub, 0, "7").ok, true),
        cli: () => ["set-number", "SAVE", String(limits.firstClub), "0", "7"],
        fields: 1,
    },
    {
        name: "transfer",
        web: (s) => assert.equal(s.transfer(limits.firstClub, 0, limits.firstClub + 1).ok, true),
        cli: () => ["transfer", "SAVE", String(limits.firstClub), "0", String(limits.firstClub + 1)],
        fields: -1, // the leaving club's lines move up: several slots
    },
    {
        name: "move down",
        web: (s) => assert.equal(s.move(limits.firstClub, 0, false).ok, true),
        cli: () => ["move-down", "SAVE", String(limits.firstClub), "0"],
        fields: 2,
    },
];

for (const edit of EDITS) {
    test(`one edit changes exactly its field: ${edit.name}`, () => {
        const session = opened();
        const n = firstPlayer(session);
        const flag = session.player(n)!.values[position("central_attacker")];
        edit.web(session, n);
        assert.equal(session.modified(), true);
        const after = writeTemp(session.encode(), "web");
        const listed = differences(sample.file, after);
        if (edit.fields > 0) {
            assert.equal(listed.length, edit.fields, listed.join("\n"));
        } else {
            assert.ok(listed.length > 0);
        }
        // The same edit by the native build gives the same bytes.
        const args = edit.cli(n, flag);
        if (args.length > 0) {
            const expected = writeTemp(new Uint8Array(), "cli");
            const run = zud4(...args.map((a) => (a === "SAVE" ? sample.file : a)), "-o", expected);
            assert.equal(run.status, 0, run.stderr);
            assert.deepEqual(new Uint8Array(readFileSync(after)), new Uint8Array(readFileSync(expected)));
        }
        // Undone, the save is what it was.
        assert.ok(session.undo());
        assert.equal(session.modified(), false);
        assert.deepEqual(session.encode(), sample.bytes);
        assert.ok(session.redo());
        assert.deepEqual(session.encode(), new Uint8Array(readFileSync(after)));
    });
}

const NO_OPS: { name: string; act(session: Session, player: number): number }[] = [
    {
        name: "committing what is shown",
        act: (s, n) => {
            const shown = s.player(n)!;
            const values: [number, string][] = attributes.map((a) => [a.position, shown.texts[a.position]]);
            const result = s.commitPlayer(n, { name: shown.name, shirtName: shown.shirtName, values });
            assert.equal(result.ok, true);
            return result.ok ? result.changed : -1;
        },
    },
    {
        name: "a number typed another way",
        act: (s, n) => {
            const p = position("speed");
            const result = s.commitPlayer(n, { values: [[p, ` 0${s.player(n)!.values[p]}`]] });
            return result.ok ? result.changed : -1;
        },
    },
    { name: "a stadium's own name", act: (s) => s.renameStadium(5, s.stadiums()[5]).changed },
    {
        name: "a shirt number as it is",
        act: (s) => {
            const result = s.setShirtNumber(limits.firstClub, 1, String(s.shirtNumber(limits.firstClub, 1)));
            return result.ok ? result.changed : -1;
        },
    },
    { name: "the name list exported and imported", act: (s) => s.importNames(s.exportNames(new Uint8Array())) },
    {
        name: "the CSV exported and imported",
        act: (s) => {
            const result = s.importCsv(s.exportCsv(), false);
            assert.equal(result.ok, true);
            return result.ok ? result.changed : -1;
        },
    },
];

for (const noOp of NO_OPS) {
    test(`nothing changes: ${noOp.name}`, () => {
        const session = opened();
        assert.equal(noOp.act(session, firstPlayer(session)), 0);
        assert.equal(session.modified(), false);
        assert.equal(session.canUndo(), false);
        assert.deepEqual(session.encode(), sample.bytes);
    });
}

// The value case table of the native tests (written out by the WebAssembly build): every text typed
// into a player's box has the outcome it has in the core, the command line, JSON and CSV, where a number
// beyond its field is refused.
interface ValueCase {
    label: string;
    key: string;
    text: string;
    refused: string | null;
    reading: string | null; // the field's reading once stored; a choice without item as "N (no item)"
}

const valueCases = JSON.parse(readFileSync(required("ZUD4_VALUE_CASES"), "utf8")) as {
    player: number;
    cases: ValueCase[];
};

// What the page shows of the field: a name as text, an attribute as its number box's text, which is
// empty for a choice without item.
function boxReading(session: Session, player: number, key: string): string {
    const shown = session.player(player)!;
    if (key === "name" || key === "shirt_name") {
        return key === "name" ? shown.name : shown.shirtName;
    }
    return shown.texts[position(key)];
}

for (const c of valueCases.cases) {
    test(`a value typed into a box: ${c.label}`, () => {
        const session = opened();
        const n = valueCases.player;
        const update: PlayerUpdate =
            c.key === "name"
                ? { name: c.text, values: [] }
                : c.key === "shirt_name"
                  ? { shirtName: c.text, values: [] }
                  : { values: [[position(c.key), c.text]] };
        const result = session.commitPlayer(n, update);
        const argument =
            c.key === "name" ? ["--name", c.text] : c.key === "shirt_name" ? ["--shirt-name", c.text] : [`${c.key}=${c.text}`];
        const cli = writeTemp(new Uint8Array(), "cli");
        const native = zud4("edit", sample.file, String(n), ...argument, "-o", cli);
        if (c.refused !== null) {
            assert.equal(result.ok, false);
            assert.deepEqual(result.ok ? null : [result.field, result.error.kind, result.error.text], [c.key, c.refused, c.text]);
            assert.equal(session.modified(), false);
            assert.deepEqual(session.encode(), sample.bytes);
            assert.notEqual(native.status, 0, "the command line refuses it too");
            return;
        }
        assert.equal(result.ok, true, JSON.stringify(result));
        assert.equal(boxReading(session, n, c.key), c.reading!.replace(/^\d+ \(no item\)$/, ""));
        // The bytes are those the command line stores for the same text.
        assert.equal(native.status, 0, native.stderr);
        assert.deepEqual(session.encode(), new Uint8Array(readFileSync(cli)));
        // A name held otherwise than typed is listed with what its field holds, for the page to say.
        if (c.key === "name" || c.key === "shirt_name") {
            const expected = c.reading === c.text ? undefined : [{ field: c.key, given: c.text, stored: c.reading }];
            assert.deepEqual(result.ok ? result.otherwise : null, expected);
        }
        // Its box shows the text that reads back as the same value: committing it changes nothing more.
        if (c.key !== "name" && c.key !== "shirt_name") {
            const again = session.commitPlayer(n, { values: [[position(c.key), boxReading(session, n, c.key)]] });
            assert.deepEqual(again, { ok: true, changed: 0 });
        }
    });
}

test("a shirt number the slot cannot hold is refused, naming why", () => {
    const cases: [string, string | null][] = [
        ["7", null],
        ["256", null],
        ["0", "out_of_range"],
        ["257", "out_of_range"],
        ["seven", "not_an_integer"],
        ["", "not_an_integer"],
    ];
    for (const [text, refused] of cases) {
        const session = opened();
        const result = session.setShirtNumber(limits.firstClub, 0, text);
        assert.equal(result.ok ? null : [result.field, result.error.kind].join(" "), refused && `shirt_number ${refused}`, text);
        if (!result.ok) {
            assert.deepEqual(session.encode(), sample.bytes, text);
        }
    }
});

test("a box's text is checked as the commit checks it", () => {
    const speed = position("speed");
    for (const [text, ok] of [
        ["70", true],
        ["12a", false],
        ["300", false],
    ] as const) {
        assert.equal(core.Session.checkValue(speed, text).ok, ok, text);
    }
});

test("undo back to the start after many edits gives the same bytes", () => {
    const session = opened();
    const n = firstPlayer(session);
    session.commitPlayer(n, { name: "A", values: [[position("speed"), "1"]] });
    session.renameStadium(0, "X");
    session.transfer(limits.firstClub + 2, 0, limits.firstClub + 3);
    session.move(limits.firstClub + 3, 1, true);
    let steps = 0;
    while (session.undo()) {
        steps += 1;
    }
    assert.equal(steps, 4);
    assert.equal(session.modified(), false);
    assert.deepEqual(session.encode(), sample.bytes);
    // A new edit after an undo drops the undone steps.
    session.redo();
    session.renameStadium(1, "Y");
    assert.equal(session.canRedo(), false);
});

test("a name held otherwise than given is listed, and the page says which field holds what", () => {
    const long = "N".repeat(20);
    const cut = "N".repeat(16);
    // Nine characters of two bytes each in code page 936: eight whole ones fit the shirt name's 16 bytes.
    const longShirt = "张".repeat(9);
    const cutShirt = "张".repeat(8);
    // 21 characters of three UTF-8 bytes each, of which 20 fit the stadium's 61 bytes.
    const longStadium = "场".repeat(21);
    const cutStadium = "场".repeat(20);
    const reason = "（受字段长度所限，或含代码页 936 没有的字符）";
    const cases: {
        name: string;
        act: (s: Session, n: number) => StoredOtherwise[] | undefined;
        stored: StoredOtherwise[] | undefined;
        zh: string;
        en: string;
    }[] = [
        {
            name: "a name that fits",
            act: (s, n) => commitNames(s, n, { name: "Ali" }),
            stored: undefined,
            zh: "",
            en: "",
        },
        {
            name: "a long name and a long shirt name",
            act: (s, n) => commitNames(s, n, { name: long, shirtName: longShirt }),
            stored: [
                { field: "name", given: long, stored: cut },
                { field: "shirt_name", given: longShirt, stored: cutShirt },
            ],
            zh: `姓名：“${long}”存为“${cut}”${reason}；背名：“${longShirt}”存为“${cutShirt}”${reason}`,
            en:
                `Name: “${long}” is stored as “${cut}” (the field's length, or characters code page 936 lacks); ` +
                `Shirt name: “${longShirt}” is stored as “${cutShirt}” (the field's length, or characters code page 936 lacks)`,
        },
        {
            name: "a name with a character code page 936 lacks",
            act: (s, n) => commitNames(s, n, { name: "Søren" }),
            stored: [{ field: "name", given: "Søren", stored: "S?ren" }],
            zh: `姓名：“Søren”存为“S?ren”${reason}`,
            en: "Name: “Søren” is stored as “S?ren” (the field's length, or characters code page 936 lacks)",
        },
        {
            name: "a long stadium name",
            act: (s) => listed(s.renameStadium(3, longStadium).otherwise),
            stored: [{ field: "stadium", given: longStadium, stored: cutStadium }],
            zh: `球场：“${longStadium}”存为“${cutStadium}”${reason}`,
            en: `Stadium: “${longStadium}” is stored as “${cutStadium}” (the field's length, or characters code page 936 lacks)`,
        },
        {
            name: "a stadium name with a character code page 936 lacks",
            act: (s) => listed(s.renameStadium(3, "Søren Park").otherwise),
            stored: [{ field: "stadium", given: "Søren Park", stored: "S?ren Park" }],
            zh: `球场：“Søren Park”存为“S?ren Park”${reason}`,
            en: "Stadium: “Søren Park” is stored as “S?ren Park” (the field's length, or characters code page 936 lacks)",
        },
        {
            name: "a stadium name that fits",
            act: (s) => listed(s.renameStadium(3, "体育场 #3").otherwise),
            stored: undefined,
            zh: "",
            en: "",
        },
    ];
    for (const c of cases) {
        const session = opened();
        const stored = c.act(session, firstPlayer(session));
        assert.deepEqual(stored, c.stored, c.name);
        assert.equal(storedOtherwiseText("zh", stored ?? []), c.zh, c.name);
        assert.equal(storedOtherwiseText("en", stored ?? []), c.en, c.name);
    }
});

function commitNames(session: Session, n: number, names: { name?: string; shirtName?: string }): StoredOtherwise[] | undefined {
    const result = session.commitPlayer(n, { ...names, values: [] });
    assert.ok(result.ok, JSON.stringify(result));
    const shown = session.player(n)!;
    // What is listed as stored is what the page shows once it reads the player again.
    for (const note of result.otherwise ?? []) {
        assert.equal(note.field === "name" ? shown.name : shown.shirtName, note.stored);
    }
    return result.otherwise;
}

function listed(note: StoredOtherwise | undefined): StoredOtherwise[] | undefined {
    return note ? [note] : undefined;
}

// What the CSV import refuses or notes comes out of the binding as values, worded by the page in either
// language with the window's sentences: each kind of note, made by a small text (bytes as Latin-1
// characters), with player 7's shirt name "007".
test("the CSV import's notes are worded in the page's language", () => {
    const reason = "（受字段长度所限，或含代码页 936 没有的字符）";
    const rows = limits.csvRows;
    const cells = rows * (3 + attributes.length);
    const cases: { name: string; csv: string; kind: CsvNoteKind; zh: string; en: string; wrap?: boolean }[] = [
        {
            name: "byte-order mark before other text",
            csv: "\xEF\xBB\xBFnumber\xFF\r\n",
            kind: "bad_byte_order_mark",
            zh: "文件以 UTF-8 字节顺序标记开头，内容却不是有效的 UTF-8",
            en: "the file starts with a UTF-8 byte-order mark but is not valid UTF-8",
        },
        {
            name: "too many records",
            csv: "number\r\n" + "\r\n".repeat(rows),
            kind: "syntax",
            zh: `文本第 ${rows + 1} 行：文本超过 ${rows} 行记录`,
            en: `line ${rows + 1}: the text holds more than ${rows} records`,
        },
        {
            name: "too many fields",
            csv: "number" + ",".repeat(cells),
            kind: "syntax",
            zh: `文本第 1 行：文本超过 ${cells} 个单元格`,
            en: `line 1: the text holds more than ${cells} fields`,
        },
        {
            name: "quote inside a field",
            csv: 'number,name\r\n7,L"i\r\n',
            kind: "syntax",
            zh: "文本第 2 行：不以引号开头的单元格中有引号",
            en: "line 2: a quote inside a field that does not start with one",
        },
        {
            name: "unclosed quote",
            csv: 'number,name\r\n7,"Li\r\n',
            kind: "syntax",
            zh: "文本第 2 行：带引号的单元格没有结束的引号",
            en: "line 2: a quoted field is not closed",
        },
        {
            name: "text after a quote",
            csv: 'number,name\r\n7,"Li"x\r\n',
            kind: "syntax",
            zh: "文本第 2 行：单元格的结束引号后还有文字",
            en: "line 2: text after the closing quote of a field",
        },
        {
            name: "empty",
            csv: "",
            kind: "empty",
            zh: "第 1 行：文件是空的，需要一行表头",
            en: "row 1: the file is empty; a header row is required",
        },
        {
            name: "repeated column",
            csv: "number,name,name\r\n",
            kind: "repeated_column",
            zh: "第 1 行，列 name：第 3 列与第 2 列同名",
            en: "row 1, column name: column 3 repeats column 2",
        },
        {
            name: "unknown column",
            csv: "number,pace\r\n",
            kind: "unknown_column",
            zh: "第 1 行，列 pace：没有名为“pace”的列（zud4 fields 列出所有列名）",
            en: "row 1, column pace: unknown column “pace” (zud4 fields lists the column names)",
        },
        {
            name: "no number column",
            csv: "name\r\n",
            kind: "no_number_column",
            zh: "第 1 行：表头没有“number”列",
            en: "row 1: the header has no column “number”",
        },
        {
            name: "cell count",
            csv: "number,name\r\n7\r\n",
            kind: "cell_count",
            zh: "第 2 行：此行有 1 个单元格，表头有 2 个",
            en: "row 2: the row has 1 cells, the header 2",
        },
        {
            name: "player number no integer",
            csv: "number\r\nx\r\n",
            kind: "not_a_player_number",
            zh: "第 2 行，列 number：“x”不是整数",
            en: "row 2, column number: “x” is no integer",
        },
        {
            name: "no such player",
            csv: "number\r\n5000\r\n",
            kind: "no_such_player",
            zh: "第 2 行，列 number：没有编号为 5000 的球员（球员编号为 -185~-2 和 0~4921）",
            en: "row 2, column number: there is no player 5000 (players are -185~-2 and 0~4921)",
        },
        {
            name: "repeated player",
            csv: "number\r\n7\r\n7\r\n",
            kind: "repeated_player",
            zh: "第 3 行，列 number：球员 7 也在第 2 行",
            en: "row 3, column number: player 7 is on row 2 too",
        },
        {
            name: "refused value",
            csv: "number,agility\r\n7,130\r\n",
            kind: "refused",
            zh: "第 2 行，列 agility：130 超出可存储的范围 0~127",
            en: "row 2, column agility: 130 is outside the storable range 0~127",
        },
        {
            name: "code page 936",
            csv: "number,name\r\n7,\xD5\xC5\r\n",
            kind: "read_as_code_page_936",
            zh: "文件不是 UTF-8，已按代码页 936 读取",
            en: "the file is not UTF-8; it was read as code page 936",
        },
        {
            name: "spreadsheet's number for the stored text",
            csv: "number,shirt_name\r\n7,7\r\n",
            kind: "spreadsheet_number",
            zh: "第 2 行，列 shirt_name：“7”是电子表格把存储的“007”当作数字显示的样子，存储的文字不变",
            en: "row 2, column shirt_name: “7” is how a spreadsheet shows the stored “007” as a number; the stored text stays",
        },
        {
            name: "number-like text",
            csv: "number,name\r\n7,123\r\n",
            kind: "looks_like_number",
            zh: "第 2 行，列 name：“123”像是数字；如果是电子表格把文字变成了它，原来的文字已经丢失：按所给的存储",
            en:
                "row 2, column name: “123” looks like a number; if a spreadsheet turned a text into it, the text is " +
                "lost: stored as given",
        },
        {
            name: "text stored otherwise",
            csv: "number,shirt_name\r\n7,S\xC3\xB8ren\r\n",
            kind: "stored_text",
            zh: `第 2 行，列 shirt_name：“Søren”存为“S?ren”${reason}`,
            en: "row 2, column shirt_name: “Søren” is stored as “S?ren” (the field's length, or characters code page 936 lacks)",
        },
        {
            name: "number stored modulo the width",
            csv: "number,agility\r\n7,130\r\n",
            kind: "stored_wrapped",
            zh: "第 2 行，列 agility：130 超出可存储的范围 0~127：按字段宽度取模存储，读回为 2",
            en: "row 2, column agility: 130 is outside the storable range 0~127: stored modulo the field's width, it reads back as 2",
            wrap: true,
        },
        {
            name: "number outside the advice",
            csv: "number,height\r\n7,208\r\n",
            kind: "outside_advice",
            zh: "第 2 行，列 height：208 超出建议的范围 148~205",
            en: "row 2, column height: 208 is outside the advised range 148~205",
        },
        {
            name: "too large",
            csv: " ".repeat(limits.csvSize + 1),
            kind: "too_large",
            zh: `文件超过 ${limits.csvSize} 字节，比任何导出的文件都大`,
            en: `the file holds more than ${limits.csvSize} bytes, more than any export`,
        },
    ];
    for (const c of cases) {
        const session = opened();
        assert.equal(session.commitPlayer(7, { shirtName: "007", values: [] }).ok, true);
        const result = session.importCsv(new Uint8Array(Buffer.from(c.csv, "latin1")), c.wrap ?? false);
        const note: CsvNote | undefined = result.ok ? result.notices.find((n) => n.kind === c.kind) : result.error;
        assert.ok(note?.kind === c.kind, `${c.name}: ${JSON.stringify(result)}`);
        assert.equal(csvNoteText("zh", note), c.zh, c.name);
        assert.equal(csvNoteText("en", note), c.en, c.name);
    }
});

// Each kind of refusal in the window's words, naming the field: a choice's text that is no item is said
// otherwise than a number that is none.
test("a refused value is worded as the window words it", () => {
    // The kind, the text as given, the number read from it and the field's highest value (its lowest is 0).
    const cases: [ValueErrorKind, string, number, number, string, string][] = [
        ["not_an_integer", "abc", 0, 127, "“abc”不是整数", "“abc” is no integer"],
        ["out_of_range", "130", 130, 127, "130 超出可存储的范围 0~127", "130 is outside the storable range 0~127"],
        ["not_an_item", "G", 0, 5, "“G”不是此列的选项", "“G” is no item of this column"],
        ["not_an_item", "6", 6, 5, "6 不是此列的选项序号（0~5）", "6 is no item number of this column (0~5)"],
        ["no_empty_choice", "", 0, 1, "此列必须选一项（0~1）", "this column needs one of its items (0~1)"],
        ["not_a_flag", "2", 2, 1, "2 不是 0 或 1", "2 is not 0 or 1"],
        ["not_a_player", "5000", 5000, 4921, "5000 不是球员编号（0~4921）", "5000 is no player number (0~4921)"],
    ];
    for (const [kind, text, number, high, zh, en] of cases) {
        const error: ValueError = { kind, text, number, low: 0, high };
        assert.equal(valueErrorText("zh", "F", error), `F：${zh}`);
        assert.equal(valueErrorText("en", "F", error), `F: ${en}`);
    }
});
