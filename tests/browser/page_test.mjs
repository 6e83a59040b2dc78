// The page draws and places what a scene message says
// (src/platform/browser/scene_format.md): a message in, the canvas's draw
// calls and the page's elements out. Run: node --test tests/browser/page_test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

import { loadPage, openLayer } from './page_fakes.mjs';

const SURROUNDINGS = { place: { scale: 1, x: 0, y: 0 }, lesson: { w: 850, h: 580 }, clip: false, back: '#e0e0e0' };

// A page with one layer, and the calls its canvas got for `scene`.
function painted(scene, options = {}) {
  const loaded = loadPage(options);
  const layer = openLayer(loaded, 1, options);
  layer.ctx.calls = [];
  loaded.page.host.layerScene(1, JSON.stringify({ ...SURROUNDINGS, ...scene }));
  return { ...loaded, ...layer };
}

const text = (extra) => ({
  k: 1, t: 'text', x: 100, y: 50, w: 200, h: 60, font: '16px "Liberation Sans"', color: '#ff0000',
  underline: false, ascent: 14.5, lines: [['Surfen op', 4, 0, 70], ['het  internet', 0, 18, 90]], ...extra,
});

test('each line of a text is drawn where the program placed it, clipped to its label', () => {
  const { ctx } = painted({ paint: 'all', items: [text()] });
  assert.deepEqual(ctx.named('fillText'), [
    ['Surfen op', 104, 64.5, { font: '16px "Liberation Sans"', color: '#ff0000', kerning: 'none', maxWidth: 70 }],
    ['het  internet', 100, 82.5, { font: '16px "Liberation Sans"', color: '#ff0000', kerning: 'none', maxWidth: 90 }],
  ]);
  const clipAt = ctx.calls.findIndex((c) => c[0] === 'clip');
  assert.deepEqual(ctx.calls[clipAt - 1], ['rect', 100, 50, 200, 60]);
  assert.ok(clipAt < ctx.calls.findIndex((c) => c[0] === 'fillText'));
  // A transparent label fills nothing of its own: only the canvas's back.
  assert.deepEqual(ctx.named('fillRect').map((r) => r[4]), ['#e0e0e0']);
});

test('a line is drawn within the width it was laid out at, its trailing blanks left out; a blank line draws nothing', () => {
  const lines = [['Fijn zo !   ', 0, 0, 64], ['   ', 0, 18, 0], ['   tot een volgende keer !', 0, 36, 180]];
  const { ctx } = painted({ paint: 'all', items: [text({ lines })] });
  assert.deepEqual(ctx.named('fillText').map(([t, , , s]) => [t, s.maxWidth]), [
    ['Fijn zo !', 64],
    ['   tot een volgende keer !', 180],
  ]);
});

test('an opaque, underlined text: its back, then a line under each line of text as wide as its ink', () => {
  const { ctx } = painted({ paint: 'all', items: [text({ back: '#ffffff', underline: true })] });
  assert.deepEqual(ctx.named('fillRect').at(-1), [100, 50, 200, 60, '#ffffff']);
  assert.deepEqual(ctx.named('moveTo'), [[104, 66], [100, 84]]);
  assert.deepEqual(ctx.named('lineTo'), [[174, 66], [190, 84]]);
  assert.deepEqual(ctx.named('stroke'), [['#ff0000', 1], ['#ff0000', 1]]);
});

// Each painted kind with one switch, as the desktop paints it.
test('each painted kind', () => {
  const picture = { picture: true };
  const cases = [
    { what: 'picture with its border', item: { k: 2, t: 'picture', x: 10, y: 20, w: 40, h: 30, picture: 5, border: true },
      calls: [['drawImage', picture, 10, 20, 40, 30], ['strokeRect', 10.5, 20.5, 39, 29, '#000000', 1]] },
    { what: 'a picture the page does not have', item: { k: 2, t: 'picture', x: 10, y: 20, w: 40, h: 30, picture: 6,
                                                         border: false },
      calls: [] },
    { what: 'rectangle, one-pixel pen on the pixel row', item: { k: 3, t: 'shape', shape: 'rect', x: 0, y: 0, w: 20,
                                                                  h: 10, pen: '#0000ff', penWidth: 1 },
      calls: [['beginPath'], ['rect', 0.5, 0.5, 19, 9], ['stroke', '#0000ff', 1]] },
    { what: 'filled oval, two-pixel pen', item: { k: 3, t: 'shape', shape: 'oval', x: 10, y: 0, w: 21, h: 11,
                                                  pen: '#0000ff', penWidth: 2, fill: '#00ff00' },
      calls: [['beginPath'], ['ellipse', 20.5, 5.5, 10, 5, 0, 0, 2 * Math.PI], ['fill', '#00ff00'],
              ['stroke', '#0000ff', 2]] },
    { what: 'line', item: { k: 4, t: 'line', x1: 1, y1: 2, x2: 30, y2: 2, pen: '#000000', penWidth: 1 },
      calls: [['beginPath'], ['moveTo', 1.5, 2.5], ['lineTo', 30.5, 2.5], ['stroke', '#000000', 1]] },
    { what: 'frame and its etched edge', item: { k: 6, t: 'frame', x: 100, y: 100, w: 50, h: 40, back: '#efefef' },
      calls: [['fillRect', 100, 100, 50, 40, '#efefef'], ['strokeRect', 100.5, 106.5, 47, 31, '#a0a0a0', 1],
              ['strokeRect', 101.5, 107.5, 47, 31, '#ffffff', 1]] },
  ];
  for (const { what, item, calls } of cases) {
    const loaded = loadPage();
    const layer = openLayer(loaded);
    loaded.page.pictures.set(5, picture);
    layer.ctx.calls = [];
    loaded.page.host.layerScene(1, JSON.stringify({ ...SURROUNDINGS, paint: 'all', items: [item] }));
    const drawing = ['beginPath', 'rect', 'ellipse', 'moveTo', 'lineTo', 'fill', 'stroke', 'fillRect', 'strokeRect',
                     'drawImage'];
    // What the item drew: after the canvas was cleared and the lesson's transform set.
    const start = layer.ctx.calls.findLastIndex((c) => c[0] === 'setTransform') + 1;
    const drawn = layer.ctx.calls.slice(start).filter((c) => drawing.includes(c[0]));
    assert.deepEqual(drawn, calls, what);
  }
});

