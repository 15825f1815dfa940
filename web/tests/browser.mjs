// What the browser tests and the screenshot script share: the system's Chromium, the built page
// served on 127.0.0.1, and opening it with a fixed seed.
import { accessSync, constants } from "node:fs";
import path from "node:path";
import { after, before } from "node:test";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

import { Serve } from "../serve.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));

/// The built page: CHALLENGES_WEB_DIR, or build/wasm/page.
export const Built =
  process.env.CHALLENGES_WEB_DIR ?? path.join(here, "..", "..", "build", "wasm", "page");

/// The seed every page of the tests starts from, so that each run sees the same draws.
export const TestSeed = [2026, 1223];

/// The sizes the page is tried at; the phone's screenshot is dark, the desktop's light.
export const Sizes = [
  {
    name: "phone",
    context: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    colorScheme: "dark",
  },
  { name: "desktop", context: { viewport: { width: 1280, height: 800 } }, colorScheme: "light" },
];

/// The browser on PATH: the system's Chromium, never one that Playwright downloads.
export function FindChromium() {
  for (const folder of (process.env.PATH ?? "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(folder, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not in this folder
      }
    }
  }
  throw new Error("No chromium on PATH; install it with: apt-get install -y chromium");
}

/// Serves the built page on a free port of 127.0.0.1.
export async function Listen() {
  const server = await Serve(Built, 0);
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

export function Close(server) {
  server.closeAllConnections?.();
  return new Promise((resolve) => server.close(resolve));
}

/// What the tests of a file, or of one suite, share: the system's Chromium (`browser`) and the
/// built page served on a port of its own (`url`, `server`), started before those tests and
/// closed after them; each is there once the tests run. `launch: false` serves the page alone,
/// for a suite with an origin of its own under a browser the file shares; `serve: false` launches
/// the browser alone.
export function Shared({ launch = true, serve = true } = {}) {
  const shared = { browser: undefined, url: undefined, server: undefined };
  before(async () => {
    if (launch) {
      shared.browser = await chromium.launch({ executablePath: FindChromium(), headless: true });
    }
    if (serve) {
      Object.assign(shared, await Listen());
    }
  });
  after(async () => {
    await shared.browser?.close();
    if (shared.server) {
      await Close(shared.server);
    }
  });
  return shared;
}

/// A browser context whose pages draw from `seed` instead of the browser's random numbers.
export async function SeededContext(browser, options, seed = TestSeed) {
  const context = await browser.newContext(options);
  await context.addInitScript((given) => {
    window.challengesSeed = given;
  }, seed);
  return context;
}

/// Keeps what `page` writes to its console, and its uncaught errors, in `messages`.
export function Listened(page, messages) {
  page.on("console", (message) => messages.push({ type: message.type(), text: message.text() }));
  page.on("pageerror", (error) => messages.push({ type: "pageerror", text: String(error) }));
  return page;
}

/// A page of its own at `size` with empty storage, its messages kept in `messages`, opened at
/// `url` and ready; `setUp` runs with `argument` before the page's script on every load.
export async function FreshPage(browser, size, url, messages, setUp, argument) {
  const context = await SeededContext(browser, size.context);
  if (setUp) {
    await context.addInitScript(setUp, argument);
  }
  const page = Listened(await context.newPage(), messages);
  await Open(page, url);
  return { context, page };
}

/// What the page stored under `key` (its runs by default), once the page is idle: the page
/// writes its runs when it is idle after a change, or when it is left. The browser may put the
/// page's idle callback back behind one asked for after it, when other work is waiting as it
/// comes up, so this waits for a second idle moment after the first.
export function Stored(page, key = "challenges.runs") {
  return page.evaluate(
    (name) =>
      new Promise((resolve) => {
        const idle = (then) => requestIdleCallback(then, { timeout: 5000 });
        idle(() => idle(() => resolve(localStorage.getItem(name))));
      }),
    key,
  );
}

/// The fragment of the page's address once it holds the shown set's code (none with no set):
/// the page writes its address when it is idle after a change, or when it is left. One idle
/// moment is not enough to wait for: the browser may put the page's idle callback back behind
/// one asked for after it, when other work is waiting as it comes up.
export async function AddressOf(page) {
  await page.waitForFunction(() => {
    const code = window.challengeScreen.Drawn().shareCode;
    return location.hash === (code === "" ? "" : `#s=${code}`);
  });
  return page.evaluate(() => location.hash);
}

/// Opens the page and waits until the core is loaded.
export async function Open(page, url) {
  await page.goto(url);
  await Ready(page);
}

/// Waits until the page's core is loaded and the page is drawn, after a load or a reload.
export async function Ready(page) {
  await page.waitForFunction(
    () => window.challengeScreen !== undefined && !document.getElementById("generate").disabled,
  );
}
