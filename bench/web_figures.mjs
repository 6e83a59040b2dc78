// The browser edition's figures as a pupil's browser sees them: Debian's
// Chromium, headless, with a fresh profile and the network held to a school's
// line (20 Mbit/s down and up, 40 ms round trip). Per run, and as the median
// and spread of the runs:
//   load      navigation start -> the name box on the page, in ms, and the
//             bytes that came over the network until then (the page's and
//             its service worker's); also when the splash was on the page
//             (the name box comes 3 s after it)
//   cpu       processor time of all the browser's processes while the main
//             menu runs (title, animation, clip, music), in % of one core,
//             per kind of process, and the page's own task and script time;
//             taken once the menu has fetched the chapters and the service
//             worker has kept the site. Beside it, the same browser with a
//             bare page that plays the menu's tune, alone and with the
//             menu's visible work besides (no page goes below those), each
//             right after its run, and the menu's share against the latter
//   memory    the tab's renderer on the menu: private and proportional set
//             (smaps_rollup), the JavaScript heap and the program's memory
//   handover  main-thread script time (JavaScript and WebAssembly, as
//             devtools counts it) of one click that shows the next screen,
//             from a trace of the click: the task that dispatches the click,
//             and the task that opens the next screen when that waited for
//             its files; the style and layout the script forced and the
//             whole task besides
//
//   node bench/web_figures.mjs URL       (bench/web_figures.sh serves the site)
//   RUNS=3 MENU_SECONDS=20 SETTLE_SECONDS=1 HANDOVERS=10 (environment)
//   CHROMIUM=/usr/bin/chromium   the browser
//   CHROMIUM_FLAGS="..."         more of its flags (to compare one setting)
//   NETWORK=weak     a weak school line instead: 1.6 Mbit/s down, 750 kbit/s
//                    up, 150 ms round trip (the common mobile test setting)
//   CPU_SLOWDOWN=4   Chromium runs the page's processor that many times
//                    slower (a cheap Chromebook) from the first byte on
//   PROFILE=folder   also writes a processor profile of 5 s on the menu
//                    and a trace of each handover there, with a summary
//                    of where the time went (slower: only for looking why)
//
// Figures are reported, not judged: the exit status is 0 whenever the runs
// got through, whatever the figures.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { CHAPTERS } from '../tests/browser/chapters.mjs';
import { CHROMIUM as DEBIAN_CHROMIUM } from '../tests/browser/chromium.mjs';
import {
  DEFAULT_VIEWPORT, MENU, aim, describeTop, launchEngine, nextScreen as nextScreenOf, poll, ranked, sleep, usable,
} from '../tests/browser/pupil.mjs';

const address = process.argv[2];
if (!address) {
  console.error('usage: node bench/web_figures.mjs URL');
  process.exit(2);
}
const RUNS = Number(process.env.RUNS || 3);
const MENU_SECONDS = Number(process.env.MENU_SECONDS || 20);
const SETTLE_SECONDS = Number(process.env.SETTLE_SECONDS || 1);
const HANDOVERS = Number(process.env.HANDOVERS || 10);
const CHROMIUM = process.env.CHROMIUM || DEBIAN_CHROMIUM;
const PROFILE = process.env.PROFILE || '';
const EXTRA_FLAGS = (process.env.CHROMIUM_FLAGS || '').split(' ').filter(Boolean);
const PUPIL_NAME = process.env.PUPIL_NAME || 'Lotte';

// A school's line: 20 Mbit/s each way, 40 ms there and back; or a weak one.
const LINES = {
  school: { offline: false, latency: 40, downloadThroughput: 20e6 / 8, uploadThroughput: 20e6 / 8 },
  weak: { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 },
};
const NETWORK = process.env.NETWORK || 'school';
if (!(NETWORK in LINES)) {
  console.error(`web_figures: NETWORK is one of ${Object.keys(LINES).join(', ')}`);
  process.exit(2);
}
const LINE = LINES[NETWORK];
const CPU_SLOWDOWN = Number(process.env.CPU_SLOWDOWN || 1);
const GOALS = { loadMs: 2000, loadMiB: 3, cpuPercent: 5, memoryMiB: 150, handoverMs: 16 };
// A screen ignores clicks for 500 ms after it shows; the pupil waits a little longer.
const LOOK_MS = 700;
const NEXT_SCREEN_MS = 20_000;
const START_MS = 60_000;
const QUIET_LIMIT_MS = 60_000;
const HZ = Number(execFileSync('getconf', ['CLK_TCK']).toString().trim()) || 100;
const MiB = 1024 * 1024;

class Failure extends Error {}

// ---- the browser's processes ------------------------------------------------------

function readProc(pid, file) {
  try {
    return readFileSync(`/proc/${pid}/${file}`, 'utf8');
  } catch {
    return null;
  }
}

// Parent and processor ticks (user + system) of a process; its name may hold blanks.
function statOf(pid) {
  const text = readProc(pid, 'stat');
  if (!text) return null;
  const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
  return { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) };
}

// What a Chromium process does, from its command line.
function kindOf(pid) {
  // Chromium rewrites its helpers' command lines with blanks between the words.
  const args = (readProc(pid, 'cmdline') || '').split(/[\0 ]/);
  const value = (name) => (args.find((a) => a.startsWith(name + '=')) || '').slice(name.length + 1);
  const type = value('--type');
  if (!type) return 'browser';
  if (type === 'utility') {
    const sub = value('--utility-sub-type');
    if (/audio/i.test(sub)) return 'audio';
    if (/network/i.test(sub)) return 'network';
    if (/storage/i.test(sub)) return 'storage';
    return 'utility';
  }
  return type === 'gpu-process' ? 'gpu' : type;
}

