// The pupil's walk through the browser edition, in headless Chromium with the
// real mouse and keyboard: the name box, a double click that must move on
// one screen only, and every chapter from its teacher's link to the main
// menu, then on to the next chapter by the menu's button. The spyware
// chapter's facts page must name this browser and its language.
//
//   node walk.mjs SITE OUTDIR [CHECK...]
//
// CHECK (start, double-click or a chapter's name) picks some of the checks.
// Serves SITE on 127.0.0.1 itself, leaves a screenshot of every screen in
// OUTDIR and prints what it walked; the exit status is 0 only when all passed.
import { createReadStream, mkdirSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, resolve, sep } from 'node:path';
import puppeteer from 'puppeteer-core';

import { CHAPTERS } from './chapters.mjs';
import { AUTOPLAY, CHROMIUM, LOOPBACK_ONLY, QUIET_FLAGS } from './chromium.mjs';

const MENU = 'frmKlaverdakMenu';
const SPLASH = 'frmIntro';
const NAME_BOX_TITLE = /^HALLO\b.*Beginnen we met KLAVERDAK \?$/s;
// The program's own timing: a new screen ignores clicks for 500 ms (the
// double-click gate); a click's handler may play a sound before it moves on.
const GATE_MS = 600;
const POLL_MS = 100;
const CLICK_LEADS_ON_MS = 20_000;
const SCREEN_MOVES_ON_MS = 60_000;
const ROUND_MS = 7_000;
const OFFER_ROUNDS = 10;
const OFFER_ANSWERS_MS = 3_000;
const STARTS_MS = 60_000;

class Failure extends Error {}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// ---- the site ------------------------------------------------------------------

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.opus': 'audio/ogg',
  '.webm': 'video/webm',
  '.woff2': 'font/woff2',
  '.ttf': 'font/ttf',
  '.otf': 'font/otf',
  '.png': 'image/png',
  '.gif': 'image/gif',
  '.jpg': 'image/jpeg',
  '.json': 'application/json',
};

function fileFor(root, url) {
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

// Only on this machine's loopback address, on a port the system picks.
function serve(root) {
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
  return new Promise((started, failed) => {
    server.once('error', failed);
    server.listen(0, '127.0.0.1', () => started(server));
  });
}

// ---- the page --------------------------------------------------------------------

// The settings beside the page are optional: their 404 is expected. The
// browser asks for /favicon.ico by itself, not the page.
const isOptionalSettings = (url) => new URL(url).pathname.endsWith('/klaverdak.conf');
const isBrowsersOwn = (url) => new URL(url).pathname === '/favicon.ico';
// The browser streams a tune or the film while it plays and drops the
// stream when the page stops it or plays it again; a file that is not
// there still fails by its 404.
const isStoppedStream = (request) =>
  request.resourceType() === 'media' && request.failure()?.errorText === 'net::ERR_ABORTED';

// A fresh page at `address` whose errors, failed requests and error
// responses are collected in page.problems.
async function openPage(browser, address) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  page.problems = [];
  page.on('pageerror', (e) => page.problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() !== 'error') return;
    const url = m.location() && m.location().url;
    if (url && (isOptionalSettings(url) || isBrowsersOwn(url)) && /\b404\b/.test(m.text())) return;
    page.problems.push(`console error: ${m.text()}${url ? ` (${url})` : ''}`);
  });
  // A web link the lesson opens gets a tab of its own: closed at once.
  page.on('popup', (tab) => tab && tab.close().catch(() => {}));
  page.on('requestfailed', (r) => {
    if (isStoppedStream(r)) return;
    page.problems.push(`request failed: ${r.url()} (${r.failure()?.errorText})`);
  });
  page.on('response', (r) => {
    if (r.status() < 400 || (r.status() === 404 && (isOptionalSettings(r.url()) || isBrowsersOwn(r.url())))) return;
    page.problems.push(`HTTP ${r.status()} for ${r.url()}`);
  });
  await page.goto(address);
  return page;
}

function checkProblems(page) {
  if (page.problems.length) throw new Failure(page.problems.join('\n'));
}

