// Browser tests of a game's options on the page: one of a kind beside the level, and leaving
// entries out, at a phone's size and at a desktop's. Each case starts from the tests' fixed seed in
// a browser context of its own, so its storage starts empty and its draws are the same every run.
//
// Environment: CHALLENGES_WEB_DIR, the built page (default build/wasm/page).
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { chromium } from "playwright-core";

import { Close, FindChromium, Listen, Open, Ready, SeededContext, Sizes } from "./browser.mjs";

const StorageKey = "challenges.runs";

let browser;

before(async () => {
  browser = await chromium.launch({ executablePath: FindChromium(), headless: true });
});

after(async () => {
  await browser?.close();
});

/// Picks a game and a level in the two lists.
async function Choose(page, game, level) {
  await page.getByRole("combobox", { name: "Game" }).selectOption(String(game));
  await page.getByRole("combobox", { name: "Difficulty" }).selectOption(String(level));
}

/// Presses Generate `count` times and returns the texts of the sets dealt.
async function Deal(page, count) {
  const sets = [];
  for (let i = 0; i < count; ++i) {
    await page.getByRole("button", { name: "Generate" }).click();
    sets.push(await page.evaluate(() => window.challengeScreen.PlainText()));
  }
  return sets;
}

function Stored(page) {
  return page.evaluate((key) => localStorage.getItem(key), StorageKey);
}

for (const size of Sizes) {
  describe(`at ${size.name} size`, () => {
    let served;
    const messages = [];

    /// A page of its own with empty storage, opened and ready.
    async function Fresh() {
      const context = await SeededContext(browser, size.context);
      const page = await context.newPage();
      page.on("console", (message) => messages.push({ type: message.type(), text: message.text() }));
      page.on("pageerror", (error) => messages.push({ type: "pageerror", text: String(error) }));
      await Open(page, served.url);
      return { context, page };
    }

    before(async () => {
      served = await Listen();
    });

    after(async () => {
      if (served) {
        await Close(served.server);
      }
    });

    test("one of a kind: a check box per game that Generate draws with, kept with the runs", async () => {
      const on = await Fresh();
      const off = await Fresh();
      try {
        const box = on.page.getByRole("checkbox", { name: "One of a kind" });
        assert.equal(await box.isChecked(), false);
        await Choose(on.page, 0, 7);
        await box.check();
        await Choose(off.page, 0, 7);
        // From the same seed, the two pages deal the same sets until one side of a set would hold
        // two lines that differ only in a number: one of a kind changes about a third of them.
        const withOption = await Deal(on.page, 8);
        const without = await Deal(off.page, 8);
        assert.notDeepEqual(withOption, without);
        assert.match(await Stored(on.page), /^option TheSims3 one-of-a-kind$/m);
        assert.doesNotMatch(await Stored(off.page), /^option /m);

        // The option is the game's: another game has it off, and both hold after a reload.
        await Choose(on.page, 2, 7);
        assert.equal(await box.isChecked(), false);
        await on.page.reload();
        await Ready(on.page);
        assert.equal(await box.isChecked(), false);
        await Choose(on.page, 0, 7);
        assert.equal(await box.isChecked(), true);
        await box.uncheck();
        assert.doesNotMatch(await Stored(on.page), /^option /m);
      } finally {
        await on.context.close();
        await off.context.close();
      }
    });

    test("logs no errors", () => {
      const errors = messages.filter((m) => m.type === "error" || m.type === "pageerror");
      assert.deepEqual(errors, []);
    });
  });
}