test('painted whole: the canvas at the device pixels, cleared, and the lesson kept in its area', () => {
  const { ctx, canvas } = painted({
    place: { scale: 2, x: 0, y: 50 }, clip: true, back: '#8acaf0', paint: 'all', items: [text()],
  }, { width: 1700, height: 1260, devicePixelRatio: 1.5 });
  assert.deepEqual([canvas.width, canvas.height], [2550, 1890]);
  assert.deepEqual(ctx.calls.slice(0, 7), [
    ['setTransform', 1, 0, 0, 1, 0, 0], ['fillRect', 0, 0, 2550, 1890, '#8acaf0'], ['save'],
    ['beginPath'], ['rect', 0, 75, 2550, 1740], ['clip'], ['setTransform', 3, 0, 0, 3, 0, 75],
  ]);
});

test('painted in parts: only the parts are filled and clipped, and the items given drawn over them', () => {
  const loaded = loadPage();
  const layer = openLayer(loaded);
  loaded.page.host.layerScene(1, JSON.stringify({ ...SURROUNDINGS, paint: 'all', items: [] }));
  layer.ctx.calls = [];
  const parts = [{ x: 10, y: 10, w: 5, h: 5 }, { x: 100, y: 50, w: 20, h: 20 }];
  loaded.page.host.layerScene(1, JSON.stringify({ ...SURROUNDINGS, clip: true, paint: parts, items: [text()] }));
  const calls = layer.ctx.calls;
  assert.deepEqual(calls.slice(0, 12), [
    ['setTransform', 1, 0, 0, 1, 0, 0], ['save'],
    ['beginPath'], ['rect', 10, 10, 5, 5], ['rect', 100, 50, 20, 20], ['clip'],
    ['beginPath'], ['rect', 0, 0, 850, 580], ['clip'],
    ['fillRect', 10, 10, 5, 5, '#e0e0e0'], ['fillRect', 100, 50, 20, 20, '#e0e0e0'],
    ['setTransform', 1, 0, 0, 1, 0, 0],
  ]);
  assert.equal(layer.ctx.named('fillText').length, 2);
  // Nothing outside the parts is cleared.
  assert.ok(!calls.some((c) => c[0] === 'fillRect' && c[3] === 850));
});

test('a part at a scale between pixels covers the whole device pixels it touches', () => {
  const loaded = loadPage();
  const layer = openLayer(loaded, 1, { width: 1275, height: 870 });
  const scene = { ...SURROUNDINGS, place: { scale: 1.5, x: 0.4, y: 0 } };
  loaded.page.host.layerScene(1, JSON.stringify({ ...scene, paint: 'all', items: [] }));
  layer.ctx.calls = [];
  loaded.page.host.layerScene(1, JSON.stringify({ ...scene, paint: [{ x: 1, y: 1, w: 3, h: 3 }], items: [] }));
  // 1.9 to 6.4 across, 1.5 to 6 down.
  assert.deepEqual(layer.ctx.named('rect'), [[1, 1, 6, 5]]);
  assert.deepEqual(layer.ctx.named('fillRect'), [[1, 1, 6, 5, '#e0e0e0']]);
  assert.deepEqual(layer.ctx.named('setTransform').at(-1), [1.5, 0, 0, 1.5, 0.4, 0]);
});

test('a canvas that took a new size asks for the whole scene rather than paint a part on nothing', () => {
  const loaded = loadPage();
  const layer = openLayer(loaded);
  loaded.page.host.layerScene(1, JSON.stringify({ ...SURROUNDINGS, paint: 'all', items: [] }));
  loaded.window.devicePixelRatio = 2;
  loaded.program.calls = [];
  layer.ctx.calls = [];
  loaded.page.host.layerScene(1, JSON.stringify({ ...SURROUNDINGS, paint: [{ x: 0, y: 0, w: 5, h: 5 }], items: [] }));
  assert.deepEqual(loaded.program.calls, [['resized', 1, 850, 580]]);
  assert.deepEqual(layer.ctx.calls, []);
  assert.deepEqual([layer.canvas.width, layer.canvas.height], [1700, 1160]);
});

test('the background is scaled once to whole device pixels and copied at each paint', () => {
  const loaded = loadPage();
  const layer = openLayer(loaded, 1, { width: 1275, height: 870 });
  const sky = { sky: true };
  loaded.page.pictures.set(9, sky);
  const scene = { ...SURROUNDINGS, place: { scale: 1.5, x: 0.4, y: 0 }, background: { picture: 9, w: 850, h: 580 },
                  paint: 'all', items: [] };
  loaded.page.host.layerScene(1, JSON.stringify(scene));
  const scaled = loaded.document.created.filter((el) => el.tagName === 'CANVAS' && el.context &&
                                                         el.context.named('drawImage').some((d) => d[0] === sky));
  assert.equal(scaled.length, 1);
  assert.deepEqual([scaled[0].width, scaled[0].height], [1275, 870]);
  assert.deepEqual(scaled[0].context.named('drawImage'), [[sky, 0, 0, 1275, 870]]);
  loaded.page.host.layerScene(1, JSON.stringify({ ...scene, paint: [{ x: 0, y: 0, w: 10, h: 10 }] }));
  assert.deepEqual(layer.ctx.named('drawImage'), [[scaled[0], 0, 0], [scaled[0], 0, 0]]);
  assert.ok(layer.ctx.calls.some((c) => c[0] === 'setTransform' && c[1] === 1 && c[5] === 0 && c[6] === 0));
});

// ---- elements -----------------------------------------------------------------

const painted_ = (key, extra) => ({
  key, kind: 'painted', name: `lbl${key}`, z: key, x: 10 * key, y: 20, w: 30, h: 15, visible: true, enabled: true,
  focusable: false, reads: `tekst ${key}`, role: 'text', description: '', ...extra,
});
const button = (key, extra) => ({
  key, kind: 'button', name: `cmd${key}`, z: key, x: 100, y: 50, w: 80, h: 40, visible: true, enabled: true,
  focusable: true, reads: 'Volgende', role: 'button', description: '', caption: 'Volgende', font: '20px Arial',
  back: '#efefef', color: '#000000', graphical: false, ...extra,
});

