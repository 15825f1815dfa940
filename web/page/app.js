// The page: loads the core, fills the two lists from it, and draws what the core's run model
// holds: each game's current set with its marks and kept lines, the score line, the share code,
// the earlier sets. Every action calls the model and draws its new view; the page adds only the
// browser's side: the address, the clipboard, the share sheet and the storage. No rule of the
// game and no text the core can give lives here.
"use strict";

(() => {
  /// Where the runs are stored: the core's text form under one key. Texts that could not be read
  /// are kept aside under keys of their own, which start with KeptAsidePrefix.
  const StorageKey = "challenges.runs";
  const KeptAsidePrefix = "challenges.runs.kept-aside.";
  /// Each added pack is stored as the text of its file under this prefix and the name the core
  /// gives it ("challenges.packs.farm-life.json"), so that one pack is written or removed alone.
  const PackPrefix = "challenges.packs.";
  const HaveTo = 0;
  const MustNot = 1;

  const $ = (id) => document.getElementById(id);
  const form = $("request");
  const game = $("game");
  const difficulty = $("difficulty");
  const generate = $("generate");
  const daily = $("daily");
  const status = $("status");
  const announcement = $("announcement");
  const notice = $("notice");
  const noticeText = $("notice-text");
  const run = $("run");
  const undo = $("undo");
  const redo = $("redo");
  const dealRest = $("deal-rest");
  const areas = [$("have-to"), $("must-not")];
  const score = $("score");
  const code = $("code");
  const historyDetails = $("history");
  const historyList = $("history-list");
  const historyCount = $("history-count");
  const historyEmpty = $("history-empty");
  const keep = $("keep");
  const oneOfAKind = $("one-of-a-kind");
  const warnings = $("warnings");
  const forgetDialog = $("forget-dialog");
  const leaveOut = $("leave-out");
  const leftOut = $("left-out");
  const leaveOutDialog = $("leave-out-dialog");
  const leaveOutSearch = $("leave-out-search");
  const leaveOutGroups = $("leave-out-groups");
  const leaveOutRefused = $("leave-out-refused");
  const packFile = $("pack-file");
  const packsList = $("packs-list");
  const packReport = $("pack-report");
  const confirmDialog = $("confirm-dialog");

  let core = null;
  let screen = null;
  /// The model's revision when it was last stored, so that only a change is written.
  let storedRevision = -1;
  /// False once the browser refused a write; the notice is given once, until a write succeeds.
  let storageWorks = true;
  /// False when stored text could not be kept aside: then it is never written over.
  let mayWrite = true;
  /// The texts of packs added while they could not be stored (keeping off, a refused write), by
  /// their storage name, written when keeping is turned on.
  const unstoredPacks = new Map();
  /// The groups of the "Leave out…" lists the user opened, by side and tier ("0-1").
  const openGroups = new Set();

  // --- Notices and status ------------------------------------------------------------------------

  /// Shows `shown` in the status line and tells a screen reader `heard` (by default the same): for
  /// a change that shows new lines, the core's announcement of them, which the page does not show
  /// twice. The status line itself is hidden from screen readers, which hear the announcement.
  function Say(shown, heard = shown) {
    Put(status, "textContent", shown);
    // Told again when the same words come again (a second Undo): only an empty region is left
    // as it is.
    if (heard !== "" || announcement.textContent !== "") {
      announcement.textContent = heard;
    }
  }

  /// A notice that stays until dismissed: what happened to the stored runs, a link that did not
  /// open.
  function Notice(text) {
    const line = document.createElement("p");
    line.textContent = text;
    noticeText.append(line);
    notice.hidden = false;
  }

  // --- Work put off until the page is idle -------------------------------------------------------

  /// What waits for the page to be idle (writing the address, storing the runs, drawing a closed
  /// list of earlier sets), each once, and when the idle callback was asked for: one callback
  /// runs them all, as each callback asked for adds to the press that asks.
  const idleWork = new Set();
  let idleAsked = -Infinity;
  /// An idle callback that has not come by then is asked for again (one given to a stand-in that
  /// never calls it), so that the work never waits for good; asking twice runs nothing twice.
  const IdleAskedAgain = 1000;

  /// Runs `work` once the page is idle, or within 200 ms, once however often it is asked for
  /// before; work that is done at once in between (FlushAddress before a share) finds nothing left
  /// to do when it runs.
  function WhenIdle(work) {
    const now = performance.now();
    if (idleWork.size === 0 || now - idleAsked > IdleAskedAgain) {
      idleAsked = now;
      if ("requestIdleCallback" in window) {
        requestIdleCallback(RunIdleWork, { timeout: 200 });
      } else {
        setTimeout(RunIdleWork, 50);
      }
    }
    idleWork.add(work);
  }

  function RunIdleWork() {
    const works = [...idleWork];
    idleWork.clear();
    for (const work of works) {
      work();
    }
  }

  // --- Storage -------------------------------------------------------------------------------------

  /// The browser's storage, or null where even reading it is refused (some private modes).
  function BrowserStorage() {
    try {
      return window.localStorage;
    } catch {
      return null;
    }
  }

  function Refused() {
    if (storageWorks) {
      Notice(
        "This browser won’t store the runs (its storage is full, or this is a private window). " +
          "They go on in memory and are lost when the page is closed.",
      );
    }
    storageWorks = false;
  }

  /// Writes `text` under `key`; false when the browser refuses.
  function Write(key, text) {
    const storage = BrowserStorage();
    if (storage === null) {
      Refused();
      return false;
    }
    try {
      storage.setItem(key, text);
      storageWorks = true;
      return true;
    } catch {
      Refused();
      return false;
    }
  }

  /// The view whose runs are to be stored, or null when what is stored is up to date.
  let unstored = null;

  /// Stores the runs after a change, once the page is idle: the core's text of every run is
  /// written once for a run of presses, not within each of them. Leaving, reloading or hiding the
  /// page writes it at once (FlushStore), so nothing is lost. `view` is the model's view as it
  /// stands after the change.
  function Store(view) {
    if (view.revision === storedRevision) {
      return;
    }
    unstored = view;
    WhenIdle(FlushStore);
  }

  /// Writes what Store put off; with keeping off nothing is written.
  function FlushStore() {
    const view = unstored;
    unstored = null;
    if (view === null || view.revision === storedRevision) {
      return;
    }
    storedRevision = view.revision;
    if (view.keep && mayWrite) {
      Write(StorageKey, screen.StoredText());
    }
  }

  /// Puts a stored text that could not be read under a new key, never over an existing one.
  function KeepAside(text) {
    const storage = BrowserStorage();
    const stamp = new Date().toISOString().replace(/[:.]/g, "-");
    let key = KeptAsidePrefix + stamp;
    for (let n = 2; storage.getItem(key) !== null; ++n) {
      key = `${KeptAsidePrefix}${stamp}-${n}`;
    }
    return Write(key, text) ? key : null;
  }

  /// Reads the stored runs at start-up. Text that cannot be read, or that a newer version wrote,
  /// is kept aside and said once; the page then starts with no runs.
  function Restore() {
    const storage = BrowserStorage();
    let text = null;
    try {
      text = storage?.getItem(StorageKey) ?? null;
    } catch {
      text = null;
    }
    if (text === null) {
      return;
    }
    const outcome = screen.Load(text);
    if (outcome === "") {
      return;
    }
    const why =
      outcome === "newer"
        ? "The runs stored here were written by a newer version of this page"
        : "The runs stored here could not be read";
    const key = KeepAside(text);
    if (key === null) {
      mayWrite = false;
      Notice(`${why}. They stay as they are, and this page won’t write over them.`);
      return;
    }
    try {
      storage.removeItem(StorageKey);
    } catch {
      // kept aside already; the next write replaces the text
    }
    Notice(`${why}. They are kept aside, unchanged, under “${key}”; this page starts afresh.`);
  }

  function AskToPersist() {
    navigator.storage?.persist?.().catch(() => {});
  }

  // --- Drawing -------------------------------------------------------------------------------------

  /// The control of a line that has the focus, so that it gets the focus back when a draw takes
  /// its line away.
  function FocusedLine() {
    const element = document.activeElement;
    const line = element?.closest?.(".line");
    if (!line) {
      return null;
    }
    return { element, side: line.dataset.side, index: line.dataset.index, role: element.dataset.role };
  }

  function Refocus(where) {
    if (where === null || where.element.isConnected) {
      return;
    }
    const line =
      document.querySelector(`.line[data-side="${where.side}"][data-index="${where.index}"]`) ??
      document.querySelector(`.line[data-side="${where.side}"]:last-of-type`);
    line?.querySelector(`[data-role="${where.role}"]`)?.focus();
  }

  function Button(role, title, onClick) {
    const button = document.createElement("button");
    button.type = "button";
    button.className = `icon ${role}`;
    button.dataset.role = role;
    button.title = title;
    button.addEventListener("click", onClick);
    return button;
  }

  /// Sets `element[property]` only when it differs, so that a draw leaves alone what it shows.
  function Put(element, property, value) {
    if (element[property] !== value) {
      element[property] = value;
    }
  }

  /// The elements of one line, for line `index` of `side`: its mark as a check box with the text
  /// as its label, then Reroll and Keep. A line's elements stay while the set has that line, and a
  /// draw changes only what changed in them (UpdateLine).
  function NewLine(side, index) {
    const item = document.createElement("li");
    item.className = "line";
    item.dataset.side = String(side);
    item.dataset.index = String(index);

    const id = `line-${side}-${index}`;
    const box = document.createElement("input");
    box.type = "checkbox";
    box.autocomplete = "off"; // see index.html
    box.id = id;
    box.dataset.role = "mark";
    box.title = `${side === HaveTo ? "Done" : "Broken"} (Space)`;
    box.addEventListener("change", () => Act(() => screen.ToggleMark(side, index)));

    const text = document.createElement("label");
    text.htmlFor = id;
    text.className = "line-text";
    // The label's one text node, whose characters a draw replaces in place.
    const words = document.createTextNode("");
    text.append(words);

    const reroll = Button("reroll", "Reroll (R)", () => RerollLine(side, index));
    const pin = Button("keep", "Keep (K)", () => Act(() => screen.TogglePin(side, index)));
    item.append(box, text, reroll, pin);
    return { item, box, text, words, reroll, pin, drawn: {} };
  }

  /// Brings a line's elements to what the view says of it.
  function UpdateLine(shown, line) {
    const drawn = shown.drawn;
    if (drawn.text !== line.text) {
      shown.words.data = line.text;
    }
    // A click ticks the box itself before the model has a say, so the box is held against its
    // own state rather than against what was drawn.
    Put(shown.box, "checked", line.marked);
    if (drawn.marked !== line.marked) {
      shown.item.classList.toggle("marked", line.marked);
    }
    if (drawn.pinned !== line.pinned) {
      shown.item.classList.toggle("pinned", line.pinned);
      shown.pin.title = line.pinned ? "Kept (K)" : "Keep (K)";
      shown.pin.setAttribute("aria-pressed", String(line.pinned));
    }
    if (drawn.markName !== line.markName) {
      shown.box.setAttribute("aria-label", line.markName);
    }
    if (drawn.rerollName !== line.rerollName) {
      shown.reroll.setAttribute("aria-label", line.rerollName);
    }
    if (drawn.keepName !== line.keepName) {
      shown.pin.setAttribute("aria-label", line.keepName);
    }
    shown.drawn = line;
  }

  /// What each side shows: the heading, the list, and the elements of each line in order; `spare`
  /// holds the elements of the lines a shorter set took away, the last place on top, to be shown
  /// again when a longer one comes (line `index` of a side always has the same elements).
  const sides = [HaveTo, MustNot].map(() => ({ heading: null, list: null, lines: [], spare: [] }));

  /// Shows one side: the core's heading (or a game's message), then the lines. The lines that stay
  /// keep their elements; only what changed in them is written.
  function Side(side, heading, lines) {
    const area = areas[side];
    const shown = sides[side];
    if (heading === "") {
      if (shown.heading !== null) {
        area.replaceChildren();
        Object.assign(shown, { heading: null, list: null, lines: [], spare: [] });
      }
      return;
    }
    if (shown.heading === null) {
      shown.heading = document.createElement("p");
      shown.heading.className = "heading";
      area.replaceChildren(shown.heading);
    }
    Put(shown.heading, "textContent", heading);
    if (lines.length === 0) {
      shown.list?.remove();
      Object.assign(shown, { list: null, lines: [], spare: [] });
      return;
    }
    if (shown.list === null) {
      shown.list = document.createElement("ul");
      area.append(shown.list);
    }
    while (shown.lines.length > lines.length) {
      const gone = shown.lines.pop();
      gone.item.remove();
      shown.spare.push(gone);
    }
    while (shown.lines.length < lines.length) {
      const made = shown.spare.pop() ?? NewLine(side, shown.lines.length);
      shown.list.append(made.item);
      shown.lines.push(made);
    }
    lines.forEach((line, index) => UpdateLine(shown.lines[index], line));
  }

  /// The address of the shown set: the page's own address with the code in its fragment.
  function Address(shareCode) {
    const base = location.href.split("#")[0];
    return shareCode === "" ? base : `${base}#s=${shareCode}`;
  }

  /// Whether the page was opened as a file, whose address it leaves alone.
  const fromFile = location.protocol === "file:";

  /// The code whose address is still to be written, or null when the address is up to date.
  let unwritten = null;

  /// Puts the shown set's code into the address once the page is idle: `history.replaceState`
  /// costs more than the rest of a press, and a run of presses needs only the last one written.
  /// Whatever reads the address (a share, leaving or hiding the page) writes it at once first
  /// (FlushAddress).
  function WriteAddress(shareCode) {
    if (fromFile) {
      return;
    }
    unwritten = shareCode;
    WhenIdle(FlushAddress);
  }

  /// The addresses the page's entry in the tab's history has held, the latest last: a reload, or
  /// a return to the entry, begun before a write of the address reached the entry starts from one
  /// of them. The few latest are enough, as a navigation goes on for moments, not for many sets.
  const held = [location.href];
  const HeldKept = 8;

  /// Writes the address WriteAddress put off, in place, when it changed.
  function FlushAddress() {
    const shareCode = unwritten;
    unwritten = null;
    if (shareCode === null || location.href === Address(shareCode)) {
      return;
    }
    try {
      history.replaceState(null, "", Address(shareCode));
    } catch {
      // Safari refuses more than 100 changes of the address in 10 seconds (a run of Generate
      // presses): the address then takes the set at the next change it accepts.
      return;
    }
    const place = held.indexOf(location.href);
    if (place >= 0) {
      held.splice(place, 1);
    }
    held.push(location.href);
    if (held.length > HeldKept) {
      held.shift();
    }
  }

  /// Where the page notes, for a reload of this tab, the set it showed and the addresses it held.
  const LeftKey = "challenges.left";
  /// True while a note that an earlier page of this tab left, and that this start does not open,
  /// may still be stored: it is removed after the first frame, unless the page notes its own
  /// first.
  let noteToForget = false;

  /// As the page goes or turns hidden: the address written, and the shown set noted in the tab's
  /// session with the addresses the page held. A reload starts its navigation from the address as
  /// it stands when the reload is asked for, and the page may write the address after that (once
  /// idle, or now) and before it goes, too late for that navigation; so the note is left whether
  /// the address looks behind or not. The next start, a reload or a return to one of these
  /// addresses, opens the noted set (Linked). The note holds until that start, or until the page
  /// is shown again (Back).
  function Leaving() {
    if (drawnView === null || location.protocol === "file:") {
      return;
    }
    FlushAddress();
    noteToForget = false;
    try {
      sessionStorage.setItem(LeftKey, JSON.stringify({ held, shareCode: drawnView.shareCode }));
    } catch {
      // No session storage: a reload then opens the address as it stood.
    }
  }

  /// The page shown again: its address is its own once more.
  function Back() {
    try {
      sessionStorage.removeItem(LeftKey);
    } catch {
      // No session storage, so no note either.
    }
  }

  /// Whether this start reloads the tab's entry or returns to it (or the browser does not say),
  /// rather than follows a link or a typed address, which opens what it names.
  function Returned() {
    const type = performance.getEntriesByType?.("navigation")?.[0]?.type;
    return type === undefined || type === "reload" || type === "back_forward";
  }

  /// The address's fragment to open at the start: the shown set's, when this start reloads or
  /// returns to an address the page held as it went (Leaving).
  function Linked() {
    const fragment = location.hash;
    if (!Returned()) {
      // The note is of no use to this start. Opening the tab's session storage is a call into
      // the browser that waits for its answer, so the note is put away after the first frame.
      noteToForget = true;
      return fragment;
    }
    try {
      const note = sessionStorage.getItem(LeftKey);
      sessionStorage.removeItem(LeftKey);
      const { held: left, shareCode } = JSON.parse(note ?? "null") ?? {};
      const held = Array.isArray(left) && left.includes(location.href);
      if (typeof shareCode === "string" && held && Returned()) {
        return shareCode === "" ? "" : `#s=${shareCode}`;
      }
    } catch {
      // No session storage, or a note that does not read: the address as it stands.
    }
    return fragment;
  }

  /// The signature of the game list last drawn, so that it is built again only when it changed.
  let gamesDrawn = "";

  /// The game list: the built-in games, then the games of each pack under the pack's title and
  /// version. An option's value is its place in the core's list, as Select takes it. It changes
  /// only with the packs, so it is drawn at the start and when they change.
  function DrawGames() {
    const games = screen.Games();
    const signature = JSON.stringify(games.map((choice) => [choice.key, choice.title, choice.pack]));
    if (signature === gamesDrawn) {
      return;
    }
    gamesDrawn = signature;
    const parts = [];
    let group = null;
    games.forEach((choice, index) => {
      const option = document.createElement("option");
      option.value = String(index);
      option.textContent = choice.title;
      if (choice.pack === "") {
        parts.push(option);
        group = null;
        return;
      }
      if (group === null || group.label !== choice.pack) {
        group = document.createElement("optgroup");
        group.label = choice.pack;
        parts.push(group);
      }
      group.append(option);
    });
    game.replaceChildren(...parts);
  }

  /// The view last drawn, as the model gave it.
  let drawnView = null;
  /// The level warnings last drawn, one text.
  let warningsDrawn = "";

  /// Shows the model's view. Each part is written only when it changed: after a mark that is the
  /// line, the score and the code; after Generate the lines, the score, the code and the one
  /// earlier set that came. The address takes the set's code with one replaceState, in place, once
  /// the page is idle (WriteAddress), so that Back leaves the page rather than walking through
  /// every change of the set.
  function Draw() {
    const view = screen.Drawn();
    drawnView = view;
    WriteAddress(view.shareCode);
    const where = FocusedLine();
    Put(game, "value", String(view.game));
    Put(difficulty, "value", String(view.level));
    Put(keep, "checked", view.keep);
    Put(oneOfAKind, "checked", view.oneOfAKind);
    Put(leftOut, "textContent", view.leftOut);
    Put(leaveOut, "disabled", !view.canLeaveOut);
    const warningsText = view.warnings.join("\n");
    if (warningsText !== warningsDrawn) {
      warningsDrawn = warningsText;
      warnings.replaceChildren(
        ...view.warnings.map((text) => {
          const item = document.createElement("li");
          item.textContent = text;
          return item;
        }),
      );
    }
    if (document.body.classList.contains("spore") !== view.spore) {
      document.body.classList.toggle("spore", view.spore);
    }

    Put(run, "hidden", !view.hasSet);
    Side(HaveTo, view.haveToHeading, view.haveTo);
    Side(MustNot, view.mustNotHeading, view.mustNot);
    Put(score, "textContent", view.score);
    Put(undo, "disabled", !view.canUndo);
    Put(redo, "disabled", !view.canRedo);
    Put(dealRest, "disabled", view.haveTo.length + view.mustNot.length === 0);
    Put(code, "textContent", view.shareCode);
    for (const id of ["copy-code", "share"]) {
      Put($(id), "disabled", view.shareCode === "");
    }
    DrawHistory(view);
    Refocus(where);
    if (leaveOutDialog.open) {
      DrawLeaveOut();
    }
    window.challengesStream?.Changed(Act, Say);
  }

  /// An item of a list of entries (earlier sets, packs): the entry's text, then `buttons`.
  function EntryItem(text, ...buttons) {
    const item = document.createElement("li");
    const shown = document.createElement("span");
    shown.className = "entry-text";
    shown.textContent = text;
    item.append(shown, ...buttons);
    return item;
  }

  /// A button of an entry: `label`, read out as `spoken` and the entry's text.
  function EntryButton(label, spoken, text, onClick) {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = label;
    button.setAttribute("aria-label", `${spoken}: ${text}`);
    button.addEventListener("click", onClick);
    return button;
  }

  /// The earlier sets' items drawn, by the key the binding gives each entry, in list order.
  let historyItems = new Map();
  /// The keys of the items drawn, in list order.
  let historyKeysDrawn = [];
  /// False until the list of earlier sets is first drawn, just after the page's first frame.
  let historyListed = false;

  /// The place in the list of the earlier set with `key` now, or -1 when it is gone.
  function HistoryPlace(key) {
    return screen.HistoryKeys().indexOf(key);
  }

  /// The key of each earlier set's item, for the list's one listener of its buttons.
  const historyKeyOf = new WeakMap();
  /// An earlier set's item as EntryItem and EntryButton make one, its texts left out, copied for
  /// each item that comes.
  let historyTemplate = null;

  /// The item of one earlier set, a copy of the template with the entry's texts.
  function HistoryItem(key, index) {
    const entry = screen.HistoryEntry(index);
    if (historyTemplate === null) {
      const button = (label, action) => {
        const made = document.createElement("button");
        made.type = "button";
        made.textContent = label;
        made.dataset.action = action;
        return made;
      };
      const buttons = document.createElement("div");
      buttons.className = "buttons";
      buttons.append(button("Open", "open"), button("Delete", "delete"), button("Export", "export"));
      historyTemplate = EntryItem("", buttons);
    }
    const item = historyTemplate.cloneNode(true);
    item.firstChild.textContent = entry.text;
    const [open, remove, exported] = item.lastChild.children;
    open.setAttribute("aria-label", `Open: ${entry.text}`);
    remove.setAttribute("aria-label", `Delete: ${entry.text}`);
    exported.setAttribute("aria-label", `Export as JSON: ${entry.text}`);
    historyKeyOf.set(item, key);
    return item;
  }

  /// A button of an earlier set's item pressed: its action on the entry where it stands now.
  function OnHistoryButton(event) {
    const button = event.target.closest?.("button[data-action]");
    const item = button?.closest("li");
    const place = item && historyKeyOf.has(item) ? HistoryPlace(historyKeyOf.get(item)) : -1;
    if (place < 0) {
      return;
    }
    if (button.dataset.action === "open") {
      const notice = Act(() => screen.OpenHistory(place));
      if (notice !== "") {
        Say(notice, screen.Announcement(notice));
      }
    } else if (button.dataset.action === "delete") {
      Act(() => screen.DeleteHistory(place));
    } else {
      Download(screen.HistoryEntry(place).exportName, screen.HistoryJson(place));
    }
  }

  /// The model's revision when the earlier sets were last drawn, and the core's count of changes
  /// of their keys when their list was.
  let historyLooked = -1;
  let historyRevisionDrawn = -1;
  /// Whether the list of earlier sets waits for the page to be idle, or to be opened.
  let historyLater = false;

  /// The earlier sets after a change of the model: the count, and the list. While the list is
  /// closed (as it starts; it is below the fold, and nothing in a closed list is shown or read
  /// out) it is drawn once the page is idle, or as it opens, whichever comes first; an open list is
  /// drawn at once.
  function DrawHistory({ revision, historyCount: count }) {
    if (revision === historyLooked) {
      return;
    }
    historyLooked = revision;
    Put(historyCount, "textContent", count > 0 ? `(${count})` : "");
    Put(historyEmpty, "hidden", count > 0);
    if (!historyListed) {
      return;
    }
    if (historyDetails.open) {
      ListChanged();
    } else {
      historyLater = true;
      WhenIdle(DrawHistoryLater);
    }
  }

  /// Draws the list that DrawHistory left for later, if it still waits.
  function DrawHistoryLater() {
    if (historyLater) {
      ListChanged();
    }
  }

  /// The list of earlier sets brought up to the model's, when their keys changed since it was
  /// drawn (a mark, a reroll or a deal leaves them as they are).
  function ListChanged() {
    historyLater = false;
    const revision = screen.HistoryRevision();
    if (revision !== historyRevisionDrawn) {
      historyRevisionDrawn = revision;
      ListKeys(screen.HistoryKeys());
    }
  }

  /// The list of earlier sets brought to `keys`: an entry that stays keeps its item, and only the
  /// entries that came are drawn (the one a Generate put in front).
  function ListKeys(keys) {
    if (Same(keys, historyKeysDrawn)) {
      return;
    }
    historyKeysDrawn = keys;
    const items = new Map();
    keys.forEach((key, index) => items.set(key, historyItems.get(key) ?? HistoryItem(key, index)));
    for (const [key, item] of historyItems) {
      if (!items.has(key)) {
        item.remove();
      }
    }
    let next = historyList.firstElementChild;
    for (const item of items.values()) {
      if (item === next) {
        next = next.nextElementSibling;
      } else {
        historyList.insertBefore(item, next);
      }
    }
    historyItems = items;
  }

  /// Whether two lists of keys are the same, in the same order.
  function Same(keys, others) {
    return keys.length === others.length && keys.every((key, index) => key === others[index]);
  }

  /// Draws the list of earlier sets for the first time, or anew when their texts may have changed
  /// (a pack's title with its version).
  function ListHistory() {
    historyListed = true;
    historyItems = new Map();
    historyKeysDrawn = [];
    historyLooked = -1;
    historyRevisionDrawn = -1;
    historyLater = false;
    historyList.replaceChildren();
    DrawHistory(drawnView); // every change of the model is drawn, so the view drawn last is its own
    if (historyLater) {
      DrawHistoryLater(); // drawn now, as it always was at this moment
    }
  }

  /// Saves an earlier set as a JSON file under the name the core gives it.
  function Download(name, json) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([`${json}\n`], { type: "application/json" }));
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  // --- Actions ---------------------------------------------------------------------------------

  /// Runs one call of the model, then draws and stores what changed.
  function Act(call) {
    const outcome = call();
    Draw();
    Store(drawnView);
    return outcome;
  }


  /// Hands the two lists' choices to the core; false when a list has nothing chosen. Choices the
  /// core already holds (the lists drawn from its view, and not changed since) are not handed
  /// over again.
  function SelectChosen() {
    if (drawnView?.game === game.selectedIndex && drawnView.level === difficulty.selectedIndex) {
      return true;
    }
    try {
      screen.Select(game.selectedIndex, difficulty.selectedIndex);
      return true;
    } catch {
      // The core takes only a game and a level that exist; a list with nothing chosen is neither.
      Say("Choose a game and a difficulty first.");
      return false;
    }
  }

  /// Generate: pressed (its click, whose default, the form's submission, is never wanted: the
  /// browser gathers the whole form before it fires "submit", about a millisecond a press), or
  /// the form submitted another way.
  function OnGenerate(event) {
    event.preventDefault();
    if (screen !== null && SelectChosen()) {
      Act(() => screen.Generate());
      Say("", screen.SetAnnouncement());
    }
  }

  function OnDaily() {
    if (SelectChosen()) {
      const notice = Act(() => screen.Daily());
      Say(notice, screen.Announcement(notice));
    }
  }

  function OnChoice() {
    if (SelectChosen()) {
      Act(() => {});
      Say(drawnView.hasSet ? "" : "Press Generate for a set of this game.");
    }
  }

  function RerollLine(side, index) {
    Say(Act(() => screen.Reroll(side, index)).notice);
  }

  function OnDealRest() {
    const outcome = Act(() => screen.DealRest());
    Say(outcome.notice, outcome.announcement);
  }

  function OnUndo() {
    const notice = Act(() => screen.Undo());
    if (notice) {
      Say(notice);
    }
  }

  function OnRedo() {
    const notice = Act(() => screen.Redo());
    if (notice) {
      Say(notice);
    }
  }

  /// The keys of a focused line (R, K, V, the arrows) and undo and redo anywhere on the page.
  function OnKey(event) {
    const key = event.key.toLowerCase();
    const command = event.ctrlKey || event.metaKey;
    if (command && !event.altKey && (key === "z" || key === "y")) {
      if (event.target.matches?.("input[type=text], textarea")) {
        return;
      }
      event.preventDefault();
      if (key === "y" || event.shiftKey) {
        OnRedo();
      } else {
        OnUndo();
      }
      return;
    }
    const line = event.target.closest?.(".line");
    if (!line || command || event.altKey) {
      return;
    }
    const side = Number(line.dataset.side);
    const index = Number(line.dataset.index);
    if (key === "r") {
      event.preventDefault();
      RerollLine(side, index);
    } else if (key === "k") {
      event.preventDefault();
      Act(() => screen.TogglePin(side, index));
    } else if (key === "v") {
      event.preventDefault();
      window.challengesStream?.Reveal(side, index);
    } else if (key === " " && event.target.type !== "checkbox") {
      event.preventDefault();
      Act(() => screen.ToggleMark(side, index));
    } else if (key === "arrowdown" || key === "arrowup") {
      const lines = [...document.querySelectorAll(".line")];
      const next = lines[lines.indexOf(line) + (key === "arrowdown" ? 1 : -1)];
      if (next) {
        event.preventDefault();
        next.querySelector(`[data-role="${event.target.dataset.role}"]`)?.focus();
      }
    }
  }

  // --- Copy and share ------------------------------------------------------------------------------

  async function Copy(text, done) {
    try {
      await navigator.clipboard.writeText(text);
      Say(done);
    } catch {
      Say(CopyBySelection(text) ? done : "Copying isn’t allowed here");
    }
  }

  /// The older way to copy, for browsers without the clipboard interface.
  function CopyBySelection(text) {
    const focused = document.activeElement;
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
    focused?.focus();
    return copied;
  }

  async function OnShare() {
    FlushAddress();
    const address = Address(screen.View().shareCode);
    if (typeof navigator.share === "function") {
      try {
        await navigator.share({ title: "Challenges", text: screen.PlainText(), url: address });
        return;
      } catch (error) {
        if (error.name === "AbortError") {
          return; // the user closed the share sheet
        }
      }
    }
    await Copy(address, "Link copied");
  }

  /// Opens a pasted share code; a bad one is said, and the run stays as it was.
  function OnOpenCode(event) {
    event.preventDefault();
    const field = $("code-input");
    const outcome = Act(() => screen.OpenCode(field.value));
    if (outcome.opened) {
      field.value = "";
    }
    Say(outcome.notice, outcome.announcement);
  }

  /// Opens the set of a link (#s=CODE); a bad code is said, and the stored runs stay untouched.
  /// Returns what opening the code did, or null for an address without a code.
  function OpenAddress(fragment) {
    const match = /^#s=(.*)$/s.exec(fragment);
    if (!match) {
      return null;
    }
    let text;
    try {
      text = decodeURIComponent(match[1]);
    } catch {
      text = match[1];
    }
    const outcome = Act(() => screen.OpenCode(text));
    if (!outcome.opened) {
      Notice(`The link’s code doesn’t open a set: ${outcome.reason}`);
    }
    return outcome;
  }

  /// A link followed while the page is open: its set is told as a pasted code's is. (At the start
  /// the page's own address holds the shown set's code, so a reload says nothing of it.)
  function OnHashChange() {
    const outcome = OpenAddress(location.hash);
    if (outcome?.opened) {
      Say(outcome.notice, outcome.announcement);
    }
  }

  // --- Leave out -----------------------------------------------------------------------------------

  /// The "Leave out…" lists of the selected game: a group for each side and tier, shown open
  /// when the user opened it or while a search is typed; only open groups draw their entries.
  function DrawLeaveOut() {
    const search = leaveOutSearch.value;
    const lists = screen.LeaveOut(search);
    $("leave-out-title").textContent = lists.title;
    $("leave-out-count").textContent = lists.count;
    const focused = document.activeElement?.dataset?.entry;
    if (lists.groups.length === 0) {
      const none = document.createElement("p");
      none.className = "empty";
      none.textContent = lists.noMatch;
      leaveOutGroups.replaceChildren(none);
      return;
    }
    leaveOutGroups.replaceChildren(
      ...lists.groups.map((group) => {
        const key = `${group.side}-${group.tier}`;
        const details = document.createElement("details");
        details.className = "group";
        details.open = search !== "" || openGroups.has(key);
        const summary = document.createElement("summary");
        summary.textContent = group.heading;
        details.append(summary);
        details.addEventListener("toggle", () => {
          if (search !== "") {
            return;
          }
          if (details.open) {
            openGroups.add(key);
            if (details.querySelector("ul") === null) {
              details.append(Entries(group));
            }
          } else {
            openGroups.delete(key);
            details.querySelector("ul")?.remove();
          }
        });
        if (details.open) {
          details.append(Entries(group));
        }
        return details;
      }),
    );
    leaveOutGroups.querySelector(`[data-entry="${focused}"]`)?.focus();
  }

  /// The entries of one group, each a check box that is ticked while the entry is drawn.
  function Entries(group) {
    const list = document.createElement("ul");
    for (const entry of group.entries) {
      const item = document.createElement("li");
      const label = document.createElement("label");
      label.className = "check";
      const box = document.createElement("input");
      box.type = "checkbox";
      box.autocomplete = "off"; // see index.html
      box.checked = !entry.leftOut;
      box.dataset.entry = `${group.side}-${group.tier}-${entry.index}`;
      box.addEventListener("change", () => {
        // A tick the core refuses leaves the box as it was, drawn again, and its reason shows.
        const { reason } = Act(() => screen.ToggleLeftOut(group.side, group.tier, entry.index));
        leaveOutRefused.textContent = reason;
      });
      label.append(box, entry.text);
      item.append(label);
      list.append(item);
    }
    return list;
  }

  function OnLeaveOut() {
    if (!SelectChosen()) {
      return;
    }
    leaveOutSearch.value = "";
    leaveOutRefused.textContent = "";
    DrawLeaveOut();
    leaveOutDialog.showModal();
  }

  // --- Packs ---------------------------------------------------------------------------------------

  /// The packs stored in the browser, as the core's shelf takes them, and those added here that
  /// could not be stored yet.
  function StoredPacks() {
    const storage = BrowserStorage();
    const packs = new Map(unstoredPacks);
    try {
      for (const key of Object.keys(storage ?? {})) {
        if (key.startsWith(PackPrefix)) {
          packs.set(key.slice(PackPrefix.length), storage.getItem(key));
        }
      }
    } catch {
      // a storage that cannot even be read holds no packs
    }
    return [...packs].map(([name, text]) => ({ name, text }));
  }

  /// The packs list: each pack with its Remove button; a pack that did not load with its problem.
  function DrawPacks() {
    const entries = screen.Packs();
    $("packs-empty").hidden = entries.length > 0;
    packsList.replaceChildren(
      ...entries.map((entry) => {
        const item = EntryItem(
          entry.text,
          EntryButton("Remove", "Remove", entry.text, () => RemovePack(entry.name)),
        );
        item.classList.toggle("broken", !entry.loaded);
        return item;
      }),
    );
  }

  /// Shows what checking a pack file found: its problem lines and summary, as the core writes them.
  function Report(lines, failed) {
    $("pack-report-lines").replaceChildren(
      ...lines.map((text) => {
        const item = document.createElement("li");
        item.textContent = text;
        return item;
      }),
    );
    packReport.classList.toggle("failed", failed);
    packReport.hidden = false;
  }

  /// Asks a question of the core with Cancel and `yes`; resolves to true when `yes` was chosen.
  function Confirm(question, yes) {
    $("confirm-text").textContent = question;
    $("confirm-yes").textContent = yes;
    confirmDialog.returnValue = "";
    confirmDialog.showModal();
    return new Promise((resolve) => {
      confirmDialog.addEventListener("close", () => resolve(confirmDialog.returnValue === "yes"), {
        once: true,
      });
    });
  }

  /// Stores a pack's text; when keeping is off or the browser refuses, it is kept in memory and
  /// written when keeping is turned on again. (A stored runs text that could not be kept aside
  /// stops only the runs from being written: a pack has a key of its own.)
  function StorePack(name, text) {
    if (!screen.View().keep) {
      unstoredPacks.set(name, text);
      return "unstored";
    }
    const storage = BrowserStorage();
    try {
      storage.setItem(PackPrefix + name, text);
      unstoredPacks.delete(name);
      return "stored";
    } catch {
      unstoredPacks.set(name, text);
      return "refused";
    }
  }

  function ForgetPack(name) {
    unstoredPacks.delete(name);
    try {
      BrowserStorage()?.removeItem(PackPrefix + name);
    } catch {
      // nothing was stored either
    }
  }

  /// "Add pack…": the file is read (no more than one byte beyond the largest pack: the core is
  /// given the whole size, and says a file is too big without the page reading it all), checked by
  /// the core, and only when it passes added and stored; a pack with the same id is replaced
  /// after asking.
  async function OnPackFile() {
    const file = packFile.files[0];
    packFile.value = "";
    if (!file) {
      return;
    }
    const bytes = new Uint8Array(await file.slice(0, core.MostPackBytes() + 1).arrayBuffer());
    const check = screen.CheckPack(file.name, bytes, file.size);
    if (!check.ok) {
      Report(check.lines, true);
      Say(`${file.name} was not added.`);
      return;
    }
    if (check.question !== "" && !(await Confirm(check.question, "Replace"))) {
      Say(`${file.name} was not added.`);
      return;
    }
    const added = screen.AddPack(file.name, bytes, file.size);
    Report(added.lines, !added.ok);
    if (!added.ok) {
      Say(`${file.name} was not added.`);
      return;
    }
    for (const name of added.replaces) {
      if (name !== added.storageName) {
        ForgetPack(name);
      }
    }
    // A pack that passed the checks is UTF-8, so its text keeps every byte (a byte order mark too).
    const text = new TextDecoder("utf-8", { ignoreBOM: true }).decode(bytes);
    const stored = StorePack(added.storageName, text);
    if (stored === "refused") {
      Notice(
        `This browser won’t store the pack ${file.name} (its storage is full, or this is a private ` +
          "window). Its games can be played until the page is closed.",
      );
    }
    Packed();
    Say(stored === "unstored" ? `Added ${file.name}; nothing is kept on this device.` : `Added ${file.name}.`);
  }

  async function RemovePack(name) {
    if (!(await Confirm(screen.RemovePackQuestion(name), "Remove"))) {
      return;
    }
    screen.RemovePack(name);
    ForgetPack(name);
    Packed();
    Say("Removed.");
  }

  /// The shelf changed: the packs list, the game list and the page are drawn again, and the
  /// earlier sets too, whose texts name a pack's title and version.
  function Packed() {
    DrawPacks();
    DrawGames();
    if (historyListed) {
      ListHistory();
    }
    Act(() => {});
  }

  // --- Settings ------------------------------------------------------------------------------------

  function OnKeep() {
    screen.SetKeep(keep.checked);
    storedRevision = screen.View().revision;
    unstored = null; // a change put off is written below, with the keeping chosen now
    if (keep.checked) {
      for (const [name, text] of [...unstoredPacks]) {
        StorePack(name, text);
      }
    }
    if (!mayWrite) {
      return;
    }
    if (keep.checked) {
      Write(StorageKey, screen.StoredText());
      AskToPersist();
      Say("The runs are kept on this device.");
    } else {
      // Only that keeping is off is stored (the core's text holds the settings alone), so that
      // the choice holds after a reload; from now on nothing is written.
      Write(StorageKey, screen.StoredText());
      Say("Nothing is kept on this device from now on; the runs go on in memory.");
    }
  }

  function Forget() {
    screen.Clear();
    const storage = BrowserStorage();
    try {
      for (const key of Object.keys(storage ?? {})) {
        if (key === StorageKey || key.startsWith(KeptAsidePrefix)) {
          storage.removeItem(key);
        }
      }
    } catch {
      // nothing could be stored either
    }
    mayWrite = true;
    storedRevision = screen.View().revision;
    unstored = null;
    if (!screen.View().keep) {
      Write(StorageKey, screen.StoredText()); // that keeping is off, and nothing else
    }
    Draw();
    Say("Everything is forgotten.");
  }

  /// Another tab of the page stored its runs: show them here too, so that neither tab writes
  /// over the other's changes with an old state.
  function OnStorage(event) {
    if (event.key?.startsWith(PackPrefix)) {
      try {
        screen.LoadPacks(StoredPacks());
      } catch (error) {
        // A pack the other tab stored stopped this page's core: the page starts again, and lists
        // that pack with what went wrong.
        console.warn("A pack stored in another tab stopped the core:", error);
        location.reload();
        return;
      }
      Packed();
      return;
    }
    if (event.key !== StorageKey || event.newValue === null) {
      return;
    }
    if (screen.Load(event.newValue) === "") {
      storedRevision = screen.View().revision;
      unstored = null;
      Draw();
    }
  }

  // --- Start ---------------------------------------------------------------------------------------

  function Fill(list, names) {
    list.replaceChildren(
      ...names.map((name, index) => {
        const option = document.createElement("option");
        option.value = String(index);
        option.textContent = name;
        return option;
      }),
    );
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

  function Listen() {
    generate.addEventListener("click", OnGenerate);
    form.addEventListener("submit", OnGenerate);
    historyList.addEventListener("click", OnHistoryButton);
    // The list drawn as it opens: before the summary's click opens it, and on any other opening
    // (the browser's find in page) as it is told.
    historyDetails.querySelector("summary").addEventListener("click", DrawHistoryLater);
    historyDetails.addEventListener("toggle", DrawHistoryLater);
    daily.addEventListener("click", OnDaily);
    game.addEventListener("change", OnChoice);
    difficulty.addEventListener("change", OnChoice);
    undo.addEventListener("click", OnUndo);
    redo.addEventListener("click", OnRedo);
    dealRest.addEventListener("click", OnDealRest);
    $("copy").addEventListener("click", () => Copy(screen.PlainText(), "Copied"));
    $("copy-markdown").addEventListener("click", () => Copy(screen.MarkdownText(), "Copied as Markdown"));
    $("copy-code").addEventListener("click", () => Copy(screen.View().shareCode, "Code copied"));
    $("share").addEventListener("click", OnShare);
    $("open-code").addEventListener("submit", OnOpenCode);
    keep.addEventListener("change", OnKeep);
    leaveOut.addEventListener("click", OnLeaveOut);
    leaveOutSearch.addEventListener("input", DrawLeaveOut);
    $("add-pack").addEventListener("click", () => packFile.click());
    packFile.addEventListener("change", OnPackFile);
    oneOfAKind.addEventListener("change", () => Act(() => screen.SetOneOfAKind(oneOfAKind.checked)));
    $("forget").addEventListener("click", () => forgetDialog.showModal());
    forgetDialog.addEventListener("close", () => {
      if (forgetDialog.returnValue === "forget") {
        Forget();
      }
    });
    $("notice-close").addEventListener("click", () => {
      notice.hidden = true;
      noticeText.replaceChildren();
    });
    document.addEventListener("keydown", OnKey);
    window.addEventListener("hashchange", OnHashChange);
    window.addEventListener("storage", OnStorage);
    // A reload, leaving the page or closing it; a phone may end a hidden page without either.
    window.addEventListener("pagehide", () => {
      Leaving();
      FlushStore();
    });
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState === "hidden") {
        Leaving();
        FlushStore();
      } else {
        Back();
      }
    });
    window.addEventListener("pageshow", Back);
  }

  /// The core's module instantiated from what compile.js compiled.
  function Instantiate() {
    return new Promise((resolve, reject) => {
      const compiled = window.challengesModule;
      createChallenges({
        instantiateWasm(imports, receive) {
          compiled
            .then((module) => WebAssembly.instantiate(module, imports))
            .then((instance) => receive(instance), reject);
          return {};
        },
      }).then(resolve, reject);
    });
  }

  /// A core of its own with its screen, shown.
  async function StartCore([high, low]) {
    const started = await Instantiate();
    const made = new started.ChallengeScreen(high, low);
    made.Activate();
    return { core: started, screen: made };
  }

  /// A started core with the stored packs on its shelf. A pack whose loading throws, as when the
  /// core runs out of memory and stops, must not keep the built-in games from the page: a core
  /// that threw is of no more use, so a new one is started, each stored pack is checked in it on
  /// its own to find those that throw (a new core after each), and these are listed with what
  /// went wrong instead of loaded. They stay stored, to be removed or to load another day.
  async function StartWithPacks(seed) {
    const stored = StoredPacks();
    let started = await StartCore(seed);
    if (stored.length === 0) {
      return started; // the shelf and the packs list as they start
    }
    try {
      started.screen.LoadPacks(stored);
      return started;
    } catch (error) {
      console.warn("A stored pack stopped the core; each is now tried on its own:", error);
    }
    const failures = new Map();
    started = await StartCore(seed);
    for (const pack of stored) {
      const bytes = new TextEncoder().encode(pack.text);
      try {
        started.screen.CheckPack(pack.name, bytes, bytes.length);
      } catch (error) {
        failures.set(pack.name, String(error));
        started = await StartCore(seed);
      }
    }
    // Each pack with its failure, or with `otherwise` when it has none.
    const marked = (otherwise) =>
      stored.map((pack) => {
        const failure = failures.get(pack.name) ?? otherwise;
        return failure === undefined ? pack : { ...pack, failure };
      });
    try {
      started.screen.LoadPacks(marked(undefined));
      return started;
    } catch (error) {
      // Alone each passed, together they still stop it: the page starts with none of them.
      started = await StartCore(seed);
      started.screen.LoadPacks(marked(String(error)));
      return started;
    }
  }

  async function Start() {
    if (location.protocol === "file:") {
      // Browsers load no WebAssembly and run no service worker from a file.
      Say(
        "This page must be served by a web server, not opened as a file. From the source tree: node web/serve.mjs, then open the address it prints.",
      );
      return;
    }
    Say("Loading…");
    // With no pack stored, the shelf and the packs list stay as they start.
    const packsStored = StoredPacks().length > 0;
    try {
      // The packs come before the runs, which may be of pack games.
      ({ core, screen } = await StartWithPacks(Seed()));
    } catch (error) {
      console.error(error);
      Say("The challenges could not be loaded. Reload the page to try again.");
      return;
    }
    Fill(difficulty, core.LevelLabels());
    window.challenges = core; // the core and its screen, for the console and the browser tests
    window.challengeScreen = screen;

    if (packsStored) {
      DrawPacks();
    }
    DrawGames();
    Restore();
    const view = screen.Drawn();
    screen.Select(view.game, view.level);
    storedRevision = screen.Drawn().revision;
    unstored = null;
    const linked = Linked(); // before drawing, which writes the shown set's address
    Listen();
    if (OpenAddress(linked) === null) {
      Draw();
    }
    generate.disabled = false;
    daily.disabled = false;
    Say(drawnView.hasSet ? "" : "Choose a game and a difficulty, then press Generate.");
    // What the first result does not need waits for the first frame that shows it.
    const after = () => AfterFirstFrame(view.keep);
    if (document.hidden) {
      setTimeout(after, 0);
    } else {
      requestAnimationFrame(() => setTimeout(after, 0));
    }
  }

  /// After the first frame: the list of earlier sets, below the fold (its count is drawn from the
  /// start), an earlier page's note that this start did not open, the request to keep the storage
  /// when the runs are kept (a call into the browser that the first set does not wait for), and
  /// the service worker, whose first install fetches every file of the page again.
  function AfterFirstFrame(keeping) {
    ListHistory();
    if (noteToForget) {
      noteToForget = false;
      Back();
    }
    if (keeping) {
      AskToPersist();
    }
    if ("serviceWorker" in navigator) {
      navigator.serviceWorker.register("sw.js").catch((error) => {
        console.warn("Offline use is not available:", error);
      });
    }
  }

  Start();
})();
