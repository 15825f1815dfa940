// End-to-end tests of the built page in Chromium, at a phone's size and at a desktop's. They serve
// the build folder on 127.0.0.1 and drive the page as a user does, with a fixed seed so that every
// run sees the same draws; the core's module (window.challenges) and the page's ChallengeScreen
// (window.challengeScreen) give the lists, the structured result and the catalogue to check
// against.
//
// Environment: CHALLENGES_WEB_DIR, the built page (default build/wasm/page).
import assert from "node:assert/strict";
import { readFile, readdir } from "node:fs/promises";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { after, before, describe, test } from "node:test";

import { chromium } from "playwright-core";

import { Built, Close, FindChromium, Listen, Open, SeededContext, Sizes } from "./browser.mjs";

const Spore = 1;

/// Picks a game and a level by their labels, presses Generate and returns what the page shows
/// with what the core gave.
async function Generate(page, game, level) {
  const [title, label] = await page.evaluate(
    ([g, l]) => [window.challenges.Titles()[g], window.challenges.LevelLabels()[l]],
    [game, level],
  );
  await page.getByLabel("Game").selectOption({ label: title });
  await page.getByLabel("Difficulty").selectOption({ label });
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
      summary: document.getElementById("summary").textContent,
      summaryLine: screen.SummaryLine(),
      result: screen.Result(),
    };
  });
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

/// The summary line a result must show, worked out from its challenges.
function ExpectedSummary(result) {
  const spent = (side) => side.challenges.reduce((sum, c) => sum + c.tier, 0);
  const have = result.haveTo.challenges.length;
  return (
    `${Points(spent(result.haveTo) + spent(result.mustNot))} · have to ${have} ` +
    `${have === 1 ? "challenge" : "challenges"} (${Points(spent(result.haveTo))}) · must not ` +
    `${result.mustNot.challenges.length} (${Points(spent(result.mustNot))})`
  );
}

let browser;

before(async () => {
  browser = await chromium.launch({ executablePath: FindChromium(), headless: true });
});

