#!/usr/bin/env node
// Serves the browser build: node scripts/serve-web.mjs [DIR] [PORT] [HOST]
// (defaults build-web/site, 8080, 127.0.0.1; HOST 0.0.0.0 lets a phone on the same network in).
// Only files inside DIR are served, links included only when what they lead to is inside DIR
// too; anything else is a 404. No request can stop the server: a file that cannot be read, or
// that a rebuild replaces while it is sent, fails that one response.
import { constants, createReadStream } from 'node:fs';
import { open, realpath } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png', '.ttf': 'font/ttf',
};
// On every answer: the browser takes the type we say, never one it guesses from the bytes.
const ALWAYS = { 'X-Content-Type-Options': 'nosniff' };
const MISSING = new Set(['ENOENT', 'ENOTDIR', 'EISDIR', 'ELOOP', 'ENAMETOOLONG']);

function inside(root, file) {
  return file === root || file.startsWith(root + sep);
}

function answer(res, status, text, extra = {}) {
  if (res.headersSent) {
    res.destroy();
    return;
  }
  res.writeHead(status, { ...ALWAYS, 'Content-Type': 'text/plain', ...extra }).end(text);
}

// The real file a request names, or null: the name must stay inside the site, and so must
// whatever a link on the way leads to.
async function locate(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://x').pathname);
  } catch {
    return { status: 400 };
  }
  if (path.includes('\0')) return { status: 400 };
  const named = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
  if (!inside(root, named)) return { status: 404 };
  const file = await realpath(named);
  return inside(root, file) ? { file } : { status: 404 };
}

async function handle(root, req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    answer(res, 405, 'method not allowed', { Allow: 'GET, HEAD' });
    return;
  }
  const { file, status } = await locate(root, req.url);
  if (!file) {
    answer(res, status, status === 400 ? 'bad request' : 'not found');
    return;
  }
  // What is sent is what was opened: a rename over the file afterwards cannot change it.
  // Non-blocking, so a FIFO in the site cannot hold a reader thread at open.
  const opened = await open(file, constants.O_RDONLY | constants.O_NONBLOCK);
  let stream;
  try {
    const st = await opened.stat();
    if (!st.isFile()) {
      answer(res, 404, 'not found');
      return;
    }
    res.writeHead(200, {
      ...ALWAYS,
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Content-Length': st.size,
      'Cache-Control': 'no-cache',
      // Cross-origin isolated: the page may share memory with its sound worklet.
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
    });
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    stream = createReadStream(null, { fd: opened.fd, autoClose: false });
    await new Promise((done, fail) => {
      stream.once('error', fail);
      res.once('close', done);
      stream.pipe(res);
    });
  } finally {
    stream?.destroy();
    await opened.close().catch(() => {});
  }
}

export function serve(dir, port = 8080, host = '127.0.0.1') {
  const root = resolve(dir);
  const server = createServer((req, res) => {
    realpath(root)
      .then((realRoot) => handle(realRoot, req, res))
      .catch((e) => answer(res, MISSING.has(e?.code) ? 404 : 500, MISSING.has(e?.code) ? 'not found' : 'cannot read the file'));
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => ok(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dir = 'build-web/site', port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  const server = await serve(dir, Number(port), host).catch((e) => {
    console.error(`serve-web: cannot listen on ${host}:${port} (${e.message})`);
    process.exit(1);
  });
  const { port: actual } = server.address();
  console.log(`Rumble Row is served on http://${host}:${actual}/ (Ctrl+C stops)`);
}
