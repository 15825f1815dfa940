// The local server as a newcomer meets it: one clear line and an exit status for each mistake,
// never a stack trace.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import { createServer } from "node:net";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import { Built } from "./browser.mjs";

const Script = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "serve.mjs");

/// Runs serve.mjs with `args` until it exits, or until it prints its first line when it serves.
function Run(args) {
  return new Promise((resolve) => {
    const child = spawn(process.execPath, [Script, ...args]);
    let stdout = "";
    let stderr = "";
    child.stdout.on("data", (chunk) => {
      stdout += chunk;
      if (stdout.includes("\n")) {
        child.kill();
      }
    });
    child.stderr.on("data", (chunk) => {
      stderr += chunk;
    });
    child.on("close", (code) => resolve({ code, stdout, stderr }));
  });
}

let empty;
let busy;

before(async () => {
  empty = await mkdtemp(path.join(os.tmpdir(), "challenges-serve-"));
  busy = createServer();
  await new Promise((resolve) => busy.listen(0, "127.0.0.1", resolve));
});

after(async () => {
  await rm(empty, { recursive: true, force: true });
  await new Promise((resolve) => busy.close(resolve));
});

test("each mistake gets one line on standard error and an exit status", async () => {
  const cases = [
    { args: [empty, "--port", "0"], code: 1, line: /^serve: no built page in .+; build it first: cmake --preset wasm && cmake --build --preset wasm$/ },
    { args: [Built, "--port", "x"], code: 2, line: /^serve: --port takes a number from 0 to 65535, not 'x'$/ },
    { args: [Built, "--port", "65536"], code: 2, line: /^serve: --port takes a number from 0 to 65535, not '65536'$/ },
    { args: [Built, "--port=-1"], code: 2, line: /^serve: --port takes a number from 0 to 65535, not '-1'$/ },
    { args: [Built, "--port"], code: 2, line: /^serve: --port needs a number from 0 to 65535$/ },
    { args: [Built, "--verbose"], code: 2, line: /^serve: unknown argument '--verbose'/ },
    { args: [Built, "--port", String(busy.address().port)], code: 1, line: /^serve: port \d+ is already in use; choose another with --port N/ },
  ];
  for (const { args, code, line } of cases) {
    const outcome = await Run(args);
    assert.equal(outcome.code, code, `${args.join(" ")}: ${outcome.stderr}`);
    assert.equal(outcome.stdout, "");
    const lines = outcome.stderr.split("\n").filter((l) => l !== "");
    assert.equal(lines.length, 1, `${args.join(" ")}: ${outcome.stderr}`);
    assert.match(lines[0], line);
  }
});

test("a built page is served, and the address printed", async () => {
  const outcome = await Run([Built, "--port", "0"]);
  assert.match(outcome.stdout, /^Serving .+ on http:\/\/127\.0\.0\.1:\d+\/\n$/);
  assert.equal(outcome.stderr, "");
});
