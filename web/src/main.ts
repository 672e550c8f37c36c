// SPDX-License-Identifier: GPL-3.0-or-later
// The page: loads the core, opens a save, and ties the three pages, the history and the files together.

import createCore, { type Core, type Session } from "./zud4_core.js";
import { byId } from "./dom.js";
import {
    canOpenInPlace,
    download,
    droppedFiles,
    type FileSystemFileHandleLike,
    pickInPlace,
    type PickedFile,
    readBytes,
    writeBack,
} from "./files.js";
import { chooseLanguage, csvNoteText, fill, type Language, openFailureText, type TextKey, texts } from "./i18n.js";
import { PlayerPage } from "./player_page.js";
import { StadiumPage } from "./stadium_page.js";
import { TransferPage } from "./transfer_page.js";

const NATIONAL_NAMES_FILE = "zud4.ini";
const SUPPLEMENT_FILE = "pd_data_license.bin";
const OPEN_MARK = "zud4-open";

interface OpenFile {
    name: string;
    original: Uint8Array;
    handle: FileSystemFileHandleLike | null;
}

class Editor {
    private readonly t: ReturnType<typeof texts>;
    private readonly session: Session;
    private readonly playerPage: PlayerPage;
    private readonly transferPage: TransferPage;
    private readonly stadiumPage: StadiumPage;
    private readonly limits;
    private file: OpenFile | null = null;
    // The names held otherwise than typed since the status line's last other word: a save says them
    // again beside its own, since leaving a box for the Save button commits it just before.
    private storedOtherwise: string[] = [];

    constructor(
        core: Core,
        private readonly language: Language
    ) {
        this.t = texts(language);
        this.session = new core.Session();
        this.limits = core.limits();
        const changed = () => this.updateState();
        const report = (message: string) => this.alert(message);
        // A name held otherwise than typed is said in the status line, not in a box to close.
        const tell = (message: string) => {
            this.status(message);
            this.storedOtherwise.push(message);
        };
        this.playerPage = new PlayerPage(core, this.session, language, report, tell, changed);
        this.transferPage = new TransferPage(this.session, this.limits, language, (key) => this.alert(this.t[key]), report, changed);
        this.stadiumPage = new StadiumPage(this.session, language, tell, changed);
        this.wire();
        this.updateState();
    }

    private wire(): void {
        const open = byId<HTMLInputElement>("open");
        open.addEventListener("change", () => {
            performance.mark(OPEN_MARK);
            const files = Array.from(open.files ?? []).map((file) => ({ file, handle: null }));
            open.value = "";
            void this.openFiles(files);
        });
        const inPlace = byId<HTMLButtonElement>("open-in-place");
        inPlace.hidden = !canOpenInPlace();
        inPlace.addEventListener("click", () => {
            pickInPlace()
                .then((files) => {
                    performance.mark(OPEN_MARK);
                    return this.openFiles(files);
                })
                .catch(() => undefined); // the user closed the picker
        });
        const zone = document.body;
        zone.addEventListener("dragover", (event) => {
            event.preventDefault();
            zone.classList.add("dragging");
        });
        zone.addEventListener("dragleave", () => zone.classList.remove("dragging"));
        zone.addEventListener("drop", (event) => {
            event.preventDefault();
            zone.classList.remove("dragging");
            performance.mark(OPEN_MARK);
            if (event.dataTransfer) {
                void droppedFiles(event.dataTransfer).then((files) => this.openFiles(files));
            }
        });

        byId("save").addEventListener("click", () => void this.save(false));
        byId("save-copy").addEventListener("click", () => void this.save(true));
        byId("original").addEventListener("click", () => {
            if (this.file) {
                download(this.file.original, `${this.file.name}.bak`);
            }
        });
        byId("undo").addEventListener("click", () => this.step(true));
        byId("redo").addEventListener("click", () => this.step(false));
        byId("export-names").addEventListener("click", () => {
            download(this.session.exportNames(new Uint8Array()), "names.ini");
        });
        this.fileInput("import-names", this.limits.iniSize, (bytes) => {
            this.commitShown();
            const changed = this.session.importNames(bytes);
            // As after an open: the first player of entry 0 is shown; typed edits not committed are dropped.
            this.playerPage.showFirstPlayer();
            this.transferPage.refresh();
            this.stadiumPage.refresh();
            this.updateState();
            this.alert(`${this.t.success} ${fill(this.t.namesImported, changed)}`);
        });
        byId("export-csv").addEventListener("click", () => download(this.session.exportCsv(), "players.csv"));
        this.fileInput("import-csv", this.limits.csvSize, (bytes) => {
            this.commitShown();
            const result = this.session.importCsv(bytes, false);
            if (!result.ok) {
                this.alert(`${this.t.csvRejected}\n${csvNoteText(this.language, result.error)}`);
                return;
            }
            this.refreshAll();
            const notices = result.notices.map((note) => csvNoteText(this.language, note));
            this.alert([fill(this.t.csvImported, result.changed), ...notices.slice(0, 20)].join("\n"));
        });

        const tabs = ["players", "transfers", "other"].map((name) => byId<HTMLButtonElement>(`tab-${name}`));
        tabs.forEach((tab, i) => {
            tab.addEventListener("click", () => this.showTab(tabs, i));
            tab.addEventListener("keydown", (event) => {
                const step = event.key === "ArrowRight" ? 1 : event.key === "ArrowLeft" ? -1 : 0;
                if (step !== 0) {
                    const next = (i + step + tabs.length) % tabs.length;
                    this.showTab(tabs, next);
                    tabs[next].focus();
                }
            });
        });

        document.addEventListener("keydown", (event) => this.shortcut(event));
        window.addEventListener("beforeunload", (event) => {
            if (this.unsaved()) {
                event.preventDefault();
                event.returnValue = this.t.leave;
            }
        });
        byId("alert-close").addEventListener("click", () => (byId("alert").hidden = true));
    }

