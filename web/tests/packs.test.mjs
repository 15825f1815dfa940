// Browser tests of challenge packs on the page, at a phone's size and at a desktop's: adding a pack
// from a file (checked by the core, stored in the browser only when it passes), the packs list,
// replacing and removing after asking, and stored packs that no longer pass. Each case starts from
// the tests' fixed seed in a browser context of its own, so its storage starts empty.
//
// Environment: CHALLENGES_WEB_DIR, the built page (default build/wasm/page).
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import path from "node:path";
import { describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { AddressOf, FreshPage, Open, Ready, Shared, Sizes, Stored } from "./browser.mjs";

const examples = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "..", "docs", "examples");
const FarmFile = await readFile(path.join(examples, "stardew-farm.json"));
const BrokenFile = await readFile(path.join(examples, "broken-pack.json"));
const FarmKey = "challenges.packs.farm-life.json";
const FarmListed = "Farm life challenges 1.0 · 2 games";

const session = Shared({ serve: false });

/// Chooses a file for "Add pack…" as a user does, through the file chooser, and waits until the
/// page has read it: it says what became of the file, or asks.
async function AddPack(page, name, buffer) {
  await page.evaluate(() => {
    document.getElementById("status").textContent = "";
  });
  const [chooser] = await Promise.all([
    page.waitForEvent("filechooser"),
    page.getByRole("button", { name: "Add pack…" }).click(),
  ]);
  await chooser.setFiles({ name, mimeType: "application/json", buffer });
  await page.waitForFunction(
    () => document.getElementById("status").textContent !== "" || document.getElementById("confirm-dialog").open,
  );
}

/// Answers the page's question with `choice` and waits until the page has done what it said.
async function Answer(page, choice) {
  await page.evaluate(() => {
    document.getElementById("status").textContent = "";
  });
  await page.getByRole("dialog").getByRole("button", { name: choice }).click();
  await page.waitForFunction(() => document.getElementById("status").textContent !== "");
}

/// The lines of the report under the packs list once it is shown.
async function ReportLines(page) {
  await page.locator("#pack-report:not([hidden])").waitFor();
  return page.locator("#pack-report-lines li").allTextContents();
}

function Listed(page) {
  return page.locator("#packs-list .entry-text").allTextContents();
}

/// The pack keys of the browser's storage with their texts.
function StoredPacks(page) {
  return page.evaluate(() =>
    Object.fromEntries(
      Object.keys(localStorage)
        .filter((key) => key.startsWith("challenges.packs."))
        .map((key) => [key, localStorage.getItem(key)]),
    ),
  );
}

/// Every text the example pack's game "stardew" can draw on one side, each fill-in composed.
function StardewTexts(side) {
  const stardew = JSON.parse(FarmFile.toString("utf8")).games[0];
  return stardew[side].map((tier) =>
    tier.flatMap((entry) => {
      const match = /\{(\w+)\}/.exec(entry);
      return match ? stardew.optionSets[match[1]].map((option) => entry.replace(match[0], option)) : [entry];
    }),
  );
}

/// Picks a game by its title in the game list, and a level.
async function Choose(page, title, level) {
  const value = await page
    .getByRole("combobox", { name: "Game" })
    .locator("option", { hasText: title })
    .getAttribute("value");
  await page.getByRole("combobox", { name: "Game" }).selectOption(value);
  await page.getByRole("combobox", { name: "Difficulty" }).selectOption(String(level));
}

/// The run's view without its revision, which counts every change.
async function ViewOf(page) {
  const { revision, ...view } = await page.evaluate(() => window.challengeScreen.View());
  return view;
}

function Line(page, side, index) {
  return page.locator(`.line[data-side="${side}"][data-index="${index}"]`);
}

/// The example pack with its version changed, as a newer release of it would be.
function FarmVersion(version) {
  return Buffer.from(FarmFile.toString("utf8").replace('"version": "1.0"', `"version": "${version}"`));
}

