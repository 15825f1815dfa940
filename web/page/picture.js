// The picture of the set, drawn on a canvas from the core's layout (the same layout the window
// paints): "Save as image" downloads it as a PNG, "Copy image" puts it on the clipboard where the
// browser allows, and downloads it otherwise. The layout gives each block's box, font and colour;
// the text is wrapped here, with the canvas's own measuring.
"use strict";

(() => {
  const Family = '"DejaVu Sans", "Noto Sans", Arial, sans-serif';

  /// The rows of `text` in `width` pixels, every word whole.
  function Wrapped(context, text, width) {
    const rows = [];
    let row = "";
    for (const word of text.split(/\s+/).filter((part) => part !== "")) {
      const longer = row === "" ? word : `${row} ${word}`;
      if (row !== "" && context.measureText(longer).width > width) {
        rows.push(row);
        row = word;
      } else {
        row = longer;
      }
    }
    return row === "" ? rows : [...rows, row];
  }

  /// The font size and rows of a block: its font while the text fits in its rows, smaller down to
  /// its least font, and then the last row shortened with "…".
  function Fitted(context, block) {
    const fontOf = (size) => `${block.bold ? "700" : "400"} ${size}px ${Family}`;
    let size = block.font;
    context.font = fontOf(size);
    let rows = Wrapped(context, block.text, block.box.width);
    while (size > block.leastFont && (rows.length > block.maxRows || rows.some((row) => context.measureText(row).width > block.box.width))) {
      size -= 1;
      context.font = fontOf(size);
      rows = Wrapped(context, block.text, block.box.width);
    }
    if (rows.length > block.maxRows) {
      rows = [...rows.slice(0, block.maxRows - 1), rows.slice(block.maxRows - 1).join(" ")];
    }
    const last = rows.length - 1;
    if (last >= 0 && context.measureText(rows[last]).width > block.box.width) {
      while (rows[last].length > 1 && context.measureText(`${rows[last]}…`).width > block.box.width) {
        rows[last] = rows[last].slice(0, -1);
      }
      rows[last] += "…";
    }
    return { size, rows };
  }

  /// Draws `layout` on a new canvas of its size.
  function Paint(layout) {
    const canvas = document.createElement("canvas");
    canvas.width = layout.width;
    canvas.height = layout.height;
    const context = canvas.getContext("2d");
    context.fillStyle = layout.background;
    context.fillRect(0, 0, layout.width, layout.height);
    context.fillStyle = layout.panel;
    for (const panel of layout.panels) {
      context.beginPath();
      context.roundRect(panel.x, panel.y, panel.width, panel.height, 16);
      context.fill();
    }
    context.textBaseline = "top";
    for (const block of layout.blocks) {
      const rowHeight = Math.round((block.font * 5) / 4);
      context.font = `${block.bold ? "700" : "400"} ${block.font}px ${Family}`;
      const { size, rows } = Fitted(context, block);
      if (block.sign !== "") {
        context.fillStyle = block.signColour;
        context.textAlign = "center";
        context.fillText(block.sign, block.signBox.x + block.signBox.width / 2, block.signBox.y + block.font / 8);
        context.font = `${block.bold ? "700" : "400"} ${size}px ${Family}`;
      }
      context.fillStyle = block.colour;
      context.textAlign = block.align;
      const x =
        block.align === "center"
          ? block.box.x + block.box.width / 2
          : block.align === "right"
            ? block.box.x + block.box.width
            : block.box.x;
      rows.forEach((row, index) => {
        const y = block.box.y + index * rowHeight + (rowHeight - size) / 2;
        context.fillText(row, x, y);
        if (block.struck) {
          const width = context.measureText(row).width;
          const left = block.align === "left" ? x : block.align === "right" ? x - width : x - width / 2;
          context.fillRect(left, y + size * 0.55, width, Math.max(2, size / 12));
        }
      });
    }
    return canvas;
  }

  /// The PNG of the current set in the chosen shape, with its file name; null without a set.
  async function Picture() {
    const core = window.challenges;
    const screen = window.challengeScreen;
    const shape = document.getElementById("picture-shape").value;
    const layout = core === undefined ? null : core.PictureOf(screen, shape);
    if (layout === null) {
      return null;
    }
    const canvas = Paint(layout);
    const blob = await new Promise((resolve) => canvas.toBlob(resolve, "image/png"));
    return { blob, name: layout.fileName };
  }

  function Download({ blob, name }) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  function Tell(text) {
    document.getElementById("status").textContent = text;
    document.getElementById("announcement").textContent = text;
  }

  async function OnSave() {
    const picture = await Picture();
    if (picture !== null) {
      Download(picture);
      Tell(`Saved ${picture.name}.`);
    }
  }

  async function OnCopy() {
    const picture = await Picture();
    if (picture === null) {
      return;
    }
    try {
      if (typeof ClipboardItem !== "function" || navigator.clipboard?.write === undefined) {
        throw new Error("no clipboard for pictures");
      }
      await navigator.clipboard.write([new ClipboardItem({ "image/png": picture.blob })]);
      Tell("Image copied.");
    } catch {
      Download(picture);
      Tell(`This browser does not allow copying a picture; saved ${picture.name} instead.`);
    }
  }

  document.getElementById("save-image").addEventListener("click", OnSave);
  document.getElementById("copy-image").addEventListener("click", OnCopy);
  window.challengesPicture = { Paint, Fitted }; // for the browser tests
})();