function placed(elements, extra = {}) {
  return JSON.stringify({ elements, removed: [], order: elements.map((e) => e.key), ...extra });
}

test('elements come in reading order, where and as the scene says', () => {
  const loaded = loadPage();
  const { controls } = openLayer(loaded);
  loaded.page.host.layerScene(1, placed([painted_(2), button(5), painted_(3)], { order: [3, 2, 5] }));
  assert.deepEqual(controls.children.map((el) => el.dataset.name), ['lbl3', 'lbl2', 'cmd5']);
  const [, , ok] = controls.children;
  assert.equal(ok.tagName, 'BUTTON');
  assert.equal(ok.textContent, 'Volgende');
  assert.deepEqual(ok.style, { left: '100px', top: '50px', width: '80px', height: '40px', display: '', zIndex: '5',
                               font: '20px Arial', cursor: '', backgroundColor: '' });
  // Changed, gone and moved: only what the message names changes.
  loaded.page.host.layerScene(1, placed([painted_(3, { visible: false })], { removed: [2], order: [5, 3] }));
  assert.deepEqual(controls.children.map((el) => el.dataset.name), ['cmd5', 'lbl3']);
  // A painted element hides without leaving the layout (an animation flips
  // them several times a second); a windowed one goes out of it.
  assert.equal(controls.children[1].style.display, '');
  assert.equal(controls.children[1].style.visibility, 'hidden');
  loaded.page.host.layerScene(1, placed([painted_(3), button(5, { visible: false })], { order: [5, 3] }));
  assert.equal(controls.children[1].style.visibility, '');
  assert.equal(ok.style.display, 'none');
  assert.equal(controls.children[0], ok);
});

test('what a reader makes of a painted label or picture', () => {
  const cases = [
    { want: { role: 'text' }, text: 'tekst 1', role: null, label: null, tabindex: null, hidden: false },
    { want: { role: 'link', focusable: true }, text: 'tekst 1', role: 'link', label: null, tabindex: '0',
      hidden: false },
    { want: { role: 'picture', reads: 'Een kind op een golf' }, text: '', role: 'img', label: 'Een kind op een golf',
      tabindex: null, hidden: false },
    { want: { role: 'picture', reads: '' }, text: '', role: 'img', label: null, tabindex: null, hidden: true },
    { want: { role: 'text', reads: '' }, text: '', role: null, label: null, tabindex: null, hidden: true },
  ];
  for (const c of cases) {
    const loaded = loadPage();
    const { controls } = openLayer(loaded);
    loaded.page.host.layerScene(1, placed([painted_(1, c.want)]));
    const [el] = controls.children;
    const what = JSON.stringify(c.want);
    assert.equal(el.textContent, c.text, what);
    assert.equal(el.getAttribute('role'), c.role, what);
    assert.equal(el.getAttribute('aria-label'), c.label, what);
    assert.equal(el.getAttribute('tabindex'), c.tabindex, what);
    assert.equal(el.hasAttribute('aria-hidden'), c.hidden, what);
  }
  // What a control explains under the pointer, a reader hears too.
  const loaded = loadPage();
  const { controls } = openLayer(loaded);
  loaded.page.host.layerScene(1, placed([painted_(1, { description: 'Ga verder' })]));
  assert.equal(controls.children[0].getAttribute('aria-description'), 'Ga verder');
  loaded.page.host.layerScene(1, placed([painted_(1)]));
  assert.equal(controls.children[0].getAttribute('aria-description'), null);
});

test('a new screen starts with the focus where the scene says, once it is drawn, and only once', () => {
  const loaded = loadPage();
  const { controls } = openLayer(loaded);
  loaded.page.host.layerScene(1, placed([painted_(1), painted_(2, { focusable: true }), button(3)], { focus: 2 }));
  assert.equal(loaded.document.activeElement, loaded.document.body);
  loaded.frame();
  assert.equal(loaded.document.activeElement, controls.children[1]);
  // Reached without the pupil, it is not pointed at.
  assert.deepEqual(loaded.program.calls.filter((c) => c[0] === 'element'), []);
  loaded.page.host.layerScene(1, placed([button(3)], { order: [1, 2, 3], focus: 3 }));
  loaded.frame();
  assert.equal(loaded.document.activeElement, controls.children[1]);
  // The pupil's own focus on a painted control points at it.
  controls.children[0].tabIndex = 0;
  controls.children[0].focus();
  assert.deepEqual(loaded.program.calls.filter((c) => c[0] === 'element'), [['element', 1, 1, 1, 0, 0]]);
});

test('an open message box keeps the focus until the screen is focused later', () => {
  const loaded = loadPage();
  const { controls } = openLayer(loaded);
  loaded.document.openDialogs.push({});
  loaded.page.host.layerScene(1, placed([button(3)], { focus: 3 }));
  loaded.frame();
  assert.equal(loaded.document.activeElement, loaded.document.body);
  loaded.document.openDialogs.pop();
  loaded.page.host.layerScene(1, placed([button(3, { caption: 'Verder' })], { focus: 3 }));
  loaded.frame();
  assert.equal(loaded.document.activeElement, controls.children[0]);
});

test('a button without a caption is read by what the program calls it', () => {
  const loaded = loadPage();
  const { controls } = openLayer(loaded);
  const square = { caption: '', reads: 'http://www.ketnet.example: niet aangeklikt' };
  loaded.page.host.layerScene(1, placed([button(1, square), button(2)]));
  const [named, captioned] = controls.children;
  assert.equal(named.getAttribute('aria-label'), 'http://www.ketnet.example: niet aangeklikt');
  assert.equal(captioned.getAttribute('aria-label'), null);  // its caption says it
  loaded.page.host.layerScene(1, placed([button(1, { ...square, reads: 'http://www.ketnet.example: groen, juist' })]));
  assert.equal(named.getAttribute('aria-label'), 'http://www.ketnet.example: groen, juist');
});

