// What a change draws: the elements of the lines that stay are kept and take their new texts, the
// list of earlier sets gets the one entry that came, the address takes the new code with one
// history call, and a browser that refuses that call stops neither the drawing nor the storing.
//
// Environment: CHALLENGES_WEB_DIR, the built page (default build/wasm/page).
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { AddressOf, FreshPage, Shared, Sizes, Stored } from "./browser.mjs";

const Desktop = Sizes.find((size) => size.name === "desktop");
const StorageKey = "challenges.runs";

const session = Shared();

/// Counts the page's calls of the history interface, and refuses replaceState once it was called
/// `most` times, as Safari does past 100 calls in 10 seconds.
function CountHistory(most) {
  window.historyCalls = { replaceState: 0, pushState: 0 };
  for (const name of ["replaceState", "pushState"]) {
    const call = History.prototype[name];
    History.prototype[name] = function (...args) {
      window.historyCalls[name] += 1;
      if (name === "replaceState" && window.historyCalls[name] > most) {
        throw new DOMException("Attempt to use history.replaceState() too often", "SecurityError");
      }
      return call.apply(this, args);
    };
  }
}

/// What the page shows of the current set and its earlier sets, with the elements themselves,
/// kept in the page under `name` to hold against the next draw.
function Shown(page, name) {
  return page.evaluate((kept) => {
    window[kept] = {
      lines: [...document.querySelectorAll(".line")],
      items: [...document.querySelectorAll("#history-list > li")],
    };
    return {
      places: window[kept].lines.map((line) => [line.dataset.side, Number(line.dataset.index)]),
      texts: window[kept].lines.map((line) => line.querySelector(".line-text").textContent),
      items: window[kept].items.map((item) => item.querySelector(".entry-text").textContent),
    };
  }, name);
}

/// For each element kept under `name`: a line, whether it is still the element of its side and
/// place, and an earlier set's item, where it is now in the list (-1 when gone).
function Kept(page, name) {
  return page.evaluate((kept) => {
    const items = [...document.querySelectorAll("#history-list > li")];
    const at = (line) => `.line[data-side="${line.dataset.side}"][data-index="${line.dataset.index}"]`;
    return {
      lines: window[kept].lines.map((line) => document.querySelector(at(line)) === line),
      items: window[kept].items.map((item) => items.indexOf(item)),
    };
  }, name);
}

/// Whether each line of `before` has a line at its side and place in `view`.
function Staying(before, view) {
  return before.places.map(([side, index]) => index < (side === "0" ? view.haveTo : view.mustNot).length);
}

const View = (page) => page.evaluate(() => window.challengeScreen.View());
const Idle = (page) => page.evaluate(() => new Promise((resolve) => requestIdleCallback(resolve, { timeout: 5000 })));
const Calls = (page) => page.evaluate(() => ({ ...window.historyCalls }));

