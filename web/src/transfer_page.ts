// SPDX-License-Identifier: GPL-3.0-or-later
// The transfer page: a club a player leaves, a club he joins, the move between them, the order of the
// joining club's lines and the shirt number of its chosen line. Every command is one change at once.

import type { Limits, Session } from "./zud4_core.js";
import { byId, commitOn, setOptions, updateOptions } from "./dom.js";
import { type Language, type TextKey, texts, valueErrorText } from "./i18n.js";

const REFUSALS: Record<string, TextKey> = {
    club_full: "clubFull",
    at_top: "atTop",
    at_bottom: "atBottom",
    no_such_player: "noSuchPlayer",
    same_club: "sameClub",
};

export class TransferPage {
    private readonly fromClub = byId<HTMLSelectElement>("from-club");
    private readonly toClub = byId<HTMLSelectElement>("to-club");
    private readonly fromList = byId<HTMLSelectElement>("from-players");
    private readonly toList = byId<HTMLSelectElement>("to-players");
    private readonly transferButton = byId<HTMLButtonElement>("transfer");
    private readonly upButton = byId<HTMLButtonElement>("move-up");
    private readonly downButton = byId<HTMLButtonElement>("move-down");
    private readonly number = byId<HTMLInputElement>("shirt-number");
    private fromSlots: number[] = [];
    private toSlots: number[] = [];

    constructor(
        private readonly session: Session,
        private readonly limits: Limits,
        private readonly language: Language,
        private readonly say: (key: TextKey) => void,
        private readonly report: (message: string) => void,
        private readonly changed: () => void
    ) {
        this.fromClub.addEventListener("change", () => {
            this.fillFrom();
            if (this.toList.options.length > 0) {
                this.toList.selectedIndex = 0;
            }
            this.transferButton.disabled = true;
        });
        this.toClub.addEventListener("change", () => {
            this.fillTo();
            this.enableTransfer();
            this.enableDestination(false);
        });
        this.fromList.addEventListener("change", () => this.enableTransfer());
        this.toList.addEventListener("change", () => {
            this.number.value = String(this.session.shirtNumber(this.club(this.toClub), this.toSlot()));
            this.enableDestination(true);
        });
        this.transferButton.addEventListener("click", () => this.transfer());
        this.upButton.addEventListener("click", () => this.move(true));
        this.downButton.addEventListener("click", () => this.move(false));
        commitOn(this.number, () => this.setNumber());
    }

    // After an open: both selectors refilled with nothing chosen, both lists empty, every command off.
    reset(): void {
        const clubs = this.session.catalogue().slice(this.limits.firstClub, this.limits.lastClub + 1);
        for (const select of [this.fromClub, this.toClub]) {
            setOptions(select, clubs);
        }
        setOptions(this.fromList, []);
        setOptions(this.toList, []);
        this.fromSlots = [];
        this.toSlots = [];
        this.transferButton.disabled = true;
        this.enableDestination(false);
    }

    // After an undo or a redo or a change elsewhere: the lists read again, the selections kept.
    refresh(): void {
        const clubs = this.session.catalogue().slice(this.limits.firstClub, this.limits.lastClub + 1);
        updateOptions(this.fromClub, clubs);
        updateOptions(this.toClub, clubs);
        this.fromSlots = this.refill(this.fromList, this.fromClub, true);
        this.toSlots = this.refill(this.toList, this.toClub, true);
        this.enableTransfer();
        if (this.toList.selectedIndex < 0) {
            this.enableDestination(false);
        }
    }

    private club(select: HTMLSelectElement): number {
        return select.selectedIndex < 0 ? -1 : this.limits.firstClub + select.selectedIndex;
    }

    private toSlot(): number {
        return this.toSlots[this.toList.selectedIndex] ?? -1;
    }

    private refill(list: HTMLSelectElement, club: HTMLSelectElement, keep: boolean): number[] {
        const index = this.club(club);
        const lines = index < 0 ? [] : this.session.players(index);
        const texts = lines.map((line) => `${line.text}\u2003${this.session.shirtNumber(index, line.slot)}`);
        if (keep) {
            updateOptions(list, texts);
        } else {
            setOptions(list, texts);
        }
        return lines.map((line) => line.slot);
    }

    private fillFrom(): void {
        this.fromSlots = this.refill(this.fromList, this.fromClub, false);
    }

    private fillTo(): void {
        this.toSlots = this.refill(this.toList, this.toClub, false);
    }

    private enableTransfer(): void {
        this.transferButton.disabled = !(
            this.fromList.selectedIndex >= 0 &&
            this.toClub.selectedIndex >= 0 &&
            this.fromClub.selectedIndex >= 0 &&
            this.fromClub.selectedIndex !== this.toClub.selectedIndex
        );
    }

    private enableDestination(enabled: boolean): void {
        this.upButton.disabled = !enabled;
        this.downButton.disabled = !enabled;
        this.number.disabled = !enabled;
    }

    private refused(refusal: string): void {
        const key = REFUSALS[refusal];
        if (key) {
            this.say(key);
        }
    }

    private transfer(): void {
        const slot = this.fromSlots[this.fromList.selectedIndex];
        if (slot === undefined) {
            return;
        }
        const result = this.session.transfer(this.club(this.fromClub), slot, this.club(this.toClub));
        if (!result.ok) {
            this.refused(result.refusal);
            return;
        }
        this.number.value = String(result.number);
        const selected = this.toList.selectedIndex;
        this.fillFrom();
        this.fillTo();
        this.toList.selectedIndex = selected;
        this.transferButton.disabled = true;
        this.changed();
    }

    private move(up: boolean): void {
        const line = this.toList.selectedIndex;
        const result = this.session.move(this.club(this.toClub), this.toSlot(), up);
        if (!result.ok) {
            this.refused(result.refusal);
            return;
        }
        this.fillTo();
        this.toList.selectedIndex = up ? line - 1 : line + 1;
        this.changed();
    }

    private setNumber(): void {
        if (this.toList.selectedIndex < 0) {
            return;
        }
        const result = this.session.setShirtNumber(this.club(this.toClub), this.toSlot(), this.number.value);
        if (!result.ok) {
            this.report(valueErrorText(this.language, texts(this.language).shirtNumber, result.error));
            this.number.focus();
            return;
        }
        this.number.value = String(result.number);
        if (result.changed > 0) {
            const line = this.toList.selectedIndex;
            this.fillTo();
            this.toList.selectedIndex = line;
            this.changed();
        }
    }
}
