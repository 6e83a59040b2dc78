// A pupil at the browser edition, for every walk, check and figure script:
// open the site, wait for the program, answer the name box, find a control
// by its name in what the program says is on top, click it where the page
// shows it, wait for the next screen, take screenshots. The engine under it
// is engine.mjs's; what the page offers the tests (window.klaverdak and
// the page's elements) is read in the first part below and nowhere else.
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, resolve, sep } from 'node:path';

export { DEFAULT_VIEWPORT, ENGINES, launchEngine } from './engine.mjs';

export const MENU = 'frmKlaverdakMenu';
export const SPLASH = 'frmIntro';
export const FIRST_LESSON = 'frmKlaverdak1';
export const NAME_BOX_TITLE = /^HALLO\b.*Beginnen we met KLAVERDAK \?$/s;
// A new screen ignores clicks for 500 ms (the double-click gate); the pupil
// waits a little longer.
export const GATE_MS = 600;
export const POLL_MS = 50;
export const STARTS_MS = 60_000;
export const CLICK_LEADS_ON_MS = 20_000;

export class Failure extends Error {}
// A check this engine cannot make (it does not offer what the check reads).
export class Skip extends Error {}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// ---- what the page offers the tests ------------------------------------------------

// The screen on top as the program describes it ({screen, layer, flow,
// offers}), or null before the program has started.
export const describeTop = (page) =>
  page.evaluate(() => (document.body && document.body.classList.contains('running') && window.klaverdak
    ? window.klaverdak.describe() : null));
// The message box or name box that is open ({title, ...}), or null.
export const openDialog = (page) => page.evaluate(() => (window.klaverdak ? window.klaverdak.openDialog() : null));
// The texts of the screen on top that lost lines.
export const cutTexts = (page) => page.evaluate(() => window.klaverdak.cutTexts());
// The page has all the screen's files (its "fetching" notice is gone).
export const fetched = (page) => page.evaluate(() => document.getElementById('fetching').hidden);
// The texts painted on the screen on top, as the page gives them to a reader.
export const paintedTexts = (page) => page.evaluate(() => [...document.querySelectorAll('.kd-layer:last-child .kd-painted')]
  .map((el) => el.textContent || el.getAttribute('aria-label') || ''));

// What the page shows at (x, y) once the program's last change is drawn:
// the screen whose layer it belongs to, whether it is a disabled control,
// and what it is (for a message).
const hitAt = (page, x, y) => page.evaluate(async (px, py) => {
  await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  const el = document.elementFromPoint(px, py);
  if (!el) return { screen: null, what: 'nothing' };
  const layer = el.closest('.kd-layer');
  return { screen: layer ? layer.dataset.screen : null, disabled: !!el.disabled,
           what: el.tagName.toLowerCase() + (el.className ? '.' + el.className : '') };
}, x, y);

// The place on the page of the lesson area of `screen`'s top layer, in CSS
// pixels, or null when it has none.
export const lessonBox = (page, screen) => page.evaluate((name) => {
  const layers = [...document.querySelectorAll('.kd-layer')].filter((l) => !l.hidden && l.dataset.screen === name);
  if (!layers.length) return null;
  const box = layers[layers.length - 1].querySelector('.kd-canvas').getBoundingClientRect();
  return { x: box.left, y: box.top, width: box.width, height: box.height };
}, screen);

// ---- the page's troubles ----------------------------------------------------------------

// The settings beside the page are optional: their 404 is expected. The
// browser asks for /favicon.ico by itself, not the page.
const isOptionalSettings = (url) => new URL(url).pathname.endsWith('/klaverdak.conf');
const isBrowsersOwn = (url) => new URL(url).pathname === '/favicon.ico';
const isExpected404 = (url) => { try { return isOptionalSettings(url) || isBrowsersOwn(url); } catch { return false; } };

