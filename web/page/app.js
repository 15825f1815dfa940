// The page: loads the core, fills the two lists from it, and on Generate hands the selections to
// the core's screen and shows the two texts and the summary line it made. No rule of the game and
// no text of the lists lives here.
"use strict";

(() => {
  const form = document.getElementById("request");
  const game = document.getElementById("game");
  const difficulty = document.getElementById("difficulty");
  const generate = document.getElementById("generate");
  const copy = document.getElementById("copy");
  const status = document.getElementById("status");
  const haveTo = document.getElementById("have-to");
  const mustNot = document.getElementById("must-not");
  const summary = document.getElementById("summary");

  let screen = null;

  function Fill(list, names) {
    names.forEach((name, index) => {
      const option = document.createElement("option");
      option.value = String(index);
      option.textContent = name;
      list.append(option);
    });
  }

  /// Shows one of the core's texts: its first line as the heading, each further line as an item.
  function Show(area, text) {
    const [first, ...rest] = text.split("\n");
    const heading = document.createElement("p");
    heading.className = "heading";
    heading.textContent = first;
    const parts = [heading];
    if (rest.length > 0) {
      const list = document.createElement("ul");
      for (const line of rest) {
        const item = document.createElement("li");
        item.textContent = line;
        list.append(item);
      }
      parts.push(list);
    }
    area.replaceChildren(...parts);
  }

  function OnGenerate(event) {
    event.preventDefault();
    if (screen === null) {
      return;
    }
    try {
      screen.Select(game.selectedIndex, difficulty.selectedIndex);
    } catch {
      // The core takes only a game and a level that exist; a list with nothing chosen is neither.
      status.textContent = "Choose a game and a difficulty first.";
      return;
    }
    screen.Generate();
    const result = screen.Result();
    document.body.classList.toggle("spore", result.spore);
    Show(haveTo, screen.HaveToText());
    Show(mustNot, screen.MustNotText());
    summary.textContent = screen.SummaryLine();
    status.textContent = "";
    copy.disabled = false;
  }

  /// The text Copy puts on the clipboard: have-to, a blank line, must-not.
  function CopiedText() {
    return `${screen.HaveToText()}\n\n${screen.MustNotText()}`;
  }

  async function OnCopy() {
    const text = CopiedText();
    try {
      await navigator.clipboard.writeText(text);
      status.textContent = "Copied";
    } catch {
      status.textContent = CopyBySelection(text) ? "Copied" : "Copying isn’t allowed here";
    }
  }

  /// The older way to copy, for browsers without the clipboard interface.
  function CopyBySelection(text) {
    const field = document.createElement("textarea");
    field.value = text;
    field.setAttribute("readonly", "");
    field.className = "offscreen";
    document.body.append(field);
    field.select();
    let copied = false;
    try {
      copied = document.execCommand("copy");
    } catch {
      copied = false;
    }
    field.remove();
    copy.focus();
    return copied;
  }

  /// The seed of the page's random source: 64 bits from crypto.getRandomValues, as two halves. A
  /// seed set before the page loads (window.challengesSeed = [high, low], as the browser tests
  /// do) takes their place, so that a test sees the same draws on every run.
  function Seed() {
    const given = window.challengesSeed;
    const half = (value) => Number.isInteger(value) && value >= 0 && value < 2 ** 32;
    if (Array.isArray(given) && given.length === 2 && given.every(half)) {
      return given;
    }
    const seed = new Uint32Array(2);
    crypto.getRandomValues(seed);
    return [...seed];
  }

  async function Start() {
    if (location.protocol === "file:") {
      // Browsers load no WebAssembly and run no service worker from a file.
      status.textContent =
        "This page must be served by a web server, not opened as a file. From the source tree: node web/serve.mjs, then open the address it prints.";
      return;
    }
    form.addEventListener("submit", OnGenerate);
    copy.addEventListener("click", OnCopy);

    if ("serviceWorker" in navigator) {
      navigator.serviceWorker.register("sw.js").catch((error) => {
        console.warn("Offline use is not available:", error);
      });
    }

    status.textContent = "Loading…";
    let module;
    try {
      module = await createChallenges();
    } catch (error) {
      console.error(error);
      status.textContent = "The challenges could not be loaded. Reload the page to try again.";
      return;
    }
    Fill(game, module.Titles());
    Fill(difficulty, module.LevelLabels());
    const [high, low] = Seed();
    screen = new module.ChallengeScreen(high, low);
    screen.Activate();
    window.challenges = module; // the core and its screen, for the console and the browser tests
    window.challengeScreen = screen;
    generate.disabled = false;
    status.textContent = "Choose a game and a difficulty, then press Generate.";
  }

  Start();
})();
