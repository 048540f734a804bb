// Speed in the browser: first main-menu frame after navigation, fight frame work (simulation and
// drawing, from the page's log of every frame's work) while a scripted player walks and punches,
// and the download size. Runs as-is and with the CPU throttled 4× (a mid-range phone; the
// throttle slows the page's main thread only). Prints a table, writes build-web/bench-web.json.
// Usage: node browser-bench.mjs [seconds of fight per run, default 12] [webgl|canvas, default webgl]
import { readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, gzipSync } from 'node:zlib';
import { Fingers, PHONE, SITE, rectOf, start, stop, waitFor } from './browser.mjs';

const FIGHT_SECONDS = Number(process.argv[2] || 12);
const PAINTER = process.argv[3] || 'webgl';
if (!['webgl', 'canvas'].includes(PAINTER)) {
  console.error(`usage: node browser-bench.mjs [seconds] [webgl|canvas]: unknown painter '${PAINTER}'`);
  process.exit(2);
}
const TARGETS = { fightMedianMs: 4, fightP99Ms: 8, firstMenuFrameMs: 1500, downloadMB: 5 };

function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

function downloadSize() {
  let raw = 0, gzip = 0, brotli = 0;
  for (const file of files(SITE)) {
    const bytes = readFileSync(file);
    raw += bytes.length;
    gzip += gzipSync(bytes, { level: 9 }).length;
    brotli += brotliCompressSync(bytes).length;
  }
  return { rawMB: raw / 1e6, gzipMB: gzip / 1e6, brotliMB: brotli / 1e6 };
}

function percentile(sorted, p) {
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] : NaN;
}

async function run(browser, url, throttle) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  await page.goto(url);
  await waitFor(page, 'the main menu', (s) => s.scene === '00_MainMenu', 30000);
  await page.waitForFunction(() => window.rumblerow.firstFrameAt() > 0);
  const firstMenuFrameMs = await page.evaluate(() => window.rumblerow.firstFrameAt());
  await page.waitForTimeout(1000);
  const fingers = await Fingers.on(page);
  const play = await rectOf(page, 'StartButton');
  await fingers.tap(play.cx, play.cy);
  const street = await rectOf(page, 'CityStreets', 30000);  // Play opens the street select
  await page.waitForTimeout(500);
  await fingers.tap(street.cx, street.cy);
  await waitFor(page, 'the fight', (s) => s.fighter !== null, 30000);
  await page.waitForTimeout(1500);

  // The page logs every frame's work; the run reads it once at the end, so measuring costs the
  // frames nothing.
  await page.evaluate(() => window.rumblerow.takeFrameLog());
  const stick = await rectOf(page, 'Joystick');
  const punch = await rectOf(page, 'PunchButton');
  await fingers.press(1, stick.cx, stick.cy);
  await fingers.move(1, stick.cx + 70, stick.cy);
  const until = Date.now() + FIGHT_SECONDS * 1000;
  for (let i = 0; Date.now() < until; i++) {
    // Walk on, turn back now and then, punch all the while.
    if (i % 20 === 10) await fingers.move(1, stick.cx - 70, stick.cy);
    if (i % 20 === 0) await fingers.move(1, stick.cx + 70, stick.cy);
    await fingers.press(2, punch.cx, punch.cy);
    await page.waitForTimeout(80);
    await fingers.lift(2);
    await page.waitForTimeout(80);
  }
  await fingers.lift(1);
  const samples = await page.evaluate(() => window.rumblerow.takeFrameLog());
  const status = await page.evaluate(() => window.rumblerow.status());
  await context.close();
  const sorted = samples.map((s) => s[0]).sort((a, b) => a - b);
  const drawing = samples.map((s) => s[1]).sort((a, b) => a - b);
  return {
    throttle, firstMenuFrameMs, frames: sorted.length, framesPerSecond: sorted.length / FIGHT_SECONDS,
    painter: status.painter, hitsLanded: status.hitsLanded,
    fightMedianMs: percentile(sorted, 0.5), fightP99Ms: percentile(sorted, 0.99), fightMaxMs: sorted[sorted.length - 1],
    drawMedianMs: percentile(drawing, 0.5), drawP99Ms: percentile(drawing, 0.99),
  };
}

const env = await start();
const results = { download: downloadSize(), runs: [] };
try {
  const url = env.url + (PAINTER === 'canvas' ? '?painter=canvas' : '');
  for (const throttle of [1, 4]) results.runs.push(await run(env.browser, url, throttle));
} finally {
  await stop(env);
}
writeFileSync(new URL('../../build-web/bench-web.json', import.meta.url), JSON.stringify(results, null, 2) + '\n');

const row = (name, target, value, unit) =>
  console.log(`${name.padEnd(40)} ${(target === null ? '' : '≤ ' + target + ' ' + unit).padEnd(12)} ${value.toFixed(2)} ${unit}`);
console.log(`${'figure'.padEnd(40)} ${'target'.padEnd(12)} measured`);
row('download, gzip (wasm + data + page)', TARGETS.downloadMB, results.download.gzipMB, 'MB');
row('download, brotli', null, results.download.brotliMB, 'MB');
row('download, uncompressed', null, results.download.rawMB, 'MB');
for (const r of results.runs) {
  const cpu = r.throttle === 1 ? 'CPU as is' : `CPU ${r.throttle}× slower`;
  row(`first menu frame after navigation (${cpu})`, TARGETS.firstMenuFrameMs, r.firstMenuFrameMs, 'ms');
  row(`fight frame median (${cpu})`, TARGETS.fightMedianMs, r.fightMedianMs, 'ms');
  row(`fight frame p99 (${cpu})`, TARGETS.fightP99Ms, r.fightP99Ms, 'ms');
  console.log(`  ${r.frames} fight frames (${r.framesPerSecond.toFixed(0)} a second, ${r.painter}), worst ${r.fightMaxMs.toFixed(2)} ms; drawing alone median ` +
              `${r.drawMedianMs.toFixed(2)} ms, p99 ${r.drawP99Ms.toFixed(2)} ms; ${r.hitsLanded} hits landed`);
}
