// The web app's figures of docs/performance.md, measured in the system's headless Chromium against
// a minimal page: one HTML file and one deferred script that instantiate an empty WebAssembly
// module (the eight bytes of a module with nothing in it) and then enable a button, whose click
// writes a counter into a paragraph. Both pages are served alike (web/serve.mjs) and measured in
// one run, taking turns in alternating order; every figure is a median.
//
//   start, cold       a new private browser context per load (empty caches, no service worker):
//                     from the start of the navigation to the moment Generate is enabled (the
//                     minimal page: its button)
//   first set, cold   the same load, Generate pressed the moment it is enabled: to the end of the
//                     frame that shows the set
//   start, warm       the same page loaded again in its context once the first load is over (the
//                     service worker holds the files then), with the set that press left stored
//   a click, handled  one press of Generate at level 7 of Crusader Kings II, from the press to the
//                     return of its event's dispatch: the work done before the frame can start
//   a click, main thread
//                     all the main thread's work for one press, the frame that shows it and all
//                     that the page put off until it is idle included, from Chromium's own
//                     accounting (the Performance domain's TaskDuration, in thread time), as the
//                     mean of each block of 20 presses. Each page runs in a profile of its own on
//                     disk, as an everyday browser window does (a private context fetches the
//                     page's icon again at every change of the address, about 5 ms a change)
//
// usage: node bench/web_page.mjs [--rounds N] [--clicks N] [--page DIR]...
//   (from the repository root, after cmake --preset wasm && cmake --build --preset wasm and npm ci
//   in web/). Each --page is a built page folder (build/wasm/page when none is given); several
//   are measured in the same turns, as a build before a change beside the one after it. About two
//   minutes a page.
import { mkdtemp, rm, writeFile } from "node:fs/promises";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { Close, FindChromium } from "../web/tests/browser.mjs";
import { Serve } from "../web/serve.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const { chromium } = createRequire(path.join(here, "..", "web", "package.json"))("playwright-core");

/// The minimal page: the same shape as the page (a document, a deferred script, a module fetched
/// and instantiated), with nothing of its own to do.
const MinimalFiles = {
  "index.html": `<!doctype html>
<html lang="en">
  <head>
    <meta charset="utf-8" />
    <meta name="viewport" content="width=device-width, initial-scale=1" />
    <title>Minimal</title>
    <script src="minimal.js" defer></script>
  </head>
  <body>
    <button id="generate" type="button" disabled>Generate</button>
    <p id="out"></p>
  </body>
</html>
`,
  "minimal.js": `"use strict";
(async () => {
  await WebAssembly.instantiateStreaming(fetch("empty.wasm"), {});
  const out = document.getElementById("out");
  const button = document.getElementById("generate");
  let count = 0;
  button.addEventListener("click", () => {
    out.textContent = String(++count);
  });
  button.disabled = false;
})();
`,
  "empty.wasm": Buffer.from([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]),
};

/// Runs before each page's own scripts: gives the page's seed, so that every load draws the same
/// sets; notes the moment Generate is first enabled, presses it then, and notes the end of the
/// frame that shows what the press did.
function Watch() {
  window.challengesSeed = [2026, 1223];
  window.measured = new Promise((resolve) => {
    const observer = new MutationObserver(() => {
      const button = document.getElementById("generate");
      if (button === null || button.disabled) {
        return;
      }
      observer.disconnect();
      const ready = performance.now();
      setTimeout(() => {
        button.click();
        requestAnimationFrame(() => setTimeout(() => resolve({ ready, set: performance.now() }), 0));
      }, 0);
    });
    observer.observe(document, { subtree: true, attributes: true, attributeFilter: ["disabled"] });
  });
}

/// Presses Generate `count` times in the page, each press followed by the frame that shows it,
/// then waits until the page is idle, so that work it put off is counted too. Returns how long
/// each press took to handle, up to the return of its event's dispatch.
async function Clicks(page, count) {
  return page.evaluate(async (n) => {
    const button = document.getElementById("generate");
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    const handled = [];
    for (let i = 0; i < n; ++i) {
      const start = performance.now();
      button.click();
      handled.push(performance.now() - start);
      await frame();
    }
    await new Promise((resolve) => requestIdleCallback(resolve, { timeout: 1000 }));
    return handled;
  }, count);
}

function Median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

/// The options: --rounds N, --clicks N and any number of --page DIR (build/wasm/page when none).
function Arguments(args) {
  const usage = "usage: node bench/web_page.mjs [--rounds N] [--clicks N] [--page DIR]...";
  const options = { rounds: 30, clicks: 200, pages: [] };
  for (let i = 0; i < args.length; i += 2) {
    const [name, value] = [args[i], args[i + 1]];
    if (value === undefined) {
      throw new Error(usage);
    }
    if (name === "--page") {
      options.pages.push(value);
    } else if (name === "--rounds" || name === "--clicks") {
      options[name.slice(2)] = Number(value);
    } else {
      throw new Error(usage);
    }
  }
  if (options.pages.length === 0) {
    options.pages.push(path.join(here, "..", "build", "wasm", "page"));
  }
  return options;
}

