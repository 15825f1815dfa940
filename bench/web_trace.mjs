// Where a cold start of the web app spends the main thread's time: one load in a new private
// context of the system's headless Chromium, traced (Chromium's own trace events) from the start
// of the navigation to the moment Generate is enabled, as bench/web_page.mjs measures it. Prints
// the main thread's work by kind (parsing, style, layout, paint, each script, the module's
// compilation and instantiation) and the font look-ups inside the layout, each of which on Linux
// asks the browser process and waits for its answer. Tracing slows every part down, so read the
// parts against each other and against the same trace of another build, not as times of a load.
//
// usage: node bench/web_trace.mjs [DIR] [--save FILE]
//   (from the repository root, after cmake --build --preset wasm and npm ci in web/). DIR is a
//   built page folder (build/wasm/page when none is given); --save keeps the whole trace, which
//   chrome://tracing and the DevTools' Performance panel open.
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { Close, FindChromium } from "../web/tests/browser.mjs";
import { Serve } from "../web/serve.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const { chromium } = createRequire(path.join(here, "..", "web", "package.json"))("playwright-core");

const args = process.argv.slice(2);
const saveAt = args.indexOf("--save");
const saved = saveAt >= 0 ? args.splice(saveAt, 2)[1] : null;
const folder = args[0] ?? path.join(here, "..", "build", "wasm", "page");

/// Runs before the page's own scripts: the page's seed, and a mark in the trace the moment
/// Generate is first enabled.
function Watch() {
  window.challengesSeed = [2026, 1223];
  const observer = new MutationObserver(() => {
    const button = document.getElementById("generate");
    if (button !== null && !button.disabled) {
      observer.disconnect();
      performance.mark("generate-enabled");
    }
  });
  observer.observe(document, { subtree: true, attributes: true, attributeFilter: ["disabled"] });
}

const categories = ["devtools.timeline", "blink.user_timing", "toplevel", "v8.wasm", "fonts"];
const scratch = await mkdtemp(path.join(os.tmpdir(), "web-trace-"));
const file = saved ?? path.join(scratch, "trace.json");
const server = await Serve(folder, 0);
const browser = await chromium.launch({ executablePath: FindChromium(), headless: true });
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.addInitScript(Watch);
  const page = await context.newPage();
  await browser.startTracing(page, { path: file, categories });
  await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: "commit" });
  await page.waitForFunction(() => performance.getEntriesByName("generate-enabled").length > 0);
  await browser.stopTracing();
  await context.close();
} finally {
  await browser.close();
  await Close(server);
}

const events = JSON.parse(await readFile(file, "utf8")).traceEvents;
if (saved === null) {
  await rm(scratch, { recursive: true, force: true });
}
const ready = events.find((event) => event.name === "generate-enabled" && event.ph !== "M");
const main = (event) => event.pid === ready.pid && event.tid === ready.tid;
const start = Math.min(...events.filter((event) => main(event) && event.name === "navigationStart").map((e) => e.ts));
const spans = events
  .filter((event) => main(event) && event.ph === "X" && event.ts >= start && event.ts <= ready.ts)
  .sort((a, b) => a.ts - b.ts || b.dur - a.dur);

/// The kind of work an event is, or null for the scheduler's own events around it.
function Kind(event) {
  const data = event.args?.data ?? {};
  switch (event.name) {
    case "ParseHTML":
      return "parsing the document";
    case "ParseAuthorStyleSheet":
      return "parsing the style sheet";
    case "UpdateLayoutTree":
      return "style";
    case "Layout":
      return "layout";
    case "PrePaint":
    case "Paint":
    case "Layerize":
    case "UpdateLayer":
      return "paint";
    case "EvaluateScript":
      return data.url ? `evaluating ${path.basename(new URL(data.url).pathname)}` : "evaluating injected scripts";
    case "FunctionCall":
    case "V8.Execute":
      return data.url ? `running ${path.basename(new URL(data.url).pathname)}` : null;
    case "BlinkScheduler_PerformMicrotaskCheckpoint":
      return "promise callbacks (the page's start once the module is there)";
    default:
      return event.name.startsWith("v8.wasm.") || event.name.startsWith("wasm.") ? "the module compiled and instantiated" : null;
  }
}

// Each span counts once, under the outermost span of a kind: a script's call into the module counts
// as the script's. The functions compiled on their first call and the font look-ups are counted
// apart, wherever they come.
const totals = new Map();
const open = [];
for (const span of spans) {
  while (open.length > 0 && open.at(-1).ts + open.at(-1).dur <= span.ts) {
    open.pop();
  }
  const kind = Kind(span);
  if (kind !== null && !open.some((outer) => Kind(outer) !== null)) {
    const total = totals.get(kind) ?? { time: 0, count: 0 };
    totals.set(kind, { time: total.time + span.dur, count: total.count + 1 });
  }
  open.push(span);
}
const inRenderer = events.filter((event) => event.pid === ready.pid && event.ph === "X" && event.ts <= ready.ts);
const calls = (name) => inRenderer.filter((event) => event.name === name && event.ts >= start);
const ms = (us) => (us / 1000).toFixed(1).padStart(6);

console.log(`page: ${path.resolve(folder)}`);
console.log(`Generate enabled ${ms(ready.ts - start)} ms after the start of the navigation (traced)`);
for (const [kind, { time, count }] of [...totals].sort((a, b) => b[1].time - a[1].time)) {
  console.log(`${ms(time)} ms  ${kind} (${count})`);
}
console.log("of which:");
const apart = [
  "wasm.CompileLazy",
  "FontDataManager::onMatchFamilyStyle",
  "WebSandboxSupportLinux::GetWebFontRenderStyleForStrike",
];
for (const name of apart) {
  const made = calls(name);
  const families = [...new Set(made.map((call) => call.args?.family_name).filter(Boolean))];
  const which = families.length > 0 ? `: ${families.join(", ")}` : "";
  console.log(`${ms(made.reduce((sum, call) => sum + call.dur, 0))} ms  ${made.length} × ${name}${which}`);
}