for (const size of Sizes) {
  describe(`at ${size.name} size`, () => {
    const site = Shared({ launch: false });
    const messages = [];

    /// A page of its own with empty storage; `setUp` runs before the page's script on every load.
    const Fresh = (setUp, argument) => FreshPage(session.browser, size, site.url, messages, setUp, argument);

    test("a pack that passes is added, listed, stored byte for byte and loaded at the next start", async () => {
      const { context, page } = await Fresh();
      try {
        assert.equal(await page.getByText("None yet. A pack is").isVisible(), true);
        await AddPack(page, "stardew-farm.json", FarmFile);
        assert.deepEqual(await ReportLines(page), [
          'stardew-farm.json: pack "farm-life" version 1.0: 2 games, 19 entries, 4 rules, 0 warnings',
        ]);
        assert.deepEqual(await Listed(page), [FarmListed]);
        assert.deepEqual(await StoredPacks(page), { [FarmKey]: FarmFile.toString("utf8") });
        await page.reload();
        await Ready(page);
        assert.deepEqual(await Listed(page), [FarmListed]);
        assert.equal(await page.getByText("None yet. A pack is").isVisible(), false);
      } finally {
        await context.close();
      }
    });

    const refused = [
      [
        "a pack with errors",
        "broken-pack.json",
        BrokenFile,
        [
          'broken-pack.json:14:10: warning: part of games[0].haveTo[0][1] "Catch 10 fish in the ocean": once that one is drawn, this one is refused on the side (games[0].haveTo[0][0])',
          "broken-pack.json:14:57: error: the placeholder {crop} names no option set of this game: did you mean {crops}? (games[0].haveTo[0][2])",
          "broken-pack.json:16:9: error: empty tier: the hard tier needs an entry (games[0].haveTo[2])",
          "broken-pack.json:19:18: error: expected 4 tiers (easy, medium, hard, insane), found 3 (games[0].mustNot)",
          'broken-pack.json:25:21: warning: no entry of this game contains the trigger "Fishing", so the rule never applies (games[0].rules[0].trigger)',
          "broken-pack.json: 3 errors, 2 warnings: not loaded",
        ],
      ],
      [
        "a file that is no JSON",
        "notes.json",
        Buffer.from("farm: yes\n"),
        [/^notes\.json:1:1: error: .+/, "notes.json: 1 error, 0 warnings: not loaded"],
      ],
      [
        "a file over the size a pack may have",
        "huge.json",
        Buffer.alloc(5 << 20, 0x20),
        [
          "huge.json:1:1: error: the file has 5242880 bytes, more than the 4194304 a pack may have",
          "huge.json: 1 error, 0 warnings: not loaded",
        ],
      ],
    ];
    for (const [name, file, bytes, lines] of refused) {
      test(`${name} shows the core's problem lines and stores nothing`, async () => {
        const { context, page } = await Fresh();
        try {
          await AddPack(page, file, bytes);
          const shown = await ReportLines(page);
          assert.equal(shown.length, lines.length, shown.join("\n"));
          lines.forEach((line, i) => (typeof line === "string" ? assert.equal(shown[i], line) : assert.match(shown[i], line)));
          assert.equal(await page.getByRole("status").textContent(), `${file} was not added.`);
          assert.deepEqual(await Listed(page), []);
          assert.deepEqual(await StoredPacks(page), {});
        } finally {
          await context.close();
        }
      });
    }

    test("a pack with the id of an added one replaces it only after asking", async () => {
      const { context, page } = await Fresh();
      try {
        await AddPack(page, "stardew-farm.json", FarmFile);
        const newer = FarmVersion("1.1");
        const dialog = page.getByRole("dialog");
        for (const [choice, listed, stored] of [
          ["Cancel", FarmListed, FarmFile],
          ["Replace", "Farm life challenges 1.1 · 2 games", newer],
        ]) {
          await AddPack(page, "farm-1.1.json", newer);
          await dialog.waitFor();
          assert.equal(
            await dialog.locator("#confirm-text").textContent(),
            "Replace Farm life challenges 1.0 with Farm life challenges 1.1?",
          );
          await Answer(page, choice);
          assert.deepEqual(await Listed(page), [listed]);
          assert.deepEqual(await StoredPacks(page), { [FarmKey]: stored.toString("utf8") });
        }
      } finally {
        await context.close();
      }
    });

    test("Remove asks first, then removes the pack and its stored file", async () => {
      const { context, page } = await Fresh();
      try {
        await AddPack(page, "stardew-farm.json", FarmFile);
        const dialog = page.getByRole("dialog");
        const question = await page.evaluate(() => window.challengeScreen.RemovePackQuestion("farm-life.json"));
        assert.match(question, /^Remove Farm life challenges 1\.0 and its 2 games\?/);
        await page.getByRole("button", { name: `Remove: ${FarmListed}` }).click();
        assert.equal(await dialog.locator("#confirm-text").textContent(), question);
        await dialog.getByRole("button", { name: "Cancel" }).click();
        assert.deepEqual(await Listed(page), [FarmListed]);
        assert.deepEqual(Object.keys(await StoredPacks(page)), [FarmKey]);

        await page.getByRole("button", { name: `Remove: ${FarmListed}` }).click();
        await Answer(page, "Remove");
        assert.deepEqual(await Listed(page), []);
        assert.deepEqual(await StoredPacks(page), {});
      } finally {
        await context.close();
      }
    });

    test("a stored pack that does not pass is listed with its first problem and kept as it is", async () => {
      const stored = BrokenFile.toString("utf8");
      const { context, page } = await Fresh(
        ([key, text]) => {
          if (localStorage.getItem(key) === null && !sessionStorage.getItem("planted")) {
            localStorage.setItem(key, text);
            sessionStorage.setItem("planted", "yes");
          }
        },
        ["challenges.packs.old-farm.json", stored],
      );
      try {
        const listed = [
          "old-farm.json — old-farm.json:14:57: error: the placeholder {crop} names no option set of this game: did you mean {crops}? (games[0].haveTo[0][2])",
        ];
        assert.deepEqual(await Listed(page), listed);
        await page.reload();
        await Ready(page);
        assert.deepEqual(await Listed(page), listed);
        assert.deepEqual(await StoredPacks(page), { "challenges.packs.old-farm.json": stored });
        await page.getByRole("button", { name: `Remove: ${listed[0]}` }).click();
        const dialog = page.getByRole("dialog");
        assert.equal(await dialog.locator("#confirm-text").textContent(), "Remove old-farm.json?");
        await Answer(page, "Remove");
        assert.deepEqual(await StoredPacks(page), {});
      } finally {
        await context.close();
      }
    });

    test("a stored pack that stops the core is listed with what went wrong, and the page starts with the rest", async () => {
      // The core stops as WebAssembly stops when it runs out of memory: the call throws, and every
      // call after it throws too. Here it does so whenever it is handed the pack titled "Stops the
      // core", stored beside the example pack.
      const stopper =
        '{"format": 1, "id": "stopper", "title": "Stops the core", "version": "1", "games": ' +
        '[{"id": "stopper", "title": "S", "messages": {"haveTo": "a", "mustNot": "b"}}]}';
      const { context, page } = await Fresh(
        ([packs, marker]) => {
          for (const [key, text] of packs) {
            if (localStorage.getItem(key) === null && !sessionStorage.getItem("planted")) {
              localStorage.setItem(key, text);
            }
          }
          sessionStorage.setItem("planted", "yes");
          let factory;
          Object.defineProperty(window, "createChallenges", {
            configurable: true,
            set(value) {
              factory = value;
            },
            get() {
              return async (...args) => {
                const core = await factory(...args);
                const methods = core.ChallengeScreen.prototype;
                let stopped = false;
                const stop = () => {
                  stopped = true;
                  throw new WebAssembly.RuntimeError("Aborted(OOM)");
                };
                for (const name of Object.getOwnPropertyNames(methods)) {
                  const method = methods[name];
                  if (name === "constructor" || typeof method !== "function") {
                    continue;
                  }
                  methods[name] = function (...given) {
                    if (stopped) {
                      stop();
                    }
                    const texts =
                      name === "LoadPacks"
                        ? given[0].filter((pack) => pack.failure === undefined).map((pack) => pack.text)
                        : name === "CheckPack"
                          ? [new TextDecoder().decode(given[1])]
                          : [];
                    if (texts.some((text) => text.includes(marker))) {
                      stop();
                    }
                    return method.apply(this, given);
                  };
                }
                return core;
              };
            },
          });
        },
        [
          [
            [FarmKey, FarmFile.toString("utf8")],
            ["challenges.packs.stopper.json", stopper],
          ],
          "Stops the core",
        ],
      );
      try {
        const listed = [
          FarmListed,
          "stopper.json — stopper.json: error: it could not be loaded: RuntimeError: Aborted(OOM)",
        ];
        assert.deepEqual(await Listed(page), listed);
        assert.equal(await page.locator("#game option").count(), 10, "the built-in games and the farm's");
        await page.getByRole("button", { name: "Generate" }).click();
        assert.equal((await ViewOf(page)).hasSet, true);
        await page.reload();
        await Ready(page);
        assert.deepEqual(await Listed(page), listed);
        assert.deepEqual(Object.keys(await StoredPacks(page)).sort(), [FarmKey, "challenges.packs.stopper.json"]);
      } finally {
        await context.close();
      }
    });

    test("a stored pack at the limits with fill-ins loads with the page", async () => {
      // One game of 8 tiers of 1000 entries that each take one of 1000 options of 157 bytes, and a
      // rule: checking it once wrote out 8 million texts, more memory than the page can have.
      const options = Array.from({ length: 1000 }, (_, o) => `Option ${String(o).padStart(4, "0")} ${"x".repeat(145)}`);
      const tiers = (word) =>
        Array.from({ length: 4 }, (_, t) => Array.from({ length: 1000 }, (_, e) => `${word} ${e} of tier ${t} {o}`));
      const pack = JSON.stringify({
        format: 1,
        id: "fill-ins",
        title: "Fill-ins",
        version: "1",
        games: [
          {
            id: "fill-ins",
            title: "Fill-ins",
            optionSets: { o: options },
            haveTo: tiers("Entry"),
            mustNot: tiers("Avoid"),
            rules: [{ trigger: "Nowhere", refuseWhenAll: ["k"], record: ["k"] }],
          },
        ],
      });
      const { context, page } = await Fresh(
        ([key, text]) => {
          if (!sessionStorage.getItem("planted")) {
            localStorage.setItem(key, text);
            sessionStorage.setItem("planted", "yes");
          }
        },
        ["challenges.packs.fill-ins.json", pack],
      );
      try {
        assert.deepEqual(await Listed(page), ["Fill-ins 1 · 1 game · 1 warning"]);
        assert.equal(await page.locator("#game option").count(), 9);
        await Choose(page, "Fill-ins", 7);
        await page.getByRole("button", { name: "Generate" }).click();
        assert.match((await ViewOf(page)).haveTo[0].text, /^Entry \d+ of tier \d Option \d{4} x+$/);
      } finally {
        await context.close();
      }
    });

    test("a storage that refuses the pack gets a notice, and the pack is used until the page closes", async () => {
      const { context, page } = await Fresh(() => {
        const write = Storage.prototype.setItem;
        Storage.prototype.setItem = function (key, value) {
          if (key.startsWith("challenges.packs.")) {
            throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
          }
          return write.call(this, key, value);
        };
      });
      try {
        await AddPack(page, "stardew-farm.json", FarmFile);
        const notice = page.getByRole("alert");
        await notice.waitFor();
        assert.match(await notice.textContent(), /won’t store the pack stardew-farm\.json/);
        assert.deepEqual(await Listed(page), [FarmListed]);
        assert.deepEqual(await StoredPacks(page), {});
      } finally {
        await context.close();
      }
    });

    test("with keeping off a pack is not stored until keeping is on again", async () => {
      const { context, page } = await Fresh();
      try {
        await page.getByLabel("Keep runs on this device").uncheck();
        await AddPack(page, "stardew-farm.json", FarmFile);
        assert.deepEqual(await Listed(page), [FarmListed]);
        assert.deepEqual(await StoredPacks(page), {});
        await page.getByLabel("Keep runs on this device").check();
        assert.deepEqual(await StoredPacks(page), { [FarmKey]: FarmFile.toString("utf8") });
      } finally {
        await context.close();
      }
    });

    test("the games of an added pack join the game list after the built-in ones, under its title", async () => {
      const { context, page } = await Fresh();
      try {
        const list = page.getByRole("combobox", { name: "Game" });
        const builtIn = await list.locator("option").allTextContents();
        assert.equal(builtIn.length, 8);
        await AddPack(page, "stardew-farm.json", FarmFile);
        assert.deepEqual(await list.locator("option").allTextContents(), [
          ...builtIn,
          "Stardew Valley",
          "The farm game's sequel",
        ]);
        assert.deepEqual(await list.locator("optgroup").evaluateAll((groups) => groups.map((g) => g.label)), [
          "Farm life challenges 1.0",
        ]);
        assert.equal(await list.locator("optgroup option").count(), 2);
      } finally {
        await context.close();
      }
    });

    test("a game of a pack plays like a built-in one", async () => {
      const { context, page } = await Fresh();
      await context.grantPermissions(["clipboard-read", "clipboard-write"]);
      try {
        await AddPack(page, "stardew-farm.json", FarmFile);
        await Choose(page, "Stardew Valley", 5);
        await page.getByRole("button", { name: "Generate" }).click();
        let view = await ViewOf(page);
        const texts = [StardewTexts("haveTo"), StardewTexts("mustNot")];
        assert.equal(await page.locator("#have-to .heading").textContent(), "HAVE TO:");
        assert.equal(await page.locator("#must-not .heading").textContent(), "MUST NOT:");
        for (const [side, lines] of [view.haveTo, view.mustNot].entries()) {
          assert.ok(lines.length > 0);
          assert.deepEqual(
            await page.locator(`.line[data-side="${side}"] .line-text`).allTextContents(),
            lines.map((line) => line.text),
          );
          for (const line of lines) {
            assert.ok(texts[side][line.tier - 1].includes(line.text), `${line.text} in tier ${line.tier}`);
          }
        }
        assert.match(view.score, /^\d+ of \d+ points · have to 0 of \d+ done · must not 0 of \d+ broken$/);
        assert.equal(await page.locator("#score").textContent(), view.score);
        assert.match(view.shareCode, /^farm-life:[0-9A-Z-]+$/);
        assert.equal(await AddressOf(page), `#s=${view.shareCode}`);

        // Mark, reroll, keep and deal the rest, undo.
        await Line(page, 0, 0).getByRole("checkbox").check();
        await Line(page, 1, 0).getByRole("button", { name: /^Reroll: / }).click();
        const rerolled = await ViewOf(page);
        assert.equal(rerolled.haveTo[0].marked, true);
        assert.equal(rerolled.mustNot[0].tier, view.mustNot[0].tier);
        assert.notEqual(rerolled.mustNot[0].text, view.mustNot[0].text);
        await Line(page, 0, 0).getByRole("button", { name: /^Keep: / }).click();
        const kept = await ViewOf(page);
        await page.getByRole("button", { name: "Deal the rest again" }).click();
        const dealt = await ViewOf(page);
        assert.equal(dealt.haveTo[0].text, view.haveTo[0].text);
        assert.equal(dealt.haveTo[0].pinned, true);
        await page.getByRole("button", { name: "Undo" }).click();
        assert.deepEqual(await ViewOf(page), { ...kept, canRedo: true });

        // Copy gives both lists as plain text.
        view = await ViewOf(page);
        await page.getByRole("button", { name: "Copy", exact: true }).click();
        await page.getByRole("status").filter({ hasText: /^Copied$/ }).waitFor();
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), `${view.haveToText}\n\n${view.mustNotText}`);

        // A new set puts this one among the earlier sets; the daily set is the same on every press.
        await page.getByRole("button", { name: "Generate" }).click();
        const history = await page.evaluate(() => window.challengeScreen.History());
        assert.match(history[0].text, /^\d{4}-\d\d-\d\d \d\d:\d\d · Stardew Valley · Level 5 · \d+ of \d+ points$/);
        assert.equal(history[0].game, -1);
        await page.getByRole("button", { name: "Daily set" }).click();
        const daily = (await ViewOf(page)).shareCode;
        await page.getByRole("button", { name: "Daily set" }).click();
        assert.equal((await ViewOf(page)).shareCode, daily);

        // A reload brings the pack's game back with its run.
        const before = await ViewOf(page);
        await page.reload();
        await Ready(page);
        assert.deepEqual(await ViewOf(page), { ...before, canUndo: false, canRedo: false });
      } finally {
        await context.close();
      }
    });

    test("a game of a pack with two messages shows them and nothing to tick", async () => {
      const { context, page } = await Fresh();
      try {
        await AddPack(page, "stardew-farm.json", FarmFile);
        await Choose(page, "The farm game's sequel", 3);
        await page.getByRole("button", { name: "Generate" }).click();
        assert.equal(await page.locator("#have-to").innerText(), "Please, choose another game");
        assert.equal(await page.locator("#must-not").innerText(), "Challenges for this one are still being written");
        assert.equal(await page.locator(".line").count(), 0);
        assert.equal(await page.locator("#score").textContent(), "");
        assert.equal(await page.locator("#run .hint").isVisible(), false);
        assert.equal(await page.getByRole("button", { name: "Leave out…" }).isDisabled(), true);
      } finally {
        await context.close();
      }
    });

    test("a link to a set of a pack opens where the pack is added, and says which pack it needs elsewhere", async () => {
      const first = await Fresh();
      const second = await Fresh();
      const third = await Fresh();
      try {
        await AddPack(first.page, "stardew-farm.json", FarmFile);
        await Choose(first.page, "Stardew Valley", 6);
        await first.page.getByRole("button", { name: "Generate" }).click();
        await Line(first.page, 1, 1).getByRole("checkbox").check();
        const shared = await ViewOf(first.page);
        const link = `${first.page.url().split("#")[0]}${await AddressOf(first.page)}`;

        // Where the pack is added, the link opens that set, mark and all.
        await AddPack(second.page, "stardew-farm.json", FarmFile);
        await second.page.goto("about:blank");
        await Open(second.page, link);
        const opened = await ViewOf(second.page);
        assert.deepEqual([opened.haveTo, opened.mustNot, opened.shareCode], [shared.haveTo, shared.mustNot, shared.shareCode]);
        assert.equal(await second.page.locator("#game option:checked").textContent(), "Stardew Valley");

        // Where it is not, the page gives the core's line and the stored runs stay as they were.
        await third.page.getByRole("button", { name: "Generate" }).click();
        const stored = await Stored(third.page);
        const reason = await third.page.evaluate((code) => window.challengeScreen.OpenCode(code).reason, shared.shareCode);
        assert.match(reason, /farm-life/);
        await third.page.goto("about:blank");
        await Open(third.page, link);
        const notice = third.page.getByRole("alert");
        await notice.waitFor();
        assert.equal(await notice.locator("p").textContent(), `The link’s code doesn’t open a set: ${reason}`);
        assert.equal(await Stored(third.page), stored);

        // Typed into "Open a share code", the code says the same; once the pack is added, it opens.
        const field = third.page.getByRole("textbox", { name: "Open a share code" });
        await field.fill(shared.shareCode);
        await third.page.getByRole("button", { name: "Open", exact: true }).click();
        assert.equal(await third.page.getByRole("status").textContent(), reason);
        await AddPack(third.page, "stardew-farm.json", FarmFile);
        await field.fill(shared.shareCode);
        await third.page.getByRole("button", { name: "Open", exact: true }).click();
        assert.equal((await ViewOf(third.page)).shareCode, shared.shareCode);
      } finally {
        await first.context.close();
        await second.context.close();
        await third.context.close();
      }
    });

    test("removing a pack takes its games out of the list; their runs come back with it", async () => {
      const { context, page } = await Fresh();
      try {
        await AddPack(page, "stardew-farm.json", FarmFile);
        await Choose(page, "Stardew Valley", 4);
        await page.getByRole("button", { name: "Generate" }).click();
        await Line(page, 0, 0).getByRole("checkbox").check();
        const run = await ViewOf(page);
        await page.getByRole("button", { name: `Remove: ${FarmListed}` }).click();
        await Answer(page, "Remove");
        assert.equal(await page.locator("#game option").count(), 8);
        assert.equal(await page.locator("#game optgroup").count(), 0);
        assert.match(await Stored(page), /farm-life/);

        await page.reload();
        await Ready(page);
        assert.match(await Stored(page), /farm-life/);
        await AddPack(page, "stardew-farm.json", FarmFile);
        await Choose(page, "Stardew Valley", 4);
        const back = await ViewOf(page);
        assert.deepEqual([back.haveTo, back.mustNot, back.shareCode], [run.haveTo, run.mustNot, run.shareCode]);
      } finally {
        await context.close();
      }
    });

    test("a game of a pack leaves entries out like a built-in one", async () => {
      const { context, page } = await Fresh();
      try {
        await AddPack(page, "stardew-farm.json", FarmFile);
        await Choose(page, "Stardew Valley", 7);
        await page.getByRole("button", { name: "Leave out…" }).click();
        const dialog = page.getByRole("dialog", { name: "Leave out of Stardew Valley" });
        await dialog.getByRole("searchbox", { name: "Search" }).fill("melons");
        await dialog.getByRole("checkbox", { name: "Grow {crops}" }).uncheck();
        await dialog.getByRole("button", { name: "Done" }).click();
        assert.equal(await page.locator("#left-out").textContent(), "1 left out");
        assert.deepEqual(await page.evaluate(() => window.challengeScreen.Exclusions()), ["Grow {crops}"]);
        for (let i = 0; i < 4; ++i) {
          await page.getByRole("button", { name: "Generate" }).click();
          const lines = (await ViewOf(page)).haveTo.map((line) => line.text);
          assert.equal(lines.some((text) => text.startsWith("Grow ")), false, lines.join(", "));
        }
        await Choose(page, "The Sims 3", 7);
        assert.equal(await page.locator("#left-out").textContent(), "");
      } finally {
        await context.close();
      }
    });

    test("a second tab follows the packs added and removed in the first", async () => {
      const { context, page } = await Fresh();
      try {
        const other = await context.newPage();
        await Open(other, site.url);
        await AddPack(page, "stardew-farm.json", FarmFile);
        await other.locator("#packs-list li").waitFor();
        assert.deepEqual(await Listed(other), [FarmListed]);
        assert.equal(await other.locator("#game optgroup option").count(), 2);
        await page.getByRole("button", { name: `Remove: ${FarmListed}` }).click();
        await Answer(page, "Remove");
        await other.locator("#packs-list li").waitFor({ state: "detached" });
        assert.equal(await other.locator("#game option").count(), 8);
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
