// SPDX-License-Identifier: GPL-3.0-or-later
// The core's binding, run under Node on the WebAssembly build: what the page opens and saves, one edit
// of each kind changing exactly its field (the bytes equal those the native command line writes for
// the same edit), the commands that must change nothing leaving every byte as it was, and the value case
// table of the native tests giving the same outcome through the binding.

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";

import { storedOtherwiseText } from "../src/i18n.js";
import type { Core, PlayerUpdate, Session, StoredOtherwise } from "../src/zud4_core.js";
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
    const cases: [string, Uint8Array, string][] = [
        ["empty", new Uint8Array(0), "too_short"],
        ["short", sample.bytes.slice(0, 1000), "too_short"],
        ["text", new TextEncoder().encode("[球队名单]\r\nName 0=x\r\n"), "too_short"],
        ["damaged", damaged, "checksum_mismatch"],
    ];
    for (const [name, bytes, reason] of cases) {
        const result = session.open(bytes);
        assert.equal(result.ok, false, name);
        assert.equal(result.reason, reason, name);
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
