// The web server that the README offers to phones on the network: no request may bring it
// down or reach a file outside the site. Run by ctest as serve_web (node --test).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { serve } from '../../scripts/serve-web.mjs';

let server;
let base;
let work;

function fetchRaw(path, method = 'GET', headers = {}) {
  return new Promise((ok, fail) => {
    const req = request(`${base}${path}`, { method, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks).toString() }));
      res.on('error', fail);
    });
    req.on('error', fail);
    req.end();
  });
}

before(async () => {
  work = mkdtempSync(join(tmpdir(), 'rumble-serve-'));
  const site = join(work, 'site');
  mkdirSync(join(site, 'sub'), { recursive: true });
  writeFileSync(join(site, 'index.html'), '<p>game</p>');
  writeFileSync(join(site, 'sub', 'page.js'), 'ok();');
  writeFileSync(join(work, 'secret.txt'), 'outside');
  symlinkSync(join(work, 'secret.txt'), join(site, 'leak.txt'));
  symlinkSync(join(site, 'sub', 'page.js'), join(site, 'alias.js'));
  execFileSync('mkfifo', [join(site, 'pipe.js')]);
  writeFileSync(join(site, 'locked.js'), 'no');
  // What the build writes beside a file; a copy linked out of the site must never be sent.
  writeFileSync(join(site, 'game.js'), 'plain();');
  writeFileSync(join(site, 'game.js.br'), 'brotli bytes');
  writeFileSync(join(site, 'game.js.gz'), 'gzip bytes');
  writeFileSync(join(work, 'outside.gz'), 'outside');
  writeFileSync(join(site, 'other.js'), 'other();');
  symlinkSync(join(work, 'outside.gz'), join(site, 'other.js.gz'));
  chmodSync(join(site, 'locked.js'), 0);
  server = await serve(site, 0, '127.0.0.1');
  base = `http://127.0.0.1:${server.address().port}`;
});

after(() => {
  server?.close();
  rmSync(work, { recursive: true, force: true });
});

test('serves the site with its type and nosniff', async () => {
  const page = await fetchRaw('/');
  assert.equal(page.status, 200);
  assert.equal(page.body, '<p>game</p>');
  assert.equal(page.headers['content-type'], 'text/html; charset=utf-8');
  assert.equal(page.headers['x-content-type-options'], 'nosniff');
  assert.equal((await fetchRaw('/alias.js')).body, 'ok();', 'a link that stays inside the site is served');
});

test('refuses what is outside the site, odd files and other methods, and stays up', async () => {
  const cases = [
    ['/leak.txt', 'GET', 404],               // a link whose target is outside
    ['/../secret.txt', 'GET', 404],
    ['/%2e%2e/secret.txt', 'GET', 404],
    ['/pipe.js', 'GET', 404],                // a FIFO: never waited on
    ['/missing.js', 'GET', 404],
    ['/sub', 'GET', 404],                    // a folder
    ['/%E0%A4%A', 'GET', 400],               // not a valid escape
    ['/index.html', 'POST', 405],
    ['/index.html', 'DELETE', 405],
  ];
  for (const [path, method, status] of cases) {
    const res = await fetchRaw(path, method);
    assert.equal(res.status, status, `${method} ${path}`);
    assert.equal(res.headers['x-content-type-options'], 'nosniff', `${method} ${path}`);
    assert.ok(!res.body.includes('outside'), `${method} ${path}`);
  }
  assert.equal((await fetchRaw('/index.html', 'POST')).headers.allow, 'GET, HEAD');
  // root reads any file: an unreadable one can only be shown to another user
  const locked = await fetchRaw('/locked.js');
  assert.ok(process.getuid() === 0 ? locked.status === 200 : locked.status === 500, `locked: ${locked.status}`);
  assert.equal((await fetchRaw('/')).status, 200, 'still serving after all of that');
});

test('sends the compressed copy the browser takes, with its encoding, Vary and a validator', async () => {
  const cases = [
    ['gzip, deflate, br', 'brotli bytes', 'br'],
    ['gzip', 'gzip bytes', 'gzip'],
    ['br;q=0, gzip;q=0.5', 'gzip bytes', 'gzip'],
    ['identity', 'plain();', undefined],
    [undefined, 'plain();', undefined],
  ];
  for (const [acceptEncoding, body, encoding] of cases) {
    const res = await fetchRaw('/game.js', 'GET', acceptEncoding ? { 'Accept-Encoding': acceptEncoding } : {});
    assert.equal(res.status, 200, String(acceptEncoding));
    assert.equal(res.body, body, String(acceptEncoding));
    assert.equal(res.headers['content-encoding'], encoding, String(acceptEncoding));
    assert.equal(res.headers['content-type'], 'text/javascript; charset=utf-8', 'the type is the file\'s, not the copy\'s');
    assert.equal(res.headers.vary, 'Accept-Encoding', String(acceptEncoding));
    assert.equal(res.headers['cache-control'], 'no-cache');
  }
  const first = await fetchRaw('/game.js', 'GET', { 'Accept-Encoding': 'br' });
  const again = await fetchRaw('/game.js', 'GET', { 'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body, '');
  const otherEncoding = await fetchRaw('/game.js', 'GET', { 'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag });
  assert.equal(otherEncoding.status, 200, 'a validator of the brotli copy does not stand for the gzip one');

  const linkedOut = await fetchRaw('/other.js', 'GET', { 'Accept-Encoding': 'gzip' });
  assert.equal(linkedOut.body, 'other();', 'a copy that leads out of the site is not sent');
  assert.equal(linkedOut.headers['content-encoding'], undefined);
  assert.equal(linkedOut.headers.vary, undefined);
  assert.equal((await fetchRaw('/index.html', 'GET', { 'Accept-Encoding': 'br' })).headers.vary, undefined, 'no copies, nothing varies');
});
