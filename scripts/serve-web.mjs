#!/usr/bin/env node
// Serves the browser build: node scripts/serve-web.mjs [DIR] [PORT] [HOST]
// (defaults build-web/site, 8080, 127.0.0.1; HOST 0.0.0.0 lets a phone on the same network in).
// Only files inside DIR are served, links included only when what they lead to is inside DIR
// too; anything else is a 404. No request can stop the server: a file that cannot be read, or
// that a rebuild replaces while it is sent, fails that one response. A file the build also wrote
// compressed (FILE.br, FILE.gz) is sent that way to a browser that takes it.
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
// Best first; what the build writes beside a file.
const ENCODINGS = [{ name: 'br', suffix: '.br' }, { name: 'gzip', suffix: '.gz' }];

// The encodings the request accepts (a q of 0 refuses one).
function accepted(header) {
  const names = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) names.add(name);
  }
  return names;
}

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

// The compressed copies the build wrote of a located file, held to the same rule as the file.
async function compressedCopies(root, file) {
  const copies = [];
  for (const encoding of ENCODINGS) {
    const real = await realpath(file + encoding.suffix).catch(() => null);
    if (real && inside(root, real)) copies.push({ path: real, encoding: encoding.name });
  }
  return copies;
}

// Opens a file to send it, or null when it is not a plain file (a FIFO, a folder).
// Non-blocking, so a FIFO in the site cannot hold a reader thread at open.
async function openFile(path) {
  const opened = await open(path, constants.O_RDONLY | constants.O_NONBLOCK);
  const st = await opened.stat().catch(() => null);
  if (st?.isFile()) return { opened, st };
  await opened.close().catch(() => {});
  return null;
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
  // A compressed copy that cannot be opened falls back to the file itself.
  const copies = await compressedCopies(root, file);
  const wanted = accepted(req.headers['accept-encoding']);
  const copy = copies.find((c) => wanted.has(c.encoding));
  let sending = copy ? await openFile(copy.path).catch(() => null) : null;
  const encoding = sending ? copy.encoding : null;
  sending ??= await openFile(file);
  if (!sending) {
    answer(res, 404, 'not found');
    return;
  }
  const { opened, st } = sending;
  let stream;
  try {
    // A browser keeps a copy but asks again each time; an unchanged file is a 304 with no body.
    const etag = `W/"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
    const headers = {
      ...ALWAYS,
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: etag,
      // Cross-origin isolated: the page may share memory with its sound worklet.
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
    };
    if (copies.length) headers.Vary = 'Accept-Encoding';
    if (encoding) headers['Content-Encoding'] = encoding;
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers).end();
      return;
    }
    res.writeHead(200, { ...headers, 'Content-Length': st.size });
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
