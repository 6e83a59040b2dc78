// Which copy of a tune or the film the page plays (src/platform/browser/page/
// host-media.js), with fake media elements whose canPlayType and decoding
// are those of a made-up browser, and which copies the service worker
// (page/sw.js) then keeps.
// Run: node --test tests/browser/media_choice_test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import vm from 'node:vm';

const require = createRequire(import.meta.url);
const PAGE = new URL('../../src/platform/browser/page/', import.meta.url);

const OPUS = 'audio/ogg; codecs=opus';
const AAC = 'audio/mp4; codecs="mp4a.40.2"';
const VP9 = 'video/webm; codecs="vp9, opus"';
const H264 = 'video/mp4; codecs="avc1.4D401E, mp4a.40.2"';
const TUNE = 'kit/Geluid/cooleys.mid.opus';
const FILM = 'kit/Beeld2/botnetfilm_nl.wmv.webm';
const STREAMS = {
  [TUNE]: [{ url: 'kit/Geluid/cooleys.mid.0123456789.opus', type: OPUS },
           { url: 'kit/Geluid/cooleys.mid.abcdef0123.m4a', type: AAC }],
  [FILM]: [{ url: 'kit/Beeld2/botnetfilm_nl.wmv.1111111111.webm', type: VP9 },
           { url: 'kit/Beeld2/botnetfilm_nl.wmv.2222222222.mp4', type: H264 }],
};
const ending = (url) => /\.[a-z0-9]+$/.exec(url)[0];

// Made-up browsers: what canPlayType answers, and which endings they decode.
const BROWSERS = {
  chromium: { says: { [OPUS]: 'probably', [VP9]: 'probably', [AAC]: 'probably', [H264]: 'probably' },
              decodes: ['.opus', '.webm', '.m4a', '.mp4'] },
  safari: { says: { [AAC]: 'probably', [H264]: 'probably' }, decodes: ['.m4a', '.mp4'] },
  // Promises Opus and VP9 it cannot decode.
  boastful: { says: { [OPUS]: 'maybe', [VP9]: 'maybe', [AAC]: 'maybe', [H264]: 'maybe' }, decodes: ['.m4a', '.mp4'] },
  // Chromium told to refuse Opus and VP9.
  refusing: { says: { [AAC]: 'probably', [H264]: 'probably' }, decodes: ['.opus', '.webm', '.m4a', '.mp4'] },
  // Says nothing, plays what it is given.
  silent: { says: {}, decodes: ['.opus', '.webm', '.m4a', '.mp4'] },
  deaf: { says: { [OPUS]: 'maybe', [AAC]: 'maybe', [VP9]: 'maybe', [H264]: 'maybe' }, decodes: [] },
};

let browser = BROWSERS.chromium;

class FakeMedia {
  constructor(kind) {
    this.kind = kind;
    this.src_ = null;
    this.error = null;
    this.loads = [];
    this.currentTime = 0;
    this.onended = this.onerror = null;
  }
  canPlayType(type) { return browser.says[type] || ''; }
  getAttribute(name) { return name === 'src' ? this.src_ : null; }
  set src(url) {
    this.src_ = url;
    this.error = null;
    this.loads.push(url);
    if (!browser.decodes.includes(ending(url))) {
      setImmediate(() => {
        this.error = { code: 4 };
        if (this.onerror) this.onerror();
      });
    }
  }
  get src() { return this.src_ || ''; }
  play() {
    if (browser.decodes.includes(ending(this.src_))) return Promise.resolve();
    const refusal = new Error('no supported source');
    refusal.name = 'NotSupportedError';
    return Promise.reject(refusal);
  }
  pause() {}
  remove() {}
  // The copy played to its end.
  end() { if (this.onended) this.onended(); }
}

