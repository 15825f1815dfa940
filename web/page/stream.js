// The app's side of the stream overlay: after a change of the run, once idle, the page posts the
// core's state of it on the BroadcastChannel "challenges-run", where an overlay opened in another tab of
// this browser (overlay.html) reads it; an overlay that opens asks, and gets the state at once.
// The channel reaches only pages of this site in this browser. With "Hide lines on stream until
// revealed" on, the stream card lists the lines still hidden, for the streamer alone, each with a
// Reveal control, and Reveal all; V reveals the focused line, Ctrl+Shift+V every line. Each change
// is told in the page's status line with the core's words.
"use strict";

(() => {
  const ChannelName = "challenges-run";
  const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(ChannelName) : null;
  /// The state last posted, as the core wrote it, so that only a change is posted.
  let posted = "";

  /// The state of the page's run, or null while the core is loading.
  function State() {
    const screen = window.challengeScreen;
    const core = window.challenges;
    return screen === undefined || typeof core?.StreamState !== "function" ? null : core.StreamState(screen);
  }

  function Post(always) {
    const state = channel === null ? null : State();
    if (state === null || (!always && state === posted)) {
      return;
    }
    posted = state;
    channel.postMessage({ type: "state", state: JSON.parse(state) });
  }

  /// Whether a post is asked for and not made yet.
  let posting = false;

  /// Posts the state once the page is idle, once for any number of changes before it: the core's
  /// text of the state and its posting cost more than the rest of a press. A page that goes posts
  /// at once what it put off.
  function PostWhenIdle() {
    if (channel === null || posting) {
      return;
    }
    posting = true;
    const post = () => {
      if (posting) {
        posting = false;
        Post(false);
      }
    };
    if ("requestIdleCallback" in window) {
      requestIdleCallback(post, { timeout: 100 });
    } else {
      setTimeout(post, 50);
    }
  }

  window.addEventListener("pagehide", () => {
    if (posting) {
      posting = false;
      Post(false);
    }
  });

  channel?.addEventListener("message", (event) => {
    if (event.data?.type === "ask") {
      Post(true);
    }
  });

  const $ = (id) => document.getElementById(id);
  const hide = $("hide-on-stream");
  const reveal = $("reveal");
  const revealList = $("reveal-list");
  /// The page's way to change its model: runs the call, then draws and stores.
  let act = null;
  /// The page's way to tell what a change did: shown in its status line and told a screen reader.
  let say = null;
  /// The hidden lines last listed, so that the list is rebuilt only when they change.
  let listed = "";

  function DrawReveal() {
    const core = window.challenges;
    const screen = window.challengeScreen;
    if (screen === undefined || typeof core?.HiddenLines !== "function") {
      return;
    }
    const hiding = core.HideOnStream(screen);
    if (hide.checked !== hiding) {
      hide.checked = hiding;
    }
    // No line is hidden while hiding is off.
    const lines = hiding ? core.HiddenLines(screen) : [];
    if (reveal.hidden !== (lines.length === 0)) {
      reveal.hidden = lines.length === 0;
    }
    const key = JSON.stringify(lines);
    if (key === listed) {
      return;
    }
    listed = key;
    revealList.replaceChildren(
      ...lines.map((line) => {
        const item = document.createElement("li");
        const text = document.createElement("span");
        text.textContent = line.text;
        const button = document.createElement("button");
        button.type = "button";
        button.textContent = "Reveal";
        button.setAttribute("aria-label", `Reveal: ${line.text}`);
        button.title = "Reveal on stream (V on the line)";
        button.addEventListener("click", () => {
          const place = [...revealList.children].indexOf(item);
          Reveal(line.side, line.index);
          // The control is gone with its line (the list is drawn anew): the focus goes on to the
          // control now in its place, the last one, or the switch when none is left.
          const left = revealList.querySelectorAll("button");
          (left[Math.min(place, left.length - 1)] ?? hide).focus();
        });
        item.append(text, " ", button);
        return item;
      }),
    );
  }

  /// Reveals line `index` of `side` when it is hidden, and tells which.
  function Reveal(side, index) {
    const core = window.challenges;
    const screen = window.challengeScreen;
    if (act === null || typeof core?.HiddenLines !== "function") {
      return;
    }
    const line = core.HiddenLines(screen).find((hidden) => hidden.side === side && hidden.index === index);
    if (line !== undefined && act(() => core.RevealLine(screen, side, index))) {
      say?.(core.RevealedNotice(line.text));
    }
  }

  function RevealAll() {
    const core = window.challenges;
    if (act?.(() => core.RevealAll(window.challengeScreen))) {
      say?.(core.AllRevealedNotice());
    }
  }

  hide.addEventListener("change", () => {
    const core = window.challenges;
    act?.(() => core.SetHideOnStream(window.challengeScreen, hide.checked));
    say?.(core.HidingNotice(hide.checked));
  });
  $("reveal-all").addEventListener("click", () => {
    RevealAll();
    hide.focus();
  });
  // The overlay's address, as the window's dialog copies its own.
  $("copy-overlay").addEventListener("click", async () => {
    const address = new URL("overlay.html", location.href).href;
    try {
      await navigator.clipboard.writeText(address);
      say?.(`Copied the overlay address: ${address}`);
    } catch {
      say?.(`Copying isn’t allowed here; the overlay address is ${address}`);
    }
  });
  // Ctrl+Shift+V reveals every line wherever the focus is, outside a field to type in.
  document.addEventListener("keydown", (event) => {
    const command = event.ctrlKey || event.metaKey;
    if (command && event.shiftKey && !event.altKey && event.key.toLowerCase() === "v") {
      if (event.target.matches?.("input[type=text], textarea")) {
        return;
      }
      event.preventDefault();
      RevealAll();
    }
  });

  /// Called by the page after it drew a change, with its ways to change the model and to tell
  /// what a change did.
  window.challengesStream = {
    Changed(givenAct, givenSay) {
      act = givenAct;
      say = givenSay;
      DrawReveal();
      PostWhenIdle();
    },
    /// V on a focused line of the lists.
    Reveal,
  };
})();
