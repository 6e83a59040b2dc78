// The page's link to a learning platform (src/platform/browser/page/host-lms.js)
// against a fake SCORM 1.2 API object in made-up window chains.
// Run: node --test tests/browser/lms_test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const lms = require('../../src/platform/browser/page/host-lms.js');

// A platform's API that keeps what it is given; `fails` makes every call
// but LMSGetLastError answer "false" (or throw, with `throws`).
class FakeApi {
  constructor(values = {}, { fails = false, throws = false, initializes = true } = {}) {
    this.values = { 'cmi.core.lesson_status': 'not attempted', ...values };
    this.calls = [];
    this.fails = fails;
    this.throws = throws;
    this.initializes = initializes;
    this.errorsRead = 0;
  }
  answer(name, result) {
    this.calls.push(name);
    if (this.throws) throw new Error('platform down');
    return this.fails ? 'false' : result;
  }
  LMSInitialize() { return this.initializes ? this.answer('LMSInitialize', 'true') : 'false'; }
  LMSGetValue(element) { return this.answer('LMSGetValue', this.values[element] ?? ''); }
  LMSSetValue(element, value) {
    const result = this.answer(`LMSSetValue ${element}`, 'true');
    if (!this.fails) this.values[element] = value;
    return result;
  }
  LMSCommit() { return this.answer('LMSCommit', 'true'); }
  LMSFinish() { return this.answer('LMSFinish', 'true'); }
  LMSGetLastError() { this.errorsRead++; return '101'; }
}

// A window whose parent is `parent` (itself at the top), with `props`.
function frame(parent, props = {}) {
  const win = { ...props };
  win.parent = parent || win;
  win.top = parent ? parent.top : win;
  return win;
}
function chain(depth, topProps) {
  let win = frame(null, topProps);
  for (let i = 0; i < depth; i++) win = frame(win);
  return win;
}

test('the API is found up the frames, then through the opener, and nowhere else', () => {
  const api = new FakeApi();
  const crossSite = frame(null);
  Object.defineProperty(crossSite, 'API', { get() { throw new Error('SecurityError'); } });
  const cases = [
    ['in the page itself', frame(null, { API: api }), api],
    ['in the parent', chain(1, { API: api }), api],
    ['seven frames up', chain(7, { API: api }), api],
    ['eight frames up, too far', chain(8, { API: api }), null],
    ['in the opener', frame(null, { opener: frame(null, { API: api }) }), api],
    ['above the opener', frame(null, { opener: chain(3, { API: api }) }), api],
    ['a page on its own', chain(2), null],
    ['a frame of another site', frame(crossSite), null],
    ['an API without LMSInitialize', chain(1, { API: {} }), null],
  ];
  for (const [what, win, expected] of cases) assert.equal(lms.findApi(win), expected, what);
});

test('without a platform there is no link and nothing is called', () => {
  assert.equal(lms.connect(chain(3)), null);
  const refusing = new FakeApi({}, { initializes: false });
  assert.equal(lms.connect(frame(null, { API: refusing })), null);
  assert.deepEqual(refusing.calls, []);
});

test('the name box suggests the first name of "Achternaam, Voornaam"', () => {
  const cases = [
    ['Peeters, Lotte', 'Lotte'],
    ['  Van den Broeck ,  Jan-Willem ', 'Jan-Willem'],
    ['Lotte', 'Lotte'],
    ['Peeters,', 'Peeters'],
    ['', ''],
    [undefined, ''],
  ];
  for (const [given, shown] of cases) assert.equal(lms.firstName(given), shown, String(given));
  const link = lms.connect(frame(null, { API: new FakeApi({ 'cmi.core.student_name': 'Peeters, Lotte' }) }));
  assert.equal(link.name, 'Lotte');
});

test('session time is SCORM 1.2 time span', () => {
  const cases = [[0, '0000:00:00.00'], [1234, '0000:00:01.23'], [3723450, '0001:02:03.45'],
                 [-5, '0000:00:00.00'], [400000 * 3600 * 1000, '9999:00:00.00']];
  for (const [ms, text] of cases) assert.equal(lms.sessionTime(ms), text, String(ms));
});