after(async () => {
  await browser?.close();
});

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
  const context = await browser.newContext();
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
    let served;
    let context;
    let page;
    const messages = [];

    before(async () => {
      served = await Listen();
      context = await SeededContext(browser, {
        ...size.context,
        permissions: ["clipboard-read", "clipboard-write"],
      });
      page = await context.newPage();
      page.on("console", (message) => messages.push({ type: message.type(), text: message.text() }));
      page.on("pageerror", (error) => messages.push({ type: "pageerror", text: String(error) }));
      await Open(page, served.url);
    });

    after(async () => {
      await context?.close();
      if (served) {
        await Close(served.server);
      }
    });

    test("loads with the core's two lists, Generate and Copy", async () => {
      assert.equal(await page.title(), "Challenges");
      const options = (label) =>
        page.getByLabel(label).evaluate((list) => [...list.options].map((o) => o.textContent));
      const core = await page.evaluate(() => [window.challenges.Titles(), window.challenges.LevelLabels()]);
      assert.deepEqual(await options("Game"), core[0]);
      assert.deepEqual(await options("Difficulty"), core[1]);
      assert.equal(core[0].length, 8);
      assert.equal(core[0][2], "Mount & Blade: Warband");
      assert.equal(core[1].length, 8);
      assert.equal(core[1][7], "Level 7 · 23–24 points");
      assert.equal(await page.getByRole("button", { name: "Generate" }).isEnabled(), true);
      assert.equal(await page.getByRole("button", { name: "Copy" }).isDisabled(), true);
      assert.equal(await page.locator("#have-to").getAttribute("aria-live"), "polite");
      assert.equal(await page.locator("#must-not").getAttribute("aria-live"), "polite");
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
      test(`draws game ${game} at level ${level} from its catalogue`, async () => {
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
        assert.equal(shown.summary, shown.summaryLine);
        assert.equal(shown.summary, ExpectedSummary(result));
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
      assert.equal(shown.result.haveTo.challenges.length + shown.result.mustNot.challenges.length, 0);
      assert.equal(shown.summary, "");
    });

    test("a second Generate gives a new draw", async () => {
      const first = await Generate(page, 0, 7);
      await page.getByRole("button", { name: "Generate" }).click();
      const second = await Read(page);
      assert.notDeepEqual(
        [second.haveToText, second.mustNotText],
        [first.haveToText, first.mustNotText],
      );
    });

    test("Copy puts have-to, a blank line and must-not on the clipboard", async () => {
      const shown = await Generate(page, 5, 2);
      await page.getByRole("button", { name: "Copy" }).click();
      await page.getByRole("status").filter({ hasText: "Copied" }).waitFor();
      const copied = await page.evaluate(() => navigator.clipboard.readText());
      assert.equal(copied, `${shown.haveToText}\n\n${shown.mustNotText}`);
      assert.match(copied, /^HAVE TO:\n.+\n\nMUST NOT:\n/s);
    });

    test("works from the keyboard in order: game, difficulty, Generate, Copy", async () => {
      await page.getByLabel("Game").selectOption("0");
      await page.getByLabel("Game").focus();
      const order = [];
      for (let step = 0; step < 3; ++step) {
        await page.keyboard.press("Tab");
        order.push(await page.evaluate(() => document.activeElement.id));
      }
      assert.deepEqual(order, ["difficulty", "generate", "copy"]);

      await page.getByLabel("Game").focus();
      await page.keyboard.press("ArrowDown");
      await page.keyboard.press("ArrowDown");
      assert.equal(await page.getByLabel("Game").inputValue(), "2");
      await page.getByRole("button", { name: "Generate" }).focus();
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => window.challengeScreen.Result().game === 2);
      const shown = await Read(page);
      assert.equal(shown.haveTo.heading, "HAVE TO:");
    });

    test("names its parts for screen readers", async () => {
      const shown = await Generate(page, 4, 3);
      for (const [name, side] of [
        ["Have to", shown.result.haveTo],
        ["Must not", shown.result.mustNot],
      ]) {
        const items = page.getByRole("region", { name }).getByRole("listitem");
        assert.deepEqual(
          await items.allTextContents(),
          side.challenges.map((c) => c.text),
        );
      }
      assert.equal(await page.getByRole("combobox", { name: "Game" }).inputValue(), "4");
      assert.equal(await page.getByRole("combobox", { name: "Difficulty" }).inputValue(), "3");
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

    test("keeps working with no network after the first visit", async () => {
      const own = await Listen(); // an origin of its own, so that its worker starts afresh
      const offline = await SeededContext(browser, size.context);
      try {
        const tab = await offline.newPage();
        await Open(tab, own.url);
        await tab.waitForFunction(async () => {
          await navigator.serviceWorker.ready;
          return navigator.serviceWorker.controller !== null;
        });
        await Close(own.server);
        await offline.setOffline(true);
        await tab.reload();
        await tab.waitForFunction(() => !document.getElementById("generate").disabled);
        const shown = await Generate(tab, 3, 2);
        assert.equal(shown.haveTo.heading, "HAVE TO:");
        assert.equal(shown.mustNot.heading, "MUST NOT:");
        assert.ok(shown.haveTo.items.length >= 1);
      } finally {
        await offline.close();
        await Close(own.server);
      }
    });

    test("can be installed to a home screen", async () => {
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      const devtools = await context.newCDPSession(page);
      const { installabilityErrors } = await devtools.send("Page.getInstallabilityErrors");
      // The test's browser profile is a private one, which may never install anything.
      const errors = installabilityErrors.filter((error) => error.errorId !== "in-incognito");
      assert.deepEqual(errors, []);
      const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
      assert.equal(manifest.display, "standalone");
      for (const icon of manifest.icons) {
        const response = await context.request.get(new URL(icon.src, served.url).href);
        assert.equal(response.status(), 200, icon.src);
      }
    });

    test("the core refuses a selection that is not a whole number in range", async () => {
      await Generate(page, 3, 2);
      const outcomes = await page.evaluate(() => {
        const screen = window.challengeScreen;
        const bad = [
          [NaN, 0],
          [2 ** 32 + 3, 0],
          [0.5, 0],
          ["1", 0],
          [null, 0],
          [-1, 0],
          [8, 0],
          [0, 8],
          [0, -1],
          [0, Infinity],
        ];
        const outcomes = bad.map(([game, level]) => {
          try {
            screen.Select(game, level);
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
        "RangeError",
        "TypeError",
      ]);
      assert.equal(outcomes.result.game, 3);
      assert.equal(outcomes.result.difficulty, 2);
    });

    test("says so when nothing is selected instead of drawing", async () => {
      const before = await Read(page);
      await page.evaluate(() => {
        document.getElementById("game").selectedIndex = -1;
      });
      await page.getByRole("button", { name: "Generate" }).click();
      await page.getByRole("status").filter({ hasText: "Choose a game and a difficulty first." }).waitFor();
      assert.equal((await Read(page)).haveToText, before.haveToText);
      await page.getByLabel("Game").selectOption("0");
    });

    test("logs no errors", () => {
      const errors = messages.filter((m) => m.type === "error" || m.type === "pageerror");
      assert.deepEqual(errors, []);
    });
  });
}