const answers = [];
const log = [];
globalThis.kdPage = {
  host: {},
  answer: (id, value) => answers.push([id, value]),
  kit: {
    streams: () => STREAMS,
    streamCopies: (address) => STREAMS[address] || [{ url: address, type: '' }],
  },
};
globalThis.document = { createElement: (kind) => new FakeMedia(kind) };
console.info = (text) => log.push(['info', text]);
console.warn = (text) => log.push(['warn', text]);
const choice = require(new URL('host-media.js', PAGE).pathname);
const host = globalThis.kdPage.host;
const media = globalThis.kdPage.media;

const settle = () => new Promise((done) => setImmediate(() => setImmediate(done)));
let nextId = 100;

// Plays `address` on a new player in `browser`; the element and the answer's id.
async function play(name, address, count = 1) {
  browser = BROWSERS[name];
  const id = nextId++;
  host.mediaCreate(id, address === FILM);
  const ended = nextId++;
  host.mediaPlay(id, address, count, ended);
  await settle();
  await settle();
  return { element: media.elementOf(id), ended, id };
}
const answered = (id) => answers.filter(([answer]) => answer === id).length;
const warnings = () => log.filter(([kind]) => kind === 'warn').map(([, text]) => text);

test('each browser plays the copy it can, falling back when a promised one fails', async () => {
  const cases = [
    // browser, address, the copy it ends up on, copies it loaded, warnings
    ['chromium', TUNE, '.opus', 1, 0],
    ['chromium', FILM, '.webm', 1, 0],
    ['safari', TUNE, '.m4a', 1, 0],
    ['safari', FILM, '.mp4', 1, 0],
    ['refusing', TUNE, '.m4a', 1, 0],
    ['refusing', FILM, '.mp4', 1, 0],
    ['silent', TUNE, '.opus', 1, 0],
    ['boastful', TUNE, '.m4a', 2, 1],
    ['boastful', FILM, '.mp4', 2, 1],
  ];
  for (const [name, address, copy, loads, warned] of cases) {
    log.length = 0;
    const { element, ended, id } = await play(name, address);
    const what = `${name} ${address}`;
    assert.equal(ending(element.src), copy, what);
    assert.equal(element.loads.length, loads, what);
    assert.equal(warnings().length, warned, what);
    if (warned) assert.match(warnings()[0], /^Klaverdak media: kit\/.* does not play here \(kind not supported\)$/, what);
    assert.equal(answered(ended), 0, `${what}: ended before it played`);
    element.end();
    assert.equal(answered(ended), 1, `${what}: the end is answered`);
    host.mediaDrop(id);
  }
});

test('a type that failed is not tried first again', async () => {
  // The boastful browser failed on Opus above: its next tune starts on AAC.
  log.length = 0;
  const { element } = await play('boastful', TUNE);
  assert.deepEqual(element.loads.map(ending), ['.m4a']);
  assert.deepEqual(warnings(), []);
});

test('no copy plays: the log says so and the lesson goes on at once', async () => {
  log.length = 0;
  const { element, ended } = await play('deaf', TUNE, 50);
  assert.deepEqual(element.loads.map(ending).sort(), ['.m4a', '.opus']);
  assert.equal(answered(ended), 1, 'the end is answered once');
  assert.equal(warnings().length, 3);
  assert.match(warnings()[2], /^Klaverdak media: no copy of kit\/Geluid\/cooleys\.mid\.opus plays here; the lesson goes on/);
});

test('a tune plays its count of times before its end is answered', async () => {
  const { element, ended } = await play('safari', TUNE, 3);
  for (const time of [1, 2]) {
    element.end();
    assert.equal(answered(ended), 0, `after ${time}`);
  }
  element.end();
  assert.equal(answered(ended), 1);
});

test('the log names the copy each tune plays from, once', async () => {
  log.length = 0;
  const { element, id, ended } = await play('chromium', TUNE);
  host.mediaPlay(id, TUNE, 1, ended);
  element.end();
  const said = log.filter(([kind]) => kind === 'info').map(([, text]) => text);
  assert.deepEqual(said, [`Klaverdak media: ${TUNE} plays from ${STREAMS[TUNE][0].url} (${OPUS})`]);
});

