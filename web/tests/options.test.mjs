// Browser tests of a game's options on the page: one of a kind beside the level, and leaving
// entries out, at a phone's size and at a desktop's. Each case starts from the tests' fixed seed in
// a browser context of its own, so its storage starts empty and its draws are the same every run.
//
// Environment: CHALLENGES_WEB_DIR, the built page (default build/wasm/page).
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { FreshPage, Ready, Shared, Sizes, Stored } from "./browser.mjs";

const StorageKey = "challenges.runs";

const session = Shared({ serve: false });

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

/// A pack whose game "crowded/many" has a full tier: 1000 easy have-to entries ("Task 0" to "Task
/// 999"), two easy must-not entries and one entry in each other tier.
const CrowdedPack = JSON.stringify({
  format: 1,
  id: "crowded",
  title: "Crowded",
  version: "1",
  games: [
    {
      id: "many",
      title: "Many entries",
      haveTo: [Array.from({ length: 1000 }, (_, i) => `Task ${i}`), ["Medium"], ["Hard"], ["Insane"]],
      mustNot: [["Avoid this", "Avoid that"], ["Not medium"], ["Not hard"], ["Not insane"]],
    },
  ],
});

/// Stores the crowded pack in the browser, as "Add pack…" does, before the page's script runs.
function StoreCrowdedPack(pack) {
  localStorage.setItem("challenges.packs.crowded.json", pack);
}

/// Stored runs with the crowded game selected and `texts` left out of it.
function RunsLeavingOut(texts) {
  const records = texts.map((text) => `exclude crowded/many ${text}\n`);
  return `challenges-runs 3\nsettings TheSims3 0 on crowded/many\n${records.join("")}`;
}