// A fresh page (its viewport `viewport`) at `address`, whose errors,
// failed requests and error responses are collected in page.problems. A
// tab the page opens (a web link of a lesson) is closed at once.
export async function openSite(engine, address, { viewport, owner = engine, before = null } = {}) {
  const page = await owner.newPage(viewport);
  page.problems = [];
  // What the page's log says of the tunes and the film: the copy each plays
  // from, a copy that failed, a medium no copy of which plays (a problem).
  page.mediaLog = [];
  page.watch({
    consoleMessage: (type, text) => {
      if (!text.startsWith('Klaverdak media: ')) return;
      page.mediaLog.push(text);
      if (text.startsWith('Klaverdak media: no copy of ')) page.problems.push(text);
    },
    pageError: (message) => page.problems.push(`page error: ${message}`),
    consoleError: (text, url) => {
      if (url && isExpected404(url) && /\b404\b/.test(text)) return;
      page.problems.push(`console error: ${text}${url ? ` (${url})` : ''}`);
    },
    // The browser streams a tune or the film while it plays and drops the
    // stream when the page stops it or plays it again; a file that is not
    // there still fails by its 404.
    requestFailed: (url, errorText, stoppedStream) => {
      if (stoppedStream) return;
      page.problems.push(`request failed: ${url} (${errorText})`);
    },
    response: (url, status) => {
      if (status < 400 || (status === 404 && isExpected404(url))) return;
      page.problems.push(`HTTP ${status} for ${url}`);
    },
    popup: (close) => close(),
  });
  if (before) await page.beforeScripts(before);
  await page.goto(address);
  return page;
}

export function checkProblems(page) {
  if (page.problems && page.problems.length) throw new Failure(page.problems.join('\n'));
}

// ---- waiting ---------------------------------------------------------------------------

export const sameScreen = (a, b) => !!(a && b && a.screen === b.screen && a.layer === b.layer);

// A look into the page that a navigation cut short: asked again.
const isNavigationCut = (e) => /Execution context was destroyed|Cannot find context|navigat/i.test(e?.message || '');

// Polls until `test` gives something other than null or false, up to `ms`;
// fails at once when the page had a problem.
export async function poll(page, ms, test) {
  const end = Date.now() + ms;
  for (;;) {
    checkProblems(page);
    const result = await Promise.resolve().then(test).catch((e) => {
      if (isNavigationCut(e)) return null;
      throw e;
    });
    if (result !== null && result !== false && result !== undefined) return result;
    if (Date.now() >= end) return null;
    await sleep(POLL_MS);
  }
}

// Waits up to `ms` for `test`, answering message boxes with Enter meanwhile.
export const pollAnswering = (page, ms, test) =>
  poll(page, ms, async () => {
    if (await openDialog(page)) {
      await page.press('Enter');
      return null;
    }
    return test();
  });

// Waits until another screen than `from` is on top, answering message boxes
// meanwhile; the new screen, after its double-click gate unless `gate` is
// false, or null.
export async function nextScreen(page, from, ms, { gate = true } = {}) {
  const next = await pollAnswering(page, ms, async () => {
    const now = await describeTop(page);
    return now && !sameScreen(now, from) ? now : null;
  });
  if (!next || !gate) return next;
  await sleep(GATE_MS);
  return (await describeTop(page)) || next;
}

// The name box the splash asks, answered with `name`; the screen after it.
// `beforeAnswer(box)` runs while it is open (a screenshot, a look at it).
export async function giveName(page, { name = 'Jan', beforeAnswer = null, delay = 0 } = {}) {
  const box = await poll(page, STARTS_MS, () => openDialog(page));
  if (!box) throw new Failure('the name box did not open');
  if (!NAME_BOX_TITLE.test(box.title)) throw new Failure(`the name box is titled "${box.title}"`);
  const splash = await describeTop(page);
  if (!splash || splash.screen !== SPLASH) throw new Failure(`the name box is over ${splash?.screen}, not ${SPLASH}`);
  if (beforeAnswer) await beforeAnswer(box);
  await page.type(name, { delay });
  await page.press('Enter');
  const after = await nextScreen(page, splash, STARTS_MS);
  if (!after) throw new Failure('the splash did not move on after the name');
  return after;
}

// ---- controls ---------------------------------------------------------------------------

export function rowOf(here, control) {
  const row = (here.flow || []).find((r) => r.control === control);
  if (!row) throw new Failure(`${here.screen} has no control ${control} in its flow`);
  return row;
}

// A flow row the pupil can click: a control the program knows the target
// of, visible, enabled and with a place on the page.
export const usable = (row) => row.known && row.kind === 'control' && row.visible && row.enabled && row.w > 0 &&
  row.h > 0;

// The rows a click may leave the screen by, targets not in `seen` first.
export function ranked(here, seen) {
  const rows = [];
  for (const wantNew of [true, false]) {
    for (const row of here.flow || []) if (usable(row) && seen.has(row.target) !== wantNew) rows.push(row);
  }
  return rows;
}