test('a status bar stays in the page as a live region, its words there only while it shows', () => {
  const loaded = loadPage();
  const { controls } = openLayer(loaded);
  const bar = { role: 'status', reads: 'http://www.ketnet.example', visible: false };
  loaded.page.host.layerScene(1, placed([painted_(1, bar)]));
  const [el] = controls.children;
  assert.equal(el.getAttribute('role'), 'status');
  assert.equal(el.style.display, '');
  assert.equal(el.style.visibility, '');
  assert.equal(el.textContent, '');
  loaded.page.host.layerScene(1, placed([painted_(1, { ...bar, visible: true })]));
  assert.equal(el.textContent, 'http://www.ketnet.example');
  assert.equal(el.style.display, '');
});

test('the focus goes where the program says when the control that had it hides, unless the pupil went elsewhere', () => {
  const cases = [
    // [who had the focus, the follow pairs, who has it then]
    { had: 1, follow: [[1, 2]], then: 2 },
    { had: 3, follow: [[1, 2]], then: 3 },  // the pupil is elsewhere
    { had: 1, follow: [[4, 2]], then: 1 },  // another one went
    { had: 1, follow: [[1, 0]], then: 1 },  // none to take over yet: nothing moves
  ];
  for (const c of cases) {
    const loaded = loadPage();
    const { controls } = openLayer(loaded);
    loaded.page.host.layerScene(1, placed([painted_(1, { focusable: true }), button(2, { visible: false }),
                                           button(3)]));
    const byKey = (key) => controls.children.find((el) => el.dataset.name.endsWith(String(key)));
    byKey(c.had).focus();
    loaded.page.host.layerScene(1, placed([painted_(1, { visible: false, focusable: true }), button(2)],
                                          { order: [1, 2, 3], follow: c.follow }));
    assert.equal(loaded.document.activeElement, byKey(c.then), JSON.stringify(c));
  }
  // One that waited: the pair comes again with the control that takes over.
  const loaded = loadPage();
  const { controls } = openLayer(loaded);
  loaded.page.host.layerScene(1, placed([button(1), button(2, { visible: false })]));
  controls.children[0].focus();
  loaded.page.host.layerScene(1, placed([button(1, { visible: false })], { order: [1, 2], follow: [[1, 0]] }));
  loaded.document.activeElement = loaded.document.body;  // as a browser blurs a hidden control
  loaded.page.host.layerScene(1, placed([button(2)], { order: [1, 2], follow: [[1, 2]] }));
  assert.equal(loaded.document.activeElement, controls.children[1]);
});

test('the focus frame shows after Tab or an arrow key only, until the pointer presses', () => {
  const loaded = loadPage();
  const keys = () => loaded.document.body.classList.contains('kd-keys');
  assert.equal(keys(), false);
  for (const [event, details, shown] of [
    ['keydown', { key: 'Enter' }, false], ['keydown', { key: 'Tab' }, true], ['pointerdown', {}, false],
    ['keydown', { key: 'ArrowDown' }, true], ['keydown', { key: 'a' }, true], ['pointerdown', {}, false],
  ]) {
    loaded.document.dispatch(event, details);
    assert.equal(keys(), shown, `${event} ${details.key || ''}`);
  }
  // The style sheet draws the frame of a focused control only then.
  const css = readFileSync(new URL('../../src/platform/browser/page/style.css', import.meta.url), 'utf8');
  const framed = css.split('}').map((rule) => rule.split('{')[0].trim()).filter((s) => s.includes(':focus-visible'));
  assert.ok(framed.length >= 2, css);
  for (const selector of framed)
    for (const part of selector.split(',')) assert.match(part.trim(), /^\.kd-keys /, selector);
});

test('the menu bar keeps the blanks of its captions', () => {
  const css = readFileSync(new URL('../../src/platform/browser/page/style.css', import.meta.url), 'utf8');
  const rules = Object.fromEntries(css.split('}').map((rule) => rule.split('{').map((part) => part.trim())));
  for (const selector of ['.kd-menu-title', '.kd-menu-list button'])
    assert.match(rules[selector] || '', /white-space:\s*pre\s*;/, selector);
});

test('the arrow keys go through the music menu', () => {
  const loaded = loadPage();
  const { menuBar } = openLayer(loaded);
  loaded.page.host.layerScene(1, JSON.stringify({ menuBar: { visible: true, menus: [
    { caption: '&Muziek', entries: [
      { key: 7, caption: 'Muziek &aan / uit', visible: true, enabled: true },
      { key: 8, caption: '-', visible: true, enabled: true },
      { key: 9, caption: '&Andere muziek', visible: true, enabled: true },
      { key: 10, caption: 'Uit', visible: true, enabled: false },
    ] }] } }));
  const [menu] = menuBar.children;
  const [title, list] = menu.children;
  const [on, , other] = list.children;
  const key = (k) => menu.dispatch('keydown', { key: k });
  title.focus();
  for (const [k, focused, open] of [
    ['ArrowDown', on, true], ['ArrowDown', other, true], ['ArrowDown', on, true],  // round the end, past the rule
    ['ArrowUp', other, true], ['ArrowRight', on, true],  // the one menu of the bar opens again
    ['Escape', title, false], ['ArrowUp', other, true],
  ]) {
    key(k);
    assert.equal(loaded.document.activeElement, focused, k);
    assert.equal(menu.classList.contains('open'), open, k);
  }
  assert.equal(key('x').defaultPrevented, false);
});

// The box grows with the lessons the program placed fitted (a projector),
// by the largest scale of a shown layer, and never below natural size.
test('a message box and a question grow with the shown fitted lesson', () => {
  const cases = [
    { what: 'no lesson shown', layers: [], scale: '1' },
    { what: 'a lesson fitted to a projector', layers: [{ scale: 2.25, shown: true }], scale: '2.25' },
    { what: 'a pop-up at natural size over a fitted lesson',
      layers: [{ scale: 1.8, shown: true }, { scale: 1, shown: true }], scale: '1.8' },
    { what: 'the fitted lesson hidden', layers: [{ scale: 2, shown: false }, { scale: 1, shown: true }], scale: '1' },
    { what: 'a lesson fitted smaller than natural', layers: [{ scale: 0.75, shown: true }], scale: '1' },
  ];
  for (const c of cases) {
    const loaded = loadPage();
    c.layers.forEach((layer, i) => {
      openLayer(loaded, i + 1, { name: 'frmProef' + i });
      loaded.page.host.layerScene(i + 1, JSON.stringify({ ...SURROUNDINGS, place: { scale: layer.scale, x: 0, y: 0 },
                                                          paint: 'all', items: [] }));
      loaded.page.host.layerShow(i + 1, layer.shown);
    });
    const create = loaded.document.createElement.bind(loaded.document);
    loaded.document.createElement = (tag) => Object.assign(create(tag), tag === 'dialog' ? { showModal() {} } : {});
    loaded.page.host.message(4, 'Dit is een veilige website.', 64, 'HET MAG.');
    loaded.page.host.ask(5, 'Wat is je naam ?', 'HALLO', '');
    const dialogs = loaded.document.created.filter((el) => el.tagName === 'DIALOG');
    assert.deepEqual(dialogs.map((d) => d.style.getPropertyValue('--kd-box-scale')), [c.scale, c.scale], c.what);
  }
});

