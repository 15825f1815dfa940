// Browser tests of challenge packs on the page, at a phone's size and at a desktop's: adding a pack
// from a file (checked by the core, stored in the browser only when it passes), the packs list,
// replacing and removing after asking, and stored packs that no longer pass. Each case starts from
// the tests' fixed seed in a browser context of its own, so its storage starts empty.
//
// Environment: CHALLENGES_WEB_DIR, the built page (default build/wasm/page).
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

import { Close, FindChromium, Listen, Open, Ready, SeededContext, Sizes } from "./browser.mjs";

const examples = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "..", "docs", "examples");
const FarmFile = await readFile(path.join(examples, "stardew-farm.json"));
const BrokenFile = await readFile(path.join(examples, "broken-pack.json"));
const FarmKey = "challenges.packs.farm-life.json";
const FarmListed = "Farm life challenges 1.0 · 2 games";

let browser;

before(async () => {
  browser = await chromium.launch({ executablePath: FindChromium(), headless: true });
});

after(async () => {
  await browser?.close();
});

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

/// The example pack with its version changed, as a newer release of it would be.
function FarmVersion(version) {
  return Buffer.from(FarmFile.toString("utf8").replace('"version": "1.0"', `"version": "${version}"`));
}

for (const size of Sizes) {
  describe(`at ${size.name} size`, () => {
    let served;
    const messages = [];

    /// A page of its own with empty storage; `setUp` runs before the page's script on every load.
    async function Fresh(setUp, argument) {
      const context = await SeededContext(browser, size.context);
      if (setUp) {
        await context.addInitScript(setUp, argument);
      }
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
          "broken-pack.json:14:57: error: the placeholder {crop} names no option set of this game (games[0].haveTo[0][2])",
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
        [/^huge\.json:1:1: error: .*more than the 4194304 a pack may have/, "huge.json: 1 error, 0 warnings: not loaded"],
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
          "old-farm.json — old-farm.json:14:57: error: the placeholder {crop} names no option set of this game (games[0].haveTo[0][2])",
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

    test("logs no errors", () => {
      const errors = messages.filter((m) => m.type === "error" || m.type === "pageerror");
      assert.deepEqual(errors, []);
    });
  });
}
