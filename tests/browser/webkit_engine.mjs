// WebKitGTK under the pupil driver: Debian's MiniBrowser in automation mode,
// driven through WebKitWebDriver (webkit2gtk-driver) by selenium-webdriver,
// on an X display of its own (Xvfb). engine.mjs hands
// `engine: 'webkit'` here; the engine and its pages offer the same calls as
// the other engines' (see engine.mjs), with these differences, as WebKit's
// WebDriver speaks only the classic protocol (no BiDi, no DevTools):
//   - beforeScripts: there is no hook before the page's scripts; the
//     functions run right after each navigation instead.
//   - watch: the page's errors, console messages and failed loads are
//     collected in the page by a small script that every call into the page
//     puts in place when it is missing, and handed over with each call's
//     answer (and every WATCH_MS). It is in place from the page's load on:
//     what goes wrong while the page loads is seen by its consequences only.
//     Answers are seen for the page's own fetches and XMLHttpRequests;
//     requestFailed for its scripts, styles and pictures that fail to load.
//   - tapAt and touch viewports: no touch input; deviceScaleFactor is 1.
//   - readerTree: null (no accessibility tree is offered).
//   - screenshot: the viewport, without `clip`.
// Every call into a page goes through one queue, as the driver answers one
// command at a time and the window a page is in must be the current one.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { Builder, Capabilities, Key } from 'selenium-webdriver';

import { freePort } from './ports.mjs';

export const WEBKIT_DRIVER = '/usr/bin/WebKitWebDriver';
export const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const WATCH_MS = 250;
const STARTS_MS = 20_000;
const SCRIPT_MS = 300_000;

// Puppeteer's key names, as the walks press them, in WebDriver's codes.
const KEYS = {
  Enter: Key.ENTER, Tab: Key.TAB, Escape: Key.ESCAPE, Space: Key.SPACE, ' ': Key.SPACE, Backspace: Key.BACK_SPACE,
  ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN, ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT,
  Home: Key.HOME, End: Key.END, PageUp: Key.PAGE_UP, PageDown: Key.PAGE_DOWN, Shift: Key.SHIFT, Alt: Key.ALT,
  Control: Key.CONTROL,
};
const keyOf = (key) => {
  if (KEYS[key]) return KEYS[key];
  if ([...key].length === 1) return key;
  throw new Error(`the WebKit driver knows no key called ${key}`);
};

// Put in the page by every call into it: collects what the watch reports.
// Written as the page's own script (a string), as it runs in the page.
const WATCH_SCRIPT = `
if (!window.__klaverdakWatch) {
  const seen = window.__klaverdakWatch = [];
  const text = (args) => args.map((a) => (a instanceof Error ? a.message : typeof a === 'string' ? a : (() => {
    try { return JSON.stringify(a); } catch (e) { return String(a); } })())).join(' ');
  for (const [method, type] of [['log', 'log'], ['info', 'info'], ['warn', 'warning'], ['error', 'error'],
                                ['debug', 'debug']]) {
    const says = console[method].bind(console);
    console[method] = (...args) => {
      let url = '';
      if (type === 'error') {
        const at = /(https?:[^\\s)]+?):\\d+:\\d+/.exec(new Error().stack.split('\\n').slice(1).join('\\n'));
        url = at ? at[1] : '';
      }
      seen.push({ kind: 'console', type, text: text(args), url });
      says(...args);
    };
  }
  window.addEventListener('error', (e) => {
    const el = e.target;
    if (el && el !== window && el.tagName) {
      if (/^(SCRIPT|LINK|IMG)$/.test(el.tagName)) {
        seen.push({ kind: 'failed', url: el.src || el.href || '', error: 'the load failed' });
      }
      return;
    }
    seen.push({ kind: 'error', text: e.error && e.error.message ? e.error.message : e.message || String(e.error) });
  }, true);
  window.addEventListener('unhandledrejection', (e) => {
    const r = e.reason;
    seen.push({ kind: 'error', text: r && r.message ? r.message : String(r) });
  });
  const fetches = window.fetch;
  window.fetch = function (...args) {
    const url = new URL(args[0] instanceof Request ? args[0].url : String(args[0]), location.href).href;
    return fetches.apply(this, args).then((answer) => {
      seen.push({ kind: 'response', url, status: answer.status });
      return answer;
    }, (e) => {
      seen.push({ kind: 'failed', url, error: e && e.message ? e.message : String(e) });
      throw e;
    });
  };
  const opens = XMLHttpRequest.prototype.open;
  XMLHttpRequest.prototype.open = function (method, url, ...rest) {
    const address = new URL(String(url), location.href).href;
    this.addEventListener('loadend', () => {
      if (this.status) seen.push({ kind: 'response', url: address, status: this.status });
      else seen.push({ kind: 'failed', url: address, error: 'no answer' });
    });
    return opens.call(this, method, url, ...rest);
  };
}`;

