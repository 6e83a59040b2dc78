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
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { Failure, describeTop, lessonBox, launchEngine, openDialog, poll, sleep } from '../../tests/browser/pupil.mjs';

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
const SHOWS_MS = 10_000;

// Waits until a screen other than layer `before` is on top.
async function newScreen(page, before, what) {
  const now = await poll(page, SHOWS_MS, async () => {
    const top = await describeTop(page);
    return top && top.layer !== undefined && top.layer !== before ? top : null;
  });
  if (!now) throw new Failure(`no new screen within ${SHOWS_MS / 1000} s after ${what}`);
  return now;
}

async function shoot(page, screen, picture) {
  const box = await lessonBox(page, screen);
  if (!box) throw new Failure(`${screen} has no canvas on the page`);
  const clip = { x: box.x, y: box.y, width: Math.min(box.width, LESSON.width), height: Math.min(box.height, LESSON.height) };
  await page.screenshot(join(outDir, `${picture}-browser.png`), clip);
  await sleep(LATER_MS);
  await page.screenshot(join(workDir, `${picture}-browser-later.png`), clip);
}

async function take(engine, picture, screen, steps, problems) {
  const context = await engine.newContext();
  try {
    const page = await context.newPage(VIEWPORT);
    page.watch({ pageError: (message) => problems.push(`page error: ${message}`) });
    await page.goto(url);
    // Where X puts the pointer on a new screen, and where it stays on the desktop.
    await page.moveTo(VIEWPORT.width / 2, VIEWPORT.height / 2);
    if (!(await poll(page, 60_000, () => openDialog(page)))) throw new Failure('the name box did not open');
    await page.type('Lotte', { delay: 40 });
    let shown = await describeTop(page);
    if (shown.screen === screen) return await shoot(page, screen, picture);
    await page.press('Enter');
    shown = await newScreen(page, shown.layer, 'the name');
    await sleep(SETTLE_MS);
    for (const step of steps) {
      const [x, y] = step.split(',').map(Number);
      const box = await lessonBox(page, shown.screen);
      if (!box) throw new Failure(`${shown.screen} has no canvas on the page`);
      await page.clickAt(box.x + x / 15, box.y + y / 15);
      shown = await newScreen(page, shown.layer, `the click at (${x}, ${y}) on ${shown.screen}`);
      await sleep(SETTLE_MS);
    }
    if (shown.screen !== screen) throw new Failure(`the walk led to ${shown.screen}, not ${screen}`);
    return await shoot(page, screen, picture);
  } finally {
    await context.close();
  }
}

// The browser speaks the language the desktop program gets from LANG.
const language = (process.env.LANG || 'nl_BE').split('.')[0].replace('_', '-');
const engine = await launchEngine({
  engine: 'chromium', autoplay: true, language,
  args: ['--force-device-scale-factor=1',
         // A screen as large as the desktop's X server, which the facts page reports.
         `--screen-info={${VIEWPORT.width}x${VIEWPORT.height}}`],
});
let failed = 0;
try {
  for (const line of readFileSync(0, 'utf8').split('\n')) {
    const [picture, screen, ...steps] = line.trim().split(/\s+/);
    if (!screen) continue;
    const problems = [];
    try {
      await take(engine, picture, screen, steps, problems);
    } catch (e) {
      failed++;
      problems.unshift(e instanceof Failure ? e.message : `${e.name}: ${e.message}`);
    }
    if (problems.length) writeFileSync(join(workDir, `${picture}-browser.note`), problems.join('; ') + '\n');
    console.log(`browser ${picture}: ${problems.length ? problems.join('; ') : 'taken'}`);
  }
} finally {
  await engine.close();
}
process.exit(failed ? 1 : 0);