    private fileInput(id: string, limit: number, use: (bytes: Uint8Array) => void): void {
        const input = byId<HTMLInputElement>(id);
        input.addEventListener("change", () => {
            const file = input.files?.[0];
            input.value = "";
            if (!file) {
                return;
            }
            if (file.size > limit) {
                this.alert(fill(this.t.tooLarge, file.size, limit));
                return;
            }
            void readBytes(file, limit).then(use);
        });
    }

    private showTab(tabs: HTMLButtonElement[], chosen: number): void {
        tabs.forEach((tab, i) => {
            tab.setAttribute("aria-selected", String(i === chosen));
            tab.tabIndex = i === chosen ? 0 : -1;
            byId(tab.getAttribute("aria-controls")!).hidden = i !== chosen;
        });
    }

    private shortcut(event: KeyboardEvent): void {
        if (!(event.ctrlKey || event.metaKey) || event.altKey) {
            return;
        }
        const key = event.key.toLowerCase();
        const inText =
            event.target instanceof HTMLInputElement && (event.target.type === "text" || event.target.type === "number");
        if (key === "o") {
            event.preventDefault();
            byId<HTMLInputElement>("open").click();
        } else if (key === "s" && this.file) {
            event.preventDefault();
            void this.save(event.shiftKey);
        } else if (!inText && ((key === "z" && !event.shiftKey) || key === "y" || (key === "z" && event.shiftKey))) {
            // In a text box the keys undo typing, as the box's own keys.
            event.preventDefault();
            this.step(key === "z" && !event.shiftKey);
        }
    }

    private async openFiles(files: PickedFile[]): Promise<void> {
        const side: string[] = [];
        let save: PickedFile | null = null;
        for (const picked of files) {
            const name = picked.file.name.toLowerCase();
            if (name === NATIONAL_NAMES_FILE) {
                this.session.setNationalNames(await readBytes(picked.file, this.limits.iniSize));
                side.push(picked.file.name);
            } else if (name === SUPPLEMENT_FILE) {
                this.session.setSupplement(await readBytes(picked.file, this.limits.saveSize));
                side.push(picked.file.name);
            } else {
                save = save ?? picked;
            }
        }
        if (!save) {
            if (side.length > 0 && this.file) {
                this.refreshAll();
            }
            this.status(side.length > 0 ? fill(this.t.sideFiles, side.join(this.t.fileSeparator)) : "");
            return;
        }
        // Bytes past the save's size are never looked at, so a wrong choice of file costs no more.
        const bytes = await readBytes(save.file, this.limits.saveSize);
        performance.mark("zud4-read");
        // The open replaces the image: edits not yet committed or saved are lost, so they are asked about.
        if (this.unsaved() && !window.confirm(this.t.leave)) {
            return;
        }
        const result = this.session.open(bytes);
        performance.mark("zud4-decoded");
        if (!result.ok) {
            // What was open stays open.
            this.alert(`${this.t.rejected}\n${openFailureText(this.language, result, this.limits.saveSize)}`);
            return;
        }
        this.file = { name: save.file.name, original: bytes, handle: save.handle };
        byId("alert").hidden = true;
        byId("drop-hint").hidden = true;
        byId("pages").hidden = false;
        this.playerPage.showFirstPlayer();
        performance.measure("zud4-first-player", OPEN_MARK);
        // And once the browser has laid it out and painted it: a task after the next frame.
        requestAnimationFrame(() => setTimeout(() => performance.measure("zud4-first-player-painted", OPEN_MARK)));
        this.transferPage.reset();
        this.stadiumPage.fill();
        this.updateState();
        this.status(fill(this.t.opened, save.file.name) + (side.length ? `  ${fill(this.t.sideFiles, side.join(this.t.fileSeparator))}` : ""));
    }

