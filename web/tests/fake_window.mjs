// A stand-in for the window's overlay server, for testing the overlay page alone: it serves the
// page's three files from web/overlay at "/", "/overlay.js" and "/overlay.css", and a WebSocket at
// "/socket" that sends the state it is given on connecting and on every Push. Enough of RFC 6455
// for short text frames from the server; what a browser sends is read only to answer a close.
import { createHash } from "node:crypto";
import { readFileSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const Page = path.join(here, "..", "overlay");
const Files = {
  "/": ["overlay.html", "text/html; charset=utf-8"],
  "/overlay.js": ["overlay.js", "text/javascript; charset=utf-8"],
  "/overlay.css": ["overlay.css", "text/css; charset=utf-8"],
};
const SocketGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

/// One unmasked text frame.
function TextFrame(text) {
  const payload = Buffer.from(text, "utf8");
  let head;
  if (payload.length < 126) {
    head = Buffer.from([0x81, payload.length]);
  } else if (payload.length < 65536) {
    head = Buffer.alloc(4);
    head.writeUInt8(0x81, 0);
    head.writeUInt8(126, 1);
    head.writeUInt16BE(payload.length, 2);
  } else {
    head = Buffer.alloc(10);
    head.writeUInt8(0x81, 0);
    head.writeUInt8(127, 1);
    head.writeBigUInt64BE(BigInt(payload.length), 2);
  }
  return Buffer.concat([head, payload]);
}

/// Serves on 127.0.0.1:`port` (0: a free one) with `state` as the first state.
export async function FakeWindow(state, port = 0) {
  const sockets = new Set();
  let current = JSON.stringify(state);
  const server = createServer((request, response) => {
    const file = Files[new URL(request.url, "http://localhost").pathname];
    if (file === undefined) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": file[1], "Cache-Control": "no-store" });
    response.end(readFileSync(path.join(Page, file[0])));
  });
  server.on("upgrade", (request, socket) => {
    if (new URL(request.url, "http://localhost").pathname !== "/socket") {
      socket.destroy();
      return;
    }
    const accept = createHash("sha1")
      .update(request.headers["sec-websocket-key"] + SocketGuid)
      .digest("base64");
    socket.write(
      "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n" +
        `Sec-WebSocket-Accept: ${accept}\r\n\r\n`,
    );
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
    socket.on("error", () => sockets.delete(socket));
    socket.write(TextFrame(current));
  });
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", resolve);
  });
  return {
    port: server.address().port,
    url: `http://127.0.0.1:${server.address().port}/`,
    /// Sends `next` to every connected page, and to each that connects later.
    Push(next) {
      current = JSON.stringify(next);
      for (const socket of sockets) {
        socket.write(TextFrame(current));
      }
    },
    /// Stops at once, as the window does when it closes.
    Stop() {
      for (const socket of sockets) {
        socket.destroy();
      }
      server.closeAllConnections();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}