// The browser and all its descendants: pid -> { kind, ticks }.
function processTree(rootPid) {
  const stats = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    const stat = statOf(entry);
    if (stat) stats.set(Number(entry), stat);
  }
  const tree = new Map();
  const add = (pid) => {
    if (tree.has(pid) || !stats.has(pid)) return;
    tree.set(pid, { kind: kindOf(pid), ticks: stats.get(pid).ticks });
    for (const [child, stat] of stats) if (stat.parent === pid) add(child);
  };
  add(rootPid);
  return tree;
}

// Processor time between two snapshots, in % of one core, in all and per kind.
function cpuBetween(before, after, seconds) {
  const perKind = {};
  let all = 0;
  for (const [pid, now] of after) {
    const used = now.ticks - (before.has(pid) ? before.get(pid).ticks : 0);
    const percent = (used / HZ / seconds) * 100;
    perKind[now.kind] = (perKind[now.kind] || 0) + percent;
    all += percent;
  }
  return { all, perKind };
}

// kB fields of /proc/<pid>/smaps_rollup.
function memoryOf(pid) {
  const fields = {};
  for (const line of (readProc(pid, 'smaps_rollup') || '').split('\n')) {
    const m = /^(\w+):\s+(\d+) kB/.exec(line);
    if (m) fields[m[1]] = Number(m[2]) * 1024;
  }
  return {
    rss: fields.Rss || 0,
    pss: fields.Pss || 0,
    private: (fields.Private_Clean || 0) + (fields.Private_Dirty || 0),
  };
}

// The page's renderer: the renderer that has worked most (the others, if
// any, are spares and blank pages).
function pageRenderer(tree) {
  let best = null;
  for (const [pid, process] of tree) {
    if (process.kind === 'renderer' && (!best || process.ticks > best.ticks)) best = { pid, ticks: process.ticks };
  }
  return best && best.pid;
}

// ---- the page -----------------------------------------------------------------------

// Runs in the page before its own scripts: notes when the splash and the
// name box first reach the screen (the frame after they are in the page),
// when a screen opens (for the traces), and which media elements play.
function watchThePage() {
  const marks = (window.kdFigures = { splash: null, nameBox: null, players: [] });
  const pending = new Set();
  const atNextFrame = (key) => {
    if (pending.has(key)) return;
    pending.add(key);
    requestAnimationFrame(() => (marks[key] = performance.now()));
  };
  const observer = new MutationObserver(() => {
    if (document.body && document.body.classList.contains('running')) atNextFrame('splash');
    if (document.querySelector('dialog.kd-dialog[open]')) atNextFrame('nameBox');
    if (pending.size === 2) observer.disconnect();
  });
  observer.observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['open', 'class'] });
  // How often the title the tab shows changes (a scene's title may change
  // by blanks the page leaves out): the bare page changes its own as often.
  let shownTitle = null;
  new MutationObserver(() => {
    if (document.title === shownTitle) return;
    shownTitle = document.title;
    const c = marks.calls['(title changes)'] || (marks.calls['(title changes)'] = { calls: 0, ms: 0 });
    c.calls++;
  // (The document itself: this runs before it has an element.)
  }).observe(document, { subtree: true, childList: true, characterData: true });
  marks.sounds = [];
  if (window.AudioContext) {
    window.AudioContext = class extends window.AudioContext {
      constructor(...args) {
        super(...args);
        marks.sounds.push(this);
      }
    };
  }
  const play = HTMLMediaElement.prototype.play;
  HTMLMediaElement.prototype.play = function (...args) {
    if (!marks.players.includes(this)) marks.players.push(this);
    return play.apply(this, args);
  };
  // The host is set up by host.js: each of its calls from the program is
  // counted and timed, and a trace shows where the next screen opened.
  marks.calls = {};
  let host;
  Object.defineProperty(window, 'kdHost', {
    configurable: true,
    get: () => host,
    set(value) {
      host = value;
      for (const [name, call] of Object.entries(value)) {
        if (typeof call !== 'function') continue;
        value[name] = function (...args) {
          if (name === 'layerOpen') console.timeStamp('kd-layer-open');
          const start = performance.now();
          try {
            return call.apply(this, args);
          } finally {
            const count = marks.calls[name] || (marks.calls[name] = { calls: 0, ms: 0 });
            count.calls++;
            count.ms += performance.now() - start;
            // How often a scene paints: the bare page paints as often.
            if (name === 'layerScene' && args[1].includes('"paint":')) {
              const c = marks.calls['(scene paints)'] || (marks.calls['(scene paints)'] = { calls: 0, ms: 0 });
              c.calls++;
            }
          }
        };
      }
    },
  });
}

const hostCalls = (page) => page.evaluate(() => JSON.parse(JSON.stringify(window.kdFigures.calls)));
const describe = describeTop;
// The next screen as soon as it is on top: the figures time the handover,
// and the pupil looks (LOOK_MS) before each click.
const nextScreen = (page, from, ms) => nextScreenOf(page, from, ms, { gate: false });

// The control that leads on: a usable flow row to a screen not seen yet, else any.
const forwardRow = (here, seen) => ranked(here, seen)[0] || null;

// ---- traces ----------------------------------------------------------------------------

const TRACE_CATEGORIES = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'toplevel'];
// What devtools counts as running script, and the style and layout a script
// may force on the way (which devtools counts as rendering).
const SCRIPT_EVENTS = new Set(['FunctionCall', 'EventDispatch', 'RunMicrotasks', 'TimerFire', 'FireAnimationFrame',
                               'EvaluateScript', 'v8.callFunction', 'V8.Execute']);
const FORCED_EVENTS = new Set(['UpdateLayoutTree', 'Layout']);
const TASK_EVENTS = new Set(['ThreadControllerImpl::RunTask', 'RunTask']);