test('a message box is named by its title and described by its message', () => {
  for (const [title, name] of [['PROFICIAT !', 'PROFICIAT !'], ['', 'Je hebt alles JUIST !']]) {
    const loaded = loadPage();
    const create = loaded.document.createElement.bind(loaded.document);
    loaded.document.createElement = (tag) => Object.assign(create(tag), tag === 'dialog' ? { showModal() {} } : {});
    loaded.page.host.message(4, 'Je hebt alles JUIST !', 64, title);
    const dialog = loaded.document.created.find((el) => el.tagName === 'DIALOG');
    assert.equal(dialog.getAttribute('aria-label'), name);
    assert.equal(dialog.getAttribute('role'), 'alertdialog');
    const text = loaded.document.created.find((el) => el.id === dialog.getAttribute('aria-describedby'));
    assert.equal(text.textContent, 'Je hebt alles JUIST !');
  }
});

test('a click, Enter on a reached painted control, and a menu entry each tell the program', () => {
  const loaded = loadPage();
  const { controls, menuBar } = openLayer(loaded);
  loaded.page.host.layerScene(1, placed([button(3), painted_(4, { focusable: true, role: 'link' })]));
  controls.children[0].click();
  controls.children[1].dispatch('keydown', { key: 'Enter', repeat: false });
  controls.children[1].dispatch('keydown', { key: 'Enter', repeat: true });
  loaded.page.host.layerScene(1, JSON.stringify({ menuBar: { visible: true, menus: [
    { caption: '&Muziek', entries: [{ key: 7, caption: '&Stop', visible: true, enabled: true }] }] } }));
  const [menu] = menuBar.children;
  menu.children[1].children[0].click();
  assert.deepEqual(loaded.program.calls.filter((c) => c[0] === 'element'),
                   [['element', 1, 3, 0, 0, 0], ['element', 1, 4, 0, 0, 0], ['element', 1, 7, 0, 0, 0]]);
});

test('the menu bar as the scene has it', () => {
  const loaded = loadPage();
  const { menuBar } = openLayer(loaded);
  loaded.page.host.layerScene(1, JSON.stringify({ menuBar: { visible: true, menus: [
    { caption: '&Bestand', entries: [
      { key: 7, caption: '&Opnieuw', visible: true, enabled: true },
      { key: 8, caption: '-', visible: true, enabled: true },
      { key: 9, caption: 'Verborgen', visible: false, enabled: true },
      { key: 10, caption: 'S&toppen', visible: true, enabled: false },
    ] }] } }));
  assert.equal(menuBar.hidden, false);
  const [menu] = menuBar.children;
  const [title, list] = menu.children;
  assert.equal(title.textContent, 'Bestand');
  assert.deepEqual(list.children.map((el) => [el.tagName, el.textContent, el.disabled]),
                   [['BUTTON', 'Opnieuw', false], ['HR', '', false], ['BUTTON', 'Stoppen', true]]);
  title.click();
  assert.ok(menu.classList.contains('open'));
  loaded.page.host.layerScene(1, JSON.stringify({ menuBar: null }));
  assert.equal(menuBar.hidden, true);
  assert.deepEqual(menuBar.children, []);
});

test('windowed elements of each kind', () => {
  const loaded = loadPage();
  const { controls } = openLayer(loaded);
  const textBox = { ...button(1), kind: 'text', role: 'textbox', caption: 'regel 1\r\nregel 2', multiLine: true,
                    scrollBar: true, locked: true, back: '#ffffff', color: '#000080' };
  const table = { ...button(2), kind: 'table', role: 'table', generation: 1, columns: [{ header: 'Naam', width: 100 }],
                  rows: ['Een', 'Twee'] };
  const list = { ...button(3), kind: 'list', role: 'list', focusable: false, generation: 1, columns: [], rows: ['a'] };
  loaded.page.host.layerScene(1, placed([textBox, table, list]));
  const [text, tableEl, listEl] = controls.children;
  assert.equal(text.tagName, 'TEXTAREA');
  assert.equal(text.value, 'regel 1\nregel 2');
  assert.equal(text.readOnly, true);
  assert.equal(text.style.overflowY, 'scroll');
  assert.equal(text.style.whiteSpace, 'pre-wrap');
  assert.deepEqual(tableEl.children[0].children.map((part) => part.textContent), ['Naam', 'EenTwee']);
  assert.equal(tableEl.tabIndex, 0);
  assert.equal(listEl.tabIndex, -1);
  // The rows are built again only when their generation moved on.
  const rows = tableEl.children[0];
  loaded.page.host.layerScene(1, placed([{ ...table, x: 5 }]));
  assert.equal(tableEl.children[0], rows);
  loaded.page.host.layerScene(1, placed([{ ...table, generation: 2, rows: ['Drie'] }]));
  assert.deepEqual(tableEl.children[0].children.map((part) => part.textContent), ['Naam', 'Drie']);
});

test('the title shows as the page title while its layer lies on top', () => {
  const loaded = loadPage();
  openLayer(loaded, 1, { name: 'frmEen' });
  openLayer(loaded, 2, { name: 'frmTwee' });
  loaded.page.host.layerScene(2, JSON.stringify({ title: 'Klaverdak - chatten  ' }));
  assert.equal(loaded.document.title, 'Klaverdak - chatten');
  loaded.page.host.layerScene(1, JSON.stringify({ title: 'Onder' }));
  assert.equal(loaded.document.title, 'Klaverdak - chatten');
});