test('the service worker is told the copies this browser will not play', () => {
  const says = (name) => (type) => BROWSERS[name].says[type] || '';
  const cases = [
    ['chromium', new Set(), ['.m4a', '.mp4']],
    ['safari', new Set(), ['.opus', '.webm']],
    ['refusing', new Set(), ['.opus', '.webm']],
    ['boastful', new Set(), ['.m4a', '.mp4']],
    ['boastful', new Set([OPUS, VP9]), ['.opus', '.webm']],
    ['boastful', new Set([OPUS]), ['.mp4', '.opus']],
  ];
  for (const [name, failed, without] of cases) {
    assert.deepEqual(choice.unchosenEndings(STREAMS, says(name), failed), without, `${name} ${[...failed]}`);
  }
  // A site whose media have one copy each keeps them all.
  assert.deepEqual(choice.unchosenEndings({ [TUNE]: [STREAMS[TUNE][0]] }, says('safari'), new Set()), []);
});

test('the page registers the worker with what it leaves out', () => {
  browser = BROWSERS.safari;
  const address = media.workerAddress();
  assert.match(address, /^sw\.js\?without=/);
  assert.deepEqual(new URL(address, 'https://school.example/').searchParams.get('without').split(','),
                   ['.opus', '.webm']);
});

// The worker's install with a made-up site, its files fetched from a fake
// network into fake caches.
async function install(search) {
  const files = ['index.html', 'kit/Geluid/cooleys.mid.0123456789.opus', 'kit/Geluid/cooleys.mid.abcdef0123.m4a',
                 'kit/Beeld2/botnetfilm_nl.wmv.1111111111.webm', 'kit/Beeld2/botnetfilm_nl.wmv.2222222222.mp4',
                 'kit/start.0a0a0a0a0a.pack'];
  const source = readFileSync(new URL('sw.js', PAGE), 'utf8').replace('const FILES = [];',
                                                                      `const FILES = ${JSON.stringify(files)};`);
  const scope = 'https://school.example/klaverdak/';
  const listeners = {};
  const stored = new Map();
  const fetched = [];
  const cache = {
    match: async (url) => stored.get(url),
    put: async (url, response) => stored.set(url, response),
  };
  const self = {
    location: new URL('sw.js' + search, scope),
    registration: { scope },
    addEventListener: (kind, listener) => (listeners[kind] = listener),
  };
  const context = {
    self, URL, URLSearchParams, Response: class {}, Set, Promise, Array,
    caches: { open: async () => cache, keys: async () => [], match: async (url) => stored.get(url) },
    fetch: async (url) => {
      fetched.push(url.slice(scope.length));
      return { ok: true };
    },
  };
  vm.runInNewContext(source, context);
  let done;
  listeners.install({ waitUntil: (promise) => (done = promise) });
  await done;
  // What it answers from its copy: a file it left out goes to the network.
  const answers = (file) => {
    let answered = false;
    listeners.fetch({ request: { method: 'GET', url: scope + file, mode: 'no-cors', headers: new Map() },
                      respondWith: () => (answered = true) });
    return answered;
  };
  return { fetched: fetched.sort(), answers };
}

test('the service worker keeps the copies the page chose, not both', async () => {
  const all = await install('');
  assert.equal(all.fetched.length, 6);
  const chromium = await install('?without=.m4a,.mp4');
  assert.deepEqual(chromium.fetched, ['index.html', 'kit/Beeld2/botnetfilm_nl.wmv.1111111111.webm',
                                      'kit/Geluid/cooleys.mid.0123456789.opus', 'kit/start.0a0a0a0a0a.pack']);
  assert.equal(chromium.answers('kit/Geluid/cooleys.mid.0123456789.opus'), true);
  assert.equal(chromium.answers('kit/Geluid/cooleys.mid.abcdef0123.m4a'), false);
  const safari = await install('?without=.opus,.webm');
  assert.deepEqual(safari.fetched, ['index.html', 'kit/Beeld2/botnetfilm_nl.wmv.2222222222.mp4',
                                    'kit/Geluid/cooleys.mid.abcdef0123.m4a', 'kit/start.0a0a0a0a0a.pack']);
});
