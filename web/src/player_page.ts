// SPDX-License-Identifier: GPL-3.0-or-later
// The player page: the team chooser, the player list, and one player's name, shirt name and attributes,
// built from the core's attribute catalogue. As in the window, the controls are committed as one change
// into the player they were loaded from: on Enter, on leaving a changed box, on choosing another player,
// and before a save.

import type { Attribute, Core, PlayerUpdate, Session, ValueRefusal } from "./zud4_core.js";
import { byId, commitOn, setOptions, updateOptions } from "./dom.js";
import { type Language, storedOtherwiseText, valueErrorText } from "./i18n.js";

interface Controls {
    name: string;
    shirtName: string;
    values: string[]; // the boxes' texts: numbers as typed, a choice's index ("" for none), a flag's 0 or 1
}

type BoxElement = HTMLInputElement | HTMLSelectElement;

export type Commit = "nothing" | "written" | "failed";

export class PlayerPage {
    private readonly team = byId<HTMLSelectElement>("team");
    private readonly list = byId<HTMLSelectElement>("players");
    private readonly name = byId<HTMLInputElement>("name");
    private readonly shirtName = byId<HTMLInputElement>("shirt-name");
    private readonly boxes: BoxElement[] = [];
    private readonly attributes: Attribute[];
    private currentTeam = 0;
    private currentPlayer: number | null = null;
    private shown: Controls | null = null;
    private lines: (number | null)[] = [];

    constructor(
        private readonly core: Core,
        private readonly session: Session,
        private readonly language: Language,
        private readonly report: (message: string) => void,
        private readonly tell: (message: string) => void,
        private readonly changed: () => void
    ) {
        this.attributes = core.attributes();
        this.buildBoxes();
        this.team.addEventListener("change", () => this.chooseTeam());
        this.list.addEventListener("change", () => this.chooseLine());
        for (const box of [this.name, this.shirtName, ...this.boxes]) {
            commitOn(box, () => this.commitAndRefresh());
        }
    }

    // After an open or an import: the catalogue refilled, entry 0 chosen, its first line shown.
    showFirstPlayer(): void {
        setOptions(this.team, this.session.catalogue());
        this.team.selectedIndex = 0;
        this.fillList(0);
        this.currentTeam = 0;
        if (this.list.options.length > 0) {
            this.list.selectedIndex = 0;
        }
        this.showPlayer(this.lines[0] ?? null);
    }

    // After an undo, a redo or a change on another page: every text read again, the same player shown.
    refresh(): void {
        updateOptions(this.team, this.session.catalogue());
        this.refreshList();
        this.showPlayer(this.currentPlayer);
    }

    hasTypedEdits(): boolean {
        return this.currentPlayer !== null && this.shown !== null && this.updateFrom(this.shown, this.read()) !== null;
    }

    commit(): Commit {
        if (this.currentPlayer === null || this.shown === null) {
            return "nothing";
        }
        const now = this.read();
        const update = this.updateFrom(this.shown, now);
        if (update === null) {
            return "nothing";
        }
        const result = this.session.commitPlayer(this.currentPlayer, update);
        if (!result.ok) {
            // Nothing of the player was stored: the refused box is marked and keeps the focus.
            const i = this.attributes.findIndex((attribute) => attribute.key === result.field);
            if (i >= 0) {
                this.markRefusal(this.boxes[i], this.attributes[i], result);
                this.boxes[i].focus();
            }
            this.report(this.refusalText(result));
            return "failed";
        }
        // The boxes show what was stored (a number as the core writes it, a name as its field holds it), so
        // that a second commit without new edits stores nothing.
        this.showPlayer(this.currentPlayer);
        if (result.otherwise) {
            this.tell(storedOtherwiseText(this.language, result.otherwise));
        }
        this.changed();
        return "written";
    }

    private commitAndRefresh(): void {
        if (this.commit() === "written") {
            this.refreshList();
        }
    }

    private buildBoxes(): void {
        for (const attribute of this.attributes) {
            const fieldset = byId<HTMLFieldSetElement>(attribute.page);
            const caption = this.caption(attribute);
            const id = `attribute-${attribute.key}`;
            const wrapper = document.createElement("div");
            wrapper.className = "field";
            const label = document.createElement("label");
            label.htmlFor = id;
            label.textContent = caption;
            let box: BoxElement;
            if (attribute.kind === "numeric") {
                const input = document.createElement("input");
                input.type = "text";
                input.inputMode = "numeric";
                input.autocomplete = "off";
                input.size = 5;
                input.title = attribute.hint;
                input.addEventListener("input", () => this.markRefusal(input, attribute, this.check(attribute, input.value)));
                box = input;
                wrapper.append(label, input);
                fieldset.querySelector(".numbers")!.append(wrapper);
            } else if (attribute.kind === "choice") {
                const select = document.createElement("select");
                setOptions(select, this.language === "en" ? attribute.englishItems : attribute.items);
                box = select;
                wrapper.append(label, select);
                fieldset.querySelector(".choices")!.append(wrapper);
            } else {
                const input = document.createElement("input");
                input.type = "checkbox";
                box = input;
                wrapper.append(input, label);
                fieldset.querySelector(".flags")!.append(wrapper);
            }
            box.id = id;
            box.dataset.key = attribute.key;
            this.boxes.push(box);
        }
    }

