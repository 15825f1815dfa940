// End-to-end tests of the built page in Chromium, at a phone's size and at a desktop's. They serve
// the build folder on 127.0.0.1 and drive the page as a user does, with a fixed seed so that every
// run sees the same draws; the core's module (window.challenges) and the page's ChallengeScreen
// (window.challengeScreen) give the lists, the structured result, the catalogue and the run's view
// to check against.
//
// Environment: CHALLENGES_WEB_DIR, the built page (default build/wasm/page).
import assert from "node:assert/strict";
import { readFile, readdir } from "node:fs/promises";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import {
  AddressOf,
  Built,
  Close,
  Listen,
  Listened,
  Open,
  Ready,
  SeededContext,
  Shared,
  Sizes,
  Stored,
} from "./browser.mjs";

const Spore = 1;
const StorageKey = "challenges.runs";
const HaveTo = 0;
const MustNot = 1;
/// The moment the tests that depend on the date set the browser's clock to: late on a leap day,
/// a day no run of the tests falls on.
const LateOnALeapDay = new Date("2032-02-29T23:50:00Z");

/// Picks a game and a level, presses Generate and returns what the page shows with what the
/// core gave.
async function Generate(page, game, level) {
  await page.getByRole("combobox", { name: "Game" }).selectOption(String(game));
  await page.getByRole("combobox", { name: "Difficulty" }).selectOption(String(level));
  await page.getByRole("button", { name: "Generate" }).click();
  return Read(page);
}

function Read(page) {
  return page.evaluate(() => {
    const screen = window.challengeScreen;
    const area = (id) => {
      const node = document.getElementById(id);
      return {
        heading: node.querySelector(".heading")?.textContent ?? null,
        items: [...node.querySelectorAll("li")].map((item) => item.textContent),
        shown: node.innerText,
      };
    };
    return {
      haveTo: area("have-to"),
      mustNot: area("must-not"),
      haveToText: screen.HaveToText(),
      mustNotText: screen.MustNotText(),
      score: document.getElementById("score").textContent,
      code: document.getElementById("code").textContent,
      view: screen.View(),
      result: screen.Result(),
    };
  });
}

/// The run's view without its revision, which counts every change, for comparing two states.
async function ViewOf(page) {
  const { revision, ...view } = await page.evaluate(() => window.challengeScreen.View());
  return view;
}

/// The line `index` of a side as a locator: its row in the list of that side.
function LineRow(page, side, index) {
  return page.locator(`.line[data-side="${side}"][data-index="${index}"]`);
}

function TotalRange(level) {
  return level === 7 ? [23, 25] : [2 + 3 * level, 5 + 3 * level];
}

/// Checks one side: the shown lines are the core's text, and every challenge comes from the game's
/// row of its tier, once, within the side's points.
function CheckSide(shown, text, side, heading, rows) {
  assert.equal(shown.heading, heading);
  assert.deepEqual(shown.items, text.split("\n").slice(1));
  assert.equal(text, [heading, ...side.challenges.map((c) => `\n${c.text}`)].join(""));
  assert.deepEqual(
    shown.items,
    side.challenges.map((c) => c.text),
  );
  assert.equal(new Set(shown.items).size, shown.items.length, `duplicates in ${shown.items}`);
  for (const { text: challenge, tier } of side.challenges) {
    assert.ok(tier >= 1 && tier <= 4, `tier ${tier}`);
    assert.ok(rows[tier - 1].includes(challenge), `"${challenge}" is not in tier ${tier}`);
  }
  const spent = side.challenges.reduce((sum, c) => sum + c.tier, 0);
  assert.ok(spent <= side.budget, `${spent} points spent of ${side.budget}`);
  assert.ok(side.left === 0 || side.left === -1, `left ${side.left}`);
}

/// "1 point" or "N points".
function Points(n) {
  return n === 1 ? "1 point" : `${n} points`;
}

/// The score line a view must show, worked out from its lines: done have-to points and the points
/// of the must-not lines not broken, of all points.
function ExpectedScore(view) {
  const points = (lines) => lines.reduce((sum, line) => sum + line.tier, 0);
  const done = view.haveTo.filter((line) => line.marked);
  const broken = view.mustNot.filter((line) => line.marked);
  const kept = view.mustNot.filter((line) => !line.marked);
  return (
    `${points(done) + points(kept)} of ${Points(points(view.haveTo) + points(view.mustNot))}` +
    ` · have to ${done.length} of ${view.haveTo.length} done` +
    ` · must not ${broken.length} of ${view.mustNot.length} broken`
  );
}

const session = Shared({ serve: false });

test("the build folder holds the page and nothing else, every file cached for offline use", async () => {
  const files = (await readdir(Built)).sort();
  const worker = await readFile(path.join(Built, "sw.js"), "utf8");
  const cached = JSON.parse(worker.match(/const CachedFiles = (\[[^\]]*\]);/)[1].replace(/,\s*\]/, "]"));
  assert.deepEqual(
    [...cached.filter((file) => file !== "./").map((file) => file.slice(2)), "sw.js"].sort(),
    files,
  );
});

test("opened as a file, the page says it must be served", async () => {
  const context = await session.browser.newContext();
  try {
    const page = await context.newPage();
    await page.goto(pathToFileURL(path.join(Built, "index.html")).href);
    await page.getByRole("status").filter({ hasText: "must be served" }).waitFor();
    assert.equal(await page.getByRole("button", { name: "Generate" }).isDisabled(), true);
  } finally {
    await context.close();
  }
});