test('a chapter walked to its end: incomplete, the places, completed, the first score, finish', () => {
  const api = new FakeApi({ 'cmi.core.student_name': 'Peeters, Lotte' });
  let clock = 1000;
  const link = lms.connect(frame(null, { API: api }), () => clock);
  assert.equal(link.resumeScreen, '');
  clock += 2500;
  link.screenShown('frmKlaverdak5', false);
  assert.equal(api.values['cmi.core.lesson_status'], 'incomplete');
  assert.equal(api.values['cmi.core.lesson_location'], 'frmKlaverdak5');
  assert.equal(api.values['cmi.core.session_time'], '0000:00:02.50');
  assert.equal(api.calls.at(-1), 'LMSCommit');
  link.quizScored(70);
  link.quizScored(100);
  assert.deepEqual(['raw', 'min', 'max'].map((k) => api.values[`cmi.core.score.${k}`]), ['70', '0', '100']);
  link.screenShown('frmKlaverdak5B', true);
  assert.equal(api.values['cmi.core.lesson_status'], 'completed');
  // A later screen of the chapter does not undo it.
  link.screenShown('frmKlaverdak5', false);
  assert.equal(api.values['cmi.core.lesson_status'], 'completed');
  clock += 60000;
  link.finish();
  link.finish();
  assert.equal(api.calls.filter((c) => c === 'LMSFinish').length, 1);
  assert.equal(api.values['cmi.core.exit'], '');
  assert.equal(api.values['cmi.core.session_time'], '0000:01:02.50');
  // After the finish nothing more is sent.
  const sent = api.calls.length;
  link.screenShown('frmKlaverdak5B', true);
  link.quizScored(10);
  assert.equal(api.calls.length, sent);
  // Only these elements are written.
  const written = new Set(api.calls.filter((c) => c.startsWith('LMSSetValue')).map((c) => c.split(' ')[1]));
  assert.deepEqual([...written].sort(), ['cmi.core.exit', 'cmi.core.lesson_location', 'cmi.core.lesson_status',
    'cmi.core.score.max', 'cmi.core.score.min', 'cmi.core.score.raw', 'cmi.core.session_time']);
});

test('a chapter left half way goes on at its place; a finished one starts afresh', () => {
  const cases = [
    ['left half way', { 'cmi.core.lesson_status': 'incomplete', 'cmi.core.lesson_location': 'frmKlaverdak6D' },
     'frmKlaverdak6D'],
    ['finished', { 'cmi.core.lesson_status': 'completed', 'cmi.core.lesson_location': 'frmKlaverdak6H' }, ''],
    ['never opened', {}, ''],
  ];
  for (const [what, values, resume] of cases) {
    const api = new FakeApi(values);
    const link = lms.connect(frame(null, { API: api }));
    assert.equal(link.resumeScreen, resume, what);
    link.finish();
    assert.equal(api.values['cmi.core.exit'], values['cmi.core.lesson_status'] === 'completed' ? '' : 'suspend', what);
  }
});

test('a score already given in an earlier visit stays', () => {
  const api = new FakeApi({ 'cmi.core.lesson_status': 'incomplete', 'cmi.core.score.raw': '40' });
  lms.connect(frame(null, { API: api })).quizScored(100);
  assert.equal(api.values['cmi.core.score.raw'], '40');
});

test('errors the platform reports or throws never stop the lesson', () => {
  const failing = new FakeApi({}, { fails: true });
  failing.LMSInitialize = () => 'true';
  const link = lms.connect(frame(null, { API: failing }));
  assert.notEqual(link, null);
  assert.equal(link.name, '');
  assert.doesNotThrow(() => {
    link.screenShown('frmKlaverdak2', false);
    link.quizScored(50);
    link.finish();
  });
  assert.ok(failing.errorsRead > 0);
  const throwing = new FakeApi();
  const thrown = lms.connect(frame(null, { API: throwing }));
  throwing.throws = true;
  assert.doesNotThrow(() => {
    thrown.screenShown('frmKlaverdak2', false);
    thrown.quizScored(50);
    thrown.finish();
  });
});

test('a frame of another site is told from a page on its own or in its own site', () => {
  const own = { location: { origin: 'https://school.example' } };
  own.top = own;
  const framedHome = { location: { origin: 'https://school.example' }, top: own };
  const elsewhere = { location: { origin: 'https://school.example' } };
  elsewhere.top = { get location() { throw new Error('SecurityError'); } };
  assert.equal(lms.framedByAnotherSite(own), false);
  assert.equal(lms.framedByAnotherSite(framedHome), false);
  assert.equal(lms.framedByAnotherSite(elsewhere), true);
});
