// SPDX-License-Identifier: GPL-3.0-or-later
// Figures of the built page in Debian's Chromium, for docs/quality.md: the size of every file
// compressed by gzip -9; from navigation, the times the page's script starts, the WebAssembly is
// fetched, the core is instantiated and ready, and the load event; and the page's own measures
// 'zud4-first-player' (from the Open input's change event to the first player shown, with its parts
// reading and decoding) and 'zud4-first-player-painted' (the same until the browser has painted it);
// each the median of RUNS fresh pages. Serves build/web (or ZUD4_WEB_DIR) itself on a free local port.
//   node measure.mjs SAVE [RUNS]
import { readdirSync, readFileSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { chromium } from "playwright-core";

const [save, runsText] = process.argv.slice(2);
if (!save) {
    console.error("usage: node measure.mjs SAVE [RUNS]");
    process.exit(2);
}
const runs = Number(runsText ?? 15);
const dir = path.resolve(process.env.ZUD4_WEB_DIR ?? "../build/web");
const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm" };

let total = 0;
for (const file of readdirSync(dir)) {
    const bytes = readFileSync(path.join(dir, file));
    const packed = gzipSync(bytes, { level: 9 }).length;
    total += packed;
    console.log(`${file}\t${bytes.length}\t${packed}`);
}
console.log(`total, gzip -9\t\t${total}`);

const server = createServer((request, response) => {
    const name = new URL(request.url, "http://localhost").pathname.replace(/^\/$/, "/index.html");
    try {
        const body = readFileSync(path.join(dir, path.normalize(name)));
        response.writeHead(200, { "content-type": types[path.extname(name)] ?? "application/octet-stream" });
        response.end(body);
    } catch {
        response.writeHead(404).end();
    }
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const address = `http://127.0.0.1:${server.address().port}/?lang=en`;
const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
           "--disable-sync", "--no-first-run"],
});
const samples = { start: [], wasm: [], core: [], ready: [], load: [], firstPlayer: [], read: [], decode: [], painted: [] };
for (let i = 0; i < runs; i++) {
    const page = await browser.newPage();
    await page.goto(address, { waitUntil: "load" });
    await page.waitForSelector("body[data-ready=true]");
    await page.waitForTimeout(600); // a user takes longer to pick a file
    await page.locator("#open").setInputFiles(save);
    await page.waitForFunction(() => performance.getEntriesByName("zud4-first-player-painted").length > 0);
    const figures = await page.evaluate(() => {
        const at = (name) => performance.getEntriesByName(name)[0].startTime;
        const navigation = performance.getEntriesByType("navigation")[0];
        const wasm = performance.getEntriesByType("resource").find((entry) => entry.name.endsWith(".wasm"));
        return {
            start: at("zud4-start"),
            wasm: wasm ? wasm.responseEnd : NaN,
            core: at("zud4-core"),
            ready: at("zud4-ready"),
            load: navigation.loadEventEnd,
            firstPlayer: performance.getEntriesByName("zud4-first-player")[0].duration,
            read: at("zud4-read") - at("zud4-open"),
            decode: at("zud4-decoded") - at("zud4-read"),
            painted: performance.getEntriesByName("zud4-first-player-painted")[0].duration,
        };
    });
    for (const key of Object.keys(samples)) {
        samples[key].push(figures[key]);
    }
    await page.close();
}
await browser.close();
server.close();
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
for (const [key, values] of Object.entries(samples)) {
    console.log(`${key}\tmedian ${median(values).toFixed(1)} ms\tmax ${Math.max(...values).toFixed(1)} ms`);
}
