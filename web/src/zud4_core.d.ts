// SPDX-License-Identifier: GPL-3.0-or-later
// The core's binding (src/web), as the page sees it. Texts are UTF-8 strings; byte arrays are copies.

export interface Attribute {
    position: number; // index into a player's values
    kind: "numeric" | "choice" | "flag";
    key: string;
    caption: string; // Chinese, with the blanks that place it on the window's page
    englishCaption: string;
    hint: string;
    page: "technical" | "appearance";
    items: string[];
    englishItems: string[];
}

export interface Limits {
    saveSize: number;
    iniSize: number;
    csvSize: number;
    firstClub: number;
    lastClub: number;
    stadiumCount: number;
}

export interface ListLine {
    text: string;
    slot: number;
    player: number | null; // null: no record behind the line
}

export interface ShownPlayer {
    number: number;
    name: string;
    shirtName: string;
    values: number[]; // as shown: a choice's item index, -1 for none
    texts: string[]; // as a number box writes them
}

export interface PlayerUpdate {
    name?: string;
    shirtName?: string;
    values: [number, string][]; // boxes' texts: numbers as typed, a choice's index ("" for none), a flag's 0 or 1
}

export type ValueErrorKind =
    | "not_an_integer"
    | "out_of_range"
    | "not_an_item"
    | "no_empty_choice"
    | "not_a_flag"
    | "not_a_player";

// Why a value was refused: the text as given, the number read from it, the values the field takes.
export interface ValueError {
    kind: ValueErrorKind;
    text: string;
    number: number;
    low: number;
    high: number;
}

export interface ValueRefusal {
    ok: false;
    field: string; // an attribute's key, or "shirt_number"
    error: ValueError;
}

export interface FieldChange {
    kind: "player" | "roster" | "stadium";
    index: number;
    field: string;
    before: string;
    after: string;
}

// A text its field holds otherwise than given: cut to the field's length, or without the characters
// code page 936 lacks.
export interface StoredOtherwise {
    field: "name" | "shirt_name" | "stadium";
    given: string;
    stored: string;
}

export interface CsvNote {
    row: number;
    column: string;
    message: string;
}

export type Outcome<T> = ({ ok: true } & T) | { ok: false; refusal: string };

export interface Session {
    open(bytes: Uint8Array): { ok: boolean; reason?: string; detail?: string };
    isOpen(): boolean;
    setNationalNames(bytes: Uint8Array): void;
    setSupplement(bytes: Uint8Array): void;
    encode(): Uint8Array;
    markSaved(): void;
    modified(): boolean;
    canUndo(): boolean;
    canRedo(): boolean;
    undo(): FieldChange[] | null;
    redo(): FieldChange[] | null;
    catalogue(): string[];
    players(entry: number): ListLine[];
    player(number: number): ShownPlayer | null;
    commitPlayer(
        number: number,
        update: PlayerUpdate
    ): { ok: true; changed: number; otherwise?: StoredOtherwise[] } | ValueRefusal;
    transfer(source: number, slot: number, destination: number): Outcome<{ number: number }>;
    move(club: number, slot: number, up: boolean): Outcome<object>;
    shirtNumber(club: number, slot: number): number;
    setShirtNumber(club: number, slot: number, text: string): { ok: true; changed: number; number: number } | ValueRefusal;
    stadiums(): string[];
    renameStadium(
        stadium: number,
        text: string
    ): { changed: number; cut: boolean; stored: string; otherwise?: StoredOtherwise };
    exportNames(existing: Uint8Array): Uint8Array;
    importNames(bytes: Uint8Array): number;
    exportCsv(): Uint8Array;
    importCsv(
        bytes: Uint8Array,
        wrap: boolean
    ): { ok: true; changed: number; notices: CsvNote[] } | { ok: false; error: CsvNote };
    delete(): void;
}

export interface Core {
    Session: { new (): Session; checkValue(position: number, text: string): { ok: true } | ValueRefusal };
    attributes(): Attribute[];
    limits(): Limits;
    warmUp(): void;
}

export default function createCore(options?: { wasmBinary?: Uint8Array }): Promise<Core>;
