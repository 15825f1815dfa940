// End-to-end tests of the built page in Chromium, at a phone's size and at a desktop's. They serve
// the build folder on 127.0.0.1 and drive the page as a user does; the page's ChallengeScreen
// (window.challengeScreen) gives the structured result and the catalogue to check against.
//
// Environment: CHALLENGES_WEB_DIR, the built page (default build/wasm/web);
// CHALLENGES_SCREENSHOT_DIR, where the screenshots go (default build/wasm/screenshots).
import assert from "node:assert/strict";
import { accessSync, constants } from "node:fs";
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

import { Serve } from "../serve.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const Built = process.env.CHALLENGES_WEB_DIR ?? path.join(here, "..", "..", "build", "wasm", "web");
const Shots =
  process.env.CHALLENGES_SCREENSHOT_DIR ?? path.join(here, "..", "..", "build", "wasm", "screenshots");

const GameNames = [
  "The Sims 3",
  "Spore",
  "Mount & Blade: Warband",
  "Crusader Kings II",
  "Civilization VI",
  "Project Zomboid",
  "Mad Games Tycoon",
  "The Sims 2",
];
const LevelNames = [
  "Level 0 · 2–4 points",
  "Level 1 · 5–7 points",
  "Level 2 · 8–10 points",
  "Level 3 · 11–13 points",
  "Level 4 · 14–16 points",
  "Level 5 · 17–19 points",
  "Level 6 · 20–22 points",
  "Level 7 · 23–24 points",
];
const Spore = 1;

/// The sizes the page is tried at; the phone's screenshot is dark, the desktop's light.
const Sizes = [
  {
    name: "phone",
    context: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    colorScheme: "dark",
  },
  { name: "desktop", context: { viewport: { width: 1280, height: 800 } }, colorScheme: "light" },
];

/// The browser on PATH: the system's Chromium, never one that Playwright downloads.
function FindChromium() {
  for (const folder of (process.env.PATH ?? "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(folder, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not in this folder
      }
    }
  }
  throw new Error("No chromium on PATH; install it with: apt-get install -y chromium");
}

async function Listen() {
  const server = await Serve(Built, 0);
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

function Close(server) {
  server.closeAllConnections?.();
  return new Promise((resolve) => server.close(resolve));
}

/// Opens the page and waits until the core is loaded.
async function Open(page, url) {
  await page.goto(url);
  await page.getByRole("button", { name: "Generate" }).waitFor();
  await page.waitForFunction(() => !document.getElementById("generate").disabled);
}

/// Picks a game and a level by their labels, presses Generate and returns what the page shows
/// with what the core gave.
async function Generate(page, game, level) {
  await page.getByLabel("Game").selectOption({ label: GameNames[game] });
  await page.getByLabel("Difficulty").selectOption({ label: LevelNames[level] });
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
  assert.ok(side.challenges.length >= 1, "a side with points draws at least one challenge");
  assert.equal(new Set(shown.items).size, shown.items.length, `duplicates in ${shown.items}`);
  for (const { text: challenge, tier } of side.challenges) {
    assert.ok(tier >= 1 && tier <= 4, `tier ${tier}`);
    assert.ok(rows[tier - 1].includes(challenge), `"${challenge}" is not in tier ${tier}`);
  }
  const spent = side.challenges.reduce((sum, c) => sum + c.tier, 0);
  assert.ok(spent <= side.budget, `${spent} points spent of ${side.budget}`);
  assert.ok(side.left === 0 || side.left === -1, `left ${side.left}`);
}

let browser;

before(async () => {
  browser = await chromium.launch({ executablePath: FindChromium(), headless: true });
  await mkdir(Shots, { recursive: true });
});

after(async () => {
  await browser?.close();
});

for (const size of Sizes) {
  describe(`at ${size.name} size`, () => {
    let served;
    let context;
    let page;
    const messages = [];

    before(async () => {
      served = await Listen();
      context = await browser.newContext({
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

    test("loads with the two lists, Generate and Copy", async () => {
      assert.equal(await page.title(), "Challenges");
      const options = (label) =>
        page.getByLabel(label).evaluate((list) => [...list.options].map((o) => o.textContent));
      assert.deepEqual(await options("Game"), GameNames);
      assert.deepEqual(await options("Difficulty"), LevelNames);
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
      test(`draws ${GameNames[game]} at level ${level} from its catalogue`, async () => {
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
        assert.equal(
          shown.summary,
          `${result.total} points · ${result.haveTo.budget} have to, ${result.mustNot.budget} must not`,
        );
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
      await page.getByLabel("Game").selectOption({ label: GameNames[0] });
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
      const offline = await browser.newContext(size.context);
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

    test("takes a screenshot", async () => {
      await page.emulateMedia({ colorScheme: size.colorScheme });
      await Generate(page, 0, 3);
      await page.evaluate(() => document.activeElement?.blur());
      await page.screenshot({ path: path.join(Shots, `web-${size.name}.png`), fullPage: true });
    });

    test("logs no errors", () => {
      const errors = messages.filter((m) => m.type === "error" || m.type === "pageerror");
      assert.deepEqual(errors, []);
    });
  });
}