// ---- the layers and the start -------------------------------------------------

test('the pointer over a control shows its picture, at most as large as a browser takes a cursor', () => {
  const loaded = loadPage();
  const { canvas } = openLayer(loaded);
  loaded.page.pictures.set(12, { width: 256, height: 128 });
  const cases = [
    { scale: 2, cursor: 'url(data:image/png;fake,128x64) 7 3, pointer' },
    { scale: 0.25, cursor: 'url(data:image/png;fake,64x32) 3 1, pointer' },
  ];
  for (const { scale, cursor } of cases) {
    loaded.page.host.layerPointer(1, 12, 13, 5, scale, 'Klik hier');
    assert.equal(canvas.style.cursor, cursor, `scale ${scale}`);
    assert.equal(canvas.getAttribute('title'), 'Klik hier');
  }
  loaded.page.host.layerPointer(1, 0, 0, 0, 1, '');
  assert.equal(canvas.style.cursor, '');
  assert.equal(canvas.getAttribute('title'), null);
});

test('the start hands the program every room as one host, and Enter held down clicks once', () => {
  const loaded = loadPage({ start: true });
  assert.equal(loaded.window.kdHost, loaded.page.host);
  for (const call of ['layerOpen', 'layerScene', 'addPicture', 'message', 'mediaPlay', 'fetchFiles', 'started',
                      'quit']) {
    assert.equal(typeof loaded.window.kdHost[call], 'function', call);
  }
  const cases = [
    { key: 'Enter', repeat: true, stopped: true }, { key: ' ', repeat: true, stopped: true },
    { key: 'Enter', repeat: false, stopped: false }, { key: 'a', repeat: true, stopped: false },
  ];
  for (const { key, repeat, stopped } of cases) {
    const event = loaded.document.dispatch('keydown', { key, repeat });
    assert.equal(event.defaultPrevented && event.propagationStopped, stopped, `${JSON.stringify(key)} ${repeat}`);
  }
});

// index.html's picture of the splash, in the stage before the program runs.
function withFirstScreen(loaded, { complete = true, naturalWidth = 450 } = {}) {
  const { document } = loaded;
  const first = document.createElement('div');
  first.className = 'kd-layer kd-window kd-first';
  first.dataset.screen = 'frmIntro';
  const picture = Object.assign(document.createElement('img'), { complete, naturalWidth,
                                                                  currentSrc: 'http://school/first-screen.png' });
  first.appendChild(document.createElement('div')).appendChild(picture);
  document.stage.appendChild(first);
  document.styleSheets = [{ href: 'http://school/style.css' }, { href: null }];
  return first;
}

test('the splash\'s picture counts as seen once it and the style sheets came, and goes with the program\'s splash', () => {
  const cases = [
    { what: 'both came', arrived: { 'http://school/first-screen.png': 420, 'http://school/style.css': 300 },
      seenAt: 420 },
    { what: 'the style came last', arrived: { 'http://school/first-screen.png': 200, 'http://school/style.css': 350 },
      seenAt: 350 },
    { what: 'the browser does not say when the picture came', arrived: { 'http://school/style.css': 300 },
      seenAt: -1 },
    { what: 'the picture has not come', picture: { complete: false }, seenAt: -1,
      arrived: { 'http://school/first-screen.png': 420, 'http://school/style.css': 300 } },
    { what: 'the picture could not be read', picture: { naturalWidth: 0 }, seenAt: -1,
      arrived: { 'http://school/first-screen.png': 420, 'http://school/style.css': 300 } },
  ];
  for (const c of cases) {
    const loaded = loadPage({ start: true });
    withFirstScreen(loaded, c.picture);
    loaded.window.performance.arrived = c.arrived;
    assert.equal(loaded.window.kdHost.splashSeenAt(), c.seenAt, c.what);
  }
  const none = loadPage({ start: true });
  assert.equal(none.window.kdHost.splashSeenAt(), -1, 'no picture on the page');

  // Once the program painted the splash, the picture that came lies over it
  // until the splash goes; one that had not come goes at once.
  for (const [came, going] of [[true, 'close'], [true, 'hide'], [false, null]]) {
    const loaded = loadPage({ start: true });
    const first = withFirstScreen(loaded, came ? {} : { complete: false });
    openLayer(loaded, 1, { name: 'frmKlaverdak1' });
    loaded.page.host.layerScene(1, JSON.stringify({ ...SURROUNDINGS, paint: 'all', items: [] }));
    assert.ok(first.isConnected, 'another screen painted');
    openLayer(loaded, 2, { name: 'frmIntro', width: 450, height: 332 });
    loaded.page.host.layerScene(2, JSON.stringify({ ...SURROUNDINGS, title: '' }));
    assert.ok(first.isConnected, 'the splash not painted yet');
    loaded.page.host.layerScene(2, JSON.stringify({ ...SURROUNDINGS, paint: 'all', items: [], title: 'Intro' }));
    if (!came) {
      assert.equal(first.isConnected, false, 'a picture that had not come');
      continue;
    }
    assert.equal(loaded.document.stage.lastElementChild, first, 'the picture lies over the splash');
    assert.equal(loaded.document.title, 'Intro', 'the splash is the screen on top');
    if (going === 'close') loaded.page.host.layerClose(2);
    else loaded.page.host.layerShow(2, false);
    assert.equal(first.isConnected, false, `the splash's ${going}`);
    assert.equal(loaded.window.kdHost.splashSeenAt(), -1);
  }
});

test('a program that cannot start takes the splash\'s picture away and says so', () => {
  const loaded = loadPage({ start: true });
  const first = withFirstScreen(loaded);
  loaded.page.kit.cannotStart();
  assert.equal(first.isConnected, false);
});

