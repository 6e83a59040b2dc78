// The pupil's walk through the browser edition, in a headless browser with
// the real mouse and keyboard: the name box, a double click that must move
// on one screen only, and every chapter from its teacher's link to the main
// menu, then on to the next chapter by the menu's button. The spyware
// chapter's facts page must name this browser and its language.
//
//   node walk.mjs SITE OUTDIR [--engine=chromium|firefox|webkit] [CHECK...]
//
// The engine is Debian's Chromium unless named (engine.mjs). CHECK (start,
// first-screen, reader, tablet, double-click or a chapter's name) picks some
// of the checks.
// Serves SITE on 127.0.0.1 itself, leaves a screenshot of every screen in
// OUTDIR and prints what it walked; the exit status is 0 only when all passed.
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';

import { CHAPTERS } from './chapters.mjs';
import {
  CLICK_LEADS_ON_MS, ENGINES, FIRST_LESSON, Failure, GATE_MS, SPLASH, STARTS_MS, Skip, click, describeTop, fileFor,
  giveName, launchEngine, nextScreen, onFreshPage, paintedTexts, poll, rowOf, sameScreen, serveSite, sleep, tap,
  walkToMenu,
} from './pupil.mjs';

const start = (engine, base, outdir) =>
  onFreshPage(engine, base + '/', outdir, 'start', async (page, shots) => {
    const first = await giveName(page, { beforeAnswer: () => shots.take(page, 'name-box') });
    if (first.screen !== FIRST_LESSON) throw new Failure(`after the name: ${first.screen}, not ${FIRST_LESSON}`);
    await shots.take(page, first.screen);
    return [SPLASH, first.screen];
  });

// The splash's picture, which the page shows while the program is on its
// way, lies over the program's own splash once that is painted, at its
// place and looking like it, and goes with it. Measured in the page: the
// picture against what the program painted under it.
async function compareFirstScreen(page) {
  return page.evaluate(() => {
    const splash = [...document.querySelectorAll('.kd-layer')].find((l) => l.dataset.screen === 'frmIntro' &&
                                                                         !l.classList.contains('kd-first'));
    if (!splash) return { error: 'the program shows no splash' };
    const first = document.querySelector('.kd-first');
    if (!first) return { error: 'the splash\'s picture is gone while the program shows the splash' };
    const onTop = document.getElementById('stage').lastElementChild === first;
    const picture = first.querySelector('img');
    const shown = picture.getBoundingClientRect();
    const canvas = splash.querySelector('canvas');
    const painted = canvas.getBoundingClientRect();
    const copy = Object.assign(document.createElement('canvas'), { width: canvas.width, height: canvas.height });
    const ctx = copy.getContext('2d');
    ctx.drawImage(picture, 0, 0, copy.width, copy.height);
    const a = ctx.getImageData(0, 0, copy.width, copy.height).data;
    const b = canvas.getContext('2d').getImageData(0, 0, copy.width, copy.height).data;
    let sum = 0;
    let far = 0;
    for (let i = 0; i < a.length; i += 4) {
      let most = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(a[i + c] - b[i + c]);
        sum += d;
        most = Math.max(most, d);
      }
      if (most > 96) ++far;
    }
    const pixels = a.length / 4;
    return {
      onTop, picture: picture.currentSrc.split('/').pop(),
      shown: [shown.left, shown.top, shown.width, shown.height],
      painted: [painted.left, painted.top, painted.width, painted.height],
      meanDifference: sum / (pixels * 3), farPixels: far / pixels,
    };
  });
}

// Off by at most half a pixel, and alike: the desktop's painter, which drew
// the picture, spaces and smooths the letters a little otherwise than a
// browser (a mean difference of about 4 levels, 2 % of the pixels far off),
// where another screen or a picture without its logo differs by far more.
const FIRST_SCREEN_LIMITS = { offPixels: 0.5, meanDifference: 8, farPixels: 0.05 };

