// The page: fills the two lists, loads the core, and on Generate hands the selections to the
// core's screen and shows the two texts it set. No rule of the game lives here.
"use strict";

(() => {
  /// The game list in code order, as the desktop window shows it.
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

  /// The difficulty list in level order, as the desktop window shows it.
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

  function Summarise(result) {
    if (result.spore) {
      return "";
    }
    const points = (n) => (n === 1 ? "1 point" : `${n} points`);
    return `${points(result.total)} · ${result.haveTo.budget} have to, ${result.mustNot.budget} must not`;
  }

  function OnGenerate(event) {
    event.preventDefault();
    if (screen === null) {
      return;
    }
    screen.Select(game.selectedIndex, difficulty.selectedIndex);
    screen.Generate();
    const result = screen.Result();
    document.body.classList.toggle("spore", result.spore);
    Show(haveTo, screen.HaveToText());
    Show(mustNot, screen.MustNotText());
    summary.textContent = Summarise(result);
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

  async function Start() {
    Fill(game, GameNames);
    Fill(difficulty, LevelNames);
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
    const seed = new Uint32Array(2);
    crypto.getRandomValues(seed);
    screen = new module.ChallengeScreen(seed[0], seed[1]);
    screen.Activate();
    window.challengeScreen = screen; // for the console and the browser tests
    generate.disabled = false;
    status.textContent = "Choose a game and a difficulty, then press Generate.";
  }

  Start();
})();
