// SPDX-License-Identifier: GPL-3.0-or-later
// The stadium page: the 30 names and a box for the chosen one, committed on Enter, on leaving the box,
// on choosing another stadium and before a save.

import type { Session } from "./zud4_core.js";
import { byId, commitOn, setOptions, updateOptions } from "./dom.js";
import { type Language, storedOtherwiseText } from "./i18n.js";

export class StadiumPage {
    private readonly list = byId<HTMLSelectElement>("stadiums");
    private readonly box = byId<HTMLInputElement>("stadium");
    private current = 0;
    private shown = "";

    constructor(
        private readonly session: Session,
        private readonly language: Language,
        private readonly tell: (message: string) => void,
        private readonly changed: () => void
    ) {
        this.list.addEventListener("change", () => {
            this.commit();
            this.show(this.list.selectedIndex);
        });
        commitOn(this.box, () => this.commit());
    }

    fill(): void {
        setOptions(this.list, this.session.stadiums());
        this.show(0);
        this.list.selectedIndex = -1;
    }

    refresh(): void {
        updateOptions(this.list, this.session.stadiums());
        this.show(this.current);
    }

    hasTypedEdits(): boolean {
        return this.box.value !== this.shown;
    }

    // Text the user did not change is not stored again.
    commit(): void {
        if (this.box.value === this.shown) {
            return;
        }
        const result = this.session.renameStadium(this.current, this.box.value);
        // A name longer than the field is cut on a whole character, and characters code page 936 lacks
        // are lost: the box shows what was kept, and the status line says so.
        if (result.otherwise) {
            this.box.value = result.stored;
            this.tell(storedOtherwiseText(this.language, [result.otherwise]));
        }
        this.shown = this.box.value;
        if (result.changed > 0) {
            updateOptions(this.list, this.session.stadiums());
            this.changed();
        }
    }

    private show(stadium: number): void {
        if (stadium < 0) {
            return;
        }
        this.current = stadium;
        this.shown = this.session.stadiums()[stadium] ?? "";
        this.box.value = this.shown;
    }
}
