// The WebKit adapter under the pupil driver (webkit_engine.mjs), on a small
// page served on 127.0.0.1: what it reports of the page (errors, console,
// answers, failed loads, a tab the page opens), the mouse (a double click is
// one to the page), the keyboard, the viewport and screenshots. Needs
// webkit2gtk-driver and xvfb.
//
//   node --test tests/browser/webkit_engine_test.mjs
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { launchEngine, openSite, serveSite } from './pupil.mjs';

const PAGE = `<!doctype html><meta charset="utf-8">
<body style="margin:0">
<div id="pad" style="position:absolute;left:100px;top:50px;width:200px;height:100px;background:#0a0"></div>
<input id="name" style="position:absolute;left:100px;top:200px">
<a href="/index.html" target="_blank" style="position:absolute;left:100px;top:300px;font-size:40px">www.example.test</a>
<script src="page.js"></script>
</body>`;
const SCRIPT = `
window.seen = [];
for (const type of ['mousedown', 'click', 'dblclick']) {
  document.getElementById('pad').addEventListener(type, (e) => seen.push(type + ' ' + e.detail + ' ' + e.clientX + ',' + e.clientY));
}
document.getElementById('name').addEventListener('keydown', (e) => e.key === 'Enter' && seen.push('enter ' + e.target.value));
`;

let folder;
let server;
let engine;
before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'klaverdak-webkit-test-'));
  writeFileSync(join(folder, 'index.html'), PAGE);
  writeFileSync(join(folder, 'page.js'), SCRIPT);
  server = await serveSite(folder);
  engine = await launchEngine({ engine: 'webkit', loopbackOnly: true, language: 'nl-BE' });
});
after(async () => {
  await engine?.close();
  server?.close();
  rmSync(folder, { recursive: true, force: true });
});

const waitFor = async (test, ms = 5000) => {
  for (const end = Date.now() + ms; Date.now() < end; await new Promise((done) => setTimeout(done, 50))) {
    if (test()) return true;
  }
  return test();
};

test('the page is the size asked, in the language given, and its screenshot too', async () => {
  const page = await engine.newPage({ width: 900, height: 600 });
  try {
    await page.goto(server.base + '/');
    assert.deepEqual(await page.evaluate(() => [innerWidth, innerHeight, navigator.language]), [900, 600, 'nl-BE']);
    assert.deepEqual(page.viewport, { width: 900, height: 600, deviceScaleFactor: 1, isMobile: false, hasTouch: false });
    const shot = join(folder, 'shot.png');
    await page.screenshot(shot);
    const png = readFileSync(shot);
    assert.equal(png.toString('latin1', 1, 4), 'PNG');
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [900, 600]);
    await assert.rejects(page.setViewport({ width: 800, height: 600, touch: true }), /no touch/);
  } finally {
    await page.close();
  }
});

test('evaluate passes arguments, awaits promises and throws what the page throws', async () => {
  const page = await engine.newPage();
  try {
    await page.goto(server.base + '/');
    assert.deepEqual(await page.evaluate((a, b) => ({ sum: a + b.n, list: [a, b.n] }), 2, { n: 3 }),
                     { sum: 5, list: [2, 3] });
    assert.equal(await page.evaluate((ms) => new Promise((done) => setTimeout(() => done('later'), ms)), 50), 'later');
    assert.equal(await page.evaluate(() => undefined), null);
    await assert.rejects(page.evaluate(() => { throw new Error('not here'); }), /not here/);
  } finally {
    await page.close();
  }
});

test('a click at a point, a double click as one, typing and Enter reach the page', async () => {
  const page = await engine.newPage();
  try {
    await page.goto(server.base + '/');
    await page.clickAt(150, 80);
    await page.clickAt(160, 90, { count: 2 });
    await page.clickAt(10, 10);
    await page.clickAt(150, 210);
    await page.type('Jan');
    await page.press('Enter');
    assert.deepEqual(await page.evaluate(() => seen), [
      'mousedown 1 150,80', 'click 1 150,80',
      'mousedown 1 160,90', 'click 1 160,90', 'mousedown 2 160,90', 'click 2 160,90', 'dblclick 2 160,90',
      'enter Jan',
    ]);
  } finally {
    await page.close();
  }
});

test('what goes wrong on the page reaches the pupil driver, and a tab the page opens is closed', async () => {
  const page = await openSite(engine, server.base + '/');
  try {
    const logged = [];
    let popups = 0;
    page.watch({ consoleMessage: (type, text) => logged.push(`${type} ${text}`), popup: () => ++popups });
    await page.evaluate(() => {
      console.info('Klaverdak media: a note');
      console.error('something broke');
      fetch('missing.json');
      const picture = document.createElement('img');
      picture.src = 'missing.png';
      document.body.append(picture);
      setTimeout(() => { throw new Error('late fault'); }, 10);
    });
    // A pupil's click on a web link opens a tab.
    await page.clickAt(120, 320);
    const wanted = ['console error: something broke', `HTTP 404 for ${server.base}/missing.json`,
                    `request failed: ${server.base}/missing.png`, 'page error: late fault'];
    const all = () => wanted.every((w) => page.problems.some((p) => p.startsWith(w)));
    assert.ok(await waitFor(all), `the driver was told: ${JSON.stringify(page.problems)}`);
    assert.deepEqual(page.mediaLog, ['Klaverdak media: a note']);
    assert.ok(logged.includes('info Klaverdak media: a note') && logged.includes('error something broke'));
    const tabs = () => page.raw.getAllWindowHandles();
    let count = (await tabs()).length;
    for (const end = Date.now() + 5000; count > 1 && Date.now() < end; count = (await tabs()).length) {
      await new Promise((done) => setTimeout(done, 100));
    }
    assert.ok(popups > 0, 'the driver was told of no tab');
    assert.equal(count, 1, 'the tab the page opened is still open');
  } finally {
    await page.close();
  }
});

test('pages of a new context have storage of their own', async () => {
  const page = await engine.newPage();
  const context = await engine.newContext();
  try {
    await page.goto(server.base + '/');
    await page.evaluate(() => localStorage.setItem('who', 'Jan'));
    const other = await context.newPage();
    await other.goto(server.base + '/');
    assert.equal(await other.evaluate(() => localStorage.getItem('who')), null);
    assert.equal(await page.evaluate(() => localStorage.getItem('who')), 'Jan');
  } finally {
    await context.close();
    await page.close();
  }
});