for (const size of Sizes) {
  describe(`at ${size.name} size`, () => {
    const site = Shared({ launch: false });
    const messages = [];

    /// A page of its own with empty storage, opened and ready.
    /// `setUp` runs with `argument` before the page's script on every load.
    const Fresh = (setUp, argument) => FreshPage(session.browser, size, site.url, messages, setUp, argument);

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

    test("leave out: browse a game's entries by side and tier, search, untick; kept with the runs", async () => {
      const { context, page } = await Fresh();
      try {
        await Choose(page, 0, 7);
        const gameList = page.getByRole("combobox", { name: "Game" });
        assert.equal(await page.locator("#left-out").textContent(), "");
        await page.getByRole("button", { name: "Leave out…" }).click();
        const dialog = page.getByRole("dialog", { name: "Leave out of The Sims 3" });
        await dialog.waitFor();
        const headings = await dialog.locator("summary").allTextContents();
        assert.equal(headings.length, 8);
        assert.equal(headings[0], "Have to · easy (1 point)");
        assert.equal(headings[7], "Must not · insane (4 points)");
        // Closed groups draw nothing; opening one shows its entries, each ticked (drawn).
        assert.equal(await dialog.getByRole("checkbox").count(), 0);
        const catalogue = await page.evaluate(() => window.challengeScreen.Catalogue(0));
        await dialog.getByText("Must not · insane (4 points)").click();
        const insane = dialog.locator("details[open]").getByRole("checkbox");
        await insane.first().waitFor();
        assert.equal(await insane.count(), catalogue.mustNot[3].length);
        for (const box of await insane.all()) {
          assert.equal(await box.isChecked(), true);
        }

        // Untick the must-not side but for five boxes: at level 7 it can no longer reach the 12
        // points a side is given there, and the page says so beside the level.
        for (const heading of headings.slice(4, 7)) {
          await dialog.getByText(heading).click();
          await dialog.locator("details[open] summary", { hasText: heading }).locator("~ ul").waitFor();
        }
        const mustNot = dialog.locator("details[open]").getByRole("checkbox", { checked: true });
        // Each tick draws the lists again, so the first ticked box is a new one every time.
        for (let count = await mustNot.count(); count > 5; count = await mustNot.count()) {
          await mustNot.first().click();
          await page.waitForFunction(
            (before) => document.querySelectorAll("#leave-out-groups details[open] input:checked").length < before,
            count,
          );
        }
        const leftOut = await page.evaluate(() => window.challengeScreen.Exclusions());
        assert.equal(await dialog.locator("#leave-out-count").textContent(), `${leftOut.length} left out`);
        assert.equal(await page.locator("#left-out").textContent(), `${leftOut.length} left out`);
        const warnings = page.locator("#warnings li");
        const [warning, ...more] = await warnings.allTextContents();
        assert.deepEqual(more, []);
        const [, reach] = /^level 7: must-not can reach (\d+) of 12 points$/.exec(warning);
        assert.ok(Number(reach) >= 5 && Number(reach) < 12, warning);

        // The search finds entries by their text, in any case; nothing found says so.
        const search = dialog.getByRole("searchbox", { name: "Search" });
        await search.fill("BOOK");
        const found = await dialog.locator("label.check").allTextContents();
        assert.ok(found.length > 0);
        for (const text of found) {
          assert.match(text, /book/i);
        }
        await search.fill("zzzz");
        assert.equal(await dialog.locator(".empty").textContent(), 'Nothing matches "zzzz".');
        await dialog.getByRole("button", { name: "Done" }).click();
        await dialog.waitFor({ state: "hidden" });

        // No set draws what is left out.
        const sets = await Deal(page, 6);
        const drawn = await page.evaluate(() => window.challengeScreen.History().length);
        assert.equal(drawn, 5);
        for (const set of sets) {
          for (const line of set.split("\n")) {
            assert.equal(leftOut.includes(line), false, `${line} is left out`);
          }
        }

        // The warning follows the level and the game; the exclusions are kept with the runs.
        await Choose(page, 0, 0);
        assert.equal(await warnings.count(), 0);
        await gameList.selectOption("2");
        assert.equal(await page.locator("#left-out").textContent(), "");
        await page.reload();
        await Ready(page);
        await Choose(page, 0, 7);
        assert.equal(await page.locator("#left-out").textContent(), `${leftOut.length} left out`);
        assert.equal(await warnings.count(), 1);
        const stored = await Stored(page);
        for (const text of leftOut) {
          assert.ok(stored.includes(`\nexclude TheSims3 ${text}\n`), text);
        }

        // Ticking an entry again draws it again.
        await page.getByRole("button", { name: "Leave out…" }).click();
        await search.fill(leftOut[0]);
        await dialog.getByRole("checkbox", { name: leftOut[0], exact: true }).first().check();
        assert.equal(
          (await page.evaluate(() => window.challengeScreen.Exclusions())).includes(leftOut[0]),
          false,
        );
      } finally {
        await context.close();
      }
    });

    test("leave out works from the keyboard", async () => {
      const { context, page } = await Fresh();
      try {
        await page.getByRole("combobox", { name: "Game" }).focus();
        await page.keyboard.press("Tab");
        assert.equal(await page.evaluate(() => document.activeElement.id), "leave-out");
        await page.keyboard.press("Enter");
        const dialog = page.getByRole("dialog", { name: "Leave out of The Sims 3" });
        await dialog.waitFor();
        assert.equal(await page.evaluate(() => document.activeElement.id), "leave-out-search");
        await page.keyboard.press("Tab"); // the first group's heading
        await page.keyboard.press("Enter");
        await dialog.getByRole("checkbox").first().waitFor();
        await page.keyboard.press("Tab"); // its first entry
        const first = await page.evaluate(() => document.activeElement.closest("label").textContent);
        await page.keyboard.press("Space");
        assert.deepEqual(await page.evaluate(() => window.challengeScreen.Exclusions()), [first]);
        // The focus stays on the entry after the lists are drawn again.
        assert.equal(await page.evaluate(() => document.activeElement.dataset.entry), "0-1-0");
        await page.keyboard.press("Escape");
        await dialog.waitFor({ state: "hidden" });
        assert.equal(await page.locator("#left-out").textContent(), "1 left out");
      } finally {
        await context.close();
      }
    });

    test("leave out keeps every tick of a game with more than a thousand entries, and says why the core refuses one", async () => {
      const { context, page } = await Fresh(StoreCrowdedPack, CrowdedPack);
      try {
        const open = async () => {
          await page.getByRole("button", { name: "Leave out…" }).click();
          const dialog = page.getByRole("dialog", { name: "Leave out of Many entries" });
          await dialog.waitFor();
          await dialog.getByText("Must not · easy (1 point)").click();
          return dialog;
        };
        const tasks = Array.from({ length: 1000 }, (_, i) => `Task ${i}`);
        await page.evaluate(([key, text]) => localStorage.setItem(key, text), [StorageKey, RunsLeavingOut(tasks)]);
        await page.reload();
        await Ready(page);
        assert.equal(await page.locator("#left-out").textContent(), "1000 left out");

        // The 1001st tick counts, and is stored.
        let dialog = await open();
        await dialog.getByRole("checkbox", { name: "Avoid this" }).click();
        assert.equal(await dialog.locator("#leave-out-count").textContent(), "1001 left out");
        assert.equal(await dialog.getByRole("checkbox", { name: "Avoid this" }).isChecked(), false);
        assert.equal(await dialog.locator("#leave-out-refused").textContent(), "");
        assert.equal(await dialog.locator("#leave-out-refused").isVisible(), false);
        assert.deepEqual(await page.evaluate(() => window.challengeScreen.Exclusions()), [...tasks, "Avoid this"]);
        assert.match(await Stored(page), /\nexclude crowded\/many Avoid this\n/);
        await page.keyboard.press("Escape");
        await dialog.waitFor({ state: "hidden" });

        // With more texts kept than any game has entries (an earlier version's, say), the core
        // refuses one more: the box stays ticked, the lists say why, nothing else changes.
        const earlier = Array.from({ length: 8000 }, (_, i) => `Task of an earlier version ${i}`);
        const stored = RunsLeavingOut(earlier);
        await page.evaluate(([key, text]) => localStorage.setItem(key, text), [StorageKey, stored]);
        await page.reload();
        await Ready(page);
        dialog = await open();
        const box = dialog.getByRole("checkbox", { name: "Avoid this" });
        await box.click();
        const refused = dialog.getByRole("alert");
        await refused.waitFor();
        assert.equal(
          await refused.textContent(),
          "Not left out: a game can leave out at most 8000 entries, and these are 8001.",
        );
        assert.equal(await box.isChecked(), true);
        assert.equal(await dialog.locator("#leave-out-count").textContent(), "8000 left out");
        assert.equal(await Stored(page), stored);
        // The reason belongs to that tick: the lists open again without it.
        await page.keyboard.press("Escape");
        await dialog.waitFor({ state: "hidden" });
        dialog = await open();
        assert.equal(await dialog.locator("#leave-out-refused").textContent(), "");
        assert.equal(await dialog.locator("#leave-out-refused").isVisible(), false);
      } finally {
        await context.close();
      }
    });

    test("the Leave out… lists fit the width down to 320 pixels", async () => {
      const { context, page } = await Fresh();
      try {
        await Choose(page, 7, 7); // the longest texts
        await page.getByRole("button", { name: "Leave out…" }).click();
        const dialog = page.getByRole("dialog");
        for (const heading of await dialog.locator("summary").allTextContents()) {
          await dialog.getByText(heading).click();
        }
        await dialog.getByRole("checkbox").first().waitFor();
        for (const width of [size.context.viewport.width, 360, 320]) {
          await page.setViewportSize({ width, height: 700 });
          const fits = await page.evaluate(() => {
            const sheet = document.getElementById("leave-out-dialog");
            const box = sheet.getBoundingClientRect();
            const body = document.getElementById("leave-out-groups");
            return [box.left >= 0 && box.right <= window.innerWidth, body.scrollWidth <= body.clientWidth];
          });
          assert.deepEqual(fits, [true, true], `at ${width} pixels`);
        }
      } finally {
        await context.close();
      }
    });

    test("logs no errors", () => {
      const errors = messages.filter((m) => m.type === "error" || m.type === "pageerror");
      assert.deepEqual(errors, []);
    });
  });
}