// The screen on top, or null before the program has started.
const describe = (page) =>
  page.evaluate(() => (document.body.classList.contains('running') ? window.klaverdak.describe() : null));
const openDialog = (page) => page.evaluate(() => window.klaverdak.openDialog());

const sameScreen = (a, b) => a && b && a.screen === b.screen && a.layer === b.layer;

// Polls until `test` gives something other than null or false, up to `ms`.
async function poll(page, ms, test) {
  const end = Date.now() + ms;
  for (;;) {
    checkProblems(page);
    const result = await test();
    if (result !== null && result !== false) return result;
    if (Date.now() >= end) return null;
    await sleep(POLL_MS);
  }
}

// Waits up to `ms` for `test`, answering message boxes meanwhile.
const pollAnswering = (page, ms, test) =>
  poll(page, ms, async () => {
    if (await openDialog(page)) {
      await page.keyboard.press('Enter');
      return null;
    }
    return test();
  });

// Waits until another screen is on top, answering message boxes with Enter
// meanwhile; the new screen, after its double-click gate, or null.
async function nextScreen(page, from, ms) {
  const next = await pollAnswering(page, ms, async () => {
    const now = await describe(page);
    return now && !sameScreen(now, from) ? now : null;
  });
  if (!next) return null;
  await sleep(GATE_MS);
  return (await describe(page)) || next;
}

// The name box the splash asks; answered with "Jan", the screen after it.
async function giveName(page, shots) {
  const box = await poll(page, STARTS_MS, () => openDialog(page));
  if (!box) throw new Failure('the name box did not open');
  if (!NAME_BOX_TITLE.test(box.title)) throw new Failure(`the name box is titled "${box.title}"`);
  const splash = await describe(page);
  if (!splash || splash.screen !== SPLASH) throw new Failure(`the name box is over ${splash?.screen}, not ${SPLASH}`);
  if (shots) await shots.take(page, 'name-box');
  await page.keyboard.type('Jan');
  await page.keyboard.press('Enter');
  const after = await nextScreen(page, splash, STARTS_MS);
  if (!after) throw new Failure('the splash did not move on after the name');
  return after;
}

function rowOf(here, control) {
  const row = (here.flow || []).find((r) => r.control === control);
  if (!row) throw new Failure(`${here.screen} has no control ${control} in its flow`);
  return row;
}

// Clicks the row's control with the mouse at the middle of its place,
// after checking that the page shows it there: on the page and on top.
async function click(page, here, row, count = 1) {
  const x = row.x + row.w / 2;
  const y = row.y + row.h / 2;
  const viewport = page.viewport();
  if (x < 0 || y < 0 || x >= viewport.width || y >= viewport.height) {
    throw new Failure(`${here.screen}: ${row.control} lies off the page, at ${row.x},${row.y} ${row.w}×${row.h}`);
  }
  // The program's state reaches the page at its next frame: the pupil
  // clicks what the page shows by then (a button enabled a moment ago is
  // still greyed until it is drawn so).
  const hitAt = () => page.evaluate(async (px, py) => {
    await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
    const el = document.elementFromPoint(px, py);
    if (!el) return { screen: null, what: 'nothing' };
    const layer = el.closest('.kd-layer');
    return { screen: layer ? layer.dataset.screen : null, disabled: !!el.disabled,
             what: el.tagName.toLowerCase() + (el.className ? '.' + el.className : '') };
  }, x, y);
  let hit = await hitAt();
  for (let frames = 0; hit.disabled && row.enabled !== false && frames < 20; ++frames) hit = await hitAt();
  if (hit.screen !== here.screen) {
    throw new Failure(`${here.screen}: at the middle of ${row.control} (${Math.round(x)},${Math.round(y)}) ` +
                      `the page shows ${hit.what}${hit.screen ? ` of ${hit.screen}` : ''}`);
  }
  await page.mouse.click(x, y, { count });
}

// ---- the walk --------------------------------------------------------------------

// Screenshots named OUTDIR/<prefix>-<nn>-<name>.png, numbered in order.
class Shots {
  constructor(outdir, prefix) {
    Object.assign(this, { outdir, prefix, names: [] });
  }
  async take(page, name) {
    this.names.push(name);
    const nn = String(this.names.length).padStart(2, '0');
    await page.screenshot({ path: join(this.outdir, `${this.prefix}-${nn}-${name}.png`) });
  }
}