test('a new zoom or a face that came later: each layer asks the program for its whole scene', () => {
  const loaded = loadPage({ start: true });
  openLayer(loaded, 1, { name: 'frmEen' });
  openLayer(loaded, 2, { name: 'frmTwee' });
  loaded.program.calls = [];
  loaded.window.dispatch('resize');
  assert.deepEqual(loaded.program.calls, [], 'nothing changed');
  loaded.window.devicePixelRatio = 1.25;
  loaded.window.dispatch('resize');
  assert.deepEqual(loaded.program.calls, [['resized', 1, 850, 580], ['resized', 2, 850, 580]]);
  loaded.program.calls = [];
  loaded.document.fonts.dispatch('loadingdone');
  assert.deepEqual(loaded.program.calls, [['resized', 1, 850, 580], ['resized', 2, 850, 580]]);
});

test('a Yes/No box offers "Ja" and "Nee", an OK box "OK", and each answers what was pressed', () => {
  const YES_NO = 4, QUESTION = 32, INFORMATION = 64;
  const cases = [
    { flags: YES_NO | QUESTION, captions: ['Ja', 'Nee'], press: 'Nee', answer: 7 },
    { flags: YES_NO | QUESTION, captions: ['Ja', 'Nee'], press: 'Ja', answer: 6 },
    { flags: INFORMATION, captions: ['OK'], press: 'OK', answer: 1 },
  ];
  for (const c of cases) {
    const loaded = loadPage();
    const answers = [];
    loaded.window.Module._kd_answer = (id, value) => answers.push([id, value]);
    const create = loaded.document.createElement.bind(loaded.document);
    loaded.document.createElement = (tag) => Object.assign(create(tag), tag === 'dialog' ? { showModal() {} } : {});
    loaded.page.host.message(9, 'Ben je zeker ?', c.flags, 'KLAVERDAK');
    const dialog = loaded.document.created.find((el) => el.tagName === 'DIALOG');
    const buttons = dialog.querySelectorAll('.kd-dialog-buttons')[0].children;
    assert.deepEqual(buttons.map((b) => b.textContent), c.captions, c.press);
    // The form closes the dialog with the pressed button's value.
    dialog.returnValue = buttons.find((b) => b.textContent === c.press).value;
    dialog.dispatch('close');
    assert.deepEqual(answers, [[9, c.answer]], c.press);
  }
});

// The effects' sound output, with timers on a made-up clock: it runs while
// an effect sounds and rests a second after the last one ended.
test('the effects\' output rests when nothing sounds and each effect starts once it runs again', async () => {
  const loaded = loadPage();
  const { window, page } = loaded;
  const log = [];
  class Output {
    constructor() { this.state = 'suspended'; }  // as a browser makes it before any click
    resume() {
      log.push('resume');
      return Promise.resolve().then(() => { this.state = 'running'; });
    }
    suspend() {
      log.push('suspend');
      return Promise.resolve().then(() => { this.state = 'suspended'; });
    }
    decodeAudioData() { return Promise.resolve({ duration: 0.2 }); }
    createBufferSource() {
      const source = { connect() {}, start: () => log.push(`start while ${this.state}`) };
      sources.push(source);
      return source;
    }
  }
  const sources = [];
  let now = 0;
  let timers = [];
  let nextTimer = 1;
  Object.assign(window, {
    AudioContext: Output,
    setTimeout: (callback, ms = 0) => {
      timers.push({ id: nextTimer, at: now + ms, callback });
      return nextTimer++;
    },
    clearTimeout: (id) => { timers = timers.filter((t) => t.id !== id); },
  });
  const settle = () => new Promise((resolve) => setImmediate(resolve));
  const advance = async (ms) => {
    const until = now + ms;
    for (;;) {
      await settle();
      const due = timers.filter((t) => t.at <= until).sort((a, b) => a.at - b.at)[0];
      if (!due) break;
      timers = timers.filter((t) => t !== due);
      now = due.at;
      due.callback();
    }
    now = until;
    await settle();
  };
  const answered = [];
  Object.assign(window.Module, { HEAPU8: new Uint8Array(8), _kd_answer: (id) => answered.push([id, now]) });
  const play = async (id) => {
    page.host.playSound(id, 0, 4);
    await settle();
  };

  // Before the pupil's first click nothing wakes the output; the sound's
  // time passes all the same.
  await play(1);
  await advance(200);
  assert.deepEqual(log, []);
  assert.deepEqual(answered, [[1, 200]]);

  // The first click lets the page sound; a second later the output rests.
  page.media.firstGesture();
  await advance(999);
  assert.deepEqual(log, ['resume']);
  await advance(1);
  assert.deepEqual(log, ['resume', 'suspend']);

  // An effect wakes it and starts only once it runs; it rests a second after
  // the effect's end, not before.
  log.length = 0;
  await play(2);
  assert.deepEqual(log, ['resume', 'start while running']);
  await advance(100);
  sources.at(-1).onended();
  assert.deepEqual(answered.at(-1), [2, 1300]);
  await advance(999);
  assert.equal(log.includes('suspend'), false);
  await advance(1);
  assert.deepEqual(log, ['resume', 'start while running', 'suspend']);

  // Two effects at once: the output runs until both ended; a click soon
  // after an effect keeps it running.
  log.length = 0;
  await play(3);
  await play(4);
  const [third, fourth] = sources.slice(-2);
  third.onended();
  await advance(1100);  // the fourth still sounds (its own end comes at 1200 ms at the latest)
  assert.deepEqual(log, ['resume', 'start while running', 'start while running']);
  fourth.onended();
  await advance(500);
  await play(5);
  sources.at(-1).onended();
  await advance(999);
  assert.equal(log.includes('suspend'), false);
  await advance(1);
  assert.equal(log.at(-1), 'suspend');
  assert.deepEqual(answered.slice(-3).map(([id]) => id), [3, 4, 5]);
});