// The union of [start, end) intervals, as sorted intervals apart.
function union(intervals) {
  const merged = [];
  for (const [a, b] of [...intervals].sort((x, y) => x[0] - y[0])) {
    const last = merged[merged.length - 1];
    if (last && a <= last[1]) last[1] = Math.max(last[1], b);
    else merged.push([a, b]);
  }
  return merged;
}
const lengthOf = (intervals) => intervals.reduce((sum, [a, b]) => sum + b - a, 0);
// How much of the intervals `inner` lies within the (merged) intervals `outer`.
const overlap = (outer, inner) =>
  lengthOf(union(inner)) - lengthOf(union(inner.flatMap(([a, b]) => {
    const outside = [];
    let from = a;
    for (const [c, d] of outer) {
      if (d <= from || c >= b) continue;
      if (c > from) outside.push([from, c]);
      from = Math.max(from, d);
    }
    if (from < b) outside.push([from, b]);
    return outside;
  })));

// From the trace of one click: the task that dispatched it and, when the next
// screen opened in another task (it waited for its files), that task too.
// Their script time and length, in ms.
function handoverOf(trace) {
  const parsed = JSON.parse(new TextDecoder().decode(trace));
  const events = parsed.traceEvents || parsed;
  const dispatch = events.find((e) => e.name === 'EventDispatch' &&
                                      ['pointerup', 'mouseup', 'click'].includes(e.args?.data?.type) && e.ph === 'X');
  if (!dispatch) return null;
  const onMain = events.filter((e) => e.pid === dispatch.pid && e.tid === dispatch.tid && e.ph === 'X');
  const tasks = onMain.filter((e) => TASK_EVENTS.has(e.name));
  // The innermost task around the moment: the one the event loop ran.
  const taskAround = (ts) => tasks.filter((t) => t.ts <= ts && ts <= t.ts + t.dur)
                                  .sort((a, b) => a.dur - b.dur)[0];
  const clickTask = taskAround(dispatch.ts);
  const opened = events.find((e) => e.name === 'TimeStamp' && e.args?.data?.message === 'kd-layer-open' &&
                                    e.ts >= dispatch.ts);
  const openTask = opened ? taskAround(opened.ts) : null;
  const measured = [clickTask, openTask].filter((t, i, all) => t && all.indexOf(t) === i);
  // On the clock (as devtools shows it) and in the thread's processor time,
  // which other work on the machine does not stretch.
  const clock = (e) => [e.ts, e.ts + e.dur];
  const processor = (e) => [e.tts, e.tts + (e.tdur ?? 0)];
  const scriptOf = (span) => {
    let script = 0;
    let forced = 0;
    for (const task of measured) {
      const within = (e) => e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur && e.tts !== undefined;
      const running = union(onMain.filter((e) => SCRIPT_EVENTS.has(e.name) && within(e)).map(span));
      const forcing = overlap(running, onMain.filter((e) => FORCED_EVENTS.has(e.name) && within(e)).map(span));
      script += lengthOf(running) - forcing;
      forced += forcing;
    }
    return [script / 1000, forced / 1000];
  };
  const [scriptMs, forcedMs] = scriptOf(clock);
  const [scriptCpuMs] = scriptOf(processor);
  const taskMs = measured.reduce((sum, task) => sum + task.dur, 0) / 1000;
  // The next screen is seen with the first frame the compositor takes after
  // the task that drew it.
  const drawn = openTask || clickTask;
  const frame = drawn && events.find((e) => e.name === 'Commit' && e.pid === dispatch.pid && e.ts >= drawn.ts + drawn.dur);
  const shownMs = frame ? (frame.ts + (frame.dur || 0) - dispatch.ts) / 1000 : null;
  return { scriptMs, scriptCpuMs, forcedMs, taskMs, shownMs, waited: measured.length > 1 };
}

// ---- one run -----------------------------------------------------------------------------

// The figures read Chromium's DevTools protocol (network conditions,
// traces, metrics, its service worker's target): `raw` below is Chromium's.
const launch = () => launchEngine({ engine: 'chromium', executable: CHROMIUM, autoplay: true, args: EXTRA_FLAGS });

// The network log of the page and of its service worker: each finished
// response's bytes on the wire, with when and for whom; which requests are
// under way (a tune or the film streams while it plays: those are left
// out) and since when none is.
function networkLog() {
  return { finished: [], urls: new Map(), documentSent: null, underWay: new Set(), quietSince: Date.now() };
}

function follow(session, log, who) {
  session.on('Network.requestWillBeSent', (e) => {
    log.urls.set(e.requestId, e.request.url);
    if (who === 'page' && e.type === 'Document' && !log.documentSent) log.documentSent = e.timestamp;
    if (e.type !== 'Media') log.underWay.add(e.requestId);
  });
  const ended = (e) => {
    if (log.underWay.delete(e.requestId) && log.underWay.size === 0) log.quietSince = Date.now();
  };
  session.on('Network.loadingFinished', (e) => {
    log.finished.push({ at: e.timestamp, bytes: e.encodedDataLength, url: log.urls.get(e.requestId), who });
    ended(e);
  });
  session.on('Network.loadingFailed', ended);
}

// A service worker fetches on its own: it gets the same line (a line of its
// own: Chromium holds each target to the conditions separately).
function followWorkers(engine, log) {
  engine.raw.on('targetcreated', async (target) => {
    if (target.type() !== 'service_worker') return;
    try {
      const session = await target.createCDPSession();
      follow(session, log, 'worker');
      await session.send('Network.enable');
      await session.send('Network.emulateNetworkConditions', LINE);
    } catch {
      // A worker that ended before it could be followed fetches nothing more.
    }
  });
}

// A response whose request began before the log followed its target has no address.
const pathOf = (url) => (url ? new URL(url).pathname : '(asked before it was followed)');

