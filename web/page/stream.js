// The app's side of the stream overlay: after every change of the run the page posts the core's
// state of it on the BroadcastChannel "challenges-run", where an overlay opened in another tab of
// this browser (overlay.html) reads it; an overlay that opens asks, and gets the state at once.
// The channel reaches only pages of this site in this browser. With "Hide lines on stream until
// revealed" on, the stream card lists the lines still hidden, for the streamer alone, each with a
// Reveal control, and Reveal all.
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
  /// The hidden lines last listed, so that the list is rebuilt only when they change.
  let listed = "";

  function DrawReveal() {
    const core = window.challenges;
    const screen = window.challengeScreen;
    if (screen === undefined || typeof core?.HiddenLines !== "function") {
      return;
    }
    hide.checked = core.HideOnStream(screen);
    const lines = core.HiddenLines(screen);
    reveal.hidden = lines.length === 0;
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
        button.addEventListener("click", () => act?.(() => core.RevealLine(screen, line.side, line.index)));
        item.append(text, " ", button);
        return item;
      }),
    );
  }

  hide.addEventListener("change", () => {
    act?.(() => window.challenges.SetHideOnStream(window.challengeScreen, hide.checked));
  });
  $("reveal-all").addEventListener("click", () => {
    act?.(() => window.challenges.RevealAll(window.challengeScreen));
  });

  /// Called by the page after it drew a change, with its way to change the model.
  window.challengesStream = {
    Changed(given) {
      act = given;
      DrawReveal();
      Post(false);
    },
  };
})();
