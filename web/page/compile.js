// Starts compiling the core's module as the first of the page's scripts, so that the browser
// compiles it while the module's loader (challenges.js) and the page (app.js) are evaluated; the
// page then only instantiates it. Without compileStreaming the bytes are compiled once they are
// all there.
"use strict";

window.challengesModule = (() => {
  const response = fetch("challenges.wasm");
  if ("compileStreaming" in WebAssembly) {
    return WebAssembly.compileStreaming(response);
  }
  return response.then((fetched) => fetched.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes));
})();