describe("a change draws only what changed", () => {
  let context;
  let page;

  before(async () => {
    ({ context, page } = await FreshPage(session.browser, Desktop, session.url, [], CountHistory, 1000));
    await page.getByRole("combobox", { name: "Game" }).selectOption("3");
    await page.getByRole("combobox", { name: "Difficulty" }).selectOption("7");
    for (let i = 0; i < 3; ++i) {
      await page.getByRole("button", { name: "Generate" }).click();
    }
    await page.waitForFunction(() => document.querySelectorAll("#history-list > li").length === 2);
  });

  after(async () => {
    await context?.close();
  });

  test("Generate: the lines keep their elements, the earlier sets get one item", async () => {
    const before = await Shown(page, "beforeGenerate");
    await AddressOf(page); // the address of the presses before written
    const calls = await Calls(page);
    await page.getByRole("button", { name: "Generate" }).click();
    await Idle(page); // the closed list of earlier sets is drawn when the page is idle
    const view = await View(page);
    const now = await Shown(page, "afterGenerate");
    const kept = await Kept(page, "beforeGenerate");

    assert.deepEqual(kept.lines, Staying(before, view), "each line that stays is the same element");
    assert.ok(kept.lines.some((same) => same));
    assert.deepEqual(now.texts, [...view.haveTo, ...view.mustNot].map((line) => line.text));
    assert.deepEqual(kept.items, [1, 2], "the earlier sets drawn before stay, one place down");
    assert.equal(now.items.length, 3);
    assert.deepEqual(now.items.slice(1), before.items);
    assert.equal(await AddressOf(page), `#s=${view.shareCode}`);
    assert.deepEqual(await Calls(page), { ...calls, replaceState: calls.replaceState + 1 });
  });

  test("a mark: every element stays, and only that line's box and the score change", async () => {
    await Shown(page, "beforeMark");
    const before = await View(page);
    await page.locator('.line[data-side="1"][data-index="0"]').getByRole("checkbox").check();
    const kept = await Kept(page, "beforeMark");
    assert.ok(kept.lines.every((same) => same));
    assert.deepEqual(kept.items, [...kept.items.keys()]);
    const view = await View(page);
    assert.notEqual(view.score, before.score);
    assert.equal(await page.locator("#score").textContent(), view.score);
  });

  test("a closed list of earlier sets waits for an idle moment, and is drawn whole as it opens", async () => {
    const drawn = await page.evaluate(() => {
      const items = () => [...document.querySelectorAll("#history-list > li")];
      const before = items();
      const idle = window.requestIdleCallback;
      window.requestIdleCallback = () => 0; // the idle moment never comes
      for (let i = 0; i < 3; ++i) {
        document.getElementById("generate").click();
      }
      window.requestIdleCallback = idle;
      const pressed = items();
      document.querySelector("#history summary").click();
      const opened = items();
      document.querySelector("#history summary").click(); // closed again, as the tests below expect
      return {
        waited: pressed.length === before.length && pressed.every((item, index) => item === before[index]),
        opened: opened.map((item) => item.querySelector(".entry-text").textContent),
        kept: before.map((item) => opened.indexOf(item)),
        texts: window.challengeScreen.History().map((entry) => entry.text),
      };
    });
    assert.ok(drawn.waited, "the presses leave the closed list as it was");
    assert.deepEqual(drawn.opened, drawn.texts);
    assert.deepEqual(drawn.kept, [...drawn.kept.keys()].map((place) => place + 3), "the items drawn before stay");
  });

  test("an earlier set drawn before newer ones came opens that set", async () => {
    const count = (await page.evaluate(() => window.challengeScreen.History())).length;
    const code = await page.evaluate(
      (index) => JSON.parse(window.challengeScreen.HistoryJson(index)).share,
      count - 1,
    );
    await page.locator("#history summary").click();
    // The last item, drawn first, when the set it holds stood at the top of the list.
    await page.locator("#history-list > li").last().getByRole("button", { name: /^Open: / }).click();
    assert.equal((await View(page)).shareCode, code);
  });
});

test("what a press put off is done at a later idle moment, though the callback it asked for never came", async () => {
  const { context, page } = await FreshPage(session.browser, Desktop, session.url, []);
  try {
    await page.getByRole("combobox", { name: "Game" }).selectOption("3");
    await page.getByRole("button", { name: "Generate" }).click();
    await AddressOf(page); // nothing left waiting
    const code = await page.evaluate(() => {
      const idle = window.requestIdleCallback;
      window.requestIdleCallback = () => 0; // this callback never comes
      document.getElementById("generate").click();
      window.requestIdleCallback = idle;
      // The next press comes well after a callback asked for would have come.
      const now = performance.now;
      performance.now = () => now.call(performance) + 5000;
      document.getElementById("generate").click();
      performance.now = now;
      return window.challengeScreen.View().shareCode;
    });
    assert.equal(await AddressOf(page), `#s=${code}`);
    assert.equal(await Stored(page, StorageKey), await page.evaluate(() => window.challengeScreen.StoredText()));
  } finally {
    await context.close();
  }
});

test("a browser that refuses to change the address still draws and stores each set", async () => {
  const { context, page } = await FreshPage(session.browser, Desktop, session.url, [], CountHistory, 2);
  try {
    await page.getByRole("combobox", { name: "Game" }).selectOption("5");
    for (let i = 0; i < 4; ++i) {
      await page.getByRole("button", { name: "Generate" }).click();
    }
    assert.ok((await Calls(page)).replaceState > 2, "the browser refused some");
    const view = await View(page);
    const shown = await page.evaluate(() =>
      [...document.querySelectorAll(".line-text")].map((text) => text.textContent),
    );
    assert.deepEqual(shown, [...view.haveTo, ...view.mustNot].map((line) => line.text));
    assert.equal(await page.locator("#code").textContent(), view.shareCode);
    const stored = await Stored(page, StorageKey);
    assert.equal(stored, await page.evaluate(() => window.challengeScreen.StoredText()));
  } finally {
    await context.close();
  }
});