    // The shown player and stadium go into the image before anything reads it whole.
    private commitShown(): boolean {
        if (this.playerPage.commit() === "failed") {
            return false;
        }
        this.stadiumPage.commit();
        return true;
    }

    private async save(copy: boolean): Promise<void> {
        if (!this.file || !this.commitShown()) {
            return;
        }
        const bytes = this.session.encode();
        const file = this.file;
        try {
            if (!copy && file.handle) {
                await writeBack(file.handle, bytes);
                this.status([fill(this.t.saved, file.name), ...this.storedOtherwise].join(this.t.listSeparator));
            } else {
                download(bytes, file.name);
                this.status([fill(this.t.downloaded, file.name), ...this.storedOtherwise].join(this.t.listSeparator));
            }
        } catch (error) {
            this.alert(fill(this.t.saveFailed, String(error)));
            return;
        }
        if (!copy) {
            this.session.markSaved();
        }
        this.refreshAll();
    }

    private step(undo: boolean): void {
        if (!this.file) {
            return;
        }
        // Typed edits become a step of their own first, so that undo takes back what the user sees.
        if (!this.commitShown()) {
            return;
        }
        if (undo ? this.session.undo() : this.session.redo()) {
            this.refreshAll();
        }
    }

    private refreshAll(): void {
        this.playerPage.refresh();
        this.transferPage.refresh();
        this.stadiumPage.refresh();
        this.updateState();
    }

    private unsaved(): boolean {
        return this.file !== null && (this.session.modified() || this.playerPage.hasTypedEdits() || this.stadiumPage.hasTypedEdits());
    }

    private updateState(): void {
        const open = this.file !== null;
        for (const id of ["save", "save-copy", "original", "export-names", "export-csv"]) {
            byId<HTMLButtonElement>(id).disabled = !open;
        }
        for (const id of ["import-names", "import-csv"]) {
            byId<HTMLInputElement>(id).disabled = !open;
            byId(id).parentElement!.setAttribute("aria-disabled", String(!open));
        }
        byId<HTMLButtonElement>("undo").disabled = !open || !this.session.canUndo();
        byId<HTMLButtonElement>("redo").disabled = !open || !this.session.canRedo();
        const modified = open && this.session.modified();
        const mark = byId("modified");
        mark.hidden = !modified;
        mark.textContent = `● ${this.t.modified}`;
        document.title = `${modified ? "* " : ""}${this.file ? `${this.file.name} - ` : ""}${this.t.title}`;
    }

    private alert(message: string): void {
        byId("alert-text").textContent = message;
        byId("alert").hidden = false;
    }

    private status(message: string): void {
        byId("status").textContent = message;
        this.storedOtherwise = [];
    }
}

function applyTexts(language: Language): void {
    const t = texts(language);
    document.documentElement.lang = language === "en" ? "en" : "zh-CN";
    for (const element of document.querySelectorAll<HTMLElement>("[data-text]")) {
        element.textContent = t[element.dataset.text as TextKey];
    }
    for (const element of document.querySelectorAll<HTMLElement>("[data-label]")) {
        element.setAttribute("aria-label", t[element.dataset.label as TextKey]);
    }
    const other = language === "en" ? "zh" : "en";
    byId<HTMLAnchorElement>("language").href = `?lang=${other}`;
    document.title = t.title;
}

async function start(): Promise<void> {
    const language = chooseLanguage(location.search, navigator.languages ?? [navigator.language]);
    applyTexts(language);
    performance.mark("zud4-start");
    const core = await createCore();
    performance.mark("zud4-core");
    new Editor(core, language);
    document.body.dataset.ready = "true";
    performance.mark("zud4-ready");
    // While the user picks a file, the code of an open and of the first player's display runs once on a
    // blank image: the browser compiles it now, not when the user's save is opened.
    const warmUp = () => core.warmUp();
    if ("requestIdleCallback" in window) {
        requestIdleCallback(warmUp, { timeout: 500 });
    } else {
        setTimeout(warmUp, 0);
    }
}

void start();