const usable = (row) => row.known && row.kind === 'control' && row.visible && row.enabled;

// The rows a click may leave the screen by, targets not seen on this walk first.
function ranked(here, seen) {
  const rows = [];
  for (const wantNew of [true, false]) {
    for (const row of here.flow || []) if (usable(row) && seen.has(row.target) !== wantNew) rows.push(row);
  }
  return rows;
}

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
async function leave(page, here, seen) {
  const tried = new Set();  // rows clicked here that did not lead on
  const untried = (now) => ranked(now, seen).filter((row) => !tried.has(row.control));
  const tryRows = async () => {
    for (;;) {
      const now = await describe(page);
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
      const now = await describe(page);
      if (!sameScreen(now, here) || untried(now).length) break;
      const offer = (now.offers || []).find((o) => !clicked.has(o.control));
      if (!offer) break;
      clicked.add(offer.control);
      await click(page, now, offer);
      const changed = await pollAnswering(page, OFFER_ANSWERS_MS,
                                          async () => stateOf(await describe(page)) !== stateOf(now));
      if (changed) deadline = Date.now() + SCREEN_MOVES_ON_MS;
    }
    if ((next = await tryRows())) break;
    await pollAnswering(page, Math.max(0, Math.min(ROUND_MS, deadline - Date.now())), async () => {
      const now = await describe(page);
      return !sameScreen(now, here) || untried(now).length > 0;
    });
    next = await tryRows();
  }
  return next;
}

// Every text of the screen shows whole: none lost its last lines to the
// browser's letters.
async function checkTextsWhole(page, here) {
  const cut = await page.evaluate(() => window.klaverdak.cutTexts());
  if (cut.length) throw new Failure(`${here.screen}: texts cut short: ${cut.map((t) => JSON.stringify(t)).join(', ')}`);
}

