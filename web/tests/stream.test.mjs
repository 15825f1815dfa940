// The web app's side of streaming, in Chromium: the picture of the set (saved as a PNG, copied to
// the clipboard where the browser allows and downloaded otherwise), drawn on a canvas from the
// core's layout.
//
// Environment: CHALLENGES_WEB_DIR, the built page (default build/wasm/page).
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { after, before, test } from "node:test";

import { chromium } from "playwright-core";

import { Close, FindChromium, FreshPage, Listen, Sizes } from "./browser.mjs";

const Desktop = Sizes.find((size) => size.name === "desktop");

/// The width and height a PNG's header gives.
function PngSize(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], "a PNG");
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

async function Generate(page, game, level) {
  await page.getByRole("combobox", { name: "Game" }).selectOption(String(game));
  await page.getByRole("combobox", { name: "Difficulty" }).selectOption(String(level));
  await page.getByRole("button", { name: "Generate" }).click();
}

let browser;
let served;

before(async () => {
  browser = await chromium.launch({ executablePath: FindChromium(), headless: true });
  served = await Listen();
});

after(async () => {
  await browser?.close();
  if (served) {
    await Close(served.server);
  }
});

test("the picture draws every block of the core's layout, in both sizes", async () => {
  const messages = [];
  const { context, page } = await FreshPage(browser, Desktop, served.url, messages);
  try {
    await Generate(page, 3, 7);
    await page.locator("#have-to [data-role=mark]").first().check();
    for (const [shape, size] of [
      ["square", [1080, 1080]],
      ["wide", [1920, 1080]],
    ]) {
      const drawn = await page.evaluate((chosen) => {
        const layout = window.challenges.PictureOf(window.challengeScreen, chosen);
        const canvas = window.challengesPicture.Paint(layout);
        const context = canvas.getContext("2d");
        // For each block with text, how many of its pixels are neither the ground nor a panel.
        const inked = layout.blocks
          .filter((block) => block.text !== "")
          .map((block) => {
            const { data } = context.getImageData(block.box.x, block.box.y, block.box.width, block.box.height);
            let count = 0;
            for (let i = 0; i < data.length; i += 4) {
              const hex = `#${[data[i], data[i + 1], data[i + 2]].map((part) => part.toString(16).padStart(2, "0")).join("")}`;
              count += hex !== layout.background && hex !== layout.panel ? 1 : 0;
            }
            return { role: block.role, text: block.text, count };
          });
        return {
          size: [canvas.width, canvas.height],
          inked,
          signs: layout.blocks.filter((block) => block.sign !== "").map((block) => block.sign),
          view: window.challengeScreen.View(),
        };
      }, shape);
      assert.deepEqual(drawn.size, size, shape);
      assert.deepEqual(drawn.signs, ["✓"], shape);
      const roles = drawn.inked.map((block) => block.role);
      assert.deepEqual(
        roles,
        ["game", "level", "heading", ...drawn.view.haveTo.map(() => "line"), "heading", ...drawn.view.mustNot.map(() => "line"), "score", "code", "date"],
        shape,
      );
      for (const block of drawn.inked) {
        assert.ok(block.count > 20, `${shape}: "${block.text}" is drawn`);
      }
    }
    assert.deepEqual(messages.filter((message) => message.type === "error" || message.type === "pageerror"), []);
  } finally {
    await context.close();
  }
});

test("Save as image downloads the PNG; Copy image copies it where allowed and downloads it otherwise", async () => {
  // Each way of asking, with the clipboard taking pictures or refusing them, and what the user is
  // told.
  const cases = [
    { button: "Save as image", shape: "wide", clipboard: false, told: /^Saved challenges-.+-wide\.png\.$/ },
    { button: "Copy image", shape: "square", clipboard: true, told: /^Image copied\.$/ },
    { button: "Copy image", shape: "square", clipboard: false, told: /does not allow copying a picture; saved/ },
  ];
  // A browser that refuses to write pictures to the clipboard.
  const refuse = () => {
    navigator.clipboard.write = () => Promise.reject(new DOMException("Refused", "NotAllowedError"));
  };
  for (const given of cases) {
    const messages = [];
    const { context, page } = await FreshPage(
      browser,
      Desktop,
      served.url,
      messages,
      given.clipboard ? undefined : refuse,
    );
    try {
      if (given.clipboard) {
        await context.grantPermissions(["clipboard-read", "clipboard-write"]);
      }
      await Generate(page, 0, 3);
      const code = await page.evaluate(() => window.challengeScreen.View().shareCode);
      await page.getByRole("combobox", { name: "Picture size" }).selectOption(given.shape);
      const wanted = given.shape === "wide" ? [1920, 1080] : [1080, 1080];
      const [download] = await Promise.all([
        given.clipboard ? null : page.waitForEvent("download"),
        page.getByRole("button", { name: given.button }).click(),
      ]);
      await page.waitForFunction(
        (told) => new RegExp(told).test(document.getElementById("status").textContent),
        given.told.source,
      );
      if (given.clipboard) {
        const copied = await page.evaluate(async () => {
          const [item] = await navigator.clipboard.read();
          const blob = await item.getType("image/png");
          return [...new Uint8Array(await blob.arrayBuffer())];
        });
        assert.deepEqual(PngSize(Buffer.from(copied)), wanted);
      } else {
        assert.equal(download.suggestedFilename(), `challenges-${code}-${given.shape}.png`);
        assert.deepEqual(PngSize(await readFile(await download.path())), wanted);
      }
    } finally {
      await context.close();
    }
  }
});
