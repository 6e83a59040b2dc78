// The browser edition's half of tools/site/side_by_side.sh: walks each screen
// the way tools/desktop/pupil.sh walks the desktop program, in headless
// Chromium with a fresh page per picture, and takes its picture.
//
//   node browser_shots.mjs URL OUTDIR WORKDIR SETTLE_SECONDS < screens
//
// Each line of the screens reads "picture screen x,y,bar x,y,bar ...": the
// picture's name, the screen it shows, and the clicks (points in twips of
// the lesson) that lead there from the first lesson; the menu bar above a
// point is the desktop's and plays no part here. The splash (the screen the
// name box stands on) is taken with the name typed in, any other screen
// SETTLE seconds after it showed: OUTDIR/<picture>-browser.png, cropped to
// the layer's lesson area (850 × 580 at natural scale, the splash whole),
// and one second later WORKDIR/<picture>-browser-later.png, which tells the
// moving parts. What went wrong on the way goes to
// WORKDIR/<picture>-browser.note.
//
// puppeteer-core comes from tests/browser (npm ci --prefix tests/browser --ignore-scripts).
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { AUTOPLAY, CHROMIUM, QUIET_FLAGS } from '../../tests/browser/chromium.mjs';

const require = createRequire(new URL('../../tests/browser/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

const [url, outDir, workDir, settleSeconds] = process.argv.slice(2);
if (!settleSeconds) {
  console.error('usage: node browser_shots.mjs URL OUTDIR WORKDIR SETTLE_SECONDS < screens');
  process.exit(2);
}
const SETTLE_MS = Number(settleSeconds) * 1000;
const LATER_MS = 1000;
const LESSON = { width: 850, height: 580 };
// The desktop's screen, whose middle is where the pointer starts.
const VIEWPORT = { width: 1280, height: 900 };
const POLL_MS = 50;
const SHOWS_MS = 10_000;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

class Lost extends Error {}

const top = (page) => page.evaluate(() => window.klaverdak.describe());

// Waits until a screen other than layer `before` is on top.
async function newScreen(page, before, what) {
  const until = Date.now() + SHOWS_MS;
  for (;;) {
    const now = await top(page);
    if (now.layer !== undefined && now.layer !== before) return now;
    if (Date.now() > until) throw new Lost(`no new screen within ${SHOWS_MS / 1000} s after ${what}`);
    await sleep(POLL_MS);
  }
}

// The canvas of the screen on top and its place on the page.
async function canvasOf(page, screen) {
  return page.evaluate((name) => {
    const layers = [...document.querySelectorAll('.kd-layer')].filter((l) => !l.hidden && l.dataset.screen === name);
    if (!layers.length) return null;
    const box = layers[layers.length - 1].querySelector('.kd-canvas').getBoundingClientRect();
    return { x: box.left, y: box.top, width: box.width, height: box.height };
  }, screen);
}

async function shoot(page, screen, picture) {
  const box = await canvasOf(page, screen);
  if (!box) throw new Lost(`${screen} has no canvas on the page`);
  const clip = { x: box.x, y: box.y, width: Math.min(box.width, LESSON.width), height: Math.min(box.height, LESSON.height) };
  await page.screenshot({ path: join(outDir, `${picture}-browser.png`), clip });
  await sleep(LATER_MS);
  await page.screenshot({ path: join(workDir, `${picture}-browser-later.png`), clip });
}

async function take(browser, picture, screen, steps, problems) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(VIEWPORT);
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    await page.goto(url);
    // Where X puts the pointer on a new screen, and where it stays on the desktop.
    await page.mouse.move(VIEWPORT.width / 2, VIEWPORT.height / 2);
    await page.waitForFunction(() => window.klaverdak && window.klaverdak.openDialog(),
                               { polling: POLL_MS, timeout: 60_000 });
    await page.keyboard.type('Lotte', { delay: 40 });
    let shown = await top(page);
    if (shown.screen === screen) return await shoot(page, screen, picture);
    await page.keyboard.press('Enter');
    shown = await newScreen(page, shown.layer, 'the name');
    await sleep(SETTLE_MS);
    for (const step of steps) {
      const [x, y] = step.split(',').map(Number);
      const box = await canvasOf(page, shown.screen);
      if (!box) throw new Lost(`${shown.screen} has no canvas on the page`);
      await page.mouse.click(box.x + x / 15, box.y + y / 15);
      shown = await newScreen(page, shown.layer, `the click at (${x}, ${y}) on ${shown.screen}`);
      await sleep(SETTLE_MS);
    }
    if (shown.screen !== screen) throw new Lost(`the walk led to ${shown.screen}, not ${screen}`);
    return await shoot(page, screen, picture);
  } finally {
    await context.close();
  }
}

// The browser speaks the language the desktop program gets from LANG.
const language = (process.env.LANG || 'nl_BE').split('.')[0].replace('_', '-');
const profile = mkdtempSync(join(tmpdir(), 'klaverdak-side-by-side-'));
mkdirSync(join(profile, 'Default'));
writeFileSync(join(profile, 'Default', 'Preferences'), JSON.stringify({ intl: { accept_languages: language } }));
const browser = await puppeteer.launch({
  executablePath: CHROMIUM,
  args: ['--headless', ...QUIET_FLAGS, AUTOPLAY, '--force-device-scale-factor=1',
         // A screen as large as the desktop's X server, which the facts page reports.
         `--screen-info={${VIEWPORT.width}x${VIEWPORT.height}}`],
  userDataDir: profile,
});
let failed = 0;
try {
  for (const line of readFileSync(0, 'utf8').split('\n')) {
    const [picture, screen, ...steps] = line.trim().split(/\s+/);
    if (!screen) continue;
    const problems = [];
    try {
      await take(browser, picture, screen, steps, problems);
    } catch (e) {
      failed++;
      problems.unshift(e instanceof Lost ? e.message : `${e.name}: ${e.message}`);
    }
    if (problems.length) writeFileSync(join(workDir, `${picture}-browser.note`), problems.join('; ') + '\n');
    console.log(`browser ${picture}: ${problems.length ? problems.join('; ') : 'taken'}`);
  }
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