    private caption(attribute: Attribute): string {
        return this.language === "en" ? attribute.englishCaption : attribute.caption.trim();
    }

    private check(attribute: Attribute, text: string): ValueRefusal | null {
        const checked = this.core.Session.checkValue(attribute.position, text);
        return checked.ok ? null : checked;
    }

    private refusalText(refusal: ValueRefusal): string {
        const attribute = this.attributes.find((a) => a.key === refusal.field);
        return valueErrorText(this.language, attribute ? this.caption(attribute) : refusal.field, refusal.error);
    }

    // A text the field cannot take marks its box as the user types, with the reason in its tooltip; the
    // commit refuses it the same way.
    private markRefusal(box: BoxElement, attribute: Attribute, refusal: ValueRefusal | null): void {
        box.classList.toggle("invalid", refusal !== null);
        box.setAttribute("aria-invalid", String(refusal !== null));
        box.title = attribute.hint + (refusal ? `\n${this.refusalText(refusal)}` : "");
    }

    // The lines of the chosen entry; a refresh keeps the selection and the scrolling.
    private fillList(entry: number, refresh = false): void {
        const lines = entry >= 0 ? this.session.players(entry) : [];
        this.lines = lines.map((line) => line.player);
        (refresh ? updateOptions : setOptions)(
            this.list,
            lines.map((line) => line.text)
        );
    }

    private refreshList(): void {
        this.fillList(this.team.selectedIndex, true);
    }

    // The shown player is committed before another team or line is chosen. When that fails, the player
    // stays shown with the user's text and stays chosen, team and line, so that what is chosen is what
    // is shown; choosing again tries again.
    private chooseTeam(): void {
        if (this.commit() === "failed") {
            this.team.selectedIndex = this.currentTeam;
            this.list.selectedIndex = this.lines.indexOf(this.currentPlayer);
            return;
        }
        this.currentTeam = this.team.selectedIndex;
        this.fillList(this.currentTeam);
    }

    private chooseLine(): void {
        const chosen = this.list.selectedIndex;
        const commit = this.commit();
        if (commit === "failed") {
            this.list.selectedIndex = this.lines.indexOf(this.currentPlayer);
            return;
        }
        if (commit === "written") {
            this.refreshList();
            this.list.selectedIndex = chosen;
        }
        this.showPlayer(this.lines[chosen] ?? null);
    }

    private showPlayer(number: number | null): void {
        const player = number === null ? null : this.session.player(number);
        this.currentPlayer = player ? player.number : null;
        const enabled = player !== null;
        for (const box of [this.name, this.shirtName, ...this.boxes]) {
            box.disabled = !enabled;
            box.classList.remove("invalid");
            box.removeAttribute("aria-invalid");
        }
        this.name.value = player?.name ?? "";
        this.shirtName.value = player?.shirtName ?? "";
        this.attributes.forEach((attribute, i) => {
            const box = this.boxes[i];
            const value = player?.values[attribute.position];
            if (box instanceof HTMLSelectElement) {
                box.selectedIndex = value !== undefined && value < box.options.length ? value : -1;
            } else if (box.type === "checkbox") {
                box.checked = value !== undefined && value !== 0;
            } else {
                box.value = player?.texts[attribute.position] ?? "";
                box.title = attribute.hint;
            }
        });
        // Taken from the boxes themselves, so that a box adjusting what it is given is no edit.
        this.shown = player ? this.read() : null;
    }

    private read(): Controls {
        return {
            name: this.name.value,
            shirtName: this.shirtName.value,
            values: this.boxes.map((box) => {
                if (box instanceof HTMLSelectElement) {
                    return box.selectedIndex < 0 ? "" : String(box.selectedIndex);
                }
                return box.type === "checkbox" ? (box.checked ? "1" : "0") : box.value;
            }),
        };
    }

    // The fields whose controls differ from what was shown, or null when none does.
    private updateFrom(shown: Controls, now: Controls): PlayerUpdate | null {
        const update: PlayerUpdate = { values: [] };
        let any = false;
        if (now.name !== shown.name) {
            update.name = now.name;
            any = true;
        }
        if (now.shirtName !== shown.shirtName) {
            update.shirtName = now.shirtName;
            any = true;
        }
        this.attributes.forEach((attribute, i) => {
            if (now.values[i] !== shown.values[i]) {
                update.values.push([attribute.position, now.values[i]]);
                any = true;
            }
        });
        return any ? update : null;
    }
}
