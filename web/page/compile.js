// Starts compiling the core's module before any other script of the page runs and before the
// first frame, so that the browser compiles it while it lays out that frame and evaluates the
// module's loader (challenges.js) and the page (app.js); the page then only instantiates it.
// Without compileStreaming the bytes are compiled once they are all there.
"use strict";

window.challengesModule = (() => {
  const response = fetch("challenges.wasm");
  if ("compileStreaming" in WebAssembly) {
    return WebAssembly.compileStreaming(response);
  }
  return response.then((fetched) => fetched.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes));
})();