export const middleOf = (row) => [row.x + row.w / 2, row.y + row.h / 2];

// The middle of the row's control, after checking that the page shows it
// there: on the page and on top. The program's state reaches the page at its
// next frame: the pupil clicks what the page shows by then (a button enabled
// a moment ago is still greyed until it is drawn so).
export async function aim(page, here, row) {
  const [x, y] = middleOf(row);
  const viewport = page.viewport;
  if (x < 0 || y < 0 || x >= viewport.width || y >= viewport.height) {
    throw new Failure(`${here.screen}: ${row.control} lies off the page, at ${row.x},${row.y} ${row.w}×${row.h}`);
  }
  let hit = await hitAt(page, x, y);
  for (let frames = 0; hit.disabled && row.enabled !== false && frames < 20; ++frames) hit = await hitAt(page, x, y);
  if (hit.screen !== here.screen) {
    throw new Failure(`${here.screen}: at the middle of ${row.control} (${Math.round(x)},${Math.round(y)}) ` +
                      `the page shows ${hit.what}${hit.screen ? ` of ${hit.screen}` : ''}`);
  }
  return [x, y];
}

// Clicks the row's control with the mouse, `count` times, where the page shows it.
export async function click(page, here, row, { count = 1 } = {}) {
  const [x, y] = await aim(page, here, row);
  await page.clickAt(x, y, { count });
}

// Taps it with a finger.
export async function tap(page, here, row) {
  const [x, y] = await aim(page, here, row);
  await page.tapAt(x, y);
}

// ---- a pupil's way through a chapter ---------------------------------------------

// The program's own timing: a click's handler may play a sound before it
// moves on; an example's steps come on its timers.
export const SCREEN_MOVES_ON_MS = 60_000;
const ROUND_MS = 7_000;
const OFFER_ROUNDS = 10;
const OFFER_ANSWERS_MS = 3_000;

// What a click may change: the screen, its usable rows, what else it
// offers (its buttons and hand-pointer controls without a row).
const stateOf = (here) =>
  JSON.stringify([here?.screen, here?.layer, (here?.flow || []).filter(usable).map((r) => r.control),
                  (here?.offers || []).map((o) => o.control)]);

// Leaves the screen as the desktop's round trip does: the flow rows whose
// target the program knows, targets not seen on this walk first, clicked
// while visible and enabled. When none leads on, the pupil does what else
// the screen offers (the steps of an example), round after round, while
// time passes and its timers may move it on; it gives up after a minute
// without a change. Menu rows are left alone: only the main menu has them,
// where the walk ends. The next screen, or null.
export async function leave(page, here, seen) {
  const tried = new Set();  // rows clicked here that did not lead on
  const untried = (now) => ranked(now, seen).filter((row) => !tried.has(row.control));
  const tryRows = async () => {
    for (;;) {
      const now = await describeTop(page);
      if (!sameScreen(now, here)) return nextScreen(page, here, 0);
      const [row] = untried(now);
      if (!row) return null;
      tried.add(row.control);
      await click(page, now, row);
      const next = await nextScreen(page, now, CLICK_LEADS_ON_MS);
      if (next) return next;
    }
  };
  let next = await tryRows();
  let deadline = Date.now() + SCREEN_MOVES_ON_MS;
  for (let round = 0; round < OFFER_ROUNDS && !next && Date.now() < deadline; ++round) {
    // Each offer once a round, also those that a click of this round brought.
    const clicked = new Set();
    for (;;) {
      const now = await describeTop(page);
      if (!sameScreen(now, here) || untried(now).length) break;
      const offer = (now.offers || []).find((o) => !clicked.has(o.control));
      if (!offer) break;
      clicked.add(offer.control);
      await click(page, now, offer);
      const changed = await pollAnswering(page, OFFER_ANSWERS_MS,
                                          async () => stateOf(await describeTop(page)) !== stateOf(now));
      if (changed) {
        deadline = Date.now() + SCREEN_MOVES_ON_MS;
        // What the click brought is clicked as a pupil does, not within a
        // double click of it (which the program ignores on purpose).
        await sleep(GATE_MS);
      }
    }
    if ((next = await tryRows())) break;
    await pollAnswering(page, Math.max(0, Math.min(ROUND_MS, deadline - Date.now())), async () => {
      const now = await describeTop(page);
      return !sameScreen(now, here) || untried(now).length > 0;
    });
    next = await tryRows();
  }
  return next;
}