function kindOfFile(url) {
  const path = pathOf(url);
  if (/\.wasm$/.test(path)) return 'program';
  if (/\.(woff2?|ttf|otf)$/.test(path) || /\/fonts\//.test(path)) return 'fonts';
  if (/\/kit\//.test(path) || /\.(pack|data)$/.test(path)) return 'kit';
  return 'page';
}

async function coldLoad(page, network) {
  await page.goto(address, { until: 'domcontentloaded' });
  const shown = await poll(page, START_MS, () => page.evaluate(() => {
    const { splash, nameBox } = window.kdFigures;
    return nameBox !== null && { splash, nameBox };
  }));
  if (!shown) throw new Failure('the name box did not open');
  const fetchStart = await page.evaluate(() => performance.getEntriesByType('navigation')[0].fetchStart);
  // The page's clock counts from navigation start, the log's from boot:
  // the page's document request ties them.
  const pageTime = (at) => (at - network.documentSent) * 1000 + fetchStart;
  const before = network.finished.filter((f) => pageTime(f.at) <= shown.nameBox);
  const bytesUntil = (ms) => before.filter((f) => pageTime(f.at) <= ms).reduce((sum, f) => sum + f.bytes, 0);
  const kinds = {};
  for (const f of before) {
    const kind = f.who === 'worker' ? 'service worker' : kindOfFile(f.url);
    kinds[kind] = (kinds[kind] || 0) + f.bytes;
  }
  const arrivals = before.map((f) => `${fixed(pageTime(f.at)).padStart(6)} ms ${mib(f.bytes, 3).padStart(6)} MiB  ` +
                                      `${f.who === 'worker' ? '(service worker) ' : ''}${pathOf(f.url)}`);
  return { ms: shown.nameBox, splashMs: shown.splash, bytes: bytesUntil(shown.nameBox),
           pageBytes: before.filter((f) => f.who === 'page').reduce((sum, f) => sum + f.bytes, 0),
           splashBytes: bytesUntil(shown.splash), responses: before.length, kinds, arrivals };
}

// Clicks the row and waits for the next screen; the click's trace when asked.
async function click(page, here, row, traced) {
  const [x, y] = await aim(page, here, row);
  const profiled = PROFILE && traced;
  const callsBefore = profiled ? await hostCalls(page) : null;
  if (profiled) await page.kdSession.send('Profiler.start');
  if (traced) await page.raw.tracing.start({ categories: TRACE_CATEGORIES });
  await page.clickAt(x, y);
  const next = await nextScreen(page, here, NEXT_SCREEN_MS);
  let handover = null;
  if (traced) {
    await sleep(200);
    const trace = await page.raw.tracing.stop();
    handover = handoverOf(trace);
    if (handover) handover.screen = `${here.screen}→${next ? next.screen : '?'}`;
    if (profiled) {
      const { profile } = await page.kdSession.send('Profiler.stop');
      selfTimes(profile, page.kdHandoverProfile);
      for (const [name, c] of Object.entries(await hostCalls(page))) {
        const b = callsBefore[name] || { calls: 0, ms: 0 };
        const sum = page.kdHandoverCalls[name] || (page.kdHandoverCalls[name] = { calls: 0, ms: 0 });
        sum.calls += c.calls - b.calls;
        sum.ms += c.ms - b.ms;
      }
      page.kdTraced = (page.kdTraced || 0) + 1;
      const named = join(PROFILE, `handover-${String(page.kdTraced).padStart(2, '0')}-${here.screen}`);
      writeFileSync(`${named}.json`, trace);
      writeFileSync(`${named}.cpuprofile`, JSON.stringify(profile));
    }
  }
  if (!next) throw new Failure(`${here.screen}: ${row.control} did not lead on`);
  return { next, handover };
}

// From the first screen to the main menu by its forward controls, timing each handover.
async function walkToMenu(page, first, seen, handovers) {
  let here = first;
  for (let step = 0; step < 40; ++step) {
    seen.add(here.screen);
    if (here.screen === MENU) return here;
    await sleep(LOOK_MS);
    here = (await describe(page)) || here;
    const row = forwardRow(here, seen);
    if (!row) throw new Failure(`${here.screen}: no control leads on`);
    const { next, handover } = await click(page, here, row, handovers.length < HANDOVERS);
    if (handover) handovers.push(handover);
    here = next;
  }
  throw new Failure('no way to the main menu');
}

// The menu fetches every chapter while it shows, and on a first visit the
// service worker keeps the whole site for offline use: measured is the menu
// as it stays, after those (or after a minute).
async function onTheMenu(page, session, engine, menu, network) {
  const arrived = Date.now();
  const kept = await page.evaluate((ms) => Promise.race([
    navigator.serviceWorker.ready.then(() => true),
    new Promise((done) => setTimeout(() => done(false), ms)),
  ]), QUIET_LIMIT_MS);
  await poll(page, QUIET_LIMIT_MS, async () => network.underWay.size === 0 && Date.now() - network.quietSince >= 1000);
  const fetchedMs = kept && network.underWay.size === 0 ? Math.max(0, network.quietSince - arrived) : null;
  await sleep(SETTLE_SECONDS * 1000);
  const pid = engine.pid;
  const metricsOf = async () =>
    Object.fromEntries((await session.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const callsBefore = await hostCalls(page);
  const before = processTree(pid);
  const metricsBefore = await metricsOf();
  await sleep(MENU_SECONDS * 1000);
  const metricsAfter = await metricsOf();
  const after = processTree(pid);
  const callsAfter = await hostCalls(page);
  const cpu = cpuBetween(before, after, MENU_SECONDS);
  // The program's calls of the page per second, and their time in ms per second.
  const calls = Object.entries(callsAfter).map(([name, c]) => {
    const b = callsBefore[name] || { calls: 0, ms: 0 };
    return [name, (c.calls - b.calls) / MENU_SECONDS, (c.ms - b.ms) / MENU_SECONDS];
  }).filter(([, perSecond]) => perSecond > 0).sort((a, b) => b[2] - a[2]);
  const taskPercent = ((metricsAfter.TaskDuration - metricsBefore.TaskDuration) / MENU_SECONDS) * 100;
  const scriptPercent = ((metricsAfter.ScriptDuration - metricsBefore.ScriptDuration) / MENU_SECONDS) * 100;

  const renderer = pageRenderer(after);
  const memory = renderer ? memoryOf(renderer) : { rss: 0, pss: 0, private: 0 };
  let treePss = 0;
  for (const processId of after.keys()) treePss += memoryOf(processId).pss;
  const inPage = await page.evaluate(async () => {
    const clip = document.querySelector('canvas.kd-clip');
    const shown = clip ? clip.getBoundingClientRect() : { width: 0, height: 0 };
    // The clip's pictures and where the page shows them; the lesson's scale.
    const clipSize = { clipWidth: clip ? clip.width : 0, clipHeight: clip ? clip.height : 0,
                       clipShownWidth: shown.width, clipShownHeight: shown.height, scale: window.kdPage.lessonScale() };
    const players = window.kdFigures.players.filter((p) => !p.paused);
    const tunes = players.filter((p) => p.tagName === 'AUDIO').map((p) => new URL(p.currentSrc).pathname.slice(1));
    const playing = players.map((p) => p.currentSrc.split('/').pop());
    for (const sound of window.kdFigures.sounds) playing.push(`sound output ${sound.state}`);
    let measured = null;
    if (self.crossOriginIsolated && performance.measureUserAgentSpecificMemory) {
      measured = (await performance.measureUserAgentSpecificMemory()).bytes;
    }
    const program = window.Module && Module.HEAPU8 ? Module.HEAPU8.buffer.byteLength : 0;
    return { playing, tunes, clipSize, program, measured };
  });
  if (menu.screen !== MENU) throw new Failure(`measured on ${menu.screen}`);
  const still = await describe(page);
  if (!still || still.screen !== MENU) throw new Failure(`the menu left for ${still && still.screen} while measured`);
  return {
    fetchedMs, cpu, taskPercent, scriptPercent, calls, renderer, memory, treePss,
    jsHeap: metricsAfter.JSHeapUsedSize, jsHeapTotal: metricsAfter.JSHeapTotalSize,
    program: inPage.program, measured: inPage.measured, playing: inPage.playing, tunes: inPage.tunes,
    clipSize: inPage.clipSize,
  };
}

// Where a trace's time went: per thread of the page's renderer the time in
// its tasks, and on the main thread the self time per kind of event.
function traceSummary(trace, seconds) {
  const parsed = JSON.parse(new TextDecoder().decode(trace));
  const events = parsed.traceEvents || parsed;
  const names = new Map();
  for (const e of events) if (e.ph === 'M' && e.name === 'thread_name') names.set(`${e.pid}:${e.tid}`, e.args.name);
  const main = events.find((e) => names.get(`${e.pid}:${e.tid}`) === 'CrRendererMain' && e.name === 'FunctionCall');
  if (!main) return [];
  const complete = events.filter((e) => e.ph === 'X' && e.pid === main.pid && e.dur !== undefined);
  const lines = [];
  // Tasks may nest: a thread's time is the union of its tasks.
  const tasksPerThread = new Map();
  for (const e of complete) {
    if (!TASK_EVENTS.has(e.name)) continue;
    const thread = names.get(`${e.pid}:${e.tid}`) || String(e.tid);
    if (!tasksPerThread.has(thread)) tasksPerThread.set(thread, []);
    tasksPerThread.get(thread).push([e.ts, e.ts + e.dur]);
  }
  const perThread = [...tasksPerThread].map(([thread, tasks]) => [thread, lengthOf(union(tasks))]);
  for (const [thread, us] of perThread.sort((a, b) => b[1] - a[1]).slice(0, 6))
    lines.push(`${fixed(us / 10000 / seconds, 1).padStart(7)} %  thread ${thread}`);
  // Self time: an event's length less its children's on the main thread.
  const onMain = complete.filter((e) => e.tid === main.tid).sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const self = new Map();
  const stack = [];
  for (const e of onMain) {
    while (stack.length && stack[stack.length - 1].ts + stack[stack.length - 1].dur <= e.ts) stack.pop();
    if (stack.length) self.set(stack[stack.length - 1].name, (self.get(stack[stack.length - 1].name) || 0) - e.dur);
    self.set(e.name, (self.get(e.name) || 0) + e.dur);
    stack.push(e);
  }
  for (const [name, us] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 12))
    lines.push(`${fixed(us / 10000 / seconds, 1).padStart(7)} %  main thread, self: ${name}`);
  return lines;
}

// Self time per function of a processor profile, in µs. A release build's
// WebAssembly functions have no names (a build linked with --profiling-funcs
// has them): those count as one.
function selfTimes(profile, into = new Map()) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  profile.samples.forEach((id, i) => {
    const f = byId.get(id).callFrame;
    const name = /^wasm-function\[/.test(f.functionName) ? '(the program: WebAssembly without names)'
      : f.url.endsWith('.wasm') ? f.functionName
      : `${f.functionName || '(anonymous)'} ${f.url.split('/').pop()}:${f.lineNumber + 1}`;
    if (name.startsWith('(idle)')) return;
    into.set(name, (into.get(name) || 0) + (profile.timeDeltas[i] || 0));
  });
  return into;
}

// When asked for: where the menu's time goes, from a trace and a processor
// profile of 5 s each.
async function profileMenu(page, session, run) {
  const lines = [];
  await page.raw.tracing.start({ categories: [...TRACE_CATEGORIES, 'disabled-by-default-devtools.timeline.frame', 'cc',
                                          'gpu', 'viz', 'blink', 'media'] });
  await sleep(5000);
  const trace = await page.raw.tracing.stop();
  writeFileSync(join(PROFILE, `menu-${run}.json`), trace);
  lines.push(...traceSummary(trace, 5));

  await session.send('Profiler.start');
  await sleep(5000);
  const { profile } = await session.send('Profiler.stop');
  writeFileSync(join(PROFILE, `menu-${run}.cpuprofile`), JSON.stringify(profile));
  for (const [name, us] of [...selfTimes(profile)].sort((a, b) => b[1] - a[1]).slice(0, 15))
    lines.push(`${fixed(us / 50000, 1).padStart(7)} %  script, self: ${name}`);
  return lines;
}

async function run(number) {
  // Clock times stretch when other programs keep the machine busy.
  const machineLoad = readFileSync('/proc/loadavg', 'utf8').split(' ')[0];
  const engine = await launch();
  try {
    const page = await engine.newPage(DEFAULT_VIEWPORT);
    const problems = [];
    page.watch({ pageError: (message) => problems.push(message), popup: (close) => close() });
    const session = await page.raw.createCDPSession();
    page.kdSession = session;
    page.kdHandoverProfile = new Map();
    page.kdHandoverCalls = {};
    if (PROFILE) {
      await session.send('Profiler.enable');
      await session.send('Profiler.setSamplingInterval', { interval: 100 });
    }
    await session.send('Network.enable');
    await session.send('Network.setCacheDisabled', { cacheDisabled: true });
    await session.send('Network.emulateNetworkConditions', LINE);
    if (CPU_SLOWDOWN !== 1) await session.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
    await session.send('Performance.enable');
    const network = networkLog();
    follow(session, network, 'page');
    followWorkers(engine, network);
    await page.beforeScripts(watchThePage);

    const cold = await coldLoad(page, network);
    // A pupil's browser keeps what it fetched.
    await session.send('Network.setCacheDisabled', { cacheDisabled: false });
    const splash = await describe(page);
    await page.type(PUPIL_NAME);
    await page.press('Enter');
    const first = await nextScreen(page, splash, START_MS);
    if (!first) throw new Failure('the splash did not move on after the name');

    const handovers = [];
    const seen = new Set();
    const menu = await walkToMenu(page, first, seen, handovers);
    const onMenu = await onTheMenu(page, session, engine, menu, network);
    const hot = PROFILE ? await profileMenu(page, session, number) : null;

    // More handovers: from the menu through the next chapters, until enough.
    // Chapters whose screens hand over quickly, by their menu buttons.
    const quick = ['links', 'popups', 'cookies'];
    for (const { button } of CHAPTERS.filter((c) => quick.includes(c.name))) {
      if (handovers.length >= HANDOVERS) break;
      const here = await describe(page);
      const row = (here.flow || []).find((r) => r.control === button);
      if (!row || !usable(row)) break;
      await sleep(LOOK_MS);
      const { next, handover } = await click(page, here, row, true);
      if (handover) handovers.push(handover);
      seen.clear();
      seen.add(MENU);
      await walkToMenu(page, next, seen, handovers);
    }
    if (problems.length) console.log(`run ${number}: the page reported: ${problems.join('; ')}`);
    const perHandover = Math.max(1, handovers.length);
    const handoverHot = [...page.kdHandoverProfile].sort((a, b) => b[1] - a[1]).slice(0, 25)
      .map(([name, us]) => `${fixed(us / 1000 / perHandover, 2).padStart(7)} ms  ${name}`);
    const handoverCalls = Object.entries(page.kdHandoverCalls).filter(([, c]) => c.calls > 0)
      .sort((a, b) => b[1].ms - a[1].ms)
      .map(([name, c]) => `${name} ${fixed(c.calls / perHandover, 1)}× ${fixed(c.ms / perHandover, 1)} ms`);
    return { load: cold, machineLoad, onMenu, handovers, hot, handoverHot, handoverCalls };
  } finally {
    await engine.close();
  }
}

// ---- the report ----------------------------------------------------------------------------

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};
const fixed = (value, digits = 0) => value.toFixed(digits);
const mib = (bytes, digits = 1) => fixed(bytes / MiB, digits);
const spread = (values, digits = 0) => `${fixed(Math.min(...values), digits)}–${fixed(Math.max(...values), digits)}`;

function describeRun(number, r) {
  const processes = Object.entries(r.onMenu.cpu.perKind).filter(([, p]) => p >= 0.05)
    .sort((a, b) => b[1] - a[1]).map(([k, p]) => `${k} ${fixed(p, 1)}%`).join(', ');
  const times = r.handovers.map((h) => fixed(h.scriptMs, 1)).join(' ');
  const waited = r.handovers.filter((h) => h.waited).length;
  const files = Object.entries(r.load.kinds).sort((a, b) => b[1] - a[1]).map(([k, b]) => `${k} ${mib(b, 2)}`)
    .join(', ');
  console.log(`run ${number} (machine load ${r.machineLoad}): name box ${fixed(r.load.ms)} ms, ` +
              `${mib(r.load.bytes, 2)} MiB in ${r.load.responses} responses before it (${files}); ` +
              `the splash ${fixed(r.load.splashMs)} ms, ${mib(r.load.splashBytes, 2)} MiB before it`);
  if (PROFILE) {
    console.log('  what arrived before the name box, and when:');
    for (const line of r.load.arrivals) console.log(`  ${line}`);
  }
  const fetched = r.onMenu.fetchedMs === null ? 'still fetching or keeping the site after a minute'
    : `after ${fixed(r.onMenu.fetchedMs / 1000, 1)} s of fetching and keeping the site`;
  console.log(`  menu (${fetched}): cpu ${fixed(r.onMenu.cpu.all, 1)} % [${processes}]; ` +
              `page tasks ${fixed(r.onMenu.taskPercent, 1)} %, script ${fixed(r.onMenu.scriptPercent, 1)} %; ` +
              `playing: ${r.onMenu.playing.join(', ') || 'nothing'}`);
  console.log(`  the program's calls of the page on the menu, per second: ` +
              r.onMenu.calls.map(([name, perSecond, ms]) => `${name} ${fixed(perSecond, 1)}× ${fixed(ms, 1)} ms`)
                .join(', '));
  console.log(`  memory: renderer ${r.onMenu.renderer} private ${mib(r.onMenu.memory.private)} MiB, ` +
              `PSS ${mib(r.onMenu.memory.pss)} MiB, RSS ${mib(r.onMenu.memory.rss)} MiB; ` +
              `JS heap ${mib(r.onMenu.jsHeap)} of ${mib(r.onMenu.jsHeapTotal)} MiB; ` +
              `program ${mib(r.onMenu.program)} MiB; all processes PSS ${mib(r.onMenu.treePss)} MiB` +
              (r.onMenu.measured !== null ? `; measureUserAgentSpecificMemory ${mib(r.onMenu.measured)} MiB` : ''));
  console.log(`  handovers, script ms: ${times}${waited ? ` (${waited} waited for their files)` : ''}`);
  if (PROFILE) console.log(`    in order: ${r.handovers.map((h) => h.screen).join(', ')}`);
  console.log(`    its processor time, ms: ${r.handovers.map((h) => fixed(h.scriptCpuMs, 1)).join(' ')}`);
  console.log(`    style and layout that script forced, ms: ${r.handovers.map((h) => fixed(h.forcedMs, 1)).join(' ')}`);
  console.log(`    the whole task, ms: ${r.handovers.map((h) => fixed(h.taskMs, 1)).join(' ')}`);
  console.log(`    click -> the next screen's first frame, ms: ` +
              r.handovers.map((h) => (h.shownMs === null ? '?' : fixed(h.shownMs, 0))).join(' '));
  if (r.hot) {
    console.log('  where the menu\'s time goes (% of one core):');
    for (const line of r.hot) console.log(`  ${line}`);
    console.log('  where a handover\'s script time goes (self time per handover, profiled):');
    for (const line of r.handoverHot) console.log(`  ${line}`);
    console.log(`  the program's calls of the page per handover: ${r.handoverCalls.join(', ')}`);
  }
}

function table(results) {
  const rows = [
    ['cold load to the name box (ms)', results.map((r) => r.load.ms), 0, `≤ ${GOALS.loadMs}`, GOALS.loadMs],
    ['  of which the splash on the page (ms)', results.map((r) => r.load.splashMs), 0, '', null],
    ['bytes before the name box (MiB)', results.map((r) => r.load.bytes / MiB), 2, `≤ ${GOALS.loadMiB}`, GOALS.loadMiB],
    ['  of which the page\'s own (MiB)', results.map((r) => r.load.pageBytes / MiB), 2, '', null],
    ['processor on the menu (% of a core)', results.map((r) => r.onMenu.cpu.all), 1, `≤ ${GOALS.cpuPercent}`,
     GOALS.cpuPercent],
    ['  a bare page playing the tune (%)', results.map((r) => r.tuneAlone), 1, '', null],
    ['  a bare page doing the menu\'s work (%)', results.map((r) => r.bareMenu), 1, '', null],
    ['  the menu against that bare page (×)', results.map((r) => r.menuRatio), 2, '≤ 1.0', 1.0],
    ['  the page\'s tasks (%)', results.map((r) => r.onMenu.taskPercent), 1, '', null],
    ['  the page\'s script (%)', results.map((r) => r.onMenu.scriptPercent), 1, '', null],
    ['tab memory, renderer private (MiB)', results.map((r) => r.onMenu.memory.private / MiB), 1,
     `≤ ${GOALS.memoryMiB}`, GOALS.memoryMiB],
    ['  renderer PSS (MiB)', results.map((r) => r.onMenu.memory.pss / MiB), 1, '', null],
    ['  JS heap used (MiB)', results.map((r) => r.onMenu.jsHeap / MiB), 1, '', null],
    ['handover script, median (ms)', results.map((r) => median(r.handovers.map((h) => h.scriptMs))), 1,
     `≤ ${GOALS.handoverMs}`, GOALS.handoverMs],
    ['  the longest (ms)', results.map((r) => Math.max(...r.handovers.map((h) => h.scriptMs))), 1, '', null],
    ['  its processor time, median (ms)', results.map((r) => median(r.handovers.map((h) => h.scriptCpuMs))), 1, '',
     null],
    ['  style and layout it forced (ms)', results.map((r) => median(r.handovers.map((h) => h.forcedMs))), 1, '', null],
    ['  the whole task (ms)', results.map((r) => median(r.handovers.map((h) => h.taskMs))), 1, '', null],
    ['click to the next screen seen, longest (ms)',
     results.map((r) => Math.max(...r.handovers.map((h) => h.shownMs ?? Infinity))), 0, '≤ 100', 100],
  ].filter(([, values]) => values.every(Number.isFinite));
  const width = Math.max(...rows.map((r) => r[0].length));
  console.log(`\nmedian of ${results.length} run${results.length > 1 ? 's' : ''} (spread), ` +
              `${fixed(LINE.downloadThroughput * 8 / 1e6, 1)} Mbit/s, ${LINE.latency} ms round trip, ` +
              `${CPU_SLOWDOWN !== 1 ? `the processor ${CPU_SLOWDOWN} × slower, ` : ''}${MENU_SECONDS} s on the menu`);
  console.log(`${'figure'.padEnd(width)}  ${'median'.padStart(8)}  ${'spread'.padStart(13)}  goal`);
  for (const [name, values, digits, goal, limit] of rows) {
    const m = median(values);
    const verdict = limit === null ? '' : m <= limit ? '  met' : '  missed';
    console.log(`${name.padEnd(width)}  ${fixed(m, digits).padStart(8)}  ${spread(values, digits).padStart(13)}  ` +
                `${goal}${verdict}`);
  }
}

// What the browser itself takes for the menu, on a bare page of its own:
// playing the menu's tune alone, and besides it doing the menu's visible
// work at the menu's own rates (`work`, each as often as the menu's scenes
// did it): a clip's pictures put on a canvas of its size, shown at the
// size the menu shows them, the animation's picture (95×165 at the
// lesson's scale) painted anew on a canvas of the page's size, the title
// changed. No page doing that goes below. Run right after each menu run.
async function bareMenu(tune, work, run) {
  const engine = await launch();
  try {
    const page = await engine.newPage(DEFAULT_VIEWPORT);
    await page.goto(new URL('credits.html', address).href);
    const playing = await page.evaluate(async (url, w) => {
      document.body.textContent = '';
      const tuneElement = new Audio(url);
      tuneElement.loop = true;
      await tuneElement.play();
      if (w) {
        const canvas = (width, height) => {
          const c = document.createElement('canvas');
          Object.assign(c, { width, height });
          Object.assign(c.style, { position: 'fixed', left: '0', top: '0' });
          document.body.appendChild(c);
          return c.getContext('2d');
        };
        const lesson = canvas(innerWidth, innerHeight);
        lesson.fillStyle = '#80c0ff';
        lesson.fillRect(0, 0, innerWidth, innerHeight);
        const clip = canvas(w.clipWidth, w.clipHeight);
        Object.assign(clip.canvas.style, { width: `${w.clipShownWidth}px`, height: `${w.clipShownHeight}px` });
        const picture = new ImageData(w.clipWidth, w.clipHeight);
        let n = 0;
        const every = (perSecond, step) => perSecond > 0 && setInterval(step, 1000 / perSecond);
        every(w.clipPerSecond, () => {
          picture.data.fill(n++ % 256);
          clip.putImageData(picture, 0, 0);
        });
        every(w.animationPerSecond, () => {
          lesson.fillStyle = n % 2 ? '#ff8040' : '#40ff80';
          lesson.fillRect(400, 200, Math.round(95 * w.scale), Math.round(165 * w.scale));
        });
        every(w.titlesPerSecond, () => (document.title = `Menu ${n}`));
      }
      return !tuneElement.paused;
    }, new URL(tune, address).href, work);
    if (!playing) throw new Failure(`${tune} did not play`);
    await sleep(SETTLE_SECONDS * 1000 + 2000);
    const session = await page.raw.createCDPSession();
    await session.send('Performance.enable');
    const metricsOf = async () =>
      Object.fromEntries((await session.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    const metricsBefore = await metricsOf();
    const before = processTree(engine.pid);
    await sleep(MENU_SECONDS * 1000);
    const cpu = cpuBetween(before, processTree(engine.pid), MENU_SECONDS);
    const metricsAfter = await metricsOf();
    cpu.taskPercent = ((metricsAfter.TaskDuration - metricsBefore.TaskDuration) / MENU_SECONDS) * 100;
    cpu.scriptPercent = ((metricsAfter.ScriptDuration - metricsBefore.ScriptDuration) / MENU_SECONDS) * 100;
    // When asked for, where the bare page's time goes, to hold beside the menu's.
    if (PROFILE && work) {
      await page.raw.tracing.start({ categories: [...TRACE_CATEGORIES, 'disabled-by-default-devtools.timeline.frame',
                                                  'cc', 'gpu', 'viz', 'blink', 'media'] });
      await sleep(5000);
      const trace = await page.raw.tracing.stop();
      writeFileSync(join(PROFILE, `bare-${run}.json`), trace);
      cpu.hot = traceSummary(trace, 5);
    }
    return cpu;
  } finally {
    await engine.close();
  }
}

// The bare pages right after each run, with that run's rates: the machine
// is shared, and a pair taken side by side compares like with like.
async function bareBeside(r, number) {
  const tune = r.onMenu.tunes[0];
  if (!tune) return;
  const rate = (name) => (r.onMenu.calls.find(([n]) => n === name) || [name, 0])[1];
  const work = { ...r.onMenu.clipSize, clipPerSecond: rate('clipFrame'),
                 animationPerSecond: rate('(scene paints)'),
                 titlesPerSecond: rate('(title changes)') };
  for (const [key, what, w] of [['tuneAlone', 'the menu\'s tune alone', null],
                                ['bareMenu', 'the menu\'s tune and visible work', work]]) {
    try {
      const bare = await bareMenu(tune, w, number);
      r[key] = bare.all;
      const processes = Object.entries(bare.perKind).filter(([, p]) => p >= 0.05).sort((a, b) => b[1] - a[1])
        .map(([k, p]) => `${k} ${fixed(p, 1)}%`).join(', ');
      console.log(`  a bare page with ${what}: cpu ${fixed(bare.all, 1)} % [${processes}]; ` +
                  `page tasks ${fixed(bare.taskPercent, 1)} %, script ${fixed(bare.scriptPercent, 1)} %`);
      if (bare.hot) {
        console.log('  where the bare page\'s time goes (% of one core):');
        for (const line of bare.hot) console.log(`  ${line}`);
      }
    } catch (e) {
      console.log(`  a bare page with ${what} could not be measured: ${e instanceof Failure ? e.message : e.stack}`);
    }
  }
  if (r.bareMenu > 0) {
    r.menuRatio = r.onMenu.cpu.all / r.bareMenu;
    console.log(`  the menu against the bare page doing its work: ${fixed(r.menuRatio, 2)} ×`);
  }
}

if (PROFILE) mkdirSync(PROFILE, { recursive: true });
const results = [];
for (let number = 1; number <= RUNS; ++number) {
  try {
    const result = await run(number);
    describeRun(number, result);
    await bareBeside(result, number);
    results.push(result);
  } catch (e) {
    console.log(`run ${number} failed: ${e instanceof Failure ? e.message : e.stack}`);
  }
}
if (!results.length) {
  console.error('web_figures: no run got through');
  process.exit(1);
}
table(results);
