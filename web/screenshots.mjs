// Takes the page's screenshots at a phone's size (dark scheme) and a desktop's (light scheme):
//   node web/screenshots.mjs [folder]
// The folder defaults to build/wasm/screenshots; scripts/test-web.sh --screenshots writes docs/.
// The page starts from the tests' fixed seed at a fixed time, so the same build gives the same
// pictures.
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

import { Close, FindChromium, Listen, Open, SeededContext, Sizes } from "./tests/browser.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const folder = process.argv[2] ?? path.join(here, "..", "build", "wasm", "screenshots");

/// What the pictures show: a level-7 run of Crusader Kings II part played, with an earlier set:
/// two have-to lines done, one must-not line broken, one line kept; two entries of the game left
/// out, and the example pack added.
async function Stage(page) {
  await page.locator("#pack-file").setInputFiles(path.join(here, "..", "docs", "examples", "stardew-farm.json"));
  await page.locator("#packs-list li").waitFor();
  await page.locator("#game").selectOption("3");
  await page.evaluate(() => window.challengeScreen.SetExclusions(["Start factions", "Sign laws"]));
  await page.locator("#difficulty").selectOption("7");
  await page.getByRole("button", { name: "Generate" }).click();
  await page.getByRole("button", { name: "Generate" }).click();
  const line = (side, index) => page.locator(`.line[data-side="${side}"][data-index="${index}"]`);
  await line(0, 0).getByRole("checkbox").check();
  await line(0, 2).getByRole("checkbox").check();
  await line(1, 1).getByRole("checkbox").check();
  await line(0, 1).locator(".keep").click();
  await page.evaluate(() => {
    document.getElementById("status").textContent = "";
    document.getElementById("pack-report").hidden = true;
    document.getElementById("history").open = true;
    document.activeElement?.blur();
  });
  await page.mouse.move(0, 0);
}

await mkdir(folder, { recursive: true });
const browser = await chromium.launch({ executablePath: FindChromium(), headless: true });
const served = await Listen();
try {
  for (const size of Sizes) {
    const context = await SeededContext(browser, { ...size.context, colorScheme: size.colorScheme });
    await context.clock.setFixedTime(new Date("2026-12-23T18:30:00Z"));
    const page = await context.newPage();
    await Open(page, served.url);
    await Stage(page);
    const file = path.join(folder, `web-${size.name}.png`);
    await page.screenshot({ path: file, fullPage: true });
    console.log(file);
    await context.close();
  }
} finally {
  await browser.close();
  await Close(served.server);
}
