// The SCORM package in a learning platform's frame: a test platform
// (tests/browser/scorm/, scorm-again as its SCORM 1.2 run-time) frames a
// chapter's launch page on this machine, and a pupil walks it in Chromium.
// Afterwards the run-time must hold what a teacher reads: the chapter
// completed, the place, the visit's time, the link quiz's first score; the
// name box offered the platform's name and the closing page thanked it; a
// chapter left half way goes on at that screen when it is opened again.
//
// node tests/browser/scorm_walk.mjs PACKAGE.zip OUTDIR
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import {
  Failure, Shots, checkProblems, click, describeTop, giveName, launchEngine, nextScreen, openSite, paintedTexts,
  poll, rowOf, serveSite, walkToMenu, SCREEN_MOVES_ON_MS,
} from './pupil.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [zip, outdir] = process.argv.slice(2);
if (!zip || !outdir) {
  console.error('usage: node scorm_walk.mjs PACKAGE.zip OUTDIR');
  process.exit(2);
}
mkdirSync(outdir, { recursive: true });

// The platform's own site: the package unpacked as a platform keeps it
// (/course), beside its player (/lms), one origin.
const root = mkdtempSync(join(tmpdir(), 'klaverdak-lms-'));
execFileSync('python3', ['-m', 'zipfile', '-e', zip, join(root, 'course')]);
mkdirSync(join(root, 'lms'));
copyFileSync(join(here, 'scorm', 'lms.html'), join(root, 'lms', 'lms.html'));
copyFileSync(join(here, 'scorm', 'lms.js'), join(root, 'lms', 'lms.js'));
copyFileSync(join(here, 'node_modules', 'scorm-again', 'dist', 'scorm12.js'), join(root, 'lms', 'scorm12.js'));

const PLATFORM_NAME = 'Lotte';  // the test platform's pupil is "Peeters, Lotte"
const TIME_SPAN = /^\d{4}:\d{2}:\d{2}\.\d{2}$/;

// The pupil driver in the SCO's frame: the frame fills the platform's page
// from its top left corner, so the frame's places are the page's.
function inFrame(page) {
  const frame = () => page.raw.frames().find((f) => f.name() === 'sco');
  const framed = Object.create(page);
  framed.evaluate = async (fn, ...args) => {
    const f = frame();
    if (!f) return null;
    return f.evaluate(fn, ...args);
  };
  return framed;
}

const record = (page) => page.evaluate(() => ({ ...window.lmsRecord, held: window.lmsHeld() }));
const nameBoxText = (sco) => sco.evaluate(() => {
  const input = document.querySelector('dialog.kd-dialog[open] input');
  return input ? input.value : null;
});
// The platform closes the lesson's frame (the pupil goes to another item).
const closeFrame = (page) => page.evaluate(() => document.querySelector('iframe[name=sco]').remove());

function expect(what, actual, wanted) {
  const ok = wanted instanceof RegExp ? wanted.test(String(actual)) : actual === wanted;
  if (!ok) throw new Failure(`${what}: ${JSON.stringify(actual)}, not ${wanted}`);
}

// Opens `chapter`'s SCO in the platform, with what an earlier visit left.
async function openChapter(engine, base, chapter, earlier = null) {
  const before = earlier ? new Function(`window.lmsEarlier = ${JSON.stringify(earlier)};`) : null;
  const page = await openSite(engine, `${base}/lms/lms.html?sco=start/${chapter}.html`, { before });
  return { page, sco: inFrame(page) };
}

// The name box offers the platform's name; the pupil keeps it.
async function acceptOfferedName(sco, shots) {
  return giveName(sco, {
    name: '',
    beforeAnswer: async () => {
      await shots.take(sco, 'name-box');
      expect('the name box offers', await nameBoxText(sco), PLATFORM_NAME);
    },
  });
}

