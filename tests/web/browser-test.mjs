// Rumble Row on a phone-sized touch screen in a real browser. Run by ./test (ctest: web_browser);
// screenshots for a person to look at go to $RUMBLE_WEB_SHOTS (default build-web/screenshots).
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { brotliCompressSync, gzipSync } from 'node:zlib';
import { serve } from '../../scripts/serve-web.mjs';
import { Fingers, PHONE, SITE, rectOf, shown, start, stop, tapUntil, waitFor } from './browser.mjs';

const SHOTS = resolve(process.env.RUMBLE_WEB_SHOTS || new URL('../../build-web/screenshots', import.meta.url).pathname);
mkdirSync(SHOTS, { recursive: true });
const FIGHT = (s) => s.fighter !== null && !s.paused;

let failures = 0;
async function step(name, fn) {
  const t0 = Date.now();
  try {
    await fn();
    console.log(`ok   ${name} (${Date.now() - t0} ms)`);
  } catch (e) {
    failures++;
    console.log(`FAIL ${name}: ${e.message}`);
  }
}

// A page of |context| on the main menu that records every console error and uncaught exception.
async function menuPage(context, url) {
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url);
  await waitFor(page, 'the main menu', (s) => s.scene === '00_MainMenu');
  await page.waitForTimeout(800);  // the menu fades in
  return { page, errors };
}

// A fresh phone page on the main menu.
async function phonePage(browser, url, init) {
  const context = await browser.newContext(PHONE);
  if (init) await context.addInitScript(init);
  const { page, errors } = await menuPage(context, url);
  return { context, page, errors, fingers: await Fingers.on(page) };
}

// Play opens the street select; a tap on the city street's card starts the fight there.
async function intoTheFight(page, fingers, shot = null) {
  for (let t = 0; t < 4 && !(await shown(page, 'CityStreets')); t++) {
    const play = await rectOf(page, 'StartButton');
    await fingers.tap(play.cx, play.cy);
    await page.waitForTimeout(1500);
  }
  await page.waitForTimeout(400);  // the select fades in
  if (shot) await page.screenshot({ path: `${SHOTS}/${shot}.png` });
  await tapUntil(page, fingers, 'CityStreets', 'the fight', (s) => s.fighter !== null);
  await rectOf(page, 'Joystick');
  await page.waitForTimeout(1500);  // the fight's opening moments
}

async function openShop(page, fingers) {
  for (let t = 0; t < 4 && !(await shown(page, 'BuyButton')); t++) {
    const shop = await rectOf(page, 'ShopButton');
    await fingers.tap(shop.cx, shop.cy);
    await page.waitForTimeout(1500);
  }
  await rectOf(page, 'BuyButton');
  await page.waitForTimeout(600);  // the shop fades in
}

