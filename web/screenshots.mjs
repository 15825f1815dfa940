// Takes the page's screenshots at a phone's size (dark scheme) and a desktop's (light scheme):
//   node web/screenshots.mjs [folder]
// The folder defaults to build/wasm/screenshots; scripts/test-web.sh --screenshots writes docs/.
// The page starts from the tests' fixed seed, so the same build gives the same pictures.
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

import { Close, FindChromium, Listen, Open, SeededContext, Sizes } from "./tests/browser.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const folder = process.argv[2] ?? path.join(here, "..", "build", "wasm", "screenshots");

/// What the pictures show: a Crusader Kings II set of level 3.
async function Stage(page) {
  await page.getByLabel("Game").selectOption("3");
  await page.getByLabel("Difficulty").selectOption("3");
  await page.getByRole("button", { name: "Generate" }).click();
  await page.evaluate(() => document.activeElement?.blur());
}

await mkdir(folder, { recursive: true });
const browser = await chromium.launch({ executablePath: FindChromium(), headless: true });
const served = await Listen();
try {
  for (const size of Sizes) {
    const context = await SeededContext(browser, { ...size.context, colorScheme: size.colorScheme });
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