const firstScreen = (engine, base, outdir) =>
  onFreshPage(engine, base + '/', outdir, 'first-screen', async (page, shots) => {
    const splash = await poll(page, STARTS_MS, async () => {
      const top = await describeTop(page);
      return top && top.screen === SPLASH ? top : null;
    });
    if (!splash) throw new Failure('the program did not show its splash');
    const seen = await compareFirstScreen(page);
    if (seen.error) throw new Failure(seen.error);
    await shots.take(page, SPLASH);
    const said = `${seen.picture}: at ${seen.shown.map(Math.round)}, the splash at ${seen.painted.map(Math.round)}; ` +
                 `mean difference ${seen.meanDifference.toFixed(2)}, ${(seen.farPixels * 100).toFixed(2)} % far off`;
    console.log(`     ${said}`);
    if (!seen.onTop) throw new Failure('the picture lies under the program\'s splash');
    if (seen.shown.some((v, i) => Math.abs(v - seen.painted[i]) > FIRST_SCREEN_LIMITS.offPixels)) {
      throw new Failure(`the picture lies elsewhere than the splash: ${said}`);
    }
    if (seen.meanDifference > FIRST_SCREEN_LIMITS.meanDifference || seen.farPixels > FIRST_SCREEN_LIMITS.farPixels) {
      throw new Failure(`the picture looks otherwise than the splash: ${said}`);
    }
    const first = await giveName(page);
    if (await page.evaluate(() => !!document.querySelector('.kd-first'))) {
      throw new Failure(`the splash's picture stayed on ${first.screen}`);
    }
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

const reader = (engine, base, outdir) =>
  onFreshPage(engine, base + '/', outdir, 'reader', async (page, shots) => {
    const first = await giveName(page);
    if (first.screen !== FIRST_LESSON) throw new Failure(`after the name: ${first.screen}, not ${FIRST_LESSON}`);
    const read = await page.readerTree();
    if (!read) throw new Skip(`${engine.name} gives this driver no accessibility tree`);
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
const TABLET = { width: 1024, height: 768, deviceScaleFactor: 2, touch: true };
const tablet = async (engine, base, outdir) => {
  if (engine.touch === false) throw new Skip(`${engine.name}'s driver offers no touch screen`);
  return onFreshPage(engine, base + '/#chapter=internet', outdir, 'tablet', async (page, shots) => {
    const first = await giveName(page);
    if (first.screen !== FIRST_LESSON) throw new Failure(`after the name: ${first.screen}, not ${FIRST_LESSON}`);
    const scrolls = await page.evaluate(() => document.scrollingElement.scrollHeight > window.innerHeight ||
                                               document.scrollingElement.scrollWidth > window.innerWidth);
    if (scrolls) throw new Failure('the page scrolls on a tablet');
    await sleep(GATE_MS);
    await tap(page, first, rowOf(first, 'cmdVolgende'));
    const next = await nextScreen(page, first, CLICK_LEADS_ON_MS);
    if (!next || next.screen !== 'frmKlaverdak1B') throw new Failure(`the tap led to ${next?.screen}`);
    await shots.take(page, next.screen);
    return [first.screen, next.screen];
  }, TABLET);
};

// A child's double click on "volgende" moves on one screen, not two.
const doubleClick = (engine, base, outdir) =>
  onFreshPage(engine, base + '/#chapter=internet', outdir, 'double-click', async (page, shots) => {
    const first = await giveName(page);
    if (first.screen !== FIRST_LESSON) throw new Failure(`after the name: ${first.screen}, not ${FIRST_LESSON}`);
    await click(page, first, rowOf(first, 'cmdVolgende'), { count: 2 });
    const next = await nextScreen(page, first, CLICK_LEADS_ON_MS);
    if (!next || next.screen !== 'frmKlaverdak1B') throw new Failure(`the double click led to ${next?.screen}`);
    await sleep(3000);
    const later = await describeTop(page);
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
async function checkFacts(page, engine) {
  const texts = await paintedTexts(page);
  const [language, country] = (await page.evaluate(() => navigator.language)).split('-');
  const version = engine.version;
  if (!DUTCH_NAMES[language] || !DUTCH_NAMES[country]) {
    throw new Failure(`the walk does not know the Dutch names for ${language}-${country}`);
  }
  for (const text of [`${engine.name} ${version}`, DUTCH_NAMES[language], `${DUTCH_NAMES[country]} (tijdzone `]) {
    if (!texts.some((t) => t.includes(text))) {
      throw new Failure(`the facts page does not show "${text}" (browser ${version}, ${language}-${country}); ` +
                        `it shows: ${texts.filter(Boolean).join(' | ')}`);
    }
  }
}

// The copies the page's log says the menu's tune and the film play from,
// by engine: Chromium plays Opus and VP9; another engine plays a copy, and
// Chromium has none fail.
const MENU_TUNE = 'kit/Geluid/cooleys.mid.opus';
const FILM = 'kit/Beeld2/botnetfilm_nl.wmv.webm';
const PLAYS_FROM = { chromium: { [MENU_TUNE]: '.opus', [FILM]: '.webm' } };
async function checkMedia(page, engineName, addresses, wanted = PLAYS_FROM[engineName] || {}) {
  const saidOf = (address) => page.mediaLog.find((t) => t.startsWith(`Klaverdak media: ${address} plays from `));
  // The browser's messages come a moment after the page wrote them.
  for (let waited = 0; waited < 3000 && !addresses.every(saidOf); waited += 100) await sleep(100);
  const log = page.mediaLog.join('\n     ') || 'nothing';
  for (const address of addresses) {
    const said = saidOf(address);
    if (!said) throw new Failure(`the page's log names no copy ${address} plays from; it says:\n     ${log}`);
    const copy = said.split(' ')[5];
    if (wanted[address] && !copy.endsWith(wanted[address])) {
      throw new Failure(`${address} plays from ${copy}, not its ${wanted[address]} copy`);
    }
  }
  if (engineName === 'chromium' && page.mediaLog.some((t) => t.includes(' does not play here '))) {
    throw new Failure(`a copy failed in Chromium:\n     ${log}`);
  }
}

// A browser that plays no Opus and no VP9 (as Safari on an iPad): the
// downloading chapter's film and then the menu's tune play from their AAC
// and H.264 copies.
const refusingOpusAndVp9 = () => {
  const says = HTMLMediaElement.prototype.canPlayType;
  HTMLMediaElement.prototype.canPlayType = function (type) {
    return /opus|vp9|vp8|webm|ogg/i.test(type) ? '' : says.call(this, type);
  };
};
const safariMedia = (engine, base, outdir) =>
  onFreshPage(engine, `${base}/#chapter=downloaden`, outdir, 'safari-media', async (page, shots) => {
    const shown = await giveName(page);
    const walked = await walkToMenu(page, shown, shots);
    await checkMedia(page, 'chromium', [FILM, MENU_TUNE], { [MENU_TUNE]: '.m4a', [FILM]: '.mp4' });
    return walked;
  }, undefined, refusingOpusAndVp9);

// From the chapter's link to the main menu, and from there into the next
// chapter (after the last, the first with a button) by the menu's button.
function chapter(engine, engineName, base, outdir, index) {
  const { name, first } = CHAPTERS[index];
  const next = CHAPTERS.slice(index + 1).find((c) => c.button) || CHAPTERS.find((c) => c.button);
  return onFreshPage(engine, `${base}/#chapter=${name}`, outdir, name, async (page, shots) => {
    const shown = await giveName(page);
    if (shown.screen !== first) throw new Failure(`the link opened ${shown.screen}, not ${first}`);
    if (name === 'spyware') await checkFacts(page, engine);
    const walked = await walkToMenu(page, shown, shots);
    await checkMedia(page, engineName, walked.includes('frmKlaverdak7C4') ? [FILM, MENU_TUNE] : [MENU_TUNE]);
    const menu = await describeTop(page);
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
  const args = process.argv.slice(2);
  const engineArg = args.find((a) => a.startsWith('--engine='));
  const engineName = engineArg ? engineArg.slice('--engine='.length) : 'chromium';
  const [siteArg, outArg, ...picked] = args.filter((a) => a !== engineArg);
  if (!siteArg || !outArg || !ENGINES.includes(engineName)) {
    console.error('usage: node walk.mjs SITE OUTDIR [--engine=' + ENGINES.join('|') + '] ' +
                  '[start|first-screen|reader|tablet|double-click|CHAPTER...]');
    return 2;
  }
  const names = ['start', 'first-screen', 'reader', 'tablet', 'double-click', ...CHAPTERS.map((c) => c.name)];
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
  const server = await serveSite(site);
  const base = server.base;
  const engine = await launchEngine({ engine: engineName, autoplay: true, loopbackOnly: true });
  console.log(`The walk in ${engine.name} ${engine.version}${engine.build ? ` (${engine.build})` : ''}`);

  const checks = [
    ['start', () => start(engine, base, outdir)],
    ['first-screen', () => firstScreen(engine, base, outdir)],
    ['reader', () => reader(engine, base, outdir)],
    ['tablet', () => tablet(engine, base, outdir)],
    ['double-click', () => doubleClick(engine, base, outdir)],
    ...(engineName === 'chromium' ? [['safari-media', () => safariMedia(engine, base, outdir)]] : []),
    ...CHAPTERS.map((c, i) => [c.name, () => chapter(engine, engineName, base, outdir, i)]),
  ].filter(([name]) => !picked.length || picked.includes(name));
  const results = [];
  try {
    for (const [name, check] of checks) {
      const began = Date.now();
      let screens = [];
      let error = null;
      let skipped = null;
      try {
        screens = await check();
      } catch (e) {
        if (e instanceof Skip) skipped = e.message;
        else error = e instanceof Failure ? e.message : e.stack || String(e);
        screens = e.shown || [];
      }
      const seconds = ((Date.now() - began) / 1000).toFixed(1);
      results.push({ name, screens, seconds, error, skipped });
      if (skipped) {
        console.log(`skip ${name}: ${skipped}`);
        continue;
      }
      console.log(`${error ? 'FAIL' : 'ok  '} ${name} (${seconds} s): ${screens.length} screens`);
      if (error) console.log('     ' + error.replace(/\n/g, '\n     '));
    }
  } finally {
    await engine.close();
    server.close();
  }

  console.log('\nThe walk:');
  for (const r of results.filter((r) => !r.skipped)) {
    console.log(`  ${r.name.padEnd(12)} ${String(r.screens.length).padStart(3)} screens ` +
                `${r.seconds.padStart(6)} s  ${r.error ? 'FAILED after ' : ''}${r.screens.join(' ')}`);
  }
  const failed = results.filter((r) => r.error).length;
  const skipped = results.filter((r) => r.skipped).length;
  console.log(`Screenshots in ${outdir}`);
  console.log(`${results.length - failed - skipped} passed, ${failed} failed` +
              `${skipped ? `, ${skipped} not made in ${engine.name}` : ''}`);
  return failed ? 1 : 0;
}

process.exitCode = await main();