function hide(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The controls a finger can press now, in CSS pixels of the page.
function targetsInCssPixels(page) {
  return page.evaluate(() => {
    const scale = document.getElementById('game').getBoundingClientRect().height / 720;
    return window.rumblerow.targets().map((t) => ({ name: t.name, width: t.width * scale, height: t.height * scale }));
  });
}

const MIN_TARGET_CSS_PX = 44;
// Every target of the screen now shown into |all|, with its smaller side.
async function smallestTarget(page, screen, all) {
  let targets = [];
  for (let until = Date.now() + 5000; !targets.length && Date.now() < until; await page.waitForTimeout(100)) {
    targets = await targetsInCssPixels(page);  // none while the screen fades in
  }
  assert.ok(targets.length > 0, `${screen}: no targets found`);
  for (const t of targets) all.push({ screen, ...t, side: Math.min(t.width, t.height) });
}

const env = await start();
try {
  const { page, errors, fingers: first } = await phonePage(env.browser, env.url);
  let fingers = first;
  await page.screenshot({ path: `${SHOTS}/menu.png` });

  await step('the page draws with WebGL, glyphs drawn off the frame by its worker', async () => {
    assert.equal((await page.evaluate(() => window.rumblerow.status())).painter, 'webgl');
    await waitFor(page, 'the glyph worker', (s) => s.glyphs === 'worker', 5000);
  });

  await step('a tap on Play opens the street select, a tap on the city street starts the fight', () => intoTheFight(page, fingers, 'street-select'));

  await step('the first touch started sound, played on the audio thread', async () => {
    const played = (await waitFor(page, 'the sound worklet', (s) => s.sound === 'worklet-ring', 5000)).soundPlayedSeconds;
    await page.waitForTimeout(1000);
    const later = (await page.evaluate(() => window.rumblerow.status())).soundPlayedSeconds;
    assert.ok(later - played > 0.5, `the worklet played ${later - played} s of the game's sound in a second`);
  });

  // The street's enemies fight back: the checks that need the fighter on its feet each start a
  // fight of their own.
  async function freshFight() {
    await page.reload();
    await waitFor(page, 'the main menu', (s) => s.scene === '00_MainMenu');
    await page.waitForTimeout(800);
    fingers = await Fingers.on(page);
    await intoTheFight(page, fingers);
  }

  await step('one finger on the stick and another on Punch walk and punch at once', async () => {
    const stick = await rectOf(page, 'Joystick');
    const punch = await rectOf(page, 'PunchButton');
    const before = await waitFor(page, 'a running fight', FIGHT);
    await fingers.press(1, stick.cx, stick.cy);
    await fingers.move(1, stick.cx + 70, stick.cy);
    let s = before;
    let shot = false;
    for (let i = 0; i < 80 && !(s.hitsLanded > before.hitsLanded && s.fighter.x > before.fighter.x + 0.5); i++) {
      await fingers.press(2, punch.cx, punch.cy);
      await page.waitForTimeout(90);
      s = await page.evaluate(() => window.rumblerow.status());
      if (!shot && s.hitsLanded > before.hitsLanded) {
        await page.screenshot({ path: `${SHOTS}/fight.png` });
        shot = true;
      }
      await fingers.lift(2);
      await page.waitForTimeout(90);
      s = await page.evaluate(() => window.rumblerow.status());
    }
    if (!shot) await page.screenshot({ path: `${SHOTS}/fight.png` });
    assert.ok(s.fighter.x > before.fighter.x + 0.5, `the fighter walked (x ${before.fighter.x} → ${s.fighter.x})`);
    assert.ok(s.hitsLanded > before.hitsLanded, `a hit landed (${s.hitsLanded})`);
  });

  // Enemies knock the fighter about, so walking is read from pairs of samples in which it is on
  // its feet (the state stays IDLE while it walks; a knock-back is HIT or KNOCKDOWN) and it moved
  // more than a nudge (a walk covers about 0.4 units between samples).
  const onFeet = (s) => ['IDLE', 'WALK', 'RUN'].includes(s.fighter.state);
  async function walkSteps(ms, enough = 4) {
    const steps = { right: 0, left: 0, states: [] };  // states: for the message when it fails
    let last = await page.evaluate(() => window.rumblerow.status());
    for (const until = Date.now() + ms; Date.now() < until && steps.right + steps.left < enough;) {
      await page.waitForTimeout(50);
      const s = await page.evaluate(() => window.rumblerow.status());
      steps.states.push(s.fighter.state + '@' + s.fighter.x.toFixed(2));
      if (onFeet(s) && onFeet(last)) {
        if (s.fighter.x > last.fighter.x + 0.05) steps.right++;
        if (s.fighter.x < last.fighter.x - 0.05) steps.left++;
      }
      last = s;
    }
    return steps;
  }
  async function expectNoWalk(what) {
    await page.waitForTimeout(600);  // the knob glides home
    const steps = await walkSteps(800, 1);
    assert.ok(steps.right + steps.left === 0, `${what}: the fighter still walks (${steps.states.join(' ')})`);
  }

  await step('a finger that slides off the stick and lifts elsewhere leaves no walk behind', async () => {
    await fingers.move(1, 640, 200);
    await fingers.lift(1);
    await expectNoWalk('after the lift');
  });

  // The stick tells its direction when pressed or moved; a fighter hit meanwhile drops it, so a
  // try that gets hit is tried again.
  await step('a second finger on the held stick does not take it over', async () => {
    await freshFight();
    const stick = await rectOf(page, 'Joystick');
    const tries = [];
    for (let t = 0; t < 4 && !(tries.length && tries[tries.length - 1].right > 0); t++) {
      await waitFor(page, 'the fighter on its feet', (s) => s.fighter.state === 'IDLE', 8000);
      await fingers.press(1, stick.cx, stick.cy);
      await fingers.move(1, stick.cx + 70, stick.cy);
      await fingers.press(3, stick.cx - 60, stick.cy);  // would steer left if it took the stick
      await fingers.move(3, stick.cx - 70, stick.cy);
      tries.push(await walkSteps(2000));
      await fingers.lift(3);
      await fingers.lift(1);
    }
    const last = tries[tries.length - 1];
    assert.ok(last.right > 0, `walks right (${JSON.stringify(tries)})`);
    assert.ok(tries.every((t) => t.left === 0), `never left (${JSON.stringify(tries)})`);
  });

  // A hit knocks the fighter about and drops the stick: a try that gets hit is tried again.
  async function walkWhile(what, hold, release, direction) {
    const tries = [];
    for (let t = 0; t < 4 && !(tries.length && tries[tries.length - 1][direction] > 0); t++) {
      await waitFor(page, 'the fighter on its feet', (s) => s.fighter.state === 'IDLE', 8000);
      await hold();
      tries.push(await walkSteps(2000));
      await release();
    }
    assert.ok(tries[tries.length - 1][direction] > 0, `${what}: walks ${direction} (${JSON.stringify(tries)})`);
  }

  await step('a re-grip: a second finger on the stick takes it over when the first lifts', async () => {
    await freshFight();
    const stick = await rectOf(page, 'Joystick');
    await walkWhile('the second finger steers left', async () => {
      await fingers.press(1, stick.cx, stick.cy);
      await fingers.move(1, stick.cx + 70, stick.cy);
      await fingers.press(3, stick.cx - 20, stick.cy);
      await fingers.lift(1);
      await fingers.move(3, stick.cx - 70, stick.cy);
    }, () => fingers.lift(3), 'left');
  });

  await step('a thumb in the bar beside the picture works the stick', async () => {
    const stick = await rectOf(page, 'Joystick');
    const bar = await page.evaluate(() => document.getElementById('game').getBoundingClientRect().left);
    assert.ok(bar > 40, `the phone letterboxes the picture (${bar} px bars)`);
    // Canvas x below 0 is the left bar.
    await walkWhile('a thumb in the left bar', () => fingers.press(1, -60, stick.cy), () => fingers.lift(1), 'left');
  });

  // A hit can cut a jump or kick short before the status is read: a try that misses is tried again.
  await step('a thumb in the bar right of the buttons presses the one beside it', async () => {
    for (const [name, state] of [['JumpButton', 'JUMPING'], ['KickButton', 'KICK']]) {
      const button = await rectOf(page, name);
      const seen = [];
      for (let t = 0; t < 4 && !seen.includes(state); t++) {
        await waitFor(page, 'the fighter on its feet', (s) => s.fighter.state === 'IDLE', 8000);
        // Canvas x past 1280 is the right bar.
        await fingers.press(2, 1340, button.cy);
        for (let i = 0; i < 15 && !seen.includes(state); i++) {
          await page.waitForTimeout(30);
          seen.push((await page.evaluate(() => window.rumblerow.status())).fighter.state);
        }
        if (name === 'KickButton') await page.screenshot({ path: `${SHOTS}/fight-right-bar.png` });
        await fingers.lift(2);
      }
      assert.ok(seen.includes(state), `a thumb in the right bar beside ${name}: ${state} (${seen.join(' ')})`);
    }
  });

  await step('every target is at least 44 CSS px, and a held button looks pressed', async () => {
    const all = [];
    await smallestTarget(page, 'fight', all);
    const punch = await rectOf(page, 'PunchButton');
    const corner = await fingers.toPage(punch.x, punch.y);
    const far = await fingers.toPage(punch.x + punch.width, punch.y + punch.height);
    const clip = { x: corner.x, y: corner.y, width: far.x - corner.x, height: far.y - corner.y };
    const up = await page.screenshot({ clip });
    await fingers.press(2, punch.cx, punch.cy);
    await page.waitForTimeout(100);
    const held = await page.screenshot({ clip });
    await page.screenshot({ path: `${SHOTS}/fight-phone.png` });
    await fingers.lift(2);
    assert.ok(!up.equals(held), 'the held Punch button is drawn differently');

    const pause = await rectOf(page, 'PauseButton');
    await fingers.tap(pause.cx, pause.cy);
    await waitFor(page, 'the pause menu', (s) => s.paused);
    await page.waitForTimeout(800);
    await smallestTarget(page, 'pause', all);
    await page.reload();
    await waitFor(page, 'the main menu', (s) => s.scene === '00_MainMenu');
    await page.waitForTimeout(800);
    fingers = await Fingers.on(page);
    await smallestTarget(page, 'menu', all);
    await openShop(page, fingers);
    await smallestTarget(page, 'shop', all);
    await page.screenshot({ path: `${SHOTS}/shop-phone.png` });
    const smallest = all.reduce((a, b) => (b.side < a.side ? b : a));
    console.log(`     smallest target: ${smallest.name} on the ${smallest.screen}, ${smallest.width.toFixed(1)}×${smallest.height.toFixed(1)} CSS px` +
                ` (${all.length} targets on the fight, pause, menu and shop screens)`);
    const small = all.filter((t) => t.side < MIN_TARGET_CSS_PX);
    assert.deepEqual(small, [], 'targets under 44 CSS px');
    await page.reload();
    await waitFor(page, 'the main menu', (s) => s.scene === '00_MainMenu');
    await page.waitForTimeout(800);
    fingers = await Fingers.on(page);
  });

  await step('the pause button pauses, Resume goes on', async () => {
    await freshFight();
    await tapUntil(page, fingers, 'PauseButton', 'the pause', (s) => s.paused);
    await page.waitForTimeout(1200);  // the pause screen fades in
    await page.screenshot({ path: `${SHOTS}/paused.png` });
    await tapUntil(page, fingers, 'ResumeButton', 'the fight again', FIGHT);
  });

  // The finger stays down on the glass all through: only the game letting go can stop the walk.
  async function expectLetGoOnResume(page, what, state) {
    await page.waitForTimeout(1200);
    await tapUntil(page, fingers, 'ResumeButton', 'the fight again', FIGHT);
    await expectNoWalk(`back from ${what} (${state} then)`);
    await fingers.lift(1);
  }

  await step('the tab hidden mid-walk pauses and lets go of the stick', async () => {
    const stick = await rectOf(page, 'Joystick');
    await fingers.press(1, stick.cx, stick.cy);
    await fingers.move(1, stick.cx + 70, stick.cy);
    await page.waitForTimeout(300);
    await hide(page, true);
    await hide(page, false);
    const s = await waitFor(page, 'the pause', (st) => st.paused, 3000);
    await expectLetGoOnResume(page, 'the hidden tab', s.fighter.state);
  });

  await step('turning the phone to portrait mid-walk pauses and lets go', async () => {
    await freshFight();
    const stick = await rectOf(page, 'Joystick');
    await fingers.press(1, stick.cx, stick.cy);
    await fingers.move(1, stick.cx + 70, stick.cy);
    await page.waitForTimeout(300);
    await page.setViewportSize({ width: 390, height: 844 });
    const s = await waitFor(page, 'the pause', (st) => st.paused, 3000);
    await page.screenshot({ path: `${SHOTS}/portrait.png` });
    await page.setViewportSize(PHONE.viewport);
    await expectLetGoOnResume(page, 'portrait', s.fighter.state);
  });

  await step('a purchase in the shop survives a reload', async () => {
    await page.reload();
    await waitFor(page, 'the main menu', (s) => s.scene === '00_MainMenu');
    await page.waitForTimeout(800);
    fingers = await Fingers.on(page);
    await openShop(page, fingers);
    const before = await page.evaluate(() => window.rumblerow.status());
    const after = await tapUntil(page, fingers, 'BuyButton', 'the coins to be spent', (s) => s.coins < before.coins);
    await page.screenshot({ path: `${SHOTS}/shop.png` });
    await page.reload();
    const reloaded = await waitFor(page, 'the main menu', (s) => s.scene === '00_MainMenu');
    assert.equal(reloaded.coins, after.coins, `coins after the reload (${before.coins} → ${after.coins})`);
    await page.waitForTimeout(800);
    await openShop(page, await Fingers.on(page));
    await page.screenshot({ path: `${SHOTS}/shop-after-reload.png` });
    assert.ok(reloaded.storageKept, 'the storage is kept');
  });

  await step('a difficulty chosen on the menu survives a reload', async () => {
    await page.reload();  // out of the shop
    await waitFor(page, 'the main menu', (s) => s.scene === '00_MainMenu');
    await page.waitForTimeout(800);
    fingers = await Fingers.on(page);
    const before = await page.evaluate(() => window.rumblerow.status());
    const chosen = await tapUntil(page, fingers, 'DifficultyButton', 'another difficulty',
                                  (s) => s.difficulty !== before.difficulty);
    await page.waitForTimeout(1500);  // the settings are copied to the browser's storage each second
    await page.reload();
    const reloaded = await waitFor(page, 'the main menu', (s) => s.scene === '00_MainMenu');
    assert.equal(reloaded.difficulty, chosen.difficulty, `${before.difficulty} → ${chosen.difficulty}`);
    await page.waitForTimeout(800);
    fingers = await Fingers.on(page);
  });

  await step('it starts again without a network (the offline copy)', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    const before = await page.evaluate(() => window.rumblerow.status());
    await page.context().setOffline(true);
    await page.reload();
    const offline = await waitFor(page, 'the main menu offline', (s) => s.scene === '00_MainMenu');
    await page.context().setOffline(false);
    assert.equal(offline.coins, before.coins);
  });

  await step('quitting from the menu ends the game and says the tab can be closed', async () => {
    await page.waitForTimeout(800);
    await tapUntil(page, fingers = await Fingers.on(page), 'QuitButton', 'the quit question',
                   () => true);
    const ok = await rectOf(page, 'OkButton');
    await page.waitForTimeout(800);
    await fingers.tap(ok.cx, ok.cy);
    await page.waitForFunction(() => /can be closed/.test(document.getElementById('message').textContent) &&
                                     document.getElementById('message').style.display === 'block', null, { timeout: 5000 });
    await page.screenshot({ path: `${SHOTS}/quit.png` });
  });

  await step('a cancelled touch lets go, with no complaint from the browser', async () => {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ id: 5, x: 200, y: 200 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
    await page.waitForTimeout(200);
  });

  await step('the fonts: the menu\'s glyphs at the start, the rest of a face only when a text needs it', async () => {
    const fetched = () => page.evaluate(() => performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname)
      .filter((p) => p.startsWith('/fonts/')));
    const atStart = await fetched();
    assert.deepEqual(atStart.sort(), ['/fonts/DejaVuSans-Bold-menu.woff2', '/fonts/DejaVuSans-menu.woff2']);
    await page.evaluate(() => document.fonts.load('24px "Rumble Sans"', 'Ж'));
    assert.ok((await fetched()).includes('/fonts/DejaVuSans-other.woff2'), 'a Cyrillic letter brought the rest of the face');
    assert.ok(await page.evaluate(() => document.fonts.check('24px "Rumble Sans"', 'Ж')));
  });

  await step('no error in the console', () => assert.deepEqual(errors, []));
  await page.context().close();

  await step('keys and a gamepad play it in a desktop browser', async () => {
    const context = await env.browser.newContext({ viewport: { width: 1280, height: 720 } });
    // A pad the page reads as the Gamepad API gives it: the test moves its stick and buttons.
    await context.addInitScript(() => {
      const button = () => ({ pressed: false, value: 0 });
      window.testPad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
                         buttons: Array.from({ length: 17 }, button) };
      navigator.getGamepads = () => [window.testPad];
      // As a browser does once a pad's button is pressed.
      window.addEventListener('load', () => window.dispatchEvent(new Event('gamepadconnected')));
    });
    const { page: desk, errors: deskErrors } = await menuPage(context, env.url);
    for (let t = 0; t < 4 && (await desk.evaluate(() => window.rumblerow.status())).fighter === null; t++) {
      await desk.keyboard.press('Enter');  // the menu opens on Play
      await desk.waitForTimeout(1500);
    }
    const a = await waitFor(desk, 'the fight', (s) => s.fighter !== null, 8000);
    await desk.waitForTimeout(1500);
    await desk.keyboard.down('ArrowRight');
    await desk.waitForTimeout(700);
    await desk.keyboard.up('ArrowRight');
    const b = await desk.evaluate(() => window.rumblerow.status());
    assert.ok(b.fighter.x > a.fighter.x + 0.5, `the arrow key walks (${a.fighter.x} → ${b.fighter.x})`);
    await desk.evaluate(() => { window.testPad.axes[0] = -1; });
    await desk.waitForTimeout(700);
    await desk.evaluate(() => { window.testPad.axes[0] = 0; });
    const c = await desk.evaluate(() => window.rumblerow.status());
    assert.ok(c.fighter.x < b.fighter.x - 0.5, `the pad's stick walks back (${b.fighter.x} → ${c.fighter.x})`);
    await desk.evaluate(() => { window.testPad.buttons[9] = { pressed: true, value: 1 }; });
    await desk.waitForTimeout(200);
    await desk.evaluate(() => { window.testPad.buttons[9] = { pressed: false, value: 0 }; });
    await waitFor(desk, 'the pause by the pad\'s start button', (s) => s.paused, 3000);
    await desk.screenshot({ path: `${SHOTS}/desktop-paused.png` });
    assert.deepEqual(deskErrors, []);
    await context.close();
  });

  // A player's street from its files: the example, then a copy named "Broken" whose wave table
  // names an enemy the game does not have.
  const streetWork = mkdtempSync(join(tmpdir(), 'rumblerow-streets-'));
  const backyard = resolve(new URL('../../examples/streets/Backyard', import.meta.url).pathname);
  const backyardFiles = ['Stage.json', 'StageData.json', 'Waves.json', 'Enemies/Bouncer.json'].map((f) => join(backyard, f));
  const brokenDir = join(streetWork, 'Broken');
  cpSync(backyard, brokenDir, { recursive: true });
  for (const f of ['Stage.json', 'StageData.json', 'Waves.json']) {
    let text = readFileSync(join(brokenDir, f), 'utf8').replaceAll('streets/Backyard/', 'streets/Broken/');
    if (f === 'Waves.json') text = text.replace('"Enemies/Charger"', '"Enemies/Ninja"');
    writeFileSync(join(brokenDir, f), text);
  }
  const brokenFiles = ['Stage.json', 'StageData.json', 'Waves.json', 'Enemies/Bouncer.json'].map((f) => join(brokenDir, f));
  const cards = async (page) => (await page.evaluate(() => window.rumblerow.status())).streetCards;
  async function openSelect(page, press) {
    for (let t = 0; t < 4 && !(await shown(page, 'CityStreets')); t++) {
      await press('StartButton');
      await page.waitForTimeout(1500);
    }
    await rectOf(page, 'LoadButton');
    await page.waitForTimeout(400);  // the select fades in
  }
  // The row slid by its arrow until the card is whole on the screen.
  async function slideTo(page, press, card) {
    for (let t = 0; t < 6; t++) {
      const r = await rectOf(page, card);
      if (r.x >= 0 && r.x + r.width <= 1280) return;
      await press('SlideOn');
      await page.waitForTimeout(400);
    }
    throw new Error(`the row does not slide to ${card}`);
  }
  async function pickStreet(page, press, files) {
    const before = await page.evaluate(() => window.rumblerow.status().streetNotice);
    const [chooser] = await Promise.all([page.waitForEvent('filechooser', { timeout: 8000 }), press('LoadButton')]);
    assert.ok(chooser.isMultiple(), 'the picker takes several files at once');
    await chooser.setFiles(files);
    return waitFor(page, 'the street select to say what became of the files', (s) => s.streetNotice !== '' && s.streetNotice !== before, 8000);
  }

  await step('a street loaded from its files is listed, kept over a reload and played; a broken one shows its problem', async () => {
    const p = await phonePage(env.browser, env.url);
    const tap = async (name) => { const r = await rectOf(p.page, name); await p.fingers.tap(r.cx, r.cy); };
    await openSelect(p.page, tap);
    const loaded = await pickStreet(p.page, tap, backyardFiles);
    assert.equal(loaded.streetNotice, 'The Backyard is loaded and kept in this browser.');
    assert.ok(loaded.streetCards.some((c) => c.startsWith('The Backyard |') && c.endsWith('| Made by a player')), loaded.streetCards.join('\n'));
    await p.page.screenshot({ path: `${SHOTS}/street-loaded-phone.png` });
    const targets = [];
    await smallestTarget(p.page, 'the street select', targets);
    const small = targets.filter((t) => t.side < MIN_TARGET_CSS_PX);
    assert.deepEqual(small, [], 'every control of the street select is big enough for a finger');

    const broken = await pickStreet(p.page, tap, brokenFiles);
    assert.match(broken.streetNotice, /^The street was not loaded: Waves\.json: .*"Enemies\/Ninja"/);
    assert.ok(broken.streetCards.some((c) => c.startsWith('Broken |') && c.includes('Enemies/Ninja')), broken.streetCards.join('\n'));
    await slideTo(p.page, tap, 'streets/Broken');
    await p.page.screenshot({ path: `${SHOTS}/street-broken-phone.png` });

    await p.page.reload();
    await waitFor(p.page, 'the main menu', (s) => s.scene === '00_MainMenu');
    await p.page.waitForTimeout(800);
    p.fingers = await Fingers.on(p.page);
    await openSelect(p.page, tap);
    const after = await cards(p.page);
    assert.ok(after.some((c) => c.startsWith('The Backyard |')), `kept over the reload: ${after.join(' / ')}`);
    assert.ok(!after.some((c) => c.startsWith('Broken |')), 'a broken pick is not kept');
    await tapUntil(p.page, p.fingers, 'streets/Backyard', 'the fight on the backyard', (s) => s.fighter !== null && s.street === 'streets/Backyard');
    const start = await waitFor(p.page, 'a running fight', FIGHT);
    await p.page.waitForTimeout(3000);
    const later = await waitFor(p.page, 'the fight going on', (s) => s.scene === '01_Street' && s.fighter !== null);
    assert.equal(later.street, 'streets/Backyard');
    await p.page.screenshot({ path: `${SHOTS}/street-backyard-fight.png` });
    assert.ok(start.fighter !== null);
    assert.deepEqual(p.errors, []);
    await p.context.close();
  });

  await step('the street select with loaded streets on a desktop screen, in Spanish', async () => {
    const context = await env.browser.newContext({ viewport: { width: 1280, height: 720 }, locale: 'es-ES' });
    const { page: desk, errors: deskErrors } = await menuPage(context, env.url);
    const click = async (name) => {
      const r = await rectOf(desk, name);
      const at = await desk.evaluate(([x, y]) => {
        const c = document.getElementById('game').getBoundingClientRect();
        return { x: c.left + x * c.width / 1280, y: c.top + y * c.height / 720 };
      }, [r.cx, r.cy]);
      await desk.mouse.click(at.x, at.y);
    };
    await openSelect(desk, click);
    const loaded = await pickStreet(desk, click, backyardFiles);
    assert.equal(loaded.streetNotice, 'The Backyard se ha cargado y queda guardada en este navegador.');
    assert.ok(loaded.streetCards.some((c) => c.startsWith('Los muelles al anochecer |')), loaded.streetCards.join('\n'));
    await pickStreet(desk, click, brokenFiles);
    await slideTo(desk, click, 'streets/Broken');
    await desk.screenshot({ path: `${SHOTS}/street-broken-desktop-es.png` });
    assert.deepEqual(deskErrors, []);
    await context.close();
  });
  rmSync(streetWork, { recursive: true, force: true });

  await step('a lost WebGL context comes back and the fight goes on drawing', async () => {
    const lost = await phonePage(env.browser, env.url);
    await intoTheFight(lost.page, lost.fingers);
    // Frames drawn in a second: before the loss, and once the context is back.
    const framesInASecond = async () => {
      await lost.page.evaluate(() => window.rumblerow.takeFrameLog());
      await lost.page.waitForTimeout(1000);
      return lost.page.evaluate(() => window.rumblerow.takeFrameLog().length);
    };
    const before = await framesInASecond();
    await lost.page.evaluate(async () => {
      const ext = document.getElementById('game').getContext('webgl').getExtension('WEBGL_lose_context');
      ext.loseContext();
      await new Promise((ok) => setTimeout(ok, 500));
      ext.restoreContext();
    });
    await lost.page.waitForTimeout(1000);
    const after = await framesInASecond();
    // A machine as slow as two cores draws few frames a second either way; the pace must come back.
    assert.ok(after >= Math.max(3, before / 2), `frames go on after the context came back (${before} a second before, ${after} after)`);
    assert.equal(await lost.page.evaluate(() => document.getElementById('game').getContext('webgl').isContextLost()), false);
    await lost.page.screenshot({ path: `${SHOTS}/fight-after-lost-context.png` });
    assert.deepEqual(lost.errors, []);
    await lost.context.close();
  });

  await step('without WebGL the page draws the same menu with Canvas 2D', async () => {
    const canvas = await phonePage(env.browser, env.url + '?painter=canvas');
    assert.equal((await canvas.page.evaluate(() => window.rumblerow.status())).painter, 'canvas');
    await canvas.page.screenshot({ path: `${SHOTS}/menu-canvas2d.png` });
    await intoTheFight(canvas.page, canvas.fingers, 'street-select-canvas2d');
    assert.deepEqual(canvas.errors, []);
    await canvas.context.close();
  });

  await step('where a worker cannot draw text, or fails, the page draws the glyphs, and they look the same', async () => {
    // The fighter's name in the HUD: text the fight draws after the worker is up.
    const nameOnScreen = async (init) => {
      const p = await phonePage(env.browser, env.url, init);
      await intoTheFight(p.page, p.fingers);
      const r = await rectOf(p.page, 'Name');
      const corner = await p.fingers.toPage(r.x, r.y);
      const far = await p.fingers.toPage(r.x + r.width, r.y + r.height);
      const shot = await p.page.screenshot({ clip: { x: corner.x, y: corner.y, width: far.x - corner.x, height: far.y - corner.y } });
      const { glyphs, workerGlyphs } = await p.page.evaluate(() => window.rumblerow.status());
      assert.deepEqual(p.errors, []);
      await p.context.close();
      return { shot, glyphs, workerGlyphs };
    };
    const byWorker = await nameOnScreen();
    const byPage = await nameOnScreen(() => { delete window.OffscreenCanvas; });
    // A worker that fails on the first glyph it is asked for: the page draws what it was asked.
    const afterFailure = await nameOnScreen(() => {
      window.Worker = class extends window.Worker {
        postMessage(message, transfer) {
          if (message && message.ticket) setTimeout(() => this.dispatchEvent(new ErrorEvent('error', { message: 'gone' })));
          else super.postMessage(message, transfer);
        }
      };
    });
    assert.equal(byWorker.glyphs, 'worker');
    assert.ok(byWorker.workerGlyphs > 0, 'the worker drew the fight\'s new glyphs');
    assert.equal(byPage.glyphs, 'page');
    assert.equal(byPage.workerGlyphs, 0);
    assert.equal(afterFailure.glyphs, 'page');
    writeFileSync(`${SHOTS}/name-by-worker.png`, byWorker.shot);
    writeFileSync(`${SHOTS}/name-by-page.png`, byPage.shot);
    writeFileSync(`${SHOTS}/name-after-worker-failure.png`, afterFailure.shot);
    assert.ok(byWorker.shot.equals(byPage.shot), 'the same pixels (name-by-worker.png, name-by-page.png)');
    assert.ok(byWorker.shot.equals(afterFailure.shot), 'the same pixels (name-after-worker-failure.png)');
  });

  await step('a browser that refuses storage runs the game and says progress will not be kept', async () => {
    const refused = await phonePage(env.browser, env.url, () => {
      Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('denied', 'SecurityError'); } });
    });
    const s = await refused.page.evaluate(() => window.rumblerow.status());
    assert.equal(s.storageKept, false);
    assert.equal(s.saveProblem, 'browser refused');
    await rectOf(refused.page, 'SaveProblemNotice');  // the menu's notice shows it
    await refused.page.screenshot({ path: `${SHOTS}/storage-refused.png` });
    await intoTheFight(refused.page, refused.fingers);
    assert.deepEqual(refused.errors, []);
    await refused.context.close();
  });

  await step('a damaged save in the browser is kept aside and the game starts over from the starter kit', async () => {
    // C++ exceptions carry the parse failure: this also shows they work in the wasm build.
    const damaged = await phonePage(env.browser, env.url, () => {
      if (sessionStorage.getItem('damaged')) return;
      sessionStorage.setItem('damaged', '1');
      localStorage.setItem('rumblerow:inventory', '%%% not a record %%%');
    });
    const kept = await damaged.page.evaluate(() => Object.keys(localStorage)
      .filter((k) => k.startsWith('rumblerow:inventory.damaged.')).map((k) => localStorage.getItem(k)));
    assert.deepEqual(kept, ['%%% not a record %%%']);
    const s = await damaged.page.evaluate(() => window.rumblerow.status());
    assert.equal(s.coins, 250, 'the starter coins');
    assert.ok(damaged.errors.length === 1 && damaged.errors[0].includes('could not be read'),
              `only the damaged record is reported: ${JSON.stringify(damaged.errors)}`);
    await intoTheFight(damaged.page, damaged.fingers);
    await damaged.context.close();
  });

  await step('full storage keeps the old save and says so', async () => {
    const full = await phonePage(env.browser, env.url, () => {
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (key !== 'rumblerow:probe' && localStorage.getItem('rumblerow:inventory') !== null) {
          throw new DOMException('full', 'QuotaExceededError');
        }
        return setItem.call(this, key, value);
      };
    });
    // The first run saved its records; the page reloads with those and the storage now full (the
    // menu's own first writes already meet it).
    await full.page.reload();
    const before = await waitFor(full.page, 'the main menu', (s) => s.scene === '00_MainMenu');
    await full.page.waitForTimeout(800);
    await openShop(full.page, await Fingers.on(full.page));
    const buy = await rectOf(full.page, 'BuyButton');
    await full.fingers.tap(buy.cx, buy.cy);
    const after = await waitFor(full.page, 'the save problem', (s) => s.saveProblem === 'browser full', 5000);
    await full.page.screenshot({ path: `${SHOTS}/storage-full-shop.png` });
    await full.page.reload();
    const reloaded = await waitFor(full.page, 'the main menu', (s) => s.scene === '00_MainMenu');
    assert.equal(reloaded.coins, before.coins, `the saved coins are what they were (${after.coins} shown after the buy)`);
    await full.context.close();
  });

  await step('a storage that fills up between visits: the saves are read, the menu says it is full', async () => {
    const full = await phonePage(env.browser, env.url, () => {
      if (!sessionStorage.getItem('full')) return;
      Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
    });
    await openShop(full.page, full.fingers);
    const buy = await rectOf(full.page, 'BuyButton');
    await full.fingers.tap(buy.cx, buy.cy);
    const bought = await waitFor(full.page, 'the purchase', (s) => s.coins < 250, 5000);
    await full.page.evaluate(() => sessionStorage.setItem('full', '1'));
    await full.page.reload();
    const s = await waitFor(full.page, 'the main menu', (st) => st.scene === '00_MainMenu');
    assert.equal(s.saveProblem, 'browser full');
    assert.equal(s.storageKept, true, 'what the storage holds is played with');
    assert.equal(s.coins, bought.coins, 'the saved coins, not the starter ones');
    await rectOf(full.page, 'SaveProblemNotice');
    await full.page.waitForTimeout(800);
    await full.page.screenshot({ path: `${SHOTS}/storage-full-on-reload.png` });
    assert.deepEqual(full.errors, []);
    await full.context.close();
  });

  await step('damaged records and settings on reload: told on the menu, kept aside in the storage', async () => {
    const damaged = await phonePage(env.browser, env.url);
    await openShop(damaged.page, damaged.fingers);
    const buy = await rectOf(damaged.page, 'BuyButton');
    await damaged.fingers.tap(buy.cx, buy.cy);
    await waitFor(damaged.page, 'the purchase', (s) => s.coins < 250, 5000);
    await damaged.page.evaluate(() => {
      localStorage.setItem('rumblerow:options', '{"difficulty": ');
      localStorage.setItem('rumblerow:settings.json', '{ not json');
    });
    damaged.errors.length = 0;
    await damaged.page.reload();
    const s = await waitFor(damaged.page, 'the main menu', (st) => st.scene === '00_MainMenu');
    await rectOf(damaged.page, 'SaveProblemNotice');
    const menuCoins = await damaged.page.evaluate(() => window.rumblerow.status().coins);
    assert.ok(menuCoins < 250, `the saved coins are shown (${menuCoins})`);
    assert.equal(s.coins, menuCoins);
    await damaged.page.waitForTimeout(800);
    await damaged.page.screenshot({ path: `${SHOTS}/damaged-on-reload.png` });
    const kept = await damaged.page.evaluate(() => ({
      options: Object.keys(localStorage).filter((k) => k.startsWith('rumblerow:options.damaged.')).map((k) => localStorage.getItem(k)),
      settings: localStorage.getItem('rumblerow:settings.json.bad'),
    }));
    assert.deepEqual(kept.options, ['{"difficulty": ']);
    assert.equal(kept.settings, '{ not json');
    await damaged.page.reload();
    await waitFor(damaged.page, 'the main menu', (st) => st.scene === '00_MainMenu');
    assert.equal(await damaged.page.evaluate(() => localStorage.getItem('rumblerow:settings.json.bad')), '{ not json',
                 'the damaged settings outlive a reload');
    await damaged.context.close();
  });

  await step('a new build deployed: the next start offers it, a tap reloads into it', async () => {
    const work = mkdtempSync(join(tmpdir(), 'rumble-deploy-'));
    const site = join(work, 'site');
    cpSync(SITE, site, { recursive: true });
    const server = await serve(site, 0);
    const url = `http://127.0.0.1:${server.address().port}/`;
    try {
      const context = await env.browser.newContext(PHONE);
      const page = await context.newPage();
      await page.goto(url);
      await waitFor(page, 'the main menu', (s) => s.scene === '00_MainMenu');
      const oldBuild = await page.evaluate(() => document.documentElement.dataset.build);
      await page.evaluate(() => navigator.serviceWorker.ready);
      // The deploy: the same game under a new build tag, compressed copies included.
      const newBuild = 'deployed' + Date.now().toString(16);
      for (const name of ['index.html', 'sw.js']) {
        const text = readFileSync(join(site, name), 'utf8').replaceAll(oldBuild, newBuild);
        writeFileSync(join(site, name), text);
        writeFileSync(join(site, name + '.br'), brotliCompressSync(text));
        writeFileSync(join(site, name + '.gz'), gzipSync(text));
      }
      await page.reload();
      await waitFor(page, 'the main menu', (s) => s.scene === '00_MainMenu');
      assert.equal(await page.evaluate(() => document.documentElement.dataset.build), oldBuild, 'this start runs the kept build');
      await page.waitForFunction(() => getComputedStyle(document.getElementById('update')).display !== 'none', null, { timeout: 20000 });
      const offer = await page.evaluate(() => {
        const r = document.getElementById('update').getBoundingClientRect();
        return { text: document.getElementById('update').textContent, height: r.height, x: r.x + r.width / 2, y: r.y + r.height / 2 };
      });
      assert.equal(offer.text, 'A new version is ready — tap to reload');
      assert.ok(offer.height >= MIN_TARGET_CSS_PX, `the offer is ${offer.height} px high`);
      await page.waitForTimeout(800);  // the menu fades in
      await page.screenshot({ path: `${SHOTS}/update-offer.png` });
      await page.touchscreen.tap(offer.x, offer.y);
      await page.waitForFunction((b) => document.documentElement.dataset.build === b, newBuild, { timeout: 20000 });
      await waitFor(page, 'the main menu of the new build', (s) => s.scene === '00_MainMenu');
      await context.close();
    } finally {
      await new Promise((ok) => server.close(ok));
      rmSync(work, { recursive: true, force: true });
    }
  });
} finally {
  await stop(env);
}
console.log(`screenshots in ${SHOTS}`);
if (failures) {
  console.log(`${failures} browser check(s) failed`);
  process.exit(1);
}
console.log('all browser checks passed');