// The web fonts: the start loads only the faces the splash and the name box
// show (upright Liberation Sans); a family comes when the program asks for
// it with a screen's files.
test('the start loads only the faces it shows; each other family when a screen that shows it is asked for', async () => {
  const { window, page, document } = loadPage();
  class Face {
    constructor(family, weight, fails = false, style = 'normal') {
      Object.assign(this, { family, weight, fails, style, status: 'unloaded', loads: 0 });
    }
    load() {
      // As a browser: a face is fetched once, however often it is asked.
      if (this.status === 'unloaded') {
        this.status = 'loading';
        this.loads++;
      }
      this.loading ||= Promise.resolve().then(() => {
        this.status = this.fails ? 'error' : 'loaded';
        if (this.fails) throw new Error('no such file');
        return this;
      });
      return this.loading;
    }
  }
  const faces = [new Face('"Liberation Sans"', '400'), new Face('"Liberation Sans"', '700'),
                 new Face('"Liberation Sans"', '700', false, 'italic'), new Face('"Lobster Two"', '400'), new Face('"Lobster Two"', '700'), new Face('Breip', '400', true),
                 new Face('"Dancing Script"', '400')];
  document.fonts.forEach = (visit) => faces.forEach(visit);
  window.clearTimeout = () => {};  // the waiting box's timer, which this page never runs
  const answered = [];
  const dependencies = new Set();
  Object.assign(window.Module, {
    _kd_answer: (id) => answered.push(id),
    addRunDependency: (name) => dependencies.add(name),
    removeRunDependency: (name) => dependencies.delete(name),
  });
  const settle = () => new Promise((resolve) => setTimeout(resolve, 0));
  const loaded = () => faces.filter((f) => f.loads > 0).map((f) => `${f.family} ${f.weight}`);

  page.kit.beforeStart();
  assert.ok(dependencies.has('fonts'), 'the program waits for the start\'s faces');
  await settle();
  assert.equal(dependencies.has('fonts'), false);
  assert.deepEqual(loaded(), ['"Liberation Sans" 400', '"Liberation Sans" 700']);
  // Nor does the program's start bring any other face.
  for (const started of [].concat(window.Module.postRun || [])) started();
  await settle();
  assert.deepEqual(loaded(), ['"Liberation Sans" 400', '"Liberation Sans" 700']);
  assert.equal(page.host.faceReady('Liberation Sans'), false, 'its italic comes with the first screen that asks');
  assert.equal(page.host.faceReady('Lobster Two'), false);

  // A screen's files with its families: it is answered once all its
  // families' faces came; a face that cannot come does not hold it.
  page.host.fetchFiles('face:Liberation Sans\nface:Lobster Two\nface:Breip\n', 41);
  await settle();
  assert.deepEqual(answered, [41]);
  assert.deepEqual(loaded(), ['"Liberation Sans" 400', '"Liberation Sans" 700', '"Liberation Sans" 700',
                              '"Lobster Two" 400', '"Lobster Two" 700', 'Breip 400']);
  assert.equal(page.host.faceReady('Liberation Sans'), true);
  assert.equal(page.host.faceReady('Lobster Two'), true);
  assert.equal(page.host.faceReady('Breip'), true, 'a face in error is drawn in the fallback, not waited for');
  assert.equal(page.host.faceReady('Dancing Script'), false);

  // In the background too, and only the family named.
  page.host.prefetchFiles('face:Dancing Script\n', 42);
  await settle();
  assert.deepEqual(answered, [41, 42]);
  assert.equal(page.host.faceReady('Dancing Script'), true);
});

// ---- the clips' pictures and the program's drawing -------------------------------------

const clipElement = (key, player) => ({
  ...button(key), kind: 'clip', name: 'MediaPlayer1', role: 'player', caption: '', player,
});

test('a clip\'s pictures go to the canvas\'s offscreen drawing once it has the first, sized to it', () => {
  const cases = [
    // A browser with OffscreenCanvas: the canvas hands its drawing over at
    // the first picture and is never drawn on itself.
    { offscreen: true },
    // One without: the canvas itself.
    { offscreen: false },
  ];
  for (const { offscreen } of cases) {
    const loaded = loadPage();
    const { window, page } = loaded;
    window.ImageData = class {
      constructor(width, height) {
        Object.assign(this, { width, height, data: new Uint8ClampedArray(width * height * 4) });
      }
    };
    window.Module.HEAPU8 = new Uint8Array(64).map((_, i) => i);
    const { controls } = openLayer(loaded);
    page.host.layerScene(1, placed([clipElement(7, 3)]));
    const [canvas] = controls.children;
    const handedOver = [];
    if (offscreen) {
      canvas.transferControlToOffscreen = () => {
        assert.equal(canvas.context, undefined, 'a canvas with a context of its own cannot hand its drawing over');
        const surface = { width: canvas.width, height: canvas.height, getContext: () => (surface.context ||= { calls: [],
          putImageData(...a) { this.calls.push(['putImageData', ...a]); },
          clearRect(...a) { this.calls.push(['clearRect', ...a]); } }) };
        handedOver.push(surface);
        return surface;
      };
    }
    const drawn = () => (offscreen ? handedOver[0].context.calls : canvas.context.calls)
      .map(([name, data, ...rest]) => [name, ...(name === 'putImageData' ? [data.width, data.height, data.data[0]] : [data]), ...rest]);

    // Nothing is drawn before the first picture.
    page.host.clipFrame(3, 0, 0, 0);
    assert.equal(canvas.context, undefined);
    assert.equal(handedOver.length, 0);

    page.host.clipFrame(3, 2, 2, 4);
    assert.deepEqual([canvas.width, canvas.height], [2, 2]);
    assert.deepEqual(drawn(), [['putImageData', 2, 2, 4, 0, 0]]);
    page.host.clipFrame(3, 3, 1, 8);
    page.host.clipFrame(3, 0, 0, 0);
    const target = offscreen ? handedOver[0] : canvas;
    assert.deepEqual([target.width, target.height], [3, 1]);
    assert.deepEqual(drawn().slice(1), [['putImageData', 3, 1, 8, 0, 0], ['clearRect', 0, 0, 3, 1]]);
    if (offscreen) {
      assert.equal(handedOver.length, 1, 'handed over once');
      assert.equal(canvas.context, undefined, 'never drawn on itself');
    }
  }
});

test('the program\'s drawing waits until the script that changed a screen is over, not for a frame', async () => {
  const loaded = loadPage();
  const answered = [];
  loaded.window.queueMicrotask = queueMicrotask;
  loaded.window.Module._kd_answer = (id) => answered.push(id);
  loaded.page.host.afterTask(5);
  loaded.page.host.afterTask(6);
  assert.deepEqual(answered, [], 'not within the script that asked');
  await Promise.resolve();
  assert.deepEqual(answered, [5, 6]);
  loaded.frame();
  assert.deepEqual(answered, [5, 6]);
});
