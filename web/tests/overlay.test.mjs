// The overlay page as the window serves it, against a stand-in for the window's server (the
// state of fixtures/overlay-state.json over "/socket"): what it draws from a state, a change
// pushed, the last set kept while the window is gone and the page connecting again, and the look
// of the address in place at the first frame.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

import { FakeWindow } from "./fake_window.mjs";
import { FindChromium } from "./browser.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const Fixture = JSON.parse(readFileSync(path.join(here, "fixtures", "overlay-state.json"), "utf8"));

/// What the overlay shows, line by line: the sign of the mark, the text, and whether it is struck.
function Shown(page) {
  return page.evaluate(() => {
    const side = (id) =>
      [...document.querySelectorAll(`#${id} .line`)].map((line) => {
        const text = line.querySelector(".text");
        const struck = getComputedStyle(text).textDecorationLine.includes("line-through");
        return `${line.querySelector(".sign").textContent}|${text.textContent}${struck ? "|struck" : ""}`;
      });
    const visible = (id) => getComputedStyle(document.getElementById(id)).display !== "none";
    return {
      headings: [...document.querySelectorAll(".heading")].map((heading) => heading.textContent),
      haveTo: side("have-to"),
      mustNot: side("must-not"),
      score: visible("score") ? document.getElementById("score").textContent : null,
      game: visible("game") ? document.getElementById("game").textContent : null,
    };
  });
}

const Revision = (page, revision) =>
  page.waitForFunction((wanted) => document.documentElement.dataset.revision === String(wanted), revision);

let browser;
let window;

before(async () => {
  browser = await chromium.launch({ executablePath: FindChromium(), headless: true });
  window = await FakeWindow(Fixture);
});

after(async () => {
  await browser?.close();
  await window?.Stop();
});

test("the overlay draws the state it is sent, with marks as signs, and each change pushed", async () => {
  const page = await browser.newPage();
  try {
    await page.goto(`${window.url}?score=1&game=1`);
    await Revision(page, 12);
    assert.deepEqual(await Shown(page), {
      headings: ["HAVE TO:", "MUST NOT:"],
      haveTo: ["✓|Have 2 sons", "|Plot-kill 1 person", "|? ? ?"],
      mustNot: ["✗|Start factions|struck", "|Sign laws"],
      score: Fixture.score,
      game: "Crusader Kings II · level 7",
    });
    assert.equal(await page.locator(".line[data-hidden=true]").count(), 1);

    const marked = structuredClone(Fixture);
    marked.revision = 13;
    marked.haveTo.lines[1].mark = "done";
    marked.mustNot.lines[0].mark = "not yet";
    marked.mustNot.message = "Nothing to draw";
    marked.mustNot.lines = [];
    window.Push(marked);
    await Revision(page, 13);
    const shown = await Shown(page);
    assert.deepEqual(shown.haveTo, ["✓|Have 2 sons", "✓|Plot-kill 1 person", "|? ? ?"]);
    assert.deepEqual(shown.mustNot, []);
    assert.equal(await page.locator("#must-not .message").textContent(), "Nothing to draw");

    // A state without a set empties the overlay.
    window.Push({ set: false, revision: 14 });
    await Revision(page, 14);
    assert.equal(await page.locator("#have-to").isVisible(), false);
  } finally {
    await page.close();
    window.Push(Fixture);
  }
});

test("the last set stays while the window is gone, and the page connects again when it is back", async () => {
  const page = await browser.newPage();
  try {
    await page.goto(window.url);
    await Revision(page, 12);
    const port = window.port;
    await window.Stop();
    await page.waitForFunction(() => document.documentElement.dataset.connection === "closed");
    assert.deepEqual((await Shown(page)).haveTo, ["✓|Have 2 sons", "|Plot-kill 1 person", "|? ? ?"]);

    const next = structuredClone(Fixture);
    next.revision = 1; // a window started again counts from the start
    next.haveTo.lines[0].mark = "not yet";
    window = await FakeWindow(next, port);
    await Revision(page, 1);
    assert.equal((await Shown(page)).haveTo[0], "|Have 2 sons");
  } finally {
    await page.close();
    window.Push(Fixture);
  }
});

test("the address sets the look before the first paint, and a value out of range is left out", async () => {
  // Each address with what the first frame must show; `null` is the default look.
  const cases = [
    ["", { sides: "both", align: "start", size: "36px", color: "rgb(255, 255, 255)", background: "rgba(0, 0, 0, 0)" }],
    ["?sides=have-to&align=center&size=48", { sides: "have-to", align: "center", size: "48px" }],
    ["?sides=must-not&align=right&width=600", { sides: "must-not", align: "right", width: "600px" }],
    ["?background=solid&fill=%23224466&color=ffcc00", { background: "rgb(34, 68, 102)", color: "rgb(255, 204, 0)" }],
    ["?background=solid&fill=navy&outline=%23ff0000", { background: "rgb(0, 0, 128)", outline: "rgb(255, 0, 0)" }],
    ["?size=9000&width=5", { size: "200px", width: "200px" }],
    [
      "?sides=neither&align=sideways&size=big&color=url(x)&fill=expression(1)&background=solid",
      { sides: "both", align: "start", size: "36px", color: "rgb(255, 255, 255)", background: "rgb(16, 20, 24)" },
    ],
  ];
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  // At the first frame, and when the body is first parsed, what the page looks like.
  await context.addInitScript(() => {
    const look = () => {
      const overlay = document.getElementById("overlay");
      const style = overlay ? getComputedStyle(overlay) : null;
      const shadow = style?.textShadow ?? "";
      return {
        sides: document.documentElement.dataset.sides,
        align: style?.textAlign,
        size: style?.fontSize,
        width: style?.width,
        color: style?.color,
        outline: shadow.slice(0, shadow.indexOf(")") + 1),
        background: getComputedStyle(document.documentElement).backgroundColor,
      };
    };
    new MutationObserver((changes, observer) => {
      if (document.body) {
        window.atBody = { sides: document.documentElement.dataset.sides };
        observer.disconnect();
      }
    }).observe(document, { childList: true, subtree: true });
    // A frame may come before the body is parsed: then only the root is drawn, in the root's look,
    // and the lines are looked at in the first frame that has them.
    const sample = () => {
      window.rootAtFirstFrame ??= {
        sides: document.documentElement.dataset.sides,
        background: getComputedStyle(document.documentElement).backgroundColor,
      };
      if (document.getElementById("overlay") === null) {
        requestAnimationFrame(sample);
        return;
      }
      window.firstFrame = look();
    };
    requestAnimationFrame(sample);
  });
  const page = await context.newPage();
  try {
    for (const [query, expected] of cases) {
      await page.goto(`${window.url}${query}`);
      await page.waitForFunction(() => window.firstFrame !== undefined);
      const first = await page.evaluate(() => window.firstFrame);
      for (const [name, value] of Object.entries(expected)) {
        assert.equal(first[name], value, `${query || "(no parameters)"}: ${name}`);
      }
      assert.equal(await page.evaluate(() => window.atBody?.sides), expected.sides ?? first.sides, query);
      const root = await page.evaluate(() => window.rootAtFirstFrame);
      assert.equal(root.sides, first.sides, `${query}: the root's sides at the first frame`);
      assert.equal(root.background, first.background, `${query}: the root's background at the first frame`);
      if (expected.sides !== undefined && expected.sides !== "both") {
        const hidden = expected.sides === "have-to" ? "#must-not" : "#have-to";
        assert.equal(await page.locator(hidden).isVisible(), false, query);
      }
    }
  } finally {
    await context.close();
  }
});
