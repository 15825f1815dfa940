// Serves the built page on this machine for trying it out:
//   node web/serve.mjs [folder] [--port N]
// The folder defaults to build/wasm/page and the port to 8080 (0 picks a free one). It listens on
// 127.0.0.1 only: browsers allow service workers there without a certificate.
import { createReadStream, existsSync } from "node:fs";
import { stat } from "node:fs/promises";
import { createServer } from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

/// The content types of the files the build puts out.
const Types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
};

/// The files without which the folder is no built page.
const Needed = ["index.html", "app.js", "challenges.js", "challenges.wasm", "sw.js"];

/// Starts serving `folder` on 127.0.0.1:`port`; resolves to the server once it listens.
export function Serve(folder, port = 0) {
  const root = path.resolve(folder);
  const server = createServer(async (request, response) => {
    const address = new URL(request.url, "http://localhost");
    let file;
    try {
      file = path.normalize(path.join(root, decodeURIComponent(address.pathname)));
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if ((await stat(file)).isDirectory()) {
        file = path.join(file, "index.html");
      }
      await stat(file);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" }).end("Not found\n");
      return;
    }
    response.writeHead(200, {
      "Content-Type": Types[path.extname(file)] ?? "application/octet-stream",
      "Cache-Control": "no-cache",
    });
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

/// Stops with one line on standard error.
function Fail(message, status) {
  console.error(`serve: ${message}`);
  process.exit(status);
}

/// Reads [folder] [--port N | --port=N]; anything else is a usage error.
function ParseArguments(args, here) {
  let folder;
  let port = "8080";
  for (let i = 0; i < args.length; ++i) {
    const arg = args[i];
    if (arg === "--port") {
      if (i + 1 >= args.length) {
        Fail("--port needs a number from 0 to 65535", 2);
      }
      port = args[++i];
    } else if (arg.startsWith("--port=")) {
      port = arg.slice("--port=".length);
    } else if (arg.startsWith("-") || folder !== undefined) {
      Fail(`unknown argument '${arg}' (usage: node web/serve.mjs [folder] [--port N])`, 2);
    } else {
      folder = arg;
    }
  }
  if (!/^\d{1,5}$/.test(port) || Number(port) > 65535) {
    Fail(`--port takes a number from 0 to 65535, not '${port}'`, 2);
  }
  return { folder: folder ?? path.join(here, "..", "build", "wasm", "page"), port: Number(port) };
}

const here = path.dirname(fileURLToPath(import.meta.url));
if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const { folder, port } = ParseArguments(process.argv.slice(2), here);
  const missing = Needed.filter((file) => !existsSync(path.join(folder, file)));
  if (missing.length > 0) {
    Fail(
      `no built page in ${path.resolve(folder)} (missing ${missing.join(", ")}); ` +
        "build it first: cmake --preset wasm && cmake --build --preset wasm",
      1,
    );
  }
  try {
    const server = await Serve(folder, port);
    console.log(`Serving ${path.resolve(folder)} on http://127.0.0.1:${server.address().port}/`);
  } catch (error) {
    if (error.code === "EADDRINUSE") {
      Fail(`port ${port} is already in use; choose another with --port N (0 picks a free one)`, 1);
    }
    Fail(`cannot listen on 127.0.0.1:${port}: ${error.message}`, 1);
  }
}
