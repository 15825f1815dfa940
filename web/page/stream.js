// The app's side of the stream overlay: after every change of the run the page posts the core's
// state of it on the BroadcastChannel "challenges-run", where an overlay opened in another tab of
// this browser (overlay.html) reads it; an overlay that opens asks, and gets the state at once.
// The channel reaches only pages of this site in this browser.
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

  /// Called by the page after it drew a change.
  window.challengesStream = { Changed: () => Post(false) };
})();
