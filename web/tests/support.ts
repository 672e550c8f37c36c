// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's tests share: where the built page and the native command line are, a synthetic save
// made by that command line, and its diff of two saves.

import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";

import type * as CoreModule from "../src/zud4_core.js";

export function required(name: string): string {
    const value = process.env[name];
    if (!value) {
        throw new Error(`${name} is not set (scripts/test-web.sh sets it)`);
    }
    return value;
}

// The built page (build/web) and the native zud4.
export const PAGE_DIR = path.resolve(required("ZUD4_WEB_DIR"));
export const ZUD4 = path.resolve(required("ZUD4_CLI"));

export const work = mkdtempSync(path.join(tmpdir(), "zud4-web-"));

export function zud4(...args: string[]): { status: number; stdout: string; stderr: string } {
    const run = spawnSync(ZUD4, args, { encoding: "utf8", cwd: work });
    if (run.error) {
        throw run.error;
    }
    return { status: run.status ?? -1, stdout: run.stdout, stderr: run.stderr };
}

// A synthetic save written by the native build into the fresh work folder, and its bytes.
let sample: { file: string; bytes: Uint8Array } | null = null;
export function sampleSave(): { file: string; bytes: Uint8Array } {
    if (sample) {
        return sample;
    }
    const file = path.join(work, "sample.sav");
    const made = zud4("sample", file);
    if (made.status !== 0) {
        throw new Error(`zud4 sample failed: ${made.stderr}`);
    }
    sample = { file, bytes: new Uint8Array(readFileSync(file)) };
    return sample;
}

let written = 0;
export function writeTemp(bytes: Uint8Array, name = "save"): string {
    const file = path.join(work, `${name}-${++written}.sav`);
    writeFileSync(file, bytes);
    return file;
}

// The differences zud4 diff lists between two saves, one line each; none for equal saves.
export function differences(before: string, after: string): string[] {
    const run = zud4("diff", before, after);
    if (run.status !== 0 && run.status !== 1) {
        throw new Error(`zud4 diff failed (${run.status}): ${run.stderr}`);
    }
    return run.stdout.split("\n").filter((line) => line.length > 0);
}

// The core as the page loads it, handed its WebAssembly as bytes (the loader fetches it only in a page).
export async function loadCore(): Promise<CoreModule.Core> {
    const loader = (await import(pathToFileURL(path.join(PAGE_DIR, "zud4_core.js")).href)) as typeof CoreModule;
    return loader.default({ wasmBinary: readFileSync(path.join(PAGE_DIR, "zud4_core.wasm")) });
}
