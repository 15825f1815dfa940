// What a screen reader hears of each change that shows new lines, read from Chromium's
// accessibility tree: one polite live region (role status) that is in the tree before the change
// and holds, after it, the core's words for the new lines with the shown notice and no control,
// while the lists themselves are in no live region and the visible status line is not read twice.
// Nothing here depends on the page's size, so it is tried at one.
//
// Environment: CHALLENGES_WEB_DIR, the built page (default build/wasm/page).
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { FreshPage, Shared, Sizes } from "./browser.mjs";

const Desktop = Sizes.find((size) => size.name === "desktop");

/// One side's lines as a screen reader is told them: "Have to: Have 2 sons; Plot-kill 1 person."
function Told(side, lines) {
  return `${side}: ${lines.map((line) => line.text).join("; ")}.`;
}

/// Every line of a view, both sides.
function ToldSet(view) {
  return `${Told("Have to", view.haveTo)} ${Told("Must not", view.mustNot)}`;
}

const session = Shared();

describe("a screen reader hears", () => {
  let context;
  let page;
  const messages = [];

  before(async () => {
    ({ context, page } = await FreshPage(session.browser, Desktop, session.url, messages));
  });

  after(async () => {
    await context?.close();
  });

  const View = () => page.evaluate(() => window.challengeScreen.View());

  /// What the live region says now, after checking that it is the page's one polite live region,
  /// that it is in the accessibility tree, and that it holds nothing but text.
  async function Heard() {
    const region = page.getByRole("status");
    assert.equal(await region.count(), 1);
    assert.equal((await region.getAttribute("aria-live")) ?? "polite", "polite");
    const snapshot = await region.ariaSnapshot();
    assert.match(snapshot, /^- status/);
    assert.doesNotMatch(snapshot, /button|checkbox|listitem/, "no control is read out");
    return region.textContent();
  }

  async function Choose(game, level) {
    await page.getByRole("combobox", { name: "Game" }).selectOption(String(game));
    await page.getByRole("combobox", { name: "Difficulty" }).selectOption(String(level));
  }

  test("the lists are in no live region and the shown status line is not read twice", async () => {
    await Heard(); // there before any change, so that the first one is read
    for (const id of ["have-to", "must-not"]) {
      const live = await page
        .locator(`#${id}`)
        .evaluate((node) => node.closest("[aria-live], [role=status], [role=alert], [role=log]") !== null);
      assert.equal(live, false, `#${id} is in a live region`);
    }
    assert.equal(await page.locator("#status").getAttribute("aria-hidden"), "true");
  });

  test("Generate: every line of the new set", async () => {
    await Choose(3, 7);
    await page.getByRole("button", { name: "Generate" }).click();
    const view = await View();
    assert.ok(view.haveTo.length > 1 && view.mustNot.length > 1);
    assert.equal(await Heard(), ToldSet(view));
    assert.equal(await page.locator("#status").textContent(), "", "nothing more is shown");
  });

  test("Spore: its two messages", async () => {
    await Choose(1, 2);
    await page.getByRole("button", { name: "Generate" }).click();
    assert.equal(await Heard(), "Please, choose another game. Challenges in this one aren't ready yet.");
  });

  test("Daily set: the notice, then every line", async () => {
    await Choose(5, 4);
    await page.getByRole("button", { name: "Daily set" }).click();
    const shown = await page.locator("#status").textContent();
    assert.match(shown, /^Daily set of \d{4}-\d\d-\d\d \(UTC\), the same for everyone\.$/);
    assert.equal(await Heard(), `${shown} ${ToldSet(await View())}`);
  });

  test("Deal the rest again: the notice, then the lines that came, not the kept ones", async () => {
    await Choose(7, 6);
    await page.getByRole("button", { name: "Generate" }).click();
    const before = await View();
    await page.getByRole("button", { name: `Keep: ${before.haveTo[0].text}` }).click();
    for (const line of before.mustNot) {
      await page.getByRole("button", { name: `Keep: ${line.text}` }).click();
    }
    await page.getByRole("button", { name: "Deal the rest again" }).click();
    const after = await View();
    const shown = await page.locator("#status").textContent();
    assert.equal(await Heard(), `${shown} ${Told("Have to", after.haveTo.slice(1))}`);
  });

  test("a reroll: the line that went and the one that came", async () => {
    const away = (await View()).haveTo[1].text;
    await page.getByRole("button", { name: `Reroll: ${away}` }).click();
    assert.equal(await Heard(), `Rerolled: ${away} → ${(await View()).haveTo[1].text}`);
  });

  test("a pasted code, a followed link and an earlier set: the notice, then every line", async () => {
    const code = await page.evaluate(() => window.challenges.DailyCode(2, 3, "2026-01-02"));
    const field = page.getByRole("textbox", { name: "Open a share code" });
    await field.fill(code);
    await field.press("Enter");
    assert.equal((await View()).shareCode, code);
    assert.equal(await Heard(), `Opened from a share code. ${ToldSet(await View())}`);

    await page.getByRole("button", { name: "Generate" }).click();
    const linked = await page.evaluate(() => window.challenges.DailyCode(4, 5, "2026-01-03"));
    await page.evaluate((hash) => {
      location.hash = hash;
    }, `#s=${linked}`);
    await page.waitForFunction((want) => window.challengeScreen.View().shareCode === want, linked);
    assert.equal(await Heard(), `Opened from a share code. ${ToldSet(await View())}`);

    await page.locator("#history summary").click();
    const earlier = await page.evaluate(() => window.challengeScreen.History()[0].text);
    await page.getByRole("button", { name: `Open: ${earlier}` }).click();
    assert.equal(await Heard(), `Opened from the earlier sets. ${ToldSet(await View())}`);
  });
  test("the stream card: hiding on and off, each reveal, V, Ctrl+Shift+V and the pictures", async () => {
    const core = (call, ...args) => page.evaluate(([name, given]) => window.challenges[name](...given), [call, args]);
    await Choose(3, 7);
    await page.getByRole("button", { name: "Generate" }).click();
    const hide = page.getByRole("checkbox", { name: "Hide lines on stream until revealed" });
    await hide.check();
    assert.equal(await Heard(), await core("HidingNotice", true));
    const view = await View();
    // By its control in the card, then V on a focused line of the lists.
    await page.getByRole("button", { name: `Reveal: ${view.haveTo[0].text}` }).click();
    assert.equal(await Heard(), await core("RevealedNotice", view.haveTo[0].text));
    // The control went with its line; the focus is on the next line's Reveal, not lost.
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute("aria-label")), `Reveal: ${view.haveTo[1].text}`);
    await page.locator("#must-not .line").nth(1).locator("[data-role=mark]").press("v");
    assert.equal(await Heard(), await core("RevealedNotice", view.mustNot[1].text));
    assert.equal(await page.getByRole("button", { name: `Reveal: ${view.mustNot[1].text}` }).count(), 0);
    await page.locator("#have-to .line").first().locator("[data-role=mark]").press("Control+Shift+V");
    assert.equal(await Heard(), await core("AllRevealedNotice"));
    assert.equal(await page.locator("#reveal").isVisible(), false);
    await hide.uncheck();
    assert.equal(await Heard(), await core("HidingNotice", false));

    const download = page.waitForEvent("download");
    await page.getByRole("button", { name: "Save as image" }).click();
    await page.waitForFunction(() => document.getElementById("announcement").textContent.startsWith("Saved"));
    assert.equal(await Heard(), `Saved ${(await download).suggestedFilename()}.`);
    await page.getByRole("button", { name: "Copy image" }).click();
    await page.waitForFunction(() => document.getElementById("announcement").textContent.includes("cop"));
    assert.match(await Heard(), /^Image copied\.$|^This browser does not allow copying a picture; saved .+\.png instead\.$/);
    // The overlay's address, copied or not as the browser allows, is told whole.
    await page.getByRole("button", { name: "Copy address" }).click();
    await page.waitForFunction(() => document.getElementById("announcement").textContent.includes("overlay address"));
    assert.ok((await Heard()).endsWith(new URL("overlay.html", page.url()).href));
  });
});
