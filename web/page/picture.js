// The picture of the set, drawn on a canvas from the core's layout (the same layout the window
// paints): "Save as image" downloads it as a PNG, "Copy image" puts it on the clipboard where the
// browser allows, and downloads it otherwise. The layout gives each block's box, font and colour;
// the text is wrapped here, with the canvas's own measuring.
"use strict";

(() => {
  const Family = '"DejaVu Sans", "Noto Sans", Arial, sans-serif';

  /// The rows of `text` in `width` pixels, at most `maxRows`, the last shortened with "…".
  function Rows(context, text, width, maxRows) {
    const words = text.split(/\s+/).filter((word) => word !== "");
    const rows = [];
    let row = "";
    for (const word of words) {
      const longer = row === "" ? word : `${row} ${word}`;
      if (row !== "" && context.measureText(longer).width > width) {
        rows.push(row);
        row = word;
      } else {
        row = longer;
      }
    }
    if (row !== "") {
      rows.push(row);
    }
    if (rows.length > maxRows) {
      rows.length = maxRows;
      rows[maxRows - 1] += "…";
    }
    const last = rows.length - 1;
    while (last >= 0 && rows[last].length > 1 && context.measureText(rows[last]).width > width) {
      rows[last] = `${rows[last].slice(0, -2)}…`;
    }
    return rows;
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
      if (block.sign !== "") {
        context.fillStyle = block.signColour;
        context.textAlign = "center";
        context.fillText(block.sign, block.signBox.x + block.signBox.width / 2, block.signBox.y + block.font / 8);
      }
      context.fillStyle = block.colour;
      context.textAlign = block.align;
      const x =
        block.align === "center"
          ? block.box.x + block.box.width / 2
          : block.align === "right"
            ? block.box.x + block.box.width
            : block.box.x;
      Rows(context, block.text, block.box.width, block.maxRows).forEach((row, index) => {
        const y = block.box.y + index * rowHeight + block.font / 8;
        context.fillText(row, x, y);
        if (block.struck) {
          const width = context.measureText(row).width;
          const left = block.align === "left" ? x : block.align === "right" ? x - width : x - width / 2;
          context.fillRect(left, y + block.font * 0.55, width, Math.max(2, block.font / 12));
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
  window.challengesPicture = { Paint, Rows }; // for the browser tests
})();
