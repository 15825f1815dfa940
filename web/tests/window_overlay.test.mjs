// The window's overlay as a streaming program's browser source sees it: the window runs offscreen
// with its overlay on (tests/screen/overlay_window_driver.cpp), Chromium opens the address it
// serves, and a line marked in the window appears ticked on the overlay.
//
// Environment: CHALLENGES_OVERLAY_DRIVER, the driver program (default
// build/release/tests/screen/overlay-window-driver); the test is skipped when it is not built.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import path from "node:path";
import { createInterface } from "node:readline";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

import { FindChromium } from "./browser.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const Driver =
  process.env.CHALLENGES_OVERLAY_DRIVER ??
  path.join(here, "..", "..", "build", "release", "tests", "screen", "overlay-window-driver");

/// Starts the window; resolves to it with the port its overlay serves on and a way to wait for a
/// line it writes.
function StartWindow() {
  const window = spawn(Driver, [], {
    env: { ...process.env, QT_QPA_PLATFORM: "offscreen" },
    stdio: ["pipe", "pipe", "inherit"],
  });
  const waiting = [];
  const said = [];
  createInterface({ input: window.stdout }).on("line", (line) => {
    said.push(line);
    for (const wait of waiting.splice(0)) {
      wait();
    }
  });
  let ended = false;
  window.once("exit", () => {
    ended = true;
    for (const wait of waiting.splice(0)) {
      wait();
    }
  });
  const Said = async (pattern) => {
    for (;;) {
      const found = said.find((line) => pattern.test(line));
      if (found !== undefined) {
        return found;
      }
      if (ended) {
        throw new Error(`the window ended without saying ${pattern}`);
      }
      await new Promise((resolve) => waiting.push(resolve));
    }
  };
  return { window, Said };
}

test("the window's overlay address shows its set, and a mark made in the window appears", { skip: !existsSync(Driver) && `no ${Driver}` }, async () => {
  const { window, Said } = StartWindow();
  const browser = await chromium.launch({ executablePath: FindChromium(), headless: true });
  try {
    const port = Number((await Said(/^port \d+$/)).split(" ")[1]);
    assert.ok(port > 0);
    const page = await browser.newPage();
    await page.goto(`http://127.0.0.1:${port}/?score=1&game=1`);
    await page.locator("#have-to .line").first().waitFor();
    assert.equal(await page.locator("#game").textContent(), "Crusader Kings II · level 7");
    assert.equal(await page.locator("#have-to .line[data-mark=done]").count(), 0);
    const score = await page.locator("#score").textContent();

    window.stdin.write("mark\n");
    await Said(/^marked$/);
    await page.locator("#have-to .line").first().locator(".sign", { hasText: "✓" }).waitFor();
    assert.equal(await page.locator("#have-to .line[data-mark=done]").count(), 1);
    assert.notEqual(await page.locator("#score").textContent(), score);
  } finally {
    await browser.close();
    window.stdin.end("quit\n");
    await new Promise((resolve) => (window.exitCode !== null ? resolve() : window.once("exit", resolve)));
  }
});