/// Main-thread time so far, in milliseconds, as Chromium accounts it.
async function TaskTime(devtools) {
  const { metrics } = await devtools.send("Performance.getMetrics");
  return metrics.find((metric) => metric.name === "TaskDuration").value * 1000;
}

/// Loads `url` in a new context (cold), then again once the first load is over (warm): for each,
/// the moment Generate is enabled and the end of the frame that shows the first set.
async function Starts(browser, url, ours) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  try {
    await context.addInitScript(Watch);
    const page = await context.newPage();
    await page.goto(url, { waitUntil: "commit" });
    const cold = await page.evaluate(() => window.measured);
    if (ours) {
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    }
    await page.waitForLoadState("load");
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 300)));
    await page.goto(url, { waitUntil: "commit" });
    const warm = await page.evaluate(() => window.measured);
    return { cold, warm };
  } finally {
    await context.close();
  }
}

/// A page of its own, ready, at level 7 of Crusader Kings II for the page, with its devtools. It
/// runs in a browser profile of its own on disk, as a browser's everyday window does: a private
/// one (a new context) fetches the page's icon again at every change of the address.
async function ClickPage(url, ours, folder) {
  const context = await chromium.launchPersistentContext(folder, {
    executablePath: FindChromium(),
    headless: true,
    viewport: { width: 1280, height: 800 },
  });
  await context.addInitScript(Watch);
  const page = context.pages()[0] ?? (await context.newPage());
  await page.goto(url, { waitUntil: "commit" });
  await page.evaluate(() => window.measured);
  if (ours) {
    await page.locator("#game").selectOption("3");
    await page.locator("#difficulty").selectOption("7");
  }
  const devtools = await context.newCDPSession(page);
  await devtools.send("Performance.enable", { timeDomain: "threadTicks" });
  return { context, page, devtools, times: [], handled: [] };
}

const options = Arguments(process.argv.slice(2));
const minimalDir = await mkdtemp(path.join(os.tmpdir(), "minimal-page-"));
const profiles = await mkdtemp(path.join(os.tmpdir(), "web-bench-profiles-"));
for (const [name, contents] of Object.entries(MinimalFiles)) {
  await writeFile(path.join(minimalDir, name), contents);
}
// The pages measured, then the minimal page, which each is held against.
const folders = [...options.pages, minimalDir];
const minimal = folders.length - 1;
const servers = await Promise.all(folders.map((folder) => Serve(folder, 0)));
const urls = servers.map((server) => `http://127.0.0.1:${server.address().port}/`);
const browser = await chromium.launch({ executablePath: FindChromium(), headless: true });
try {
  const starts = folders.map(() => ({ cold: [], firstSet: [], warm: [], warmSet: [] }));
  const warmUp = 2;
  for (let round = 0; round < warmUp + options.rounds; ++round) {
    const order = [...folders.keys()];
    for (const which of round % 2 === 0 ? order : order.reverse()) {
      const { cold, warm } = await Starts(browser, urls[which], which !== minimal);
      if (round >= warmUp) {
        starts[which].cold.push(cold.ready);
        starts[which].firstSet.push(cold.set);
        starts[which].warm.push(warm.ready);
        starts[which].warmSet.push(warm.set);
      }
    }
  }

  // The clicks go in blocks, the pages taking turns; each block gives the mean of its clicks.
  const pages = [];
  for (const [which, url] of urls.entries()) {
    pages.push(await ClickPage(url, which !== minimal, path.join(profiles, String(which))));
  }
  const block = 20;
  for (const one of pages) {
    await Clicks(one.page, block);
  }
  for (let done = 0; done < options.clicks; done += block) {
    for (const one of done % (2 * block) === 0 ? pages : [...pages].reverse()) {
      const before = await TaskTime(one.devtools);
      one.handled.push(...(await Clicks(one.page, block)));
      one.times.push(((await TaskTime(one.devtools)) - before) / block);
    }
  }
  for (const one of pages) {
    await one.context.close();
  }

  const rows = [
    ["start, cold", starts.map((figures) => figures.cold)],
    ["first set, cold", starts.map((figures) => figures.firstSet)],
    ["start, warm", starts.map((figures) => figures.warm)],
    ["first set, warm", starts.map((figures) => figures.warmSet)],
    ["a click, handled", pages.map((one) => one.handled)],
    ["a click, main thread", pages.map((one) => one.times)],
  ];
  console.log(`${options.rounds} rounds of loads, ${options.clicks} clicks a page; medians in ms`);
  options.pages.forEach((folder, which) => console.log(`page ${which + 1}: ${path.resolve(folder)}`));
  const heads = options.pages.map((_, which) => `page ${which + 1} | ratio`);
  console.log(["measure", "minimal page", ...heads].join(" | "));
  for (const [name, figures] of rows) {
    const medians = figures.map(Median);
    const floor = medians[minimal];
    const cells = options.pages.map(
      (_, which) => `${medians[which].toFixed(2)} | ${(medians[which] / floor).toFixed(2)}`,
    );
    console.log([name, floor.toFixed(2), ...cells].join(" | "));
  }
} finally {
  await browser.close();
  for (const server of servers) {
    await Close(server);
  }
  await rm(minimalDir, { recursive: true, force: true });
  await rm(profiles, { recursive: true, force: true });
}