// An X server of its own for the browser's windows (also on a desktop, so
// that the pages keep their size and no window comes up on the screen).
async function xDisplay() {
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1200x24', '-nolisten', 'tcp'],
                       { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let said = '';
  server.stderr.on('data', (chunk) => (said += chunk));
  server.once('error', (e) => (said += e.message));
  const exited = new Promise((done) => server.once('exit', done));
  const number = await new Promise((found) => {
    let out = '';
    server.stdio[3].on('data', (chunk) => {
      out += chunk;
      if (out.includes('\n')) found(out.trim());
    });
    server.once('exit', () => found(null));
    setTimeout(() => found(null), STARTS_MS);
  });
  if (!number) {
    server.kill('SIGTERM');
    throw new Error(`Xvfb did not start (is xvfb installed?): ${said.trim()}`);
  }
  return {
    display: `:${number}`,
    async stop() {
      if (server.exitCode === null) {
        server.kill('SIGTERM');
        await exited;
      }
    },
  };
}

// WebKitWebDriver on a loopback port, once it answers.
// The system's language as WebKit reads it, for `language` ("nl-BE"):
// a locale compiled into `folder` by glibc's localedef (Debian's `locales`),
// as the machine may have none but C. Without one it is American English,
// the other engines' default.
function localeIn(folder, language) {
  const name = `${(language || 'en-US').replace('-', '_')}.UTF-8`;
  const made = spawnSync('localedef', ['-i', name.replace('.UTF-8', ''), '-f', 'UTF-8', join(folder, name)],
                         { encoding: 'utf8' });
  if (!existsSync(join(folder, name, 'LC_CTYPE'))) {
    throw new Error(`localedef made no locale ${name} (is locales installed?): ${made.stderr || made.error}`);
  }
  return { LOCPATH: folder, LC_ALL: name, LANGUAGE: name.split('.')[0] };
}

// The browsers it starts inherit its environment: the display, the locale.
async function startDriver(display, locale) {
  const port = await freePort();
  const driver = spawn(WEBKIT_DRIVER, [`--port=${port}`, '--host=127.0.0.1'],
                       { env: { ...process.env, DISPLAY: display, ...locale }, stdio: ['ignore', 'ignore', 'pipe'] });
  let said = '';
  driver.stderr.on('data', (chunk) => (said += chunk));
  driver.once('error', (e) => (said += e.message));
  const exited = new Promise((done) => driver.once('exit', done));
  const address = `http://127.0.0.1:${port}`;
  for (let waited = 0; ; waited += 100) {
    const ready = await fetch(`${address}/status`).then((r) => r.ok, () => false);
    if (ready) break;
    if (driver.exitCode !== null || waited > STARTS_MS) {
      driver.kill('SIGTERM');
      throw new Error(`WebKitWebDriver did not start (is webkit2gtk-driver installed?): ${said.trim()}`);
    }
    await new Promise((done) => setTimeout(done, 100));
  }
  return {
    address,
    pid: driver.pid,
    async stop() {
      if (driver.exitCode === null) {
        driver.kill('SIGTERM');
        await exited;
      }
    },
  };
}

// One browser session: a MiniBrowser with its own cookies and storage.
async function startSession(server, { autoplay, loopbackOnly, args }) {
  const options = ['--automation', `--autoplay-policy=${autoplay ? 'allow' : 'deny'}`, ...args];
  // Every address but the loopback goes to a closed port.
  if (loopbackOnly) options.push('--proxy=http://127.0.0.1:9', '--ignore-host=127.0.0.1');
  const capabilities = new Capabilities({
    browserName: 'MiniBrowser',
    'webkitgtk:browserOptions': { binary: MINIBROWSER, args: options },
  });
  return new Builder().usingServer(server.address).withCapabilities(capabilities).build();
}

// The calls of one session, one at a time; `window` the page's own.
class Session {
  constructor(driver) {
    this.driver = driver;
    this.queue = Promise.resolve();
    this.current = null;
    this.pages = new Set();
  }
  // Runs `work(driver)` after the calls before it, in `window`.
  run(window, work) {
    const next = this.queue.then(async () => {
      if (window && this.current !== window) {
        await this.driver.switchTo().window(window);
        this.current = window;
      }
      return work(this.driver);
    });
    this.queue = next.catch(() => {});
    return next;
  }
}

class WebKitPage {
  constructor(session, window, engine) {
    Object.assign(this, { session, window, engine, before: [], watchers: [], timer: null, size: null });
    this.raw = session.driver;
  }
  run(work) {
    return this.session.run(this.window, work);
  }
  // Hands what the page collected to the watchers; closes tabs it opened.
  deliver(seen) {
    for (const item of seen || []) {
      for (const on of this.watchers) {
        if (item.kind === 'error') on.pageError?.(item.text);
        if (item.kind === 'console') {
          if (item.type === 'error') on.consoleError?.(item.text, item.url);
          on.consoleMessage?.(item.type, item.text);
        }
        if (item.kind === 'failed') {
          on.requestFailed?.(item.url, item.error, false);
        }
        if (item.kind === 'response') on.response?.(item.url, item.status);
      }
    }
  }
  async closePopups() {
    if (this.closed || !this.watchers.some((on) => on.popup)) return;
    const others = await this.run(async (driver) => {
      const mine = new Set([...this.session.pages].map((p) => p.window));
      mine.add(this.window);
      return (await driver.getAllWindowHandles()).filter((w) => !mine.has(w));
    });
    for (const tab of others) {
      const close = () => this.session.run(tab, (driver) => driver.close()).catch(() => {});
      for (const on of this.watchers) on.popup?.(close);
    }
  }

  async afterNavigation() {
    await this.evaluate(() => true);
    for (const fn of this.before) await this.evaluate(fn);
  }
  async goto(address) {
    await this.run((driver) => driver.get(address));
    await this.afterNavigation();
  }
  async reload() {
    await this.run((driver) => driver.navigate().refresh());
    await this.afterNavigation();
  }
  // The function's answer; it may return a promise, which is awaited.
  async evaluate(fn, ...args) {
    const body = `${WATCH_SCRIPT}
      const run = (${fn.toString()});
      return Promise.resolve(run(...arguments)).then(
        (answer) => [answer === undefined ? null : answer, window.__klaverdakWatch.splice(0)],
        (e) => [{ thrown: e && e.message ? e.message : String(e) }, window.__klaverdakWatch.splice(0)]);`;
    const [answer, seen] = await this.run((driver) => driver.executeScript(body, ...args));
    this.deliver(seen);
    if (answer && typeof answer === 'object' && 'thrown' in answer && Object.keys(answer).length === 1) {
      throw new Error(`Evaluation failed: ${answer.thrown}`);
    }
    return answer;
  }
  beforeScripts(fn) {
    this.before.push(fn);
  }
  pointer(steps) {
    return this.run((driver) => {
      const chain = driver.actions({ async: true });
      steps(chain);
      return chain.perform();
    });
  }
  clickAt(x, y, { count = 1 } = {}) {
    return this.pointer((chain) => {
      chain.move({ x: Math.round(x), y: Math.round(y), duration: 0 });
      for (let i = 0; i < count; ++i) chain.press().release();
    });
  }
  moveTo(x, y) {
    return this.pointer((chain) => chain.move({ x: Math.round(x), y: Math.round(y), duration: 0 }));
  }
  tapAt() {
    throw new Error('WebKit\'s driver offers no touch input');
  }
  async type(text, { delay = 0 } = {}) {
    for (const letter of text) {
      await this.run((driver) => driver.actions({ async: true }).keyDown(letter).keyUp(letter).perform());
      if (delay) await new Promise((done) => setTimeout(done, delay));
    }
  }
  press(key) {
    const code = keyOf(key);
    return this.run((driver) => driver.actions({ async: true }).keyDown(code).keyUp(code).perform());
  }
  async screenshot(path, clip) {
    if (clip) throw new Error('WebKit\'s driver takes screenshots of the whole viewport only');
    const png = await this.run((driver) => driver.takeScreenshot());
    writeFileSync(path, Buffer.from(png, 'base64'));
  }
  get viewport() {
    return this.size;
  }
  // The window is sized until its page is width × height; WebKit's driver
  // has no touch nor other pixel ratios, so a tablet's screen is not made.
  async setViewport({ width, height, deviceScaleFactor = 1, touch = false }) {
    if (touch || deviceScaleFactor !== 1) throw new Error('WebKit\'s driver offers no touch screen nor pixel ratio');
    let inner = null;
    for (let tries = 0; tries < 3; ++tries) {
      const outer = await this.run((driver) => driver.manage().window().getRect());
      inner = await this.evaluate(() => ({ width: window.innerWidth, height: window.innerHeight }));
      if (inner.width === width && inner.height === height) break;
      await this.run((driver) => driver.manage().window().setRect({
        x: 0, y: 0, width: outer.width + width - inner.width, height: outer.height + height - inner.height }));
    }
    inner = await this.evaluate(() => ({ width: window.innerWidth, height: window.innerHeight }));
    if (inner.width !== width || inner.height !== height) {
      throw new Error(`WebKit's window keeps its page at ${inner.width}×${inner.height}, not ${width}×${height}`);
    }
    this.size = { width, height, deviceScaleFactor: 1, isMobile: false, hasTouch: false };
  }
  watch(on) {
    this.watchers.push(on);
    if (this.timer) return;
    // What the page collects also when the walk does not call into it.
    this.timer = setInterval(() => {
      if (this.closed) return;
      this.evaluate(() => true).then(() => this.closePopups()).catch(() => {});
    }, WATCH_MS);
    // Not what keeps the script running, and ends with the session.
    this.timer.unref();
  }
  readerTree() {
    return Promise.resolve(null);
  }
  stopWatching() {
    this.closed = true;
    clearInterval(this.timer);
    this.timer = null;
  }
  async close() {
    this.stopWatching();
    this.session.pages.delete(this);
    // The last window of a session is kept, blank, for the next page: a
    // session ends with its last window.
    if (this.session.pages.size === 0) {
      await this.run((driver) => driver.get('about:blank')).catch(() => {});
      this.session.blank = this.window;
    } else {
      await this.run((driver) => driver.close()).catch(() => {});
      this.session.current = null;
    }
  }
}

async function newWebKitPage(session, viewport, engine, defaultViewport) {
  let window = session.blank;
  session.blank = null;
  if (!window) {
    await session.run(null, (driver) => driver.switchTo().newWindow('window'));
    window = await session.run(null, (driver) => driver.getWindowHandle());
    session.current = window;
  }
  const page = new WebKitPage(session, window, engine);
  session.pages.add(page);
  await page.setViewport(viewport || defaultViewport);
  return page;
}

// Debian's WebKitGTK MiniBrowser, with the options the other engines take.
export async function launchWebKit({ autoplay = false, loopbackOnly = false, language = null, args = [],
                                     defaultViewport }) {
  const folder = mkdtempSync(join(tmpdir(), 'klaverdak-webkit-'));
  let screen = null;
  const sessions = [];
  const quit = async (session) => {
    for (const page of session.pages) page.stopWatching();
    await session.driver?.quit().catch(() => {});
    await session.server.stop();
  };
  const stopAll = async () => {
    for (const session of sessions) await quit(session);
    if (screen) await screen.stop();
    rmSync(folder, { recursive: true, force: true });
  };
  try {
    const locale = localeIn(folder, language);
    screen = await xDisplay();
    // A driver has one session at a time: each session has a driver of its own.
    const open = async () => {
      const server = await startDriver(screen.display, locale);
      const session = new Session(null);
      session.server = server;
      sessions.push(session);
      session.driver = await startSession(server, { autoplay, loopbackOnly, args });
      // A call into the page may wait as long as the other engines let it.
      await session.driver.manage().setTimeouts({ script: SCRIPT_MS });
      session.blank = await session.driver.getWindowHandle();
      return session;
    };
    const first = await open();
    const agent = await first.run(null, (driver) => driver.executeScript('return navigator.userAgent'));
    const engine = {
      // As the facts page names it: WebKit's pages say they are Safari.
      name: 'Safari',
      version: (/Version\/(\d+\.\d+).*Safari/.exec(agent) || [null, '?'])[1],
      build: `WebKitGTK ${(await first.driver.getCapabilities()).get('browserVersion')}`,
      raw: first.driver,
      pid: first.server.pid,
      readerTree: false,
      touch: false,
      // Its streams are not seen: no request of the page is reported failed.
      isStoppedStream: () => false,
      newPage: (viewport) => newWebKitPage(first, viewport, engine, defaultViewport),
      async newContext() {
        const session = await open();
        return {
          newPage: (viewport) => newWebKitPage(session, viewport, engine, defaultViewport),
          async close() {
            sessions.splice(sessions.indexOf(session), 1);
            await quit(session);
          },
        };
      },
      close: stopAll,
    };
    return engine;
  } catch (e) {
    await stopAll();
    throw e;
  }
}
