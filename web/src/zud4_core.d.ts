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
    csvRows: number; // the most records a CSV text may hold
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

export type CsvNoteKind =
    | "too_large"
    | "bad_byte_order_mark"
    | "syntax"
    | "empty"
    | "repeated_column"
    | "unknown_column"
    | "no_number_column"
    | "cell_count"
    | "not_a_player_number"
    | "no_such_player"
    | "repeated_player"
    | "refused"
    | "read_as_code_page_936"
    | "spreadsheet_number"
    | "looks_like_number"
    | "stored_text"
    | "stored_wrapped"
    | "outside_advice";

export type CsvSyntaxKind =
    | "too_many_records"
    | "too_many_fields"
    | "quote_in_bare_field"
    | "unclosed_quote"
    | "text_after_quote";

// What the CSV import refused or noted, and where, as values the page words in its language.
export interface CsvNote {
    row: number; // the spreadsheet's row: 1 is the header; 0 for the whole file
    column: string; // the header's name for the column, or empty for the whole row
    kind: CsvNoteKind;
    number: number; // too_large: the most bytes; repeated_column, cell_count, no_such_player, repeated_player
    other: number; // repeated_column: the earlier column; cell_count: the header's cells; repeated_player: the row
    given: string; // a cell or a column's name as in the file
    stored: string; // spreadsheet_number, stored_text: the text the field holds
    line?: number; // syntax: the line of the text
    syntax?: CsvSyntaxKind;
    limit?: number; // too_many_records, too_many_fields
    refusal?: ValueError; // refused
    storedNumber?: number; // stored_wrapped: what the field reads back; outside_advice: the number stored
    low?: number; // stored_wrapped: the storable range; outside_advice: the advised one; no_such_player: the custom players
    high?: number;
    lastRegular?: number; // no_such_player: the last regular player
}

// Why a file is no save: too short (`found` bytes), or block B3's checksum byte is not what its bytes sum to.
export interface OpenFailure {
    ok: false;
    reason: "cannot_read" | "too_short" | "checksum_mismatch";
    found: number;
    storedChecksum: number;
    computedChecksum: number;
}

export type Outcome<T> = ({ ok: true } & T) | { ok: false; refusal: string };

export interface Session {
    open(bytes: Uint8Array): { ok: true } | OpenFailure;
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
