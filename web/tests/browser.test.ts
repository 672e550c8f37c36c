// SPDX-License-Identifier: GPL-3.0-or-later
// The page in Debian's Chromium, driven by Playwright through the controls' accessible names: opening,
// looking and saving gives the same bytes; one edit changes exactly its field, as zud4 diff lists it;
// undo back to the start gives the same bytes; a file that is not a save is refused and what was open
// stays.

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import path from "node:path";
import { after, before, test } from "node:test";

import { type Browser, chromium, type Page } from "playwright-core";

import { differences, PAGE_DIR, sampleSave, work, writeTemp, zud4 } from "./support.js";

const TYPES: Record<string, string> = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".css": "text/css",
    ".wasm": "application/wasm",
};

let server: Server;
let browser: Browser;
let address = "";
const sample = sampleSave();

before(async () => {
    server = createServer((request, response) => {
        const name = new URL(request.url ?? "/", "http://localhost").pathname.replace(/^\/$/, "/index.html");
        const file = path.join(PAGE_DIR, path.normalize(name));
        try {
            const body = readFileSync(file);
            response.writeHead(200, { "content-type": TYPES[path.extname(file)] ?? "application/octet-stream" });
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
    address = `http://127.0.0.1:${(server.address() as AddressInfo).port}/`;
    browser = await chromium.launch({
        executablePath: process.env.ZUD4_CHROMIUM ?? "/usr/bin/chromium",
        headless: true,
        args: [
            "--no-sandbox",
            "--disable-gpu",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--no-first-run",
        ],
    });
});

after(async () => {
    await browser?.close();
    server?.close();
});

async function openPage(): Promise<Page> {
    const page = await browser.newPage({ acceptDownloads: true });
    page.on("pageerror", (error) => assert.fail(`page error: ${error.message}`));
    await page.goto(`${address}?lang=en`);
    await page.locator("body[data-ready=true]").waitFor();
    await page.getByLabel("Open", { exact: true }).setInputFiles(sample.file);
    await page.getByRole("listbox", { name: "Players", exact: true }).locator("option").first().waitFor();
    return page;
}

// Presses Save and returns the file the page hands over (a download: the file came through the input).
async function save(page: Page): Promise<string> {
    const download = page.waitForEvent("download");
    await page.getByRole("button", { name: "Save", exact: true }).click();
    const file = path.join(work, `saved-${Date.now()}-${Math.random().toString(16).slice(2)}.sav`);
    await (await download).saveAs(file);
    return file;
}

async function chooseTeam(page: Page, index: number): Promise<void> {
    await page.getByLabel("Team", { exact: true }).selectOption({ index });
}

async function choosePlayer(page: Page, index: number): Promise<void> {
    await page.getByRole("listbox", { name: "Players", exact: true }).selectOption({ index });
}

test("opening, looking at many players and saving gives the same bytes", async () => {
    const page = await openPage();
    const teams = await page.getByLabel("Team", { exact: true }).locator("option").count();
    assert.equal(teams, 206);
    for (const team of [0, 1, 63, 64, 100, 201, 202, 203, 205]) {
        await chooseTeam(page, team);
        const lines = await page.getByRole("listbox", { name: "Players", exact: true }).locator("option").count();
        for (let line = 0; line < Math.min(lines, 6); line++) {
            await choosePlayer(page, line);
        }
        // Every box is visited and left as it was.
        await page.getByLabel("Speed", { exact: true }).focus();
        await page.getByLabel("Name", { exact: true }).focus();
    }
    await page.getByRole("tab", { name: "Other" }).click();
    for (const stadium of [0, 4, 29]) {
        await page.getByLabel("Stadiums", { exact: true }).selectOption({ index: stadium });
    }
    assert.equal(await page.locator("#modified").isHidden(), true);
    const saved = await save(page);
    assert.deepEqual(new Uint8Array(readFileSync(saved)), sample.bytes);
    await page.close();
});

test("one edit changes exactly that field, the bytes the command line writes for it", async () => {
    const page = await openPage();
    const list = page.getByRole("listbox", { name: "Players", exact: true });
    await choosePlayer(page, 2);
    const shown = await page.getByLabel("Name", { exact: true }).inputValue();
    const speed = page.getByLabel("Speed", { exact: true });
    const old = Number(await speed.inputValue());
    const value = old === 77 ? 78 : 77;
    // Typed in hexadecimal, shown once stored as the core writes the number.
    await speed.fill(`0x${value.toString(16)}`);
    await speed.press("Enter");
    assert.equal(await speed.inputValue(), String(value));
    assert.equal(await page.locator("#modified").isVisible(), true);
    assert.match(await page.title(), /^\* /);
    // Choosing another player and coming back shows the stored value.
    await choosePlayer(page, 0);
    await choosePlayer(page, 2);
    assert.equal(await speed.inputValue(), String(value));
    assert.equal(await list.locator("option").nth(2).textContent(), shown);

    const saved = await save(page);
    const listed = differences(sample.file, saved);
    assert.equal(listed.length, 1, listed.join("\n"));
    assert.match(listed[0], new RegExp(`: ${old} -> ${value}$`));
    const number = zud4("players", sample.file, "0").stdout.split("\n")[2].split("\t")[1];
    const expected = path.join(work, `speed-${value}.sav`);
    assert.equal(zud4("edit", sample.file, number, `speed=${value}`, "-o", expected).status, 0);
    assert.deepEqual(new Uint8Array(readFileSync(saved)), new Uint8Array(readFileSync(expected)));
    assert.equal(await page.locator("#modified").isHidden(), true);
    await page.close();
});

test("an edit left by choosing another player is kept, and a name shows on its line", async () => {
    const page = await openPage();
    await page.getByLabel("Shirt name", { exact: true }).fill("KEPT");
    await page.getByLabel("Name", { exact: true }).fill("Kept Name");
    await choosePlayer(page, 1);
    const line = page.getByRole("listbox", { name: "Players", exact: true }).locator("option").first();
    assert.equal(await line.textContent(), "Kept Name");
    const listed = differences(sample.file, await save(page));
    assert.equal(listed.length, 2, listed.join("\n"));
    await page.close();
});

test("a player, a transfer and a stadium edited, then undone to the start, give the same bytes", async () => {
    const page = await openPage();
    await page.getByLabel("Speed", { exact: true }).fill("1");
    await page.getByLabel("Name", { exact: true }).focus(); // leaving the box commits it
    await page.getByRole("tab", { name: "Transfers" }).click();
    await page.getByLabel("From club", { exact: true }).selectOption({ index: 0 });
    await page.getByLabel("To club", { exact: true }).selectOption({ index: 1 });
    await page.getByLabel("From club roster", { exact: true }).selectOption({ index: 0 });
    await page.getByRole("button", { name: "Transfer->" }).click();
    await page.getByRole("tab", { name: "Other" }).click();
    await page.getByLabel("Stadiums", { exact: true }).selectOption({ index: 3 });
    await page.getByLabel("Stadium", { exact: true }).fill("体育场 #3");
    await page.getByLabel("Stadium", { exact: true }).press("Enter");

    const edited = differences(sample.file, writeTemp(await readSaved(page)));
    assert.ok(edited.some((line) => line.startsWith("player ")), edited.join("\n"));
    assert.ok(edited.some((line) => line.startsWith("club ")), edited.join("\n"));
    assert.ok(edited.some((line) => line.startsWith("stadium 3 ")), edited.join("\n"));
    assert.ok(
        edited.every((line) => /^(player|club \d+ .* (slot|shirt_number) |stadium 3 )/.test(line)),
        edited.join("\n")
    );

    const undo = page.getByRole("button", { name: "Undo", exact: true });
    let steps = 0;
    while (await undo.isEnabled()) {
        await undo.click();
        steps += 1;
    }
    assert.equal(steps, 3);
    assert.equal(await page.locator("#modified").isHidden(), true);
    const saved = await save(page);
    assert.deepEqual(new Uint8Array(readFileSync(saved)), sample.bytes);
    await page.getByRole("button", { name: "Redo", exact: true }).click();
    assert.equal(await page.locator("#modified").isVisible(), true);
    await page.close();
});

// The edited save as "Save a copy" hands it over, which leaves the page modified.
async function readSaved(page: Page): Promise<Uint8Array> {
    const download = page.waitForEvent("download");
    await page.getByRole("button", { name: "Save a copy", exact: true }).click();
    const file = path.join(work, `copy-${Date.now()}.sav`);
    await (await download).saveAs(file);
    assert.equal(await page.locator("#modified").isVisible(), true);
    return new Uint8Array(readFileSync(file));
}

test("a file that is not a save is refused with a message, and what was open stays", async () => {
    const page = await openPage();
    await choosePlayer(page, 2);
    const name = await page.getByLabel("Name", { exact: true }).inputValue();
    await page.getByLabel("Open", { exact: true }).setInputFiles({
        name: "notes.txt",
        mimeType: "text/plain",
        buffer: Buffer.from("not a save"),
    });
    const alert = page.getByRole("alert");
    await alert.waitFor();
    assert.match((await alert.textContent()) ?? "", /Unexpected file format!/);
    assert.equal(await page.getByLabel("Name", { exact: true }).inputValue(), name);
    assert.equal(await page.getByRole("listbox", { name: "Players", exact: true }).inputValue(), name);
    const original = page.waitForEvent("download");
    await page.getByRole("button", { name: "Download the original" }).click();
    const file = path.join(work, "original.bak");
    await (await original).saveAs(file);
    assert.deepEqual(new Uint8Array(readFileSync(file)), sample.bytes);
    await page.close();
});

test("a number the field cannot take is refused in the page's language, naming the field", async () => {
    const cases: [string, string, [string, RegExp][]][] = [
        [
            "en",
            "Speed",
            [
                ["130", /^Speed: 130 is outside the storable range 0~\d+$/],
                ["abc", /^Speed: “abc” is no integer$/],
            ],
        ],
        ["zh", "速度", [["abc", /^速度：“abc”不是整数$/]]],
    ];
    for (const [language, field, texts] of cases) {
        const page = await browser.newPage();
        await page.goto(`${address}?lang=${language}`);
        await page.locator("body[data-ready=true]").waitFor();
        await page.locator("#open").setInputFiles(sample.file);
        const box = page.getByLabel(field, { exact: true });
        await box.waitFor();
        const old = await box.inputValue();
        for (const [text, message] of texts) {
            await box.fill(text);
            assert.equal(await box.getAttribute("aria-invalid"), "true", text);
            await box.press("Enter");
            assert.match((await page.locator("#alert-text").textContent()) ?? "", message);
            assert.equal(await page.locator("#modified").isHidden(), true, text);
            // Choosing another player or team keeps this player chosen and shown, with the text to mend.
            const list = page.locator("#players");
            const team = page.locator("#team");
            const selected = (select: typeof list) => select.evaluate((s: HTMLSelectElement) => s.selectedIndex);
            const line = await selected(list);
            await list.selectOption({ index: line + 1 });
            assert.equal(await selected(list), line, text);
            await team.selectOption({ index: 1 });
            assert.deepEqual([await selected(team), await selected(list)], [0, line], text);
            assert.equal(await box.inputValue(), text);
        }
        // Put back, the box stores nothing.
        await box.fill(old);
        assert.equal(await box.getAttribute("aria-invalid"), "false");
        await box.press("Enter");
        assert.equal(await page.locator("#modified").isHidden(), true);
        await page.close();
    }
});

test("a name or stadium name its field cannot hold as typed is stored, and the status line says how", async () => {
    const page = await openPage();
    const reason = "(the field's length, or characters code page 936 lacks)";
    const status = page.locator("#status");
    const long = "N".repeat(20);
    const name = page.getByLabel("Name", { exact: true });
    await name.fill(long);
    await choosePlayer(page, 1);
    assert.equal(await status.textContent(), `Name: “${long}” is stored as “${"N".repeat(16)}” ${reason}`);
    assert.equal(await page.locator("#alert").isHidden(), true);
    // A name that fits is stored without a word.
    await status.evaluate((element) => (element.textContent = ""));
    await name.fill("Ali");
    await choosePlayer(page, 0);
    assert.equal(await status.textContent(), "");

    await page.getByRole("tab", { name: "Other" }).click();
    await page.getByLabel("Stadiums", { exact: true }).selectOption({ index: 3 });
    const stadium = page.getByLabel("Stadium", { exact: true });
    await stadium.fill("Søren Park");
    await stadium.press("Enter");
    assert.equal(await status.textContent(), `Stadium: “Søren Park” is stored as “S?ren Park” ${reason}`);
    assert.equal(await stadium.inputValue(), "S?ren Park");
    // Committed by a save, the note stays beside the save's own word.
    await stadium.fill("场".repeat(21));
    await save(page);
    assert.match(
        (await status.textContent()) ?? "",
        new RegExp(`; Stadium: “${"场".repeat(21)}” is stored as “${"场".repeat(20)}” \\(`)
    );
    await page.close();
});

test("a shirt number the slot cannot hold is refused, naming the field, and a good one is stored", async () => {
    const page = await openPage();
    await page.getByRole("tab", { name: "Transfers" }).click();
    await page.getByLabel("To club", { exact: true }).selectOption({ index: 0 });
    await page.getByLabel("To club roster", { exact: true }).selectOption({ index: 0 });
    const number = page.getByLabel("Shirt number", { exact: true });
    for (const [text, message] of [
        ["300", /^Shirt number: 300 is outside the storable range 1~256$/],
        ["x7", /^Shirt number: “x7” is no integer$/],
    ] as const) {
        await number.fill(text);
        await number.press("Enter");
        assert.match((await page.locator("#alert-text").textContent()) ?? "", message);
        assert.equal(await page.locator("#modified").isHidden(), true, text);
    }
    await number.fill("0x62");
    await number.press("Enter");
    assert.equal(await number.inputValue(), "98");
    assert.equal(await page.locator("#modified").isVisible(), true);
    assert.match((await page.getByLabel("To club roster", { exact: true }).locator("option").first().textContent()) ?? "", /\s98$/);
    await page.close();
});

// What the page wrote through a file handle of the stand-in picker below.
interface FakeFile {
    written: string[]; // base64, one per closed writable
    aborted: number;
}

// Headless Chromium shows no file picker: a stand-in for showOpenFilePicker hands out one handle over
// the sample's bytes, whose writable keeps what the page writes and puts it in place on close, as the
// browser does; with failWrite every write fails.
async function openInPlace(failWrite: boolean): Promise<Page> {
    const page = await browser.newPage({ acceptDownloads: true });
    page.on("pageerror", (error) => assert.fail(`page error: ${error.message}`));
    await page.addInitScript(
        ({ base64, failWrite }) => {
            const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
            const log: FakeFile = { written: [], aborted: 0 };
            const handle = {
                kind: "file",
                name: "sample.sav",
                getFile: async () => new File([bytes], "sample.sav"),
                createWritable: async () => {
                    const chunks: Uint8Array[] = [];
                    return {
                        write: async (data: Uint8Array) => {
                            if (failWrite) {
                                throw new DOMException("The disk is full", "QuotaExceededError");
                            }
                            chunks.push(data.slice());
                        },
                        close: async () => {
                            let text = "";
                            for (const chunk of chunks) {
                                for (let i = 0; i < chunk.length; i += 0x8000) {
                                    text += String.fromCharCode(...chunk.subarray(i, i + 0x8000));
                                }
                            }
                            log.written.push(btoa(text));
                        },
                        abort: async () => {
                            log.aborted += 1;
                        },
                    };
                },
            };
            Object.assign(window, { fakeFile: log, showOpenFilePicker: async () => [handle] });
        },
        { base64: Buffer.from(sample.bytes).toString("base64"), failWrite }
    );
    await page.goto(`${address}?lang=en`);
    await page.locator("body[data-ready=true]").waitFor();
    await page.getByRole("button", { name: "Open for saving in place" }).click();
    await page.getByRole("listbox", { name: "Players", exact: true }).locator("option").first().waitFor();
    return page;
}

async function fakeFile(page: Page): Promise<{ written: Uint8Array[]; aborted: number }> {
    const log = await page.evaluate(() => (window as unknown as { fakeFile: FakeFile }).fakeFile);
    return { written: log.written.map((text) => new Uint8Array(Buffer.from(text, "base64"))), aborted: log.aborted };
}

// Player line 2's speed set to a value it does not hold; returns the save the command line writes for it.
async function editSpeed(page: Page): Promise<Uint8Array> {
    await choosePlayer(page, 2);
    const speed = page.getByLabel("Speed", { exact: true });
    const value = (await speed.inputValue()) === "77" ? "78" : "77";
    await speed.click();
    await speed.fill(value);
    await speed.press("Enter");
    const number = zud4("players", sample.file, "0").stdout.split("\n")[2].split("\t")[1];
    const expected = path.join(work, `in-place-${value}.sav`);
    assert.equal(zud4("edit", sample.file, number, `speed=${value}`, "-o", expected).status, 0);
    return new Uint8Array(readFileSync(expected));
}

test("Save writes the edited save back to the file opened in place, and the original stays a click away", async () => {
    const page = await openInPlace(false);
    let downloads = 0;
    page.on("download", () => (downloads += 1));
    const expected = await editSpeed(page);
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await page.getByText("Saved: sample.sav").waitFor();
    const file = await fakeFile(page);
    assert.equal(file.written.length, 1);
    assert.deepEqual(file.written[0], expected);
    assert.equal(downloads, 0, "Save wrote in place, it downloaded nothing");
    assert.equal(await page.locator("#modified").isHidden(), true);
    assert.doesNotMatch(await page.title(), /^\* /);

    const original = page.waitForEvent("download");
    await page.getByRole("button", { name: "Download the original" }).click();
    const kept = path.join(work, "in-place-original.bak");
    await (await original).saveAs(kept);
    assert.equal((await original).suggestedFilename(), "sample.sav.bak");
    assert.deepEqual(new Uint8Array(readFileSync(kept)), sample.bytes);
    // "Save a copy" downloads and leaves the file as it is.
    const copy = page.waitForEvent("download");
    await page.getByRole("button", { name: "Save a copy", exact: true }).click();
    const copied = path.join(work, "in-place-copy.sav");
    await (await copy).saveAs(copied);
    assert.deepEqual(new Uint8Array(readFileSync(copied)), expected);
    assert.equal((await fakeFile(page)).written.length, 1);
    await page.close();
});

test("a write back that fails is said, aborted, and the edit stays unsaved", async () => {
    const page = await openInPlace(true);
    await editSpeed(page);
    await page.getByRole("button", { name: "Save", exact: true }).click();
    const alert = page.getByRole("alert");
    await alert.waitFor();
    assert.match((await alert.textContent()) ?? "", /Save failed: .*disk is full/);
    assert.deepEqual(await fakeFile(page), { written: [], aborted: 1 });
    assert.equal(await page.locator("#modified").isVisible(), true);
    await page.close();
});

test("leaving the page asks first only when there is unsaved work", async () => {
    const cases: [string, (page: Page) => Promise<void>, boolean][] = [
        ["nothing edited", async () => undefined, false],
        ["an edit stored", async (page) => void (await editSpeed(page)), true],
        [
            "a name typed and not yet stored",
            async (page) => {
                await page.getByLabel("Name", { exact: true }).click();
                await page.keyboard.type("Typed");
            },
            true,
        ],
        [
            "an edit saved",
            async (page) => {
                await editSpeed(page);
                await save(page);
            },
            false,
        ],
    ];
    for (const [name, act, asks] of cases) {
        const page = await openPage();
        await page.getByRole("listbox", { name: "Players", exact: true }).click();
        await act(page);
        // Leaving by going elsewhere; staying is the answer given to the prompt. (This Chromium shows no
        // prompt for page.close({runBeforeUnload: true}) even where navigation shows one.)
        const prompts: string[] = [];
        page.on("dialog", (dialog) => {
            prompts.push(dialog.type());
            void dialog.dismiss();
        });
        const left = await page.goto("about:blank").then(
            () => true,
            () => false
        );
        assert.deepEqual(prompts, asks ? ["beforeunload"] : [], name);
        assert.equal(left, !asks, name);
        assert.equal(page.url() === "about:blank", !asks, `${name}: ${page.url()}`);
        await page.close();
    }
});

test("the page speaks Chinese by default and measures the first player", async () => {
    const page = await browser.newPage({ locale: "zh-CN" });
    await page.goto(address);
    await page.locator("body[data-ready=true]").waitFor();
    await page.getByLabel("打开", { exact: true }).setInputFiles(sample.file);
    await page.getByLabel("姓名", { exact: true }).waitFor();
    assert.ok(await page.getByLabel("速度", { exact: true }).isVisible());
    const measured = await page.evaluate(() => performance.getEntriesByName("zud4-first-player").length);
    assert.equal(measured, 1);
    await page.close();
});

test("the name list and the CSV exported and imported unedited change nothing", async () => {
    const page = await openPage();
    for (const [exporter, importer] of [
        ["Export names", "Import names"],
        ["Export CSV", "Import CSV"],
    ]) {
        const download = page.waitForEvent("download");
        await page.getByRole("button", { name: exporter, exact: true }).click();
        const file = path.join(work, (await download).suggestedFilename());
        await (await download).saveAs(file);
        await page.getByLabel(importer, { exact: true }).setInputFiles(file);
        await page.getByRole("alert").waitFor();
        assert.match((await page.getByRole("alert").textContent()) ?? "", /: 0 fields changed/);
        assert.equal(await page.locator("#modified").isHidden(), true, importer);
        await page.getByRole("button", { name: "Close", exact: true }).click();
    }
    assert.deepEqual(new Uint8Array(readFileSync(await save(page))), sample.bytes);
    await page.close();
});

test("the keyboard undoes and redoes outside the text boxes", async () => {
    const page = await openPage();
    const shirt = page.getByLabel("Shirt name", { exact: true });
    await shirt.fill("KEYS");
    await shirt.press("Enter");
    await page.getByRole("listbox", { name: "Players", exact: true }).focus();
    await page.keyboard.press("Control+z");
    assert.notEqual(await shirt.inputValue(), "KEYS");
    assert.equal(await page.locator("#modified").isHidden(), true);
    await page.keyboard.press("Control+y");
    assert.equal(await shirt.inputValue(), "KEYS");
    assert.equal(await page.locator("#modified").isVisible(), true);
    await page.close();
});

test("a 1024-pixel screen at 100, 125, 150 and 200 % zoom needs no sideways scrolling", async () => {
    // Zoom on a 1024-pixel screen leaves the page 1024 / zoom CSS pixels.
    for (const [language, tabs] of [
        ["en", ["Players", "Transfers", "Other"]],
        ["zh", ["球员", "转会", "其他"]],
    ] as const) {
        const page = await browser.newPage({ viewport: { width: 1024, height: 700 } });
        await page.goto(`${address}?lang=${language}`);
        await page.locator("body[data-ready=true]").waitFor();
        await page.locator("#open").setInputFiles(sample.file);
        await page.locator("#players option").first().waitFor();
        for (const width of [1024, 819, 683, 512]) {
            await page.setViewportSize({ width, height: 700 });
            assert.equal(await page.evaluate(() => window.innerWidth), width);
            for (const tab of tabs) {
                await page.getByRole("tab", { name: tab }).click();
                const [scroll, client] = await page.evaluate(() => [
                    document.documentElement.scrollWidth,
                    document.documentElement.clientWidth,
                ]);
                assert.ok(scroll <= client, `${language}, ${width} px, ${tab}: ${scroll} > ${client}`);
            }
        }
        await page.close();
    }
});
