// Takes the stream overlay's pictures for docs/streaming.md:
//   node web/overlay_screenshots.mjs [folder]
// The folder defaults to build/wasm/screenshots. It shows the overlay, as the window serves it
// (a stand-in server with the state of tests/fixtures/overlay-state.json), over a dark and a light
// backdrop drawn here, as a streaming program lays a browser source over a game; and the picture of
// a set in both sizes, as the web app draws it from the core's layout (the built page, the tests'
// fixed seed).
import { readFileSync } from "node:fs";
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

import { Close, FindChromium, Listen, Open, SeededContext, Sizes } from "./tests/browser.mjs";
import { FakeWindow } from "./tests/fake_window.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const folder = process.argv[2] ?? path.join(here, "..", "build", "wasm", "screenshots");
const fixture = JSON.parse(readFileSync(path.join(here, "tests", "fixtures", "overlay-state.json"), "utf8"));

/// A backdrop standing in for a game: a night landscape, or a bright snowfield.
const Backdrops = {
  dark: "linear-gradient(#0b1026 0%, #1b2a4a 55%, #2c3b2a 56%, #141d12 100%)",
  light: "linear-gradient(#bfe3ff 0%, #eaf6ff 55%, #ffffff 56%, #dfe8ee 100%)",
};

await mkdir(folder, { recursive: true });
const browser = await chromium.launch({ executablePath: FindChromium(), headless: true });
const window = await FakeWindow(fixture);
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
  for (const [name, backdrop] of Object.entries(Backdrops)) {
    await page.setContent(
      `<body style="margin:0;height:720px;background:${backdrop}">` +
        `<div style="position:absolute;right:60px;top:120px;width:300px;height:300px;border-radius:50%;` +
        `background:${name === "dark" ? "#f5f0c8" : "#fff3b0"};opacity:.8"></div>` +
        `<iframe src="${window.url}?score=1&game=1&size=34&width=760" ` +
        `style="position:absolute;left:0;top:0;width:800px;height:720px;border:0" allowtransparency></iframe></body>`,
    );
    await page.frameLocator("iframe").locator(".line").first().waitFor();
    await page.screenshot({ path: path.join(folder, `overlay-${name}.png`) });
  }
  await page.close();

  const served = await Listen();
  try {
    const desktop = Sizes.find((size) => size.name === "desktop");
    const context = await SeededContext(browser, desktop.context);
    const app = await context.newPage();
    await Open(app, served.url);
    await app.locator("#game").selectOption("3");
    await app.locator("#difficulty").selectOption("7");
    await app.getByRole("button", { name: "Generate" }).click();
    await app.locator("#have-to [data-role=mark]").first().check();
    await app.locator("#must-not [data-role=mark]").nth(1).check();
    for (const shape of ["square", "wide"]) {
      const data = await app.evaluate((chosen) => {
        const layout = window.challenges.PictureOf(window.challengeScreen, chosen);
        return window.challengesPicture.Paint(layout).toDataURL("image/png");
      }, shape);
      const { writeFile } = await import("node:fs/promises");
      await writeFile(path.join(folder, `picture-${shape}.png`), Buffer.from(data.split(",")[1], "base64"));
    }
    await context.close();
  } finally {
    await Close(served.server);
  }
} finally {
  await window.Stop();
  await browser.close();
}
console.log(`Wrote overlay-dark.png, overlay-light.png, picture-square.png and picture-wide.png to ${folder}`);