// From the screen shown to the main menu; the screens walked, in order.
async function walkToMenu(page, first, shots) {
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
      const now = (await describe(page)) || here;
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

// ---- the checks -------------------------------------------------------------------

// Each check gets a fresh page at its address; a check that fails leaves a
// screenshot of where it was, OUTDIR/<check>-failed.png.
async function onPage(browser, address, outdir, name, check) {
  const page = await openPage(browser, address);
  const shots = new Shots(outdir, name);
  try {
    const screens = await check(page, shots);
    checkProblems(page);
    return screens;
  } catch (e) {
    const shot = join(outdir, `${name}-failed.png`);
    await page.screenshot({ path: shot }).catch(() => {});
    if (e instanceof Failure) e.message += `\n(the page then: ${shot})`;
    e.shown = shots.names;
    throw e;
  } finally {
    await page.close();
  }
}

const start = (browser, base, outdir) =>
  onPage(browser, base + '/', outdir, 'start', async (page, shots) => {
    const first = await giveName(page, shots);
    if (first.screen !== 'frmKlaverdak1') throw new Failure(`after the name: ${first.screen}, not frmKlaverdak1`);
    await shots.take(page, first.screen);
    return [SPLASH, first.screen];
  });

// A screen reader reads the first lesson from the browser's accessibility
// tree: its texts in reading order, its picture by what it shows, and the
// button by its caption; the painted canvas itself is not read.
const FIRST_LESSON_READ = [
  ['StaticText', 'Surfen op het internet : we doen het graag en we leren ervan bij.'],
  ['StaticText', 'Door het internet wordt de grote wereld opeens een heel stuk kleiner.'],
  ['image', 'Een kind dat op een golf over het internet surft'],
  ['StaticText', "Met KLAVERDAK proberen we je te leren hoe je zo'n ongewenste zaken kan vermijden als je op het " +
                 'internet surft.'],
  ['button', 'Volgende'],
];

const reader = (browser, base, outdir) =>
  onPage(browser, base + '/', outdir, 'reader', async (page, shots) => {
    const first = await giveName(page, null);
    if (first.screen !== 'frmKlaverdak1') throw new Failure(`after the name: ${first.screen}, not frmKlaverdak1`);
    const tree = await page.accessibility.snapshot({ interestingOnly: true });
    const read = [];
    const walk = (node) => {
      if (node.name) read.push([node.role, node.name.replace(/\s+/g, ' ').trim()]);
      for (const child of node.children || []) walk(child);
    };
    walk(tree);
    let at = 0;
    for (const [role, name] of FIRST_LESSON_READ) {
      const found = read.findIndex(([r, n], i) => i >= at && r === role && n === name);
      if (found < 0) {
        throw new Failure(`the reader does not read ${role} "${name}" after ${JSON.stringify(read[at - 1])}; ` +
                          `it reads: ${read.map(([r, n]) => `${r} "${n.slice(0, 40)}"`).join(', ')}`);
      }
      at = found + 1;
    }
    await shots.take(page, first.screen);
    return [first.screen];
  });

// On a tablet (touch, twice the pixels, 1024 × 768) a tap on "volgende"
// moves on, and the lesson fills the screen without scrolling.
const tablet = (browser, base, outdir) =>
  onPage(browser, base + '/#chapter=internet', outdir, 'tablet', async (page, shots) => {
    await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.reload();
    const first = await giveName(page, null);
    if (first.screen !== 'frmKlaverdak1') throw new Failure(`after the name: ${first.screen}, not frmKlaverdak1`);
    const scrolls = await page.evaluate(() => document.scrollingElement.scrollHeight > window.innerHeight ||
                                               document.scrollingElement.scrollWidth > window.innerWidth);
    if (scrolls) throw new Failure('the page scrolls on a tablet');
    await sleep(GATE_MS);
    const row = rowOf(first, 'cmdVolgende');
    await page.touchscreen.tap(row.x + row.w / 2, row.y + row.h / 2);
    const next = await nextScreen(page, first, CLICK_LEADS_ON_MS);
    if (!next || next.screen !== 'frmKlaverdak1B') throw new Failure(`the tap led to ${next?.screen}`);
    await shots.take(page, next.screen);
    return [first.screen, next.screen];
  });

// A child's double click on "volgende" moves on one screen, not two.
const doubleClick = (browser, base, outdir) =>
  onPage(browser, base + '/#chapter=internet', outdir, 'double-click', async (page, shots) => {
    const first = await giveName(page, null);
    if (first.screen !== 'frmKlaverdak1') throw new Failure(`after the name: ${first.screen}, not frmKlaverdak1`);
    await click(page, first, rowOf(first, 'cmdVolgende'), 2);
    const next = await nextScreen(page, first, CLICK_LEADS_ON_MS);
    if (!next || next.screen !== 'frmKlaverdak1B') throw new Failure(`the double click led to ${next?.screen}`);
    await sleep(3000);
    const later = await describe(page);
    if (!sameScreen(later, next)) throw new Failure(`3 s after the double click: ${later?.screen}, not frmKlaverdak1B`);
    await shots.take(page, later.screen);
    return [first.screen, later.screen];
  });

// The Dutch names the facts page gives the languages and countries a walk's
// browser may have.
const DUTCH_NAMES = { en: 'Engels', nl: 'Nederlands', fr: 'Frans', de: 'Duits', US: 'Verenigde Staten',
                      BE: 'België', NL: 'Nederland', GB: 'Verenigd Koninkrijk', FR: 'Frankrijk', DE: 'Duitsland' };

// The spyware chapter opens on what a web page learns of the pupil: this
// browser's name and version, its language and country in Dutch.
async function checkFacts(page, browser) {
  const texts = await page.evaluate(() => [...document.querySelectorAll('.kd-layer:last-child .kd-painted')]
    .map((el) => el.textContent || el.getAttribute('aria-label') || ''));
  const [language, country] = (await page.evaluate(() => navigator.language)).split('-');
  const version = /\/(\d+\.\d+)/.exec(await browser.version())[1];
  if (!DUTCH_NAMES[language] || !DUTCH_NAMES[country]) {
    throw new Failure(`the walk does not know the Dutch names for ${language}-${country}`);
  }
  for (const text of [`Chromium ${version}`, DUTCH_NAMES[language], `${DUTCH_NAMES[country]} (tijdzone `]) {
    if (!texts.some((t) => t.includes(text))) {
      throw new Failure(`the facts page does not show "${text}" (browser ${version}, ${language}-${country}); ` +
                        `it shows: ${texts.filter(Boolean).join(' | ')}`);
    }
  }
}

// From the chapter's link to the main menu, and from there into the next
// chapter (after the last, the first with a button) by the menu's button.
function chapter(browser, base, outdir, index) {
  const { name, first } = CHAPTERS[index];
  const next = CHAPTERS.slice(index + 1).find((c) => c.button) || CHAPTERS.find((c) => c.button);
  return onPage(browser, `${base}/#chapter=${name}`, outdir, name, async (page, shots) => {
    const shown = await giveName(page, null);
    if (shown.screen !== first) throw new Failure(`the link opened ${shown.screen}, not ${first}`);
    if (name === 'spyware') await checkFacts(page, browser);
    const walked = await walkToMenu(page, shown, shots);
    const menu = await describe(page);
    await click(page, menu, rowOf(menu, next.button));
    const opened = await nextScreen(page, menu, CLICK_LEADS_ON_MS);
    if (!opened || opened.screen !== next.first) {
      throw new Failure(`the menu's ${next.button} opened ${opened?.screen}, not ${next.first}`);
    }
    return walked;
  });
}

// ---- main -------------------------------------------------------------------------

async function main() {
  const [siteArg, outArg, ...picked] = process.argv.slice(2);
  if (!siteArg || !outArg) {
    console.error('usage: node walk.mjs SITE OUTDIR [start|reader|tablet|double-click|CHAPTER...]');
    return 2;
  }
  const names = ['start', 'reader', 'tablet', 'double-click', ...CHAPTERS.map((c) => c.name)];
  const unknown = picked.filter((name) => !names.includes(name));
  if (unknown.length) {
    console.error(`no check called ${unknown.join(', ')}; the checks: ${names.join(' ')}`);
    return 2;
  }
  const site = resolve(siteArg);
  if (!fileFor(site, '/index.html')) {
    console.error(`no site at ${site}: index.html is missing`);
    return 2;
  }
  const outdir = resolve(outArg);
  mkdirSync(outdir, { recursive: true });
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}`;
  // A fresh profile each time, gone afterwards.
  const profile = mkdtempSync(join(tmpdir(), 'klaverdak-walk-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    args: ['--headless', ...QUIET_FLAGS, AUTOPLAY, ...LOOPBACK_ONLY],
    userDataDir: profile,
  });

  const checks = [
    ['start', () => start(browser, base, outdir)],
    ['reader', () => reader(browser, base, outdir)],
    ['tablet', () => tablet(browser, base, outdir)],
    ['double-click', () => doubleClick(browser, base, outdir)],
    ...CHAPTERS.map((c, i) => [c.name, () => chapter(browser, base, outdir, i)]),
  ].filter(([name]) => !picked.length || picked.includes(name));
  const results = [];
  try {
    for (const [name, check] of checks) {
      const began = Date.now();
      let screens = [];
      let error = null;
      try {
        screens = await check();
      } catch (e) {
        error = e instanceof Failure ? e.message : e.stack || String(e);
        screens = e.shown || [];
      }
      const seconds = ((Date.now() - began) / 1000).toFixed(1);
      results.push({ name, screens, seconds, error });
      console.log(`${error ? 'FAIL' : 'ok  '} ${name} (${seconds} s): ${screens.length} screens`);
      if (error) console.log('     ' + error.replace(/\n/g, '\n     '));
    }
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }

  console.log('\nThe walk:');
  for (const r of results) {
    console.log(`  ${r.name.padEnd(12)} ${String(r.screens.length).padStart(3)} screens ` +
                `${r.seconds.padStart(6)} s  ${r.error ? 'FAILED after ' : ''}${r.screens.join(' ')}`);
  }
  const failed = results.filter((r) => r.error).length;
  console.log(`Screenshots in ${outdir}`);
  console.log(`${results.length - failed} passed, ${failed} failed`);
  return failed ? 1 : 0;
}

process.exitCode = await main();
