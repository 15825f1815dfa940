// The title's icon is drawn inline in the page, a copy of icon.svg (the tab's icon, the manifest's
// and the PNG sizes): the two must show the same picture.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

const Page = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "page");

/// The shapes and gradient stops of an SVG text, each as its tag and sorted attributes, with the
/// gradient's name left out (the page's copy names it apart from anything else in the page).
function Shapes(svg) {
  const shapes = [];
  for (const [, tag, attributes] of svg.matchAll(/<(rect|circle|path|stop|linearGradient)\b([^>]*?)\s*\/?>/g)) {
    const pairs = [...attributes.matchAll(/([\w-]+)="([^"]*)"/g)]
      .filter(([, name]) => name !== "id")
      .map(([, name, value]) => `${name}=${value.startsWith("url(#") ? "url(#)" : value}`)
      .sort();
    shapes.push(`${tag} ${pairs.join(" ")}`);
  }
  return shapes;
}

test("the title's inline icon draws what icon.svg draws", async () => {
  const file = await readFile(path.join(Page, "icon.svg"), "utf8");
  const page = await readFile(path.join(Page, "index.html"), "utf8");
  const inline = page.match(/<header class="title">[\s\S]*?(<svg[\s\S]*?<\/svg>)/);
  assert.ok(inline, "the title holds an inline svg");
  assert.match(inline[1], /viewBox="0 0 512 512"/);
  const shapes = Shapes(inline[1]);
  assert.ok(shapes.length > 10, "the inline icon has its shapes");
  assert.deepEqual(shapes, Shapes(file));
});
