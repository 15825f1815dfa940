// The page's start builds no catalogue: the run's catalogue, with a console line for each
// fill-in pick, waits for the first drawing (Generate) or the first operation that takes its
// picks (a reroll, a deal), as in the other front ends. So a fresh page logs nothing until
// Generate, whose set is the one the command line deals from the same seed, and a stored set or
// a link is shown from its own picks. And the core's module is asked for with the page's own
// files, not once its scripts run.
//
// Environment: CHALLENGES_WEB_DIR, the built page (default build/wasm/page).
import assert from "node:assert/strict";
import { test } from "node:test";

import { FreshPage, Listened, Open, SeededContext, Shared, Sizes } from "./browser.mjs";

const Desktop = Sizes.find((size) => size.name === "desktop");

/// The console lines of the catalogue's picks among `messages`.
function Picks(messages) {
  return messages.filter((message) => message.type === "info" && /^Option set \d+ \d+$/.test(message.text));
}

const PlainText = (page) => page.evaluate(() => window.challengeScreen.PlainText());

const session = Shared();

test("a fresh page picks nothing until Generate, whose set is the seed's", async () => {
  const messages = [];
  const { context, page } = await FreshPage(session.browser, Desktop, session.url, messages);
  try {
    await page.getByRole("combobox", { name: "Game" }).selectOption("3");
    await page.getByRole("combobox", { name: "Difficulty" }).selectOption("3");
    await page.getByRole("button", { name: "Daily set" }).click();
    assert.deepEqual(Picks(messages), [], "the daily set takes no running picks");
    await page.getByRole("button", { name: "Generate" }).click();
    assert.equal(Picks(messages).length, 31);
    // What `challenges --game CrusaderKings2 --difficulty 3 --seed 8701603742919` writes: the
    // test seed [2026, 1223] as one number.
    assert.equal(
      await PlainText(page),
      "HAVE TO:\nKill a king\nExecute 4 prisoners\nMarry a duke\n\nMUST NOT:\nStart factions\nChoose character yourself\nSign laws",
    );
  } finally {
    await context.close();
  }
});

test("a stored set and a link are shown from their own picks; the first reroll builds the catalogue", async () => {
  const context = await SeededContext(session.browser, Desktop.context);
  try {
    const first = await context.newPage();
    await Open(first, session.url);
    await first.getByRole("combobox", { name: "Game" }).selectOption("0");
    await first.getByRole("combobox", { name: "Difficulty" }).selectOption("7");
    await first.getByRole("button", { name: "Generate" }).click();
    const shown = await PlainText(first);
    const code = await first.evaluate(() => window.challengeScreen.View().shareCode);
    await first.close();

    // A new page of the same storage shows the stored runs; its first reroll builds the catalogue.
    const messages = [];
    const page = Listened(await context.newPage(), messages);
    await Open(page, session.url);
    assert.equal(await PlainText(page), shown);
    assert.deepEqual(Picks(messages), []);
    await page.getByRole("button", { name: /^Reroll: / }).first().click();
    assert.match(await page.getByRole("status").textContent(), /^Rerolled: /);
    assert.equal(Picks(messages).length, 31);
    await page.close();

    // A page opened from a link shows its set, and picks nothing either.
    const linkMessages = [];
    const linked = Listened(await context.newPage(), linkMessages);
    await Open(linked, `${session.url}#s=${code}`);
    assert.equal(await linked.evaluate(() => window.challengeScreen.View().shareCode), code);
    assert.deepEqual(Picks(linkMessages), []);
  } finally {
    await context.close();
  }
});

test("the core's module is fetched once, from the start, beside the scripts", async () => {
  const { context, page } = await FreshPage(session.browser, Desktop, session.url, []);
  try {
    const fetched = await page.evaluate(() =>
      performance.getEntriesByType("resource").map((entry) => ({
        file: new URL(entry.name).pathname.split("/").pop(),
        start: entry.startTime,
      })),
    );
    const module = fetched.filter((entry) => entry.file === "challenges.wasm");
    assert.equal(module.length, 1, "the preloaded response is the one instantiated");
    const script = fetched.find((entry) => entry.file === "app.js");
    assert.ok(module[0].start <= script.start, "asked for before the page's script");
  } finally {
    await context.close();
  }
});
