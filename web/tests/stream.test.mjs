// The web app's side of streaming, in Chromium: the overlay page in a second tab following the
// app's run live (marks, a new set, lines hidden until revealed), the overlay of a share code
// (#s=CODE), and the picture of the set (saved as a PNG, copied to the clipboard where the
// browser allows and downloaded otherwise), drawn on a canvas from the core's layout.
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

/// What an overlay shows: each side's lines as "sign|text", and the score when shown.
function Overlay(page) {
  return page.evaluate(() => {
    const side = (id) =>
      [...document.querySelectorAll(`#${id} .line`)].map(
        (line) => `${line.querySelector(".sign").textContent}|${line.querySelector(".text").textContent}`,
      );
    return { haveTo: side("have-to"), mustNot: side("must-not"), score: document.getElementById("score").textContent };
  });
}

/// Waits until the overlay shows `wanted` (compared as JSON), and returns what it shows.
async function OverlayShows(page, wanted) {
  await page.waitForFunction((text) => {
    const side = (id) =>
      [...document.querySelectorAll(`#${id} .line`)].map(
        (line) => `${line.querySelector(".sign").textContent}|${line.querySelector(".text").textContent}`,
      );
    return JSON.stringify({ haveTo: side("have-to"), mustNot: side("must-not") }) === text;
  }, JSON.stringify(wanted));
}

/// The app's current set as the overlay should show it: "✓" before a done have-to line, "✗" before
/// a broken must-not line, the placeholder for a hidden one.
function Expected(view, hidden = new Set()) {
  const side = (lines, number, sign) =>
    lines.map((line, index) =>
      hidden.has(`${number}-${index}`) ? "|? ? ?" : `${line.marked ? sign : ""}|${line.text}`,
    );
  return { haveTo: side(view.haveTo, 0, "✓"), mustNot: side(view.mustNot, 1, "✗") };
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
        // Each line as drawn: a long one is made smaller rather than cut short.
        const whole = layout.blocks
          .filter((block) => block.role === "line")
          .map((block) => [block.text, window.challengesPicture.Fitted(context, block).rows.join(" ")]);
        return {
          size: [canvas.width, canvas.height],
          inked,
          whole,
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
      for (const [text, drawnText] of drawn.whole) {
        assert.equal(drawnText, text, `${shape}: the line is drawn whole`);
      }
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

test("the overlay in a second tab follows the app's run live, hidden lines and reveals included", async () => {
  const messages = [];
  const { context, page } = await FreshPage(browser, Desktop, served.url, messages);
  try {
    await Generate(page, 3, 7);
    // Opened after the set: it asks and gets the state at once.
    const overlay = await context.newPage();
    await overlay.goto(`${served.url}overlay.html?score=1`);
    const view = () => page.evaluate(() => window.challengeScreen.View());
    await OverlayShows(overlay, Expected(await view()));
    assert.equal((await Overlay(overlay)).score, (await view()).score);

    // A mark, then a new set.
    await page.locator("#have-to [data-role=mark]").first().check();
    await OverlayShows(overlay, Expected(await view()));
    assert.equal((await Overlay(overlay)).haveTo[0].startsWith("✓|"), true);
    await page.getByRole("button", { name: "Generate" }).click();
    await OverlayShows(overlay, Expected(await view()));

    // Hidden until revealed: a new set shows placeholders, the page lists every line for the
    // streamer, and each Reveal shows its line on the overlay; the hidden text never reaches it.
    await page.getByRole("checkbox", { name: "Hide lines on stream until revealed" }).check();
    await page.getByRole("button", { name: "Generate" }).click();
    const dealt = await view();
    const all = new Set([...dealt.haveTo.map((_, i) => `0-${i}`), ...dealt.mustNot.map((_, i) => `1-${i}`)]);
    await OverlayShows(overlay, Expected(dealt, all));
    assert.equal(await page.getByRole("button", { name: /^Reveal: / }).count(), all.size);
    const hiddenText = dealt.haveTo[1].text;
    assert.equal((await overlay.content()).includes(hiddenText), false);
    await page.getByRole("button", { name: `Reveal: ${hiddenText}` }).click();
    all.delete("0-1");
    await OverlayShows(overlay, Expected(dealt, all));
    // Undo takes the reveal back with the step that made it.
    await page.getByRole("button", { name: "Undo" }).click();
    all.add("0-1");
    await OverlayShows(overlay, Expected(dealt, all));
    await page.getByRole("button", { name: "Reveal all" }).click();
    await OverlayShows(overlay, Expected(dealt));
    assert.equal(await page.locator("#reveal").isVisible(), false);
    assert.deepEqual(messages.filter((message) => message.type === "error" || message.type === "pageerror"), []);
  } finally {
    await context.close();
  }
});

test("the overlay of a share code shows that set, and a code that does not open says why", async () => {
  const messages = [];
  const { context, page } = await FreshPage(browser, Desktop, served.url, messages);
  try {
    await Generate(page, 0, 5);
    await page.locator("#must-not [data-role=mark]").first().check();
    const view = await page.evaluate(() => window.challengeScreen.View());
    const overlay = await browser.newPage(); // another browser context: nothing to follow there
    try {
      await overlay.goto(`${served.url}overlay.html?game=1#s=${view.shareCode}`);
      await OverlayShows(overlay, Expected(view));
      assert.match(await overlay.locator("#game").textContent(), /^The Sims 3 · level 5$/);
      await overlay.goto(`${served.url}overlay.html#s=NOT-A-CODE`);
      await overlay.waitForFunction(() => !document.getElementById("notice").hidden);
      assert.notEqual((await overlay.locator("#notice").textContent()).trim(), "");
      assert.equal(await overlay.locator(".line").count(), 0);
    } finally {
      await overlay.close();
    }
  } finally {
    await context.close();
  }
});