for (const size of Sizes) {
  describe(`at ${size.name} size`, () => {
    const site = Shared({ launch: false });
    let context;
    let page;
    const messages = [];

    /// A page of its own, with storage of its own (a new context), for the cases that start from
    /// what is stored; `setUp` runs before the page's own script on every load. `options` add to
    /// the context's.
    async function Fresh(setUp, argument, options = {}) {
      const own = await SeededContext(session.browser, {
        ...size.context,
        permissions: ["clipboard-read", "clipboard-write"],
        ...options,
      });
      if (setUp) {
        await own.addInitScript(setUp, argument);
      }
      const tab = Listened(await own.newPage(), messages);
      return { context: own, page: tab };
    }

    before(async () => {
      ({ context, page } = await Fresh());
      await Open(page, site.url);
    });

    /// A page of its own, as Fresh gives, whose clock stands still at `moment`, in a time zone
    /// fourteen hours ahead of UTC, where late in the UTC day the local date is the next day.
    async function Clocked(moment, setUp, argument) {
      const opened = await Fresh(setUp, argument, { timezoneId: "Pacific/Kiritimati" });
      await opened.page.clock.setFixedTime(moment);
      return opened;
    }

    after(async () => {
      await context?.close();
    });

    test("loads with the core's two lists, Generate and Daily set", async () => {
      assert.equal(await page.title(), "Challenges");
      const options = (label) =>
        page.getByRole("combobox", { name: label }).evaluate((list) => [...list.options].map((o) => o.textContent));
      const core = await page.evaluate(() => [window.challenges.Titles(), window.challenges.LevelLabels()]);
      assert.deepEqual(await options("Game"), core[0]);
      assert.deepEqual(await options("Difficulty"), core[1]);
      assert.equal(core[0].length, 8);
      assert.equal(core[0][2], "Mount & Blade: Warband");
      assert.equal(core[1].length, 8);
      assert.equal(core[1][7], "Level 7 · 23–24 points");
      assert.equal(await page.getByRole("button", { name: "Generate" }).isEnabled(), true);
      assert.equal(await page.getByRole("button", { name: "Daily set" }).isEnabled(), true);
      assert.equal(await page.getByRole("button", { name: "Copy", exact: true }).isVisible(), false);
      assert.equal(await page.getByText("None yet: each Generate").count(), 1);
    });

    const draws = [
      [0, 0],
      [2, 3],
      [3, 7],
      [4, 5],
      [5, 6],
      [6, 1],
      [7, 4],
      [0, 7],
    ];
    for (const [game, level] of draws) {
      test(`draws game ${game} at level ${level} from its catalogue, with its score line`, async () => {
        const shown = await Generate(page, game, level);
        const { result } = shown;
        const rows = await page.evaluate((code) => window.challengeScreen.Catalogue(code), game);
        assert.equal(result.game, game);
        assert.equal(result.difficulty, level);
        assert.equal(result.spore, false);
        const [low, high] = TotalRange(level);
        assert.ok(result.total >= low && result.total < high, `total ${result.total}`);
        assert.equal(result.haveTo.budget + result.mustNot.budget, result.total);
        CheckSide(shown.haveTo, shown.haveToText, result.haveTo, "HAVE TO:", rows.haveTo);
        CheckSide(shown.mustNot, shown.mustNotText, result.mustNot, "MUST NOT:", rows.mustNot);
        assert.equal(shown.score, shown.view.score);
        assert.equal(shown.score, ExpectedScore(shown.view));
        assert.equal(shown.code, shown.view.shareCode);
        assert.match(shown.code, /^[0-9A-Z]+(-[0-9A-Z]+)*$/);
      });
    }

    test("logs each catalogue pick to the console once", () => {
      const picks = messages.filter((m) => m.type === "info").map((m) => m.text);
      assert.equal(picks.length, 31);
      for (const line of picks) {
        assert.match(line, /^Option set \d+ \d+$/);
      }
    });

    test("shows Spore's two messages and no challenges", async () => {
      const shown = await Generate(page, Spore, 4);
      assert.equal(shown.haveTo.shown, "Please, choose another game");
      assert.equal(shown.mustNot.shown, "Challenges in this one aren't ready yet");
      assert.deepEqual([shown.haveTo.items, shown.mustNot.items], [[], []]);
      assert.equal(shown.result.spore, true);
      assert.equal(shown.score, "");
      await page.getByRole("combobox", { name: "Game" }).selectOption("0");
    });

    test("a second Generate gives a new draw and puts the first in the earlier sets", async () => {
      const first = await Generate(page, 0, 7);
      const count = (await page.evaluate(() => window.challengeScreen.History())).length;
      await page.getByRole("button", { name: "Generate" }).click();
      const second = await Read(page);
      assert.notEqual(second.code, first.code);
      const history = await page.evaluate(() => window.challengeScreen.History());
      assert.equal(history.length, count + 1);
      assert.match(history[0].text, /^\d{4}-\d\d-\d\d \d\d:\d\d · The Sims 3 · Level 7 · \d+ of \d+ points$/);
      // The list is closed: opening it shows every earlier set, the new one first.
      await page.locator("#history summary").click();
      const items = page.locator("#history-list > li");
      assert.equal(await items.count(), count + 1);
      assert.equal(await items.first().locator(".entry-text").textContent(), history[0].text);
      await page.locator("#history summary").click(); // closed again, as the tests below expect
    });

    test("Copy, Copy as Markdown and Copy code put the core's texts on the clipboard", async () => {
      const shown = await Generate(page, 5, 2);
      await LineRow(page, HaveTo, 0).getByRole("checkbox").check();
      const clipboard = () => page.evaluate(() => navigator.clipboard.readText());

      await page.getByRole("button", { name: "Copy", exact: true }).click();
      await page.getByRole("status").filter({ hasText: /^Copied$/ }).waitFor();
      assert.equal(await clipboard(), `${shown.haveToText}\n\n${shown.mustNotText}`);

      await page.getByRole("button", { name: "Copy as Markdown" }).click();
      await page.getByRole("status").filter({ hasText: "Copied as Markdown" }).waitFor();
      const markdown = await clipboard();
      assert.equal(markdown, await page.evaluate(() => window.challengeScreen.MarkdownText()));
      assert.ok(markdown.includes(`- [x] ${shown.view.haveTo[0].text}`), markdown);

      await page.getByRole("button", { name: "Copy code" }).click();
      await page.getByRole("status").filter({ hasText: "Code copied" }).waitFor();
      const view = await ViewOf(page);
      assert.equal(await clipboard(), view.shareCode);
      assert.notEqual(view.shareCode, shown.code, "the code holds the marks");
    });

    test("each line's controls say what they do to which line, with their shortcuts", async () => {
      const { view } = await Generate(page, 3, 2);
      for (const [side, lines, mark] of [
        [HaveTo, view.haveTo, "Done"],
        [MustNot, view.mustNot, "Broken"],
      ]) {
        for (const [index, line] of lines.entries()) {
          const row = LineRow(page, side, index);
          assert.equal(await row.getByRole("checkbox", { name: `${mark}: ${line.text}`, exact: true }).count(), 1);
          assert.equal(await row.getByRole("button", { name: `Reroll: ${line.text}`, exact: true }).count(), 1);
          assert.equal(await row.getByRole("button", { name: `Keep: ${line.text}`, exact: true }).count(), 1);
          assert.equal(await row.getByRole("checkbox").getAttribute("title"), `${mark} (Space)`);
          assert.equal(await row.locator(".reroll").getAttribute("title"), "Reroll (R)");
          assert.equal(await row.locator(".keep").getAttribute("title"), "Keep (K)");
        }
        const region = side === HaveTo ? "Have to" : "Must not";
        assert.deepEqual(
          await page.getByRole("region", { name: region }).getByRole("listitem").allTextContents(),
          lines.map((line) => line.text),
        );
      }
      assert.equal(await page.getByRole("button", { name: "Undo" }).getAttribute("title"), "Undo (Ctrl+Z)");
      assert.equal(await page.getByRole("button", { name: "Redo" }).getAttribute("title"), "Redo (Ctrl+Shift+Z)");
    });

    test("by pointer: mark, reroll, keep and deal the rest again", async () => {
      const { view } = await Generate(page, 7, 5);
      // A broken must-not line is struck through, a done have-to line is not.
      await LineRow(page, HaveTo, 0).getByRole("checkbox").click();
      await LineRow(page, MustNot, 0).getByText(view.mustNot[0].text).click(); // the text is the label
      let now = await ViewOf(page);
      assert.deepEqual([now.haveTo[0].marked, now.mustNot[0].marked], [true, true]);
      const decoration = (side) =>
        LineRow(page, side, 0).locator(".line-text").evaluate((node) => getComputedStyle(node).textDecorationLine);
      assert.equal(await decoration(MustNot), "line-through");
      assert.equal(await decoration(HaveTo), "none");
      assert.equal(await page.locator("#score").textContent(), ExpectedScore(now));

      // Reroll: a fresh text of the same tier, the mark cleared.
      await LineRow(page, HaveTo, 0).getByRole("button", { name: /^Reroll: / }).click();
      const rerolled = await ViewOf(page);
      assert.notEqual(rerolled.haveTo[0].text, now.haveTo[0].text);
      assert.equal(rerolled.haveTo[0].tier, now.haveTo[0].tier);
      assert.equal(rerolled.haveTo[0].marked, false);
      assert.match(await page.getByRole("status").textContent(), /^Rerolled: .+ → .+$/);

      // Keep two lines, deal the rest: the kept ones stay, the others are dealt again.
      await LineRow(page, HaveTo, 1).getByRole("button", { name: /^Keep: / }).click();
      await LineRow(page, MustNot, 0).getByRole("button", { name: /^Keep: / }).click();
      now = await ViewOf(page);
      assert.deepEqual([now.haveTo[1].pinned, now.mustNot[0].pinned], [true, true]);
      assert.equal(await LineRow(page, HaveTo, 1).locator(".keep").getAttribute("aria-pressed"), "true");
      await page.getByRole("button", { name: "Deal the rest again" }).click();
      const dealt = await ViewOf(page);
      const kept = (v) => [...v.haveTo, ...v.mustNot].filter((l) => l.pinned).map((l) => l.text);
      assert.deepEqual(kept(dealt), [now.haveTo[1].text, now.mustNot[0].text]);
      const others = (v) => [...v.haveTo.filter((l) => !l.pinned), ...v.mustNot.filter((l) => !l.pinned)].map((l) => l.text);
      assert.notDeepEqual(others(dealt), others(now));
      assert.equal(await page.locator("#score").textContent(), ExpectedScore(dealt));
    });

    test("by keyboard: Space marks, R rerolls, K keeps, the arrows move between lines", async () => {
      const { view } = await Generate(page, 4, 4);
      const box = LineRow(page, HaveTo, 0).getByRole("checkbox");
      await box.focus();
      await page.keyboard.press("Space");
      assert.equal((await ViewOf(page)).haveTo[0].marked, true);

      await page.keyboard.press("r");
      const rerolled = await ViewOf(page);
      assert.notEqual(rerolled.haveTo[0].text, view.haveTo[0].text);
      assert.equal(rerolled.haveTo[0].marked, false);
      // The focus stays on the line, which now holds the new text.
      assert.equal(
        await page.evaluate(() => document.activeElement.getAttribute("aria-label")),
        `Done: ${rerolled.haveTo[0].text}`,
      );

      await page.keyboard.press("k");
      assert.equal((await ViewOf(page)).haveTo[0].pinned, true);
      await page.keyboard.press("K");
      assert.equal((await ViewOf(page)).haveTo[0].pinned, false);

      // Space on the line's other controls marks the line too; Down goes to the next line.
      await LineRow(page, HaveTo, 0).locator(".keep").focus();
      await page.keyboard.press("ArrowDown");
      const focused = await page.evaluate(() => {
        const line = document.activeElement.closest(".line");
        return [line.dataset.side, line.dataset.index, document.activeElement.dataset.role];
      });
      const next = view.haveTo.length > 1 ? ["0", "1"] : ["1", "0"];
      assert.deepEqual(focused, [...next, "keep"]);
      await page.keyboard.press("Space");
      const marked = await ViewOf(page);
      const line = next[0] === "0" ? marked.haveTo[1] : marked.mustNot[0];
      assert.equal(line.marked, true);
      assert.equal(line.pinned, false);
    });

    test("undo and redo by button and by Ctrl+Z, Ctrl+Shift+Z: Generate, mark, reroll, deal", async () => {
      await Generate(page, 6, 3);
      const generated = await ViewOf(page);
      assert.equal(await page.getByRole("button", { name: "Redo" }).isDisabled(), true);
      await LineRow(page, MustNot, 0).getByRole("checkbox").check();
      const markedView = await ViewOf(page);
      await LineRow(page, HaveTo, 0).locator(".reroll").click();
      const rerolledView = await ViewOf(page);
      await page.getByRole("button", { name: "Deal the rest again" }).click();
      const dealtView = await ViewOf(page);

      await page.getByRole("button", { name: "Undo" }).click();
      assert.deepEqual(await ViewOf(page), { ...rerolledView, canRedo: true });
      await page.locator("body").focus();
      await page.keyboard.press("Control+z");
      assert.deepEqual(await ViewOf(page), { ...markedView, canRedo: true });
      await page.keyboard.press("Control+z");
      assert.deepEqual(await ViewOf(page), { ...generated, canRedo: true });
      await page.keyboard.press("Control+Shift+z");
      assert.deepEqual(await ViewOf(page), { ...markedView, canRedo: true });
      await page.getByRole("button", { name: "Redo" }).click();
      await page.getByRole("button", { name: "Redo" }).click();
      assert.deepEqual(await ViewOf(page), dealtView);
      assert.equal(await page.getByRole("button", { name: "Redo" }).isDisabled(), true);

      // Undoing a Generate brings the set before it back out of the earlier sets.
      const before = await page.evaluate(() => window.challengeScreen.History().length);
      await page.getByRole("button", { name: "Generate" }).click();
      assert.equal(await page.evaluate(() => window.challengeScreen.History().length), before + 1);
      await page.keyboard.press("Control+z");
      assert.deepEqual(await ViewOf(page), { ...dealtView, canRedo: true });
      assert.equal(await page.evaluate(() => window.challengeScreen.History().length), before);
    });

    test("each game keeps its own run; a new level lets the kept lines go", async () => {
      await Generate(page, 2, 2);
      await LineRow(page, HaveTo, 0).getByRole("checkbox").check();
      const warband = await ViewOf(page);
      await Generate(page, 3, 2);
      const kings = await ViewOf(page);
      await page.getByRole("combobox", { name: "Game" }).selectOption("2");
      assert.deepEqual(await ViewOf(page), warband);
      assert.equal(await AddressOf(page), `#s=${warband.shareCode}`);
      await page.getByRole("combobox", { name: "Game" }).selectOption("3");
      assert.deepEqual(await ViewOf(page), kings);

      await LineRow(page, HaveTo, 0).locator(".keep").click();
      assert.equal((await ViewOf(page)).haveTo[0].pinned, true);
      await page.getByRole("combobox", { name: "Difficulty" }).selectOption("5");
      assert.equal((await ViewOf(page)).haveTo[0].pinned, false);
    });

    test("the address holds the shown set's code, without a history entry per change", async () => {
      await Generate(page, 0, 4);
      const entries = await page.evaluate(() => history.length);
      await LineRow(page, HaveTo, 0).getByRole("checkbox").check();
      await LineRow(page, MustNot, 0).getByRole("checkbox").check();
      const view = await ViewOf(page);
      assert.equal(await AddressOf(page), `#s=${view.shareCode}`);
      assert.equal(await page.evaluate(() => history.length), entries);
    });

    test("earlier sets: open, delete and export as JSON", async () => {
      await Generate(page, 7, 1);
      const first = await ViewOf(page);
      await page.getByRole("button", { name: "Generate" }).click();
      const second = await ViewOf(page);
      await page.locator("#history summary").click();
      let history = await page.evaluate(() => window.challengeScreen.History());
      assert.equal(history[0].game, 7);

      // Export: a download of the core's JSON.
      const [download] = await Promise.all([
        page.waitForEvent("download"),
        page.getByRole("button", { name: `Export as JSON: ${history[0].text}` }).click(),
      ]);
      const json = await readFile(await download.path(), "utf8");
      assert.equal(json, `${await page.evaluate(() => window.challengeScreen.HistoryJson(0))}\n`);
      assert.equal(download.suggestedFilename(), history[0].exportName);
      assert.match(history[0].exportName, /^challenges-TheSims2-\d{4}-\d\d-\d\d\.json$/);
      // The command line's schema, with what the page knows beside it; no line of a set just
      // dealt is marked, on either side.
      const exported = JSON.parse(json);
      assert.deepEqual(Object.keys(exported), [
        "game", "code", "difficulty", "dealt", "total", "earned", "haveTo", "mustNot", "share",
      ]);
      for (const side of ["haveTo", "mustNot"]) {
        for (const line of exported[side].challenges) {
          assert.deepEqual(Object.keys(line), ["text", "tier", "mark"]);
          assert.equal(line.mark, "not yet");
        }
      }

      // Open: the earlier set is the current one again, the one it replaces goes in.
      await page.getByRole("button", { name: `Open: ${history[0].text}` }).click();
      assert.equal((await ViewOf(page)).shareCode, first.shareCode);
      history = await page.evaluate(() => window.challengeScreen.History());
      assert.equal(history[0].game, 7);
      assert.equal(
        await page.evaluate(() => window.challengeScreen.View().shareCode),
        first.shareCode,
      );

      // Delete: gone from the list.
      const count = history.length;
      await page.getByRole("button", { name: `Delete: ${history[0].text}` }).click();
      assert.equal((await page.evaluate(() => window.challengeScreen.History())).length, count - 1);
      assert.equal(await page.locator("#history-list > li").count(), count - 1);
      assert.notEqual(second.shareCode, first.shareCode);
    });

    test("the daily set is that of the clock's UTC day, the same on every press", async () => {
      const { context: other, page: tab } = await Clocked(LateOnALeapDay);
      try {
        await Open(tab, site.url);
        await tab.getByRole("combobox", { name: "Game" }).selectOption("4");
        await tab.getByRole("combobox", { name: "Difficulty" }).selectOption("6");
        await tab.getByRole("button", { name: "Daily set" }).click();
        const first = await ViewOf(tab);
        await tab.getByRole("button", { name: "Generate" }).click();
        await tab.getByRole("button", { name: "Daily set" }).click();
        assert.equal((await ViewOf(tab)).shareCode, first.shareCode);
        assert.match(await tab.getByRole("status").textContent(), /^Daily set of 2032-02-29 \(UTC\)/);
        const codeOf = (day) => tab.evaluate((date) => window.challenges.DailyCode(4, 6, date), day);
        assert.equal(first.shareCode, await codeOf("2032-02-29"));

        // Past midnight UTC it is the next day's set.
        await tab.clock.setFixedTime(new Date("2032-03-01T00:10:00Z"));
        await tab.getByRole("button", { name: "Daily set" }).click();
        assert.match(await tab.getByRole("status").textContent(), /^Daily set of 2032-03-01 \(UTC\)/);
        assert.equal((await ViewOf(tab)).shareCode, await codeOf("2032-03-01"));
        assert.notEqual(first.shareCode, await codeOf("2032-03-01"));
      } finally {
        await other.close();
      }
    });

    test("an earlier set keeps the moment it was dealt, in UTC, across a reload", async () => {
      const { context: other, page: tab } = await Clocked(LateOnALeapDay);
      try {
        await Open(tab, site.url);
        await Generate(tab, 7, 1);
        await tab.clock.setFixedTime(new Date("2032-03-02T08:30:00Z"));
        await tab.getByRole("button", { name: "Generate" }).click();
        const check = async () => {
          const [entry] = await tab.evaluate(() => window.challengeScreen.History());
          assert.match(entry.text, /^2032-02-29 23:50 · The Sims 2 · Level 1 · /);
          assert.equal(entry.exportName, "challenges-TheSims2-2032-02-29.json");
          const json = JSON.parse(await tab.evaluate(() => window.challengeScreen.HistoryJson(0)));
          assert.equal(json.dealt, "2032-02-29T23:50:00Z");
        };
        await check();
        await tab.reload();
        await Ready(tab);
        await check();
      } finally {
        await other.close();
      }
    });

    test("fits the width: nothing sticks out sideways at level 7, down to 320 pixels", async () => {
      await Generate(page, 5, 7);
      const size = page.viewportSize();
      try {
        for (const width of [size.width, 360, 320]) {
          await page.setViewportSize({ width, height: size.height });
          const scroll = await page.evaluate(() => document.documentElement.scrollWidth);
          assert.ok(scroll <= width, `${scroll} wider than ${width}`);
        }
      } finally {
        await page.setViewportSize(size);
      }
    });

    // The page writes the address and the store once it is idle. A reload starts its navigation
    // from the address as it stands when it is asked for; the page's idle moment may never come
    // before it goes, or come after the reload began and before the page hears that it goes.
    for (const idle of ["never comes", "comes after the reload began"]) {
      test(`presses in a row are stored and addressed once; a reload straight after them opens the last (the idle moment ${idle})`, async () => {
        await Generate(page, 3, 7);
        await AddressOf(page); // what the press put off is written: the presses below ask anew
        const loaded = page.waitForEvent("load");
        const pressed = await page.evaluate(
          ([key, late]) => {
            const { setItem } = Storage.prototype;
            let writes = 0;
            Storage.prototype.setItem = function (name, value) {
              writes += name === key ? 1 : 0;
              return setItem.call(this, name, value);
            };
            const asked = [];
            window.requestIdleCallback = (callback) => asked.push(callback);
            for (let i = 0; i < 5; ++i) {
              document.getElementById("generate").click();
            }
            Storage.prototype.setItem = setItem;
            const screen = window.challengeScreen;
            const shown = { view: screen.View(), history: screen.History(), writes, address: location.hash };
            location.reload();
            if (late) {
              for (const callback of asked) {
                callback({ didTimeout: false, timeRemaining: () => 50 });
              }
            }
            return { ...shown, asked: asked.length };
          },
          [StorageKey, idle !== "never comes"],
        );
        assert.equal(pressed.writes, 0, "the presses themselves write nothing");
        assert.notEqual(pressed.address, `#s=${pressed.view.shareCode}`, "nor do they write the address");
        assert.ok(pressed.asked > 0, "they ask for an idle moment");
        await loaded;
        await Ready(page);
        const { revision, ...view } = pressed.view;
        assert.deepEqual({ ...(await ViewOf(page)), canUndo: true }, { ...view, canUndo: true });
        assert.equal(await AddressOf(page), `#s=${view.shareCode}`);
        // The address holds the shown set alone; the earlier sets come from what was stored.
        assert.deepEqual(await page.evaluate(() => window.challengeScreen.History()), pressed.history);
      });
    }

    test("a reload restores every run, its marks, kept lines and the earlier sets", async () => {
      await Generate(page, 0, 6);
      await LineRow(page, HaveTo, 0).getByRole("checkbox").check();
      await LineRow(page, MustNot, 1).getByRole("checkbox").check();
      await LineRow(page, MustNot, 0).locator(".keep").click();
      const before = await ViewOf(page);
      const history = await page.evaluate(() => window.challengeScreen.History());
      const stored = await Stored(page, StorageKey);
      assert.equal(stored, await page.evaluate(() => window.challengeScreen.StoredText()));

      await page.reload();
      await Ready(page);
      assert.deepEqual(await ViewOf(page), { ...before, canUndo: false, canRedo: false });
      assert.deepEqual(await page.evaluate(() => window.challengeScreen.History()), history);
      await page.getByRole("combobox", { name: "Game" }).selectOption("2");
      assert.equal((await ViewOf(page)).haveTo[0].marked, true, "another game's run is back too");
      // A reload with the address the page wrote puts no copy into the earlier sets.
      assert.equal((await page.evaluate(() => window.challengeScreen.History())).length, history.length);
    });

    test("a second tab shows what the first one stored", async () => {
      await Generate(page, 4, 1);
      await Stored(page); // the first tab has stored its runs
      const second = await context.newPage();
      try {
        await Open(second, site.url);
        assert.equal((await ViewOf(second)).shareCode, (await ViewOf(page)).shareCode);
        await LineRow(page, MustNot, 0).getByRole("checkbox").check();
        const marked = await ViewOf(page);
        await second.waitForFunction((code) => window.challengeScreen.View().shareCode === code, marked.shareCode);
        assert.equal(await LineRow(second, MustNot, 0).getByRole("checkbox").isChecked(), true);
      } finally {
        await second.close();
      }
    });

    test("a link with a code opens exactly that set", async () => {
      await Generate(page, 3, 5);
      await LineRow(page, HaveTo, 0).getByRole("checkbox").check();
      const shared = await ViewOf(page);
      const { context: other, page: tab } = await Fresh();
      try {
        // Typed by hand: small letters and no hyphens read the same.
        const typed = shared.shareCode.replaceAll("-", "").toLowerCase();
        await Open(tab, `${site.url}#s=${typed}`);
        const opened = await ViewOf(tab);
        assert.deepEqual(
          { ...opened, canUndo: false },
          { ...shared, canUndo: false, canRedo: false },
        );
        assert.equal(await AddressOf(tab), `#s=${shared.shareCode}`);
        assert.equal(await tab.locator("#notice").isVisible(), false);
      } finally {
        await other.close();
      }
    });

    test("once the page went, a link in its tab to an address it held opens that address's set", async () => {
      const { context: own, page: tab } = await Fresh();
      try {
        await Open(tab, site.url);
        const { view: first } = await Generate(tab, 3, 5);
        const address = await AddressOf(tab);
        const { view: second } = await Generate(tab, 3, 5);
        assert.equal(await AddressOf(tab), `#s=${second.shareCode}`);
        await tab.goto("about:blank"); // the page goes, and notes what it showed
        await Open(tab, `${site.url}${address}`);
        assert.equal((await ViewOf(tab)).shareCode, first.shareCode);
        // The note this start did not open is put away once the first set is shown.
        await tab.waitForFunction(() => sessionStorage.getItem("challenges.left") === null);
      } finally {
        await own.close();
      }
    });

    test("a pasted code opens its set; a bad one says why and changes nothing", async () => {
      const { view: shared } = await Generate(page, 6, 4);
      await Generate(page, 6, 2);
      const field = page.getByRole("textbox", { name: "Open a share code" });
      const before = await ViewOf(page);
      await field.fill("not a code");
      await field.press("Enter");
      const reason = await page.evaluate(() => window.challengeScreen.OpenCode("not a code").reason);
      await page.getByRole("status").filter({ hasText: reason }).waitFor();
      assert.deepEqual(await ViewOf(page), before);
      assert.equal(await field.inputValue(), "not a code", "kept for mending");

      await field.fill(` ${shared.shareCode.toLowerCase()} `);
      await page.getByRole("button", { name: "Open", exact: true }).click();
      await page.getByRole("status").filter({ hasText: "Opened from a share code." }).waitFor();
      assert.equal((await ViewOf(page)).shareCode, shared.shareCode);
      assert.equal(await field.inputValue(), "");
      assert.equal((await page.evaluate(() => window.challengeScreen.History()))[0].game, 6);
    });

    test("a bad link says why and leaves the stored runs untouched", async () => {
      const { context: other, page: tab } = await Fresh();
      try {
        await Open(tab, site.url);
        await Generate(tab, 0, 2);
        const stored = await Stored(tab, StorageKey);
        const before = await ViewOf(tab);
        const bad = "ZZZZ-NOT-A-CODE";
        const reason = await tab.evaluate((code) => window.challengeScreen.OpenCode(code).reason, bad);
        assert.notEqual(reason, "");
        await tab.goto("about:blank"); // a new load with the bad address, not only a new fragment
        await Open(tab, `${site.url}#s=${bad}`);
        const notice = tab.getByRole("alert");
        await notice.waitFor();
        assert.equal(await notice.locator("p").textContent(), `The link’s code doesn’t open a set: ${reason}`);
        assert.equal(await Stored(tab, StorageKey), stored);
        assert.deepEqual({ ...(await ViewOf(tab)), canUndo: before.canUndo }, before);
      } finally {
        await other.close();
      }
    });

    test("asks the browser to keep its storage, unless keeping is off", async () => {
      const { context: other, page: tab } = await Fresh(() => {
        window.persistAsked = 0;
        if (typeof StorageManager === "undefined") {
          return; // about:blank, between two loads
        }
        Object.defineProperty(StorageManager.prototype, "persist", {
          configurable: true,
          value: async () => {
            window.persistAsked += 1;
            return true;
          },
        });
      });
      try {
        // The page asks once its first frame is shown.
        const afterFirstFrame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
        await Open(tab, site.url);
        await tab.evaluate(afterFirstFrame);
        assert.equal(await tab.evaluate(() => window.persistAsked), 1);
        await tab.getByLabel("Keep runs on this device").uncheck();
        await tab.goto("about:blank");
        await Open(tab, site.url);
        await tab.evaluate(afterFirstFrame);
        assert.equal(await tab.evaluate(() => window.persistAsked), 0);
      } finally {
        await other.close();
      }
    });

    test("a storage that refuses writes gets one notice, and the run goes on in memory", async () => {
      const { context: other, page: tab } = await Fresh(() => {
        Storage.prototype.setItem = () => {
          throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
        };
      });
      try {
        await Open(tab, site.url);
        await Generate(tab, 5, 3);
        await LineRow(tab, HaveTo, 0).getByRole("checkbox").check();
        await tab.getByRole("button", { name: "Generate" }).click();
        const notice = tab.getByRole("alert");
        assert.equal(await notice.locator("p").count(), 1);
        assert.match(await notice.textContent(), /won’t store the runs.+go on in memory/);
        assert.equal((await tab.evaluate(() => window.challengeScreen.History())).length, 1);
        assert.equal((await tab.evaluate(() => window.challengeScreen.History()))[0].earned > 0, true);
      } finally {
        await other.close();
      }
    });

    for (const [name, text, says] of [
      ["unreadable", "this is not\u0000 what the page wrote\n", "could not be read"],
      ["newer", "challenges-runs 99\nsomething a later version writes\n", "newer version"],
    ]) {
      test(`${name} stored data is kept aside unchanged and said once`, async () => {
        const { context: other, page: tab } = await Clocked(LateOnALeapDay);
        try {
          await Open(tab, site.url);
          await tab.evaluate(([key, value]) => localStorage.setItem(key, value), [StorageKey, text]);
          await tab.reload();
          await Ready(tab);
          const notice = tab.getByRole("alert");
          await notice.waitFor();
          assert.match(await notice.textContent(), new RegExp(says));
          const aside = await tab.evaluate(() =>
            Object.keys(localStorage)
              .filter((key) => key.startsWith("challenges.runs.kept-aside."))
              .map((key) => [key, localStorage.getItem(key)]),
          );
          assert.equal(aside.length, 1);
          assert.equal(aside[0][0], "challenges.runs.kept-aside.2032-02-29T23-50-00-000Z");
          assert.equal(aside[0][1], text, "kept byte for byte");
          assert.ok((await notice.textContent()).includes(aside[0][0]));
          assert.equal((await ViewOf(tab)).hasSet, false);

          // The page goes on: a new run is stored, the kept-aside text stays, nothing is said again.
          await Generate(tab, 0, 1);
          await tab.reload();
          await Ready(tab);
          assert.equal(await tab.getByRole("alert").isVisible(), false);
          assert.equal((await ViewOf(tab)).hasSet, true);
          assert.equal(await tab.evaluate((key) => localStorage.getItem(key), aside[0][0]), text);
        } finally {
          await other.close();
        }
      });
    }

    test("with keeping off nothing is written, and the choice holds", async () => {
      const { context: other, page: tab } = await Fresh(() => {
        const write = Storage.prototype.setItem;
        window.storageWrites = [];
        Storage.prototype.setItem = function (key, value) {
          window.storageWrites.push(key);
          return write.call(this, key, value);
        };
      });
      try {
        await Open(tab, site.url);
        await Generate(tab, 0, 3);
        await tab.getByLabel("Keep runs on this device").uncheck();
        const stored = await Stored(tab, StorageKey);
        const writes = await tab.evaluate(() => window.storageWrites.length);
        await Generate(tab, 2, 4);
        await LineRow(tab, HaveTo, 0).getByRole("checkbox").check();
        await tab.getByRole("button", { name: "Generate" }).click();
        assert.equal(await tab.evaluate(() => window.storageWrites.length), writes);
        assert.equal(await Stored(tab, StorageKey), stored);

        // Opened again without a code in the address: only the choice was kept.
        await tab.goto("about:blank");
        await Open(tab, site.url);
        assert.equal(await tab.getByLabel("Keep runs on this device").isChecked(), false);
        assert.equal((await tab.evaluate(() => window.challengeScreen.History())).length, 0);
        assert.equal((await ViewOf(tab)).hasSet, false);
        assert.equal(await tab.evaluate(() => window.storageWrites.length), 0);
      } finally {
        await other.close();
      }
    });

    test("Forget everything asks first, then removes every run and earlier set", async () => {
      const { context: other, page: tab } = await Fresh();
      try {
        await Open(tab, site.url);
        await Generate(tab, 0, 3);
        await tab.getByRole("button", { name: "Generate" }).click();
        await tab.getByRole("button", { name: "Forget everything…" }).click();
        const dialog = tab.getByRole("dialog", { name: "Forget everything?" });
        await dialog.getByRole("button", { name: "Cancel" }).click();
        await dialog.waitFor({ state: "hidden" });
        assert.equal((await tab.evaluate(() => window.challengeScreen.History())).length, 1);

        await tab.getByRole("button", { name: "Forget everything…" }).click();
        await dialog.getByRole("button", { name: "Forget everything" }).click();
        await tab.waitForFunction(() => window.challengeScreen.History().length === 0);
        assert.equal((await ViewOf(tab)).hasSet, false);
        assert.deepEqual(await tab.evaluate(() => Object.keys(localStorage)), []);
        await tab.goto("about:blank");
        await Open(tab, site.url);
        assert.equal((await ViewOf(tab)).hasSet, false);
      } finally {
        await other.close();
      }
    });

    test("Share uses the system's share sheet where there is one, else copies the link", async () => {
      const { context: other, page: tab } = await Fresh(() => {
        window.shared = [];
        Object.defineProperty(Navigator.prototype, "share", {
          configurable: true,
          value: async (data) => {
            window.shared.push(data);
          },
        });
      });
      try {
        await Open(tab, site.url);
        await Generate(tab, 3, 1);
        await tab.getByRole("button", { name: "Share", exact: true }).click();
        const shared = await tab.evaluate(() => window.shared);
        const code = (await ViewOf(tab)).shareCode;
        assert.equal(shared.length, 1);
        assert.equal(shared[0].url, `${site.url}#s=${code}`);

        await tab.evaluate(() => {
          delete Navigator.prototype.share;
        });
        await tab.getByRole("button", { name: "Share", exact: true }).click();
        await tab.getByRole("status").filter({ hasText: "Link copied" }).waitFor();
        assert.equal(await tab.evaluate(() => navigator.clipboard.readText()), `${site.url}#s=${code}`);
      } finally {
        await other.close();
      }
    });

    test("the core refuses arguments that are not whole numbers in range", async () => {
      await Generate(page, 3, 2);
      const outcomes = await page.evaluate(() => {
        const screen = window.challengeScreen;
        const calls = [
          () => screen.Select(NaN, 0),
          () => screen.Select(2 ** 32 + 3, 0),
          () => screen.Select(0.5, 0),
          () => screen.Select("1", 0),
          () => screen.Select(null, 0),
          () => screen.Select(-1, 0),
          () => screen.Select(8, 0),
          () => screen.Select(0, 8),
          () => screen.Select(0, Infinity),
          () => screen.ToggleMark(NaN, 0),
          () => screen.ToggleMark(2, 0),
          () => screen.Reroll(0, 99),
          () => screen.TogglePin(1, -1),
          () => screen.OpenHistory(1e9),
          () => screen.OpenCode(42),
          () => screen.SetKeep("yes"),
          () => screen.SetOneOfAKind(1),
          () => screen.SetExclusions("Have 2 sons"),
          () => screen.SetExclusions([7]),
          () => screen.ToggleLeftOut(0, 5, 0),
          () => screen.ToggleLeftOut(0, 1, 0.5),
          () => screen.CheckPack("farm.json", "{}", 2),
          () => screen.CheckPack("farm.json", new Uint8Array(2), -1),
          () => screen.LoadPacks({ name: "farm.json", text: "{}" }),
          () => window.challenges.DailyCode(0, 0, "2026-02-30"),
        ];
        const outcomes = calls.map((call) => {
          try {
            call();
            return "accepted";
          } catch (error) {
            return error.constructor.name;
          }
        });
        screen.Generate(); // still the last good selection
        return { outcomes, result: screen.Result() };
      });
      assert.deepEqual(outcomes.outcomes, [
        "TypeError",
        "RangeError",
        "TypeError",
        "TypeError",
        "TypeError",
        "RangeError",
        "RangeError",
        "RangeError",
        "TypeError",
        "TypeError",
        "RangeError",
        "RangeError",
        "RangeError",
        "RangeError",
        "TypeError",
        "TypeError",
        "TypeError",
        "TypeError",
        "TypeError",
        "RangeError",
        "TypeError",
        "TypeError",
        "RangeError",
        "TypeError",
        "RangeError",
      ]);
      assert.equal(outcomes.result.game, 3);
      assert.equal(outcomes.result.difficulty, 2);
      await page.reload();
      await Ready(page);
    });

    test("says so when nothing is selected instead of drawing", async () => {
      const before = await Read(page);
      await page.evaluate(() => {
        document.getElementById("game").selectedIndex = -1;
      });
      await page.getByRole("button", { name: "Generate" }).click();
      await page.getByRole("status").filter({ hasText: "Choose a game and a difficulty first." }).waitFor();
      assert.equal((await Read(page)).haveToText, before.haveToText);
      await page.getByRole("combobox", { name: "Game" }).selectOption("0");
    });

    test("works from the keyboard in order: game, leave out, difficulty, one of a kind, Generate, Daily set", async () => {
      await page.getByRole("combobox", { name: "Game" }).focus();
      const order = [];
      for (let step = 0; step < 5; ++step) {
        await page.keyboard.press("Tab");
        order.push(await page.evaluate(() => document.activeElement.id));
      }
      assert.deepEqual(order, ["leave-out", "difficulty", "one-of-a-kind", "generate", "daily"]);

      await page.getByRole("combobox", { name: "Game" }).focus();
      await page.keyboard.press("ArrowDown");
      await page.keyboard.press("ArrowDown");
      assert.equal(await page.getByRole("combobox", { name: "Game" }).inputValue(), "2");
      await page.getByRole("button", { name: "Generate" }).focus();
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => window.challengeScreen.Result().game === 2);
      const shown = await Read(page);
      assert.equal(shown.haveTo.heading, "HAVE TO:");
    });

    for (const [scheme, background] of [
      ["light", "rgb(244, 241, 234)"],
      ["dark", "rgb(22, 21, 28)"],
    ]) {
      test(`follows the system's ${scheme} colour scheme`, async () => {
        await page.emulateMedia({ colorScheme: scheme });
        const colour = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
        assert.equal(colour, background);
      });
    }

    test("keeps working with no network after the first visit, runs and all", async () => {
      const own = await Listen(); // an origin of its own, so that its worker starts afresh
      const offline = await SeededContext(session.browser, size.context);
      try {
        const tab = await offline.newPage();
        await Open(tab, own.url);
        await tab.waitForFunction(async () => {
          await navigator.serviceWorker.ready;
          return navigator.serviceWorker.controller !== null;
        });
        await Generate(tab, 3, 2);
        await LineRow(tab, HaveTo, 0).getByRole("checkbox").check();
        const before = await ViewOf(tab);
        await Close(own.server);
        await offline.setOffline(true);
        await tab.reload();
        await Ready(tab);
        assert.deepEqual(await ViewOf(tab), { ...before, canUndo: false });
        // Every file the page uses came from the worker's store: the icons of the lines too.
        const icons = await tab.evaluate(async () =>
          Promise.all(["reroll.svg", "pin.svg"].map(async (file) => (await fetch(file)).status)),
        );
        assert.deepEqual(icons, [200, 200]);
        const shown = await Generate(tab, 6, 2);
        assert.equal(shown.haveTo.heading, "HAVE TO:");
        assert.equal(shown.mustNot.heading, "MUST NOT:");
      } finally {
        await offline.close();
        await Close(own.server);
      }
    });

    test("can be installed to a home screen", async () => {
      // The check runs in a tab of its own whose messages are not the page's: to judge the icons,
      // the browser fetches them itself from an opaque origin, and may log a refusal of that fetch
      // (a loopback address from no origin) in the console of the tab it checks.
      const tab = await context.newPage();
      try {
        await Open(tab, site.url);
        await tab.waitForFunction(() => navigator.serviceWorker.controller !== null);
        const devtools = await context.newCDPSession(tab);
        const { installabilityErrors } = await devtools.send("Page.getInstallabilityErrors");
        // The test's browser profile is a private one, which may never install anything.
        const errors = installabilityErrors.filter((error) => error.errorId !== "in-incognito");
        assert.deepEqual(errors, []);
      } finally {
        await tab.close();
      }
      const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
      assert.equal(manifest.display, "standalone");
      for (const icon of manifest.icons) {
        const response = await context.request.get(new URL(icon.src, site.url).href);
        assert.equal(response.status(), 200, icon.src);
      }
    });

    test("logs no errors", () => {
      const errors = messages.filter((m) => m.type === "error" || m.type === "pageerror");
      assert.deepEqual(errors, []);
    });
  });
}
