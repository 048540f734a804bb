// What the browser test and the benchmark share: a served build, Debian's chromium through
// playwright-core, a phone-sized touch page, and fingers sent over the DevTools protocol
// (playwright's own touchscreen only taps).
import { chromium } from 'playwright-core';
import { resolve } from 'node:path';
import { serve } from '../../scripts/serve-web.mjs';

export const SITE = resolve(process.env.RUMBLE_WEB_SITE || new URL('../../build-web/site', import.meta.url).pathname);
export const PHONE = { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };

export async function start({ port = Number(process.env.RUMBLE_WEB_PORT || 0) } = {}) {
  const server = await serve(SITE, port);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--autoplay-policy=no-user-gesture-required', '--use-angle=swiftshader'],
  });
  return { server, browser, url };
}

export async function stop({ server, browser }) {
  await browser.close();
  await new Promise((ok) => server.close(ok));
}

export async function waitFor(page, what, predicate, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  let last;
  while (Date.now() < until) {
    last = await page.evaluate(() => window.rumblerow && window.rumblerow.status());
    if (last && predicate(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; last status ${JSON.stringify(last)}`);
}

// Fingers on the page, placed in canvas pixels (1280×720) and converted to the letterboxed page.
export class Fingers {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.down = new Map();
  }
  static async on(page) {
    return new Fingers(page, await page.context().newCDPSession(page));
  }
  async toPage(x, y) {
    return this.page.evaluate(([cx, cy]) => {
      const r = document.getElementById('game').getBoundingClientRect();
      return { x: r.left + cx * r.width / 1280, y: r.top + cy * r.height / 720 };
    }, [x, y]);
  }
  points() {
    return [...this.down.entries()].map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 8, radiusY: 8, force: 1 }));
  }
  async press(id, x, y) {
    this.down.set(id, await this.toPage(x, y));
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.points() });
  }
  async move(id, x, y) {
    this.down.set(id, await this.toPage(x, y));
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: this.points() });
  }
  // Over the protocol, lifting one of several fingers is a touchEnd that lists just that one.
  async lift(id) {
    const p = this.down.get(id);
    this.down.delete(id);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ id, x: p.x, y: p.y }] });
  }
  async tap(x, y, id = 9) {
    await this.press(id, x, y);
    await this.page.waitForTimeout(60);
    await this.lift(id);
  }
}

export async function rectOf(page, name, timeoutMs = 10000) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    const r = await page.evaluate((n) => window.rumblerow && window.rumblerow.rect(n), name);
    if (r && r.width > 0) return { ...r, cx: r.x + r.width / 2, cy: r.y + r.height / 2 };
    await page.waitForTimeout(50);
  }
  throw new Error(`no shown control named ${name}`);
}

// Taps the control until the game shows it took the tap: a busy machine may still be fading the
// screen in when the first tap lands.
export async function tapUntil(page, fingers, name, what, predicate, tries = 4) {
  for (let t = 1; ; t++) {
    const r = await rectOf(page, name);
    await fingers.tap(r.cx, r.cy);
    try {
      return await waitFor(page, what, predicate, 4000);
    } catch (e) {
      if (t >= tries) throw e;
    }
  }
}

export async function shown(page, name) {
  const r = await page.evaluate((n) => window.rumblerow.rect(n), name);
  return r !== null && r.width > 0;
}