// Every text of the screen shows whole: none lost its last lines to the
// browser's letters.
export async function checkTextsWhole(page, here) {
  const cut = await cutTexts(page);
  if (cut.length) throw new Failure(`${here.screen}: texts cut short: ${cut.map((t) => JSON.stringify(t)).join(', ')}`);
}

// From the screen shown to the main menu; the screens walked, in order.
export async function walkToMenu(page, first, shots) {
  const seen = new Set();
  let here = first;
  for (let step = 0; step < 300; ++step) {
    if (!seen.has(here.screen)) {
      seen.add(here.screen);
      await shots.take(page, here.screen);
      await checkTextsWhole(page, here);
    }
    if (here.screen === MENU) return shots.names;
    const next = await leave(page, here, seen);
    if (!next) {
      const now = (await describeTop(page)) || here;
      const rows = (now.flow || []).map((r) => `${r.control}→${r.target}${r.known ? '' : ' (unknown)'} ${r.kind}` +
                                               `${r.visible ? '' : ' hidden'}${r.enabled ? '' : ' disabled'}`);
      const offered = (now.offers || []).map((o) => o.control);
      throw new Failure(`stuck on ${now.screen}; its flow: ${rows.join(', ') || 'none'}; ` +
                        `it offers besides: ${offered.join(', ') || 'nothing'}`);
    }
    here = next;
  }
  throw new Failure(`no way back to the menu after ${shots.names.join(' ')}`);
}

// ---- one check on one page -----------------------------------------------------------

// Each check gets a fresh page at its address (with `before` run before the
// page's scripts); a check that fails leaves a screenshot of where it was,
// OUTDIR/<check>-failed.png.
export async function onFreshPage(engine, address, outdir, name, check, viewport, before = null) {
  const page = await openSite(engine, address, { viewport, before });
  const shots = new Shots(outdir, name);
  try {
    const screens = await check(page, shots);
    checkProblems(page);
    return screens;
  } catch (e) {
    if (e instanceof Skip) throw e;
    const shot = join(outdir, `${name}-failed.png`);
    await page.screenshot(shot).catch(() => {});
    if (e instanceof Failure) e.message += `\n(the page then: ${shot})`;
    e.shown = shots.names;
    throw e;
  } finally {
    await page.close();
  }
}

// ---- screenshots ------------------------------------------------------------------------

// Screenshots named OUTDIR/<prefix>-<nn>-<name>.png, numbered in order.
export class Shots {
  constructor(outdir, prefix) {
    Object.assign(this, { outdir, prefix, names: [] });
  }
  async take(page, name) {
    this.names.push(name);
    const nn = String(this.names.length).padStart(2, '0');
    await page.screenshot(join(this.outdir, `${this.prefix}-${nn}-${name}.png`));
  }
}

// ---- the site ---------------------------------------------------------------------------

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.opus': 'audio/ogg',
  '.webm': 'video/webm',
  '.m4a': 'audio/mp4',
  '.mp4': 'video/mp4',
  '.woff2': 'font/woff2',
  '.ttf': 'font/ttf',
  '.otf': 'font/otf',
  '.png': 'image/png',
  '.gif': 'image/gif',
  '.jpg': 'image/jpeg',
  '.json': 'application/json',
};

// The file under `root` that `url` names, or null (also for a name that
// would lead out of it).
export function fileFor(root, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://site').pathname);
  } catch {
    return null;
  }
  const file = resolve(join(root, name.endsWith('/') ? name + 'index.html' : name));
  if (!file.startsWith(root + sep)) return null;
  try {
    return statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

// Serves the folder `root` on this machine's loopback address only, on a
// port the system picks; {base, close()}.
export async function serveSite(root) {
  const server = createServer((request, response) => {
    const file = request.method === 'GET' || request.method === 'HEAD' ? fileFor(root, request.url) : null;
    if (!file) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Content-Length': statSync(file).size,
      'Cache-Control': 'no-cache',
    });
    if (request.method === 'HEAD') response.end();
    else createReadStream(file).pipe(response);
  });
  await new Promise((started, failed) => {
    server.once('error', failed);
    server.listen(0, '127.0.0.1', started);
  });
  return { base: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}
