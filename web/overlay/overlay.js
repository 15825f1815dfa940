// The stream overlay: draws a set's state (the core's state JSON) as large outlined text. Where the
// state comes from depends on who serves the page:
//   - the window serves it at "/": the state arrives over the WebSocket "/socket", on connecting
//     and after every change; when the window closes, the last set stays and the page connects
//     again by itself;
//   - the web app ships it as "overlay.html": the app posts its run's state on the
//     BroadcastChannel "challenges-run", and answers the overlay's "ask" when it opens;
//   - with "#s=CODE" it shows that set, read by the core from the code, and follows nothing.
// It only reads: nothing it sends changes a run. The look is set from the address before the first
// paint by the script in overlay.html.
"use strict";

(() => {
  const ChannelName = "challenges-run";
  /// The waits before connecting again, in milliseconds: soon at first, then every few seconds.
  const Retries = [250, 500, 1000, 2000, 3000];

  const $ = (id) => document.getElementById(id);
  const overlay = $("overlay");
  const notice = $("notice");

  /// The signs of the marks, so that a mark reads without its colour.
  const Signs = { done: "✓", broken: "✗", "not yet": "" };

  function ShowNotice(text) {
    notice.textContent = text;
    notice.hidden = text === "";
  }

  /// Fills one side's section from its part of the state.
  function DrawSide(section, side) {
    section.querySelector(".heading").textContent = side?.heading ?? "";
    section.querySelector(".message").textContent = side?.message ?? "";
    const list = section.querySelector(".lines");
    const lines = side?.lines ?? [];
    while (list.children.length > lines.length) {
      list.lastElementChild.remove();
    }
    lines.forEach((line, index) => {
      let item = list.children[index];
      if (item === undefined) {
        item = document.createElement("li");
        item.className = "line";
        const sign = document.createElement("span");
        sign.className = "sign";
        sign.setAttribute("aria-hidden", "true");
        const text = document.createElement("span");
        text.className = "text";
        item.append(sign, text);
        list.append(item);
      }
      const mark = Object.hasOwn(Signs, line.mark) ? line.mark : "not yet";
      item.dataset.mark = mark;
      item.dataset.hidden = String(Boolean(line.hidden));
      item.dataset.tier = String(line.tier ?? 0);
      item.querySelector(".sign").textContent = Signs[mark];
      item.querySelector(".text").textContent = line.text ?? "";
      item.title = mark === "not yet" ? "" : mark;
    });
  }

  /// The revision last drawn, so that an older state that arrives late is not drawn over it.
  let drawnRevision = -1;

  /// Draws `state`; a state without a set empties the overlay.
  function Draw(state) {
    if (state === null || typeof state !== "object") {
      return;
    }
    if (typeof state.revision === "number") {
      drawnRevision = state.revision;
    }
    window.overlayState = state; // for the browser tests and the console
    overlay.classList.toggle("empty", !state.set);
    $("game").textContent = state.set ? `${state.game} · level ${state.level}` : "";
    DrawSide($("have-to"), state.set ? state.haveTo : null);
    DrawSide($("must-not"), state.set ? state.mustNot : null);
    $("score").textContent = state.set ? state.score : "";
    document.documentElement.dataset.revision = String(drawnRevision);
  }

  /// Reads a message's text as a state; null when it is none.
  function Parsed(text) {
    try {
      const state = JSON.parse(text);
      return state !== null && typeof state === "object" && "set" in state ? state : null;
    } catch {
      return null;
    }
  }

  // --- Served by the window ----------------------------------------------------------------------

  let failures = 0;

  function Connect() {
    const address = new URL("socket", location.href);
    address.protocol = location.protocol === "https:" ? "wss:" : "ws:";
    address.search = "";
    address.hash = "";
    let socket;
    try {
      socket = new WebSocket(address);
    } catch {
      Retry();
      return;
    }
    socket.addEventListener("open", () => {
      failures = 0;
      document.documentElement.dataset.connection = "open";
    });
    socket.addEventListener("message", (event) => {
      if (typeof event.data === "string") {
        Draw(Parsed(event.data));
      }
    });
    socket.addEventListener("close", () => {
      document.documentElement.dataset.connection = "closed";
      Retry();
    });
  }

  function Retry() {
    setTimeout(Connect, Retries[Math.min(failures, Retries.length - 1)]);
    failures += 1;
  }

  // --- Shipped with the web app --------------------------------------------------------------------

  function Follow() {
    if (typeof BroadcastChannel !== "function") {
      ShowNotice("This browser cannot follow the app from another tab.");
      return;
    }
    const channel = new BroadcastChannel(ChannelName);
    channel.addEventListener("message", (event) => {
      const message = event.data;
      if (message?.type === "state" && message.state !== null && typeof message.state === "object") {
        Draw(message.state);
      }
    });
    channel.postMessage({ type: "ask" });
  }

  /// The code of "#s=CODE", or null.
  function LinkedCode() {
    const fragment = new URLSearchParams(location.hash.replace(/^#/, ""));
    const code = fragment.get("s");
    return code === null || code.trim() === "" ? null : code.trim();
  }

  /// Shows the set of `code`, read by the core of the web app (its module beside this page).
  async function ShowCode(code) {
    try {
      if (typeof createChallenges !== "function") {
        await new Promise((resolve, reject) => {
          const script = document.createElement("script");
          script.src = "challenges.js";
          script.onload = resolve;
          script.onerror = () => reject(new Error("no core beside the overlay"));
          document.head.append(script);
        });
      }
      const core = await createChallenges();
      const opened = core.StreamStateOfCode(code);
      if (opened.opened) {
        Draw(JSON.parse(opened.state));
        ShowNotice("");
      } else {
        Draw({ set: false });
        ShowNotice(opened.reason);
      }
    } catch (error) {
      console.error(error);
      ShowNotice("This set could not be read here.");
    }
  }

  const code = LinkedCode();
  if (code !== null) {
    document.documentElement.dataset.source = "code";
    ShowCode(code);
  } else if (location.pathname.endsWith(".html")) {
    document.documentElement.dataset.source = "channel";
    Follow();
  } else {
    document.documentElement.dataset.source = "socket";
    Connect();
  }
  window.addEventListener("hashchange", () => location.reload());
})();