async function cookiesToTheEnd(engine, base, shots) {
  const { page, sco } = await openChapter(engine, base, 'cookies');
  const first = await acceptOfferedName(sco, shots);
  expect('the chapter opens on', first.screen, 'frmKlaverdak5');
  await walkToMenu(sco, first, shots);
  let got = await record(page);
  expect('status', got.held.lesson_status, 'completed');
  expect('location', got.held.lesson_location, 'frmKlaverdak5B');
  expect('session time', got.values['cmi.core.session_time'], TIME_SPAN);
  // The closing screen thanks the platform's name, then the page says the
  // program has ended, and the platform hears the lesson finish.
  const menu = await describeTop(sco);
  await click(sco, menu, rowOf(menu, 'cmdVolgende'));
  const closing = await nextScreen(sco, menu, SCREEN_MOVES_ON_MS, { gate: false });
  expect('after the menu', closing?.screen, 'frmEinde');
  if (!(await poll(sco, 5000, async () => (await paintedTexts(sco)).includes(PLATFORM_NAME)))) {
    throw new Failure(`the closing screen shows ${JSON.stringify(await paintedTexts(sco))}, not ${PLATFORM_NAME}`);
  }
  await shots.take(sco, 'frmEinde');
  const ended = await poll(sco, 10_000, () => sco.evaluate(() => {
    const box = document.getElementById('ended');
    if (!box || getComputedStyle(box).display === 'none') return null;
    // What shows, without the link to start again: only the platform does that.
    return box.innerText.trim() || '(nothing)';
  }));
  expect('the page at the end', ended, 'Klaverdak is afgesloten.');
  await shots.take(sco, 'ended');
  got = await record(page);
  expect('LMSFinish calls', got.calls.filter((c) => c === 'LMSFinish').length, 1);
  expect('status after the end', got.held.lesson_status, 'completed');
  // Inside a platform the page keeps nothing of its own.
  const workers = await sco.evaluate(async () =>
    ('serviceWorker' in navigator ? (await navigator.serviceWorker.getRegistrations()).length : 0));
  expect('service workers', workers, 0);
  const written = [...new Set(got.calls.filter((c) => c.startsWith('LMSSetValue')).map((c) => c.split(' ')[1]))];
  checkProblems(page);
  await page.close();
  return written.sort();
}

// The link quiz checked at once (nothing marked: 3 of 10 squares right),
// then the chapter left on the next screen; opened again, it goes on there.
async function linksLeftHalfWay(engine, base, shots) {
  const first = await openChapter(engine, base, 'links');
  let at = await acceptOfferedName(first.sco, shots);
  while (at.screen !== 'frmKlaverdak2C') {
    const row = rowOf(at, 'lblVolgende');
    await click(first.sco, at, row);
    at = await nextScreen(first.sco, at, SCREEN_MOVES_ON_MS);
    if (!at) throw new Failure('the links chapter did not reach its quiz');
  }
  const check = (at.offers || []).find((o) => o.control === 'cmdControleer');
  if (!check) throw new Failure(`the quiz offers ${(at.offers || []).map((o) => o.control)}`);
  await click(first.sco, at, check);
  const scored = await poll(first.page, 20_000, async () => (await record(first.page)).values['cmi.core.score.raw']);
  expect('the quiz score', scored, '30');
  // The failed check's message box is answered on the way on.
  at = await describeTop(first.sco);
  await poll(first.sco, 20_000, async () => {
    const dialog = await first.sco.evaluate(() => !!document.querySelector('dialog.kd-dialog[open]'));
    if (dialog) await first.sco.press('Enter');
    return !dialog;
  });
  await click(first.sco, at, rowOf(at, 'lblVolgende'));
  at = await nextScreen(first.sco, at, SCREEN_MOVES_ON_MS);
  expect('after the quiz', at?.screen, 'frmKlaverdak2D');
  await shots.take(first.sco, 'left-here');
  await closeFrame(first.page);
  const left = await poll(first.page, 5000, async () => {
    const got = await record(first.page);
    return got.calls.includes('LMSFinish') ? got : null;
  });
  if (!left) throw new Failure('closing the frame did not finish the lesson');
  expect('status when left', left.held.lesson_status, 'incomplete');
  expect('location when left', left.held.lesson_location, 'frmKlaverdak2D');
  expect('exit when left', left.held.exit, 'suspend');
  expect('score min/max', [left.held.score.min, left.held.score.max].join('/'), '0/100');
  checkProblems(first.page);
  await first.page.close();

  const again = await openChapter(engine, base, 'links', {
    core: { lesson_status: left.held.lesson_status, lesson_location: left.held.lesson_location, entry: 'resume' },
  });
  const resumed = await acceptOfferedName(again.sco, shots);
  expect('reopened at', resumed.screen, 'frmKlaverdak2D');
  await shots.take(again.sco, 'went-on-here');
  checkProblems(again.page);
  await again.page.close();
}

const server = await serveSite(root);
const engine = await launchEngine({ autoplay: true, loopbackOnly: true });
let failed = false;
try {
  const shots = new Shots(outdir, 'scorm');
  const written = await cookiesToTheEnd(engine, server.base, shots);
  console.log(`cookies: completed; written: ${written.join(' ')}`);
  await linksLeftHalfWay(engine, server.base, shots);
  console.log('links: quiz scored 30; left at frmKlaverdak2D and went on there');
} catch (e) {
  failed = true;
  console.error(e instanceof Failure ? `FAILED: ${e.message}` : e);
} finally {
  await engine.close();
  server.close();
  rmSync(root, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
