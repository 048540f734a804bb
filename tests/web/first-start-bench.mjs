// The first visit on mobile data: a fresh phone profile on a throttled network (1.6 Mbit/s down,
// 150 ms latency) with the CPU 4× slower, timed from navigation to the main
// menu's first frame. The server counts what it sent, service worker fetches included, so a
// file fetched twice shows. Prints a table, writes build-web/bench-first-start.json.
// Usage: node first-start-bench.mjs [runs, default 3]
import { writeFileSync } from 'node:fs';
import { PHONE, start, stop, waitFor } from './browser.mjs';

const RUNS = Number(process.argv[2] || 3);
if (!(RUNS >= 1)) {
  console.error(`usage: node first-start-bench.mjs [runs]: '${process.argv[2]}' is not a number of runs`);
  process.exit(2);
}
const TARGETS = { menuMs: 3500, downloadKB: 800 };
const NETWORK = { latencyMs: 150, downloadBytesPerSecond: 1.6e6 / 8 };

// The network is the server's: every answer waits the latency, and all their bytes share the
// bandwidth, the service worker's fetches too (a throttle set through DevTools leaves those out).
// Each answer is counted with the bytes of its body as sent.
function throttleAndCount(server) {
  const sent = [];
  let lineFreeAt = 0;
  const bytesPerMs = NETWORK.downloadBytesPerSecond / 1000;
  const pace = (bytes) => {
    const startAt = Math.max(Date.now(), lineFreeAt);
    lineFreeAt = startAt + bytes / bytesPerMs;
    return new Promise((done) => setTimeout(done, lineFreeAt - Date.now()));
  };
  server.on('request', (req, res) => {
    let bytes = 0;
    let encoding = '';
    let queue = new Promise((done) => setTimeout(done, NETWORK.latencyMs));
    const { write, end, writeHead } = res;
    res.writeHead = function (status, ...rest) {
      const headers = rest.find((h) => h && typeof h === 'object') || {};
      encoding = headers['Content-Encoding'] || '';
      return writeHead.call(this, status, ...rest);
    };
    res.write = function (chunk, ...rest) {
      const size = chunk ? chunk.length : 0;
      bytes += size;
      queue = queue.then(() => pace(size)).then(() => {
        write.call(res, chunk, ...rest);
        res.emit('drain');
      });
      return false;
    };
    res.end = function (chunk, ...rest) {
      const size = chunk && typeof chunk !== 'function' ? chunk.length : 0;
      bytes += size;
      queue = queue.then(() => pace(size)).then(() => end.call(res, chunk, ...rest));
      return res;
    };
    res.once('finish', () => sent.push({ path: new URL(req.url, 'http://x').pathname, status: res.statusCode, bytes, encoding }));
  });
  return sent;
}

async function firstVisit(browser, url, sent) {
  sent.length = 0;
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.goto(url);
  await waitFor(page, 'the main menu', (s) => s.scene === '00_MainMenu', 60000);
  await page.waitForFunction(() => window.rumblerow.firstFrameAt() > 0);
  const menuMs = await page.evaluate(() => window.rumblerow.firstFrameAt());
  // Let the offline copy be made: whatever it fetches counts too.
  await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
  await page.waitForTimeout(3000);
  await context.close();
  // A 304 (the worker asking whether a file the browser holds changed) sends no file.
  const byPath = new Map();
  for (const s of sent.filter((f) => f.status === 200)) byPath.set(s.path, (byPath.get(s.path) || 0) + 1);
  return {
    menuMs,
    downloadKB: sent.reduce((sum, s) => sum + s.bytes, 0) / 1000,
    requests: sent.length,
    twice: [...byPath].filter(([, n]) => n > 1).map(([path, n]) => `${path} ×${n}`),
    files: sent,
  };
}

const env = await start();
const sent = throttleAndCount(env.server);
const runs = [];
try {
  for (let i = 0; i < RUNS; i++) runs.push(await firstVisit(env.browser, env.url, sent));
} finally {
  await stop(env);
}
writeFileSync(new URL('../../build-web/bench-first-start.json', import.meta.url), JSON.stringify(runs, null, 2) + '\n');

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log(`${'figure (first visit, 1.6 Mbit/s, 150 ms, CPU 4×)'.padEnd(52)} ${'target'.padEnd(12)} measured`);
console.log(`${'main menu after navigation, median'.padEnd(52)} ${('≤ ' + TARGETS.menuMs + ' ms').padEnd(12)} ${median(runs.map((r) => r.menuMs)).toFixed(0)} ms ` +
            `(runs: ${runs.map((r) => r.menuMs.toFixed(0)).join(', ')})`);
console.log(`${'bytes sent by the server'.padEnd(52)} ${('≤ ' + TARGETS.downloadKB + ' KB').padEnd(12)} ${median(runs.map((r) => r.downloadKB)).toFixed(0)} KB ` +
            `in ${runs[0].requests} requests`);
console.log(`${'files sent more than once'.padEnd(52)} ${'none'.padEnd(12)} ${runs[0].twice.length ? runs[0].twice.join(', ') : 'none'}`);
for (const f of runs[0].files) console.log(`  ${f.path.padEnd(32)} ${String(f.status).padEnd(4)} ${(f.bytes / 1000).toFixed(1).padStart(8)} KB ${f.encoding}`);
