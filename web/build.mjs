// SPDX-License-Identifier: GPL-3.0-or-later
// Bundles the page into a folder of static files: index.html, style.css, main.js and the core
// (zud4_core.js, zud4_core.wasm) built by emscripten. Also builds the tests into tests/ beside it.
//   node build.mjs OUT CORE_DIR
import { build } from "esbuild";
import { copyFile, mkdir, rm, symlink } from "node:fs/promises";
import path from "node:path";

const [out, coreDir] = process.argv.slice(2);
if (!out || !coreDir) {
    console.error("usage: node build.mjs OUT CORE_DIR");
    process.exit(2);
}
await rm(out, { recursive: true, force: true });
await mkdir(out, { recursive: true });

await build({
    entryPoints: ["src/main.ts"],
    bundle: true,
    format: "esm",
    target: "es2022",
    minify: true,
    legalComments: "none",
    // The core's loader stays a file of its own, next to its WebAssembly.
    external: ["./zud4_core.js"],
    outfile: path.join(out, "main.js"),
});
for (const file of ["index.html", "style.css"]) {
    await copyFile(file, path.join(out, file));
}
for (const file of ["zud4_core.js", "zud4_core.wasm"]) {
    await copyFile(path.join(coreDir, file), path.join(out, file));
}

// The tests run under Node from build/web-tests: they import the core from the page's folder.
const tests = path.join(path.dirname(out), "web-tests");
await rm(tests, { recursive: true, force: true });
await build({
    entryPoints: ["tests/core.test.ts", "tests/browser.test.ts"],
    bundle: true,
    format: "esm",
    platform: "node",
    target: "node18",
    packages: "external",
    outdir: tests,
    outExtension: { ".js": ".mjs" },
});
// Their packages (playwright-core) are found through the page's own node_modules.
await symlink(path.resolve("node_modules"), path.join(tests, "node_modules"), "dir");
