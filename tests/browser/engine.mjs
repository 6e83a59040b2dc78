// The browser under the pupil driver (pupil.mjs): everything that depends on
// which engine runs the page sits here, behind a small interface, so that
// another engine can be put under the same walks and checks.
//
//   const engine = await launchEngine({ engine: 'chromium', ... });
//   engine.name, engine.version     "Chromium", "156.0" (as a page names it)
//   engine.newPage(viewport)        an EnginePage (below)
//   engine.newContext()             { newPage(viewport), close() }, pages with
//                                   their own cookies and storage
//   engine.pid                      the browser's process, for the figures
//   engine.close()
//
// An EnginePage: goto, reload, evaluate, beforeScripts (a function run in the
// page before its own scripts), clickAt, tapAt, moveTo, type, press,
// screenshot, setViewport (with touch), watch (what goes wrong on the page),
// readerTree (what a screen reader is given), close. Measurements that only
// one engine offers (Chromium's DevTools protocol) use `raw`, the underlying
// page, and say so.
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

import { AUTOPLAY, CHROMIUM, LOOPBACK_ONLY, QUIET_FLAGS } from './chromium.mjs';
import { launchWebKit } from './webkit_engine.mjs';

export const ENGINES = ['chromium', 'firefox', 'webkit'];
export const FIREFOX = '/usr/bin/firefox-esr';

export const DEFAULT_VIEWPORT = { width: 1280, height: 800 };

class EnginePage {
  constructor(page, engine) {
    this.raw = page;
    this.engine = engine;
  }

  goto(address, { until = 'load' } = {}) {
    return this.raw.goto(address, { waitUntil: until });
  }
  reload() {
    return this.raw.reload();
  }
  evaluate(fn, ...args) {
    return this.raw.evaluate(fn, ...args);
  }
  beforeScripts(fn) {
    return this.raw.evaluateOnNewDocument(fn);
  }
  // The real mouse: moved there, pressed and released, `count` times.
  clickAt(x, y, { count = 1 } = {}) {
    return this.raw.mouse.click(x, y, { count });
  }
  moveTo(x, y) {
    return this.raw.mouse.move(x, y);
  }
  tapAt(x, y) {
    return this.raw.touchscreen.tap(x, y);
  }
  type(text, { delay = 0 } = {}) {
    return this.raw.keyboard.type(text, { delay });
  }
  press(key) {
    return this.raw.keyboard.press(key);
  }
  // The viewport, or `clip` of it ({x, y, width, height} in CSS pixels).
  screenshot(path, clip) {
    return this.raw.screenshot(clip ? { path, clip } : { path });
  }
  get viewport() {
    return this.raw.viewport();
  }
  // {width, height, deviceScaleFactor, touch}: touch makes it a tablet's
  // screen (touch events, a mobile viewport).
  setViewport({ width, height, deviceScaleFactor = 1, touch = false }) {
    return this.raw.setViewport({ width, height, deviceScaleFactor, isMobile: touch, hasTouch: touch });
  }
  // Calls on[...] as things go wrong on the page:
  //   pageError(message)                     an uncaught error of its scripts
  //   consoleError(text, url)                console.error, with the script's address
  //   consoleMessage(type, text)             every console message ('log', 'info', 'warning', ...)
  //   requestFailed(url, errorText, stoppedStream)  a request that got no
  //                                          answer; stoppedStream when it was a
  //                                          tune or the film the page stopped
  //   response(url, status)                  every answer
  //   popup(close)                           a tab the page opened
  watch(on) {
    const page = this.raw;
    if (on.pageError) page.on('pageerror', (e) => on.pageError(e.message));
    if (on.consoleError) {
      page.on('console', (m) => m.type() === 'error' && on.consoleError(m.text(), m.location()?.url || ''));
    }
    if (on.consoleMessage) page.on('console', (m) => on.consoleMessage(m.type(), m.text()));
    if (on.requestFailed) {
      page.on('requestfailed', (r) => {
        const errorText = r.failure()?.errorText || '';
        on.requestFailed(r.url(), errorText, this.engine.isStoppedStream(r, errorText));
      });
    }
    if (on.response) page.on('response', (r) => on.response(r.url(), r.status()));
    if (on.popup) page.on('popup', (tab) => tab && on.popup(() => tab.close().catch(() => {})));
  }
  // What a screen reader gets: [role, name] of every node that has a name,
  // in the accessibility tree's order; null when the engine does not tell.
  async readerTree() {
    if (!this.engine.readerTree) return null;
    const tree = await this.raw.accessibility.snapshot({ interestingOnly: true });
    const read = [];
    const walk = (node) => {
      if (node.name) read.push([node.role, node.name.replace(/\s+/g, ' ').trim()]);
      for (const child of node.children || []) walk(child);
    };
    if (tree) walk(tree);
    return read;
  }
  close() {
    return this.raw.close();
  }
}

// The first page of a browser is the blank tab it starts with, so that no
// idle tab sits beside it (the figures count every process).
async function newEnginePage(owner, viewport, engine) {
  const blank = owner.blankTab;
  owner.blankTab = null;
  const page = new EnginePage(blank || (await owner.newPage()), engine);
  await page.setViewport(viewport || DEFAULT_VIEWPORT);
  return page;
}

// Debian's Chromium, headless, with a fresh profile that is gone afterwards.
//   autoplay      tunes and the film play without a click first
//   loopbackOnly  nothing leaves this machine (see chromium.mjs)
//   language      the browser's language ("nl-BE"), as a pupil's may be set
//   args          more of its flags
//   executable    another Chromium
async function launchChromium({ autoplay = false, loopbackOnly = false, language = null, args = [],
                                executable = CHROMIUM } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'klaverdak-chromium-'));
  if (language) {
    mkdirSync(join(profile, 'Default'));
    writeFileSync(join(profile, 'Default', 'Preferences'), JSON.stringify({ intl: { accept_languages: language } }));
  }
  const browser = await puppeteer.launch({
    executablePath: executable,
    headless: true,
    defaultViewport: null,
    userDataDir: profile,
    args: [...QUIET_FLAGS, ...(autoplay ? [AUTOPLAY] : []), ...(loopbackOnly ? LOOPBACK_ONLY : []), ...args],
  });
  return engineOf(browser, profile, {
    name: 'Chromium',
    versionIn: /Chrome\/(\d+\.\d+)/,
    readerTree: true,
    // Chromium drops a tune's or the film's stream when the page stops it.
    isStoppedStream: (request, errorText) => request.resourceType() === 'media' && errorText === 'net::ERR_ABORTED',
  });
}

// A sound server of the engine's own with one sink that plays into nothing,
// for an engine that fails every tune without a sound device (Firefox): its
// socket is in `folder`; stop() ends it.
async function nullSoundServer(folder) {
  const socket = join(folder, 'pulse-native');
  const server = spawn('pulseaudio', [
    '--daemonize=no', '--exit-idle-time=-1', '--disallow-exit', '-n', '--use-pid-file=no', '--log-target=stderr',
    '--load=module-null-sink', `--load=module-native-protocol-unix socket=${socket} auth-anonymous=1`,
  ], { env: { ...process.env, HOME: folder, XDG_RUNTIME_DIR: folder, XDG_CONFIG_HOME: folder },
       stdio: ['ignore', 'ignore', 'pipe'] });
  let said = '';
  server.stderr.on('data', (chunk) => (said += chunk));
  const exited = new Promise((done) => server.once('exit', done));
  server.once('error', () => {});
  for (let waited = 0; !existsSync(socket); waited += 50) {
    if (server.exitCode !== null || waited > 10_000) {
      throw new Error(`the null sound server did not start (is pulseaudio installed?): ${said.trim()}`);
    }
    await new Promise((done) => setTimeout(done, 50));
  }
  return {
    address: `unix:${socket}`,
    async stop() {
      if (server.exitCode === null) {
        server.kill('SIGTERM');
        await exited;
      }
    },
  };
}

// The media the page streams, by the names the site gives them.
const MEDIA_FILE = /\.(opus|ogg|webm|m4a|mp4)$/;

// Debian's Firefox ESR, headless, through puppeteer over WebDriver BiDi,
// with the same options as Chromium (set as its preferences).
async function launchFirefox({ autoplay = false, loopbackOnly = false, language = null, args = [],
                               executable = FIREFOX } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'klaverdak-firefox-'));
  const prefs = {
    // No traffic of its own: no updates, studies, safe-browsing lists.
    'app.update.enabled': false,
    'app.normandy.enabled': false,
    'browser.safebrowsing.downloads.remote.enabled': false,
    'browser.safebrowsing.malware.enabled': false,
    'browser.safebrowsing.phishing.enabled': false,
    'datareporting.policy.dataSubmissionEnabled': false,
    'network.captive-portal-service.enabled': false,
    'network.connectivity-service.enabled': false,
  };
  if (autoplay) Object.assign(prefs, { 'media.autoplay.default': 0, 'media.autoplay.blocking_policy': 0 });
  // Every address but the loopback goes to a closed port.
  if (loopbackOnly) {
    Object.assign(prefs, {
      'network.proxy.type': 1,
      'network.proxy.http': '127.0.0.1',
      'network.proxy.http_port': 9,
      'network.proxy.ssl': '127.0.0.1',
      'network.proxy.ssl_port': 9,
      'network.proxy.share_proxy_settings': true,
      'network.proxy.no_proxies_on': '127.0.0.1',
      'network.proxy.allow_hijacking_localhost': false,
    });
  }
  if (language) prefs['intl.accept_languages'] = language;
  const sound = await nullSoundServer(profile);
  let browser;
  try {
    browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: executable,
      headless: true,
      defaultViewport: null,
      userDataDir: join(profile, 'firefox'),
      extraPrefsFirefox: prefs,
      env: { ...process.env, PULSE_SERVER: sound.address },
      args,
    });
  } catch (e) {
    await sound.stop();
    rmSync(profile, { recursive: true, force: true });
    throw e;
  }
  browser.blankTab = (await browser.pages())[0] || null;
  return engineOf(browser, profile, {
    stopped: () => sound.stop(),
    name: 'Firefox',
    versionIn: /Firefox\/(\d+\.\d+)/,
    // Its accessibility tree is not offered over WebDriver BiDi.
    readerTree: false,
    // Firefox ends a stream the page stopped with NS_BINDING_ABORTED.
    isStoppedStream: (request, errorText) => MEDIA_FILE.test(new URL(request.url()).pathname) &&
      /NS_BINDING_ABORTED|aborted/i.test(errorText),
  });
}

// What both engines offer on top of puppeteer's browser. The version is the
// one the browser tells pages (its user agent), as the facts page shows it.
async function engineOf(browser, profile, { name, versionIn, readerTree, isStoppedStream, stopped = null }) {
  const agent = await browser.userAgent();
  const engine = {
    name,
    version: (versionIn.exec(agent) || [null, '?'])[1],
    raw: browser,
    pid: browser.process()?.pid,
    readerTree,
    isStoppedStream,
    newPage: (viewport) => newEnginePage(browser, viewport, engine),
    async newContext() {
      const context = await browser.createBrowserContext();
      return { newPage: (viewport) => newEnginePage(context, viewport, engine), close: () => context.close() };
    },
    async close() {
      await browser.close().catch(() => {});
      if (stopped) await stopped();
      rmSync(profile, { recursive: true, force: true });
    },
  };
  return engine;
}

export async function launchEngine({ engine = 'chromium', ...options } = {}) {
  if (engine === 'chromium') return launchChromium(options);
  if (engine === 'firefox') return launchFirefox(options);
  // WebKitGTK through its WebDriver (webkit_engine.mjs).
  if (engine === 'webkit') return launchWebKit({ defaultViewport: DEFAULT_VIEWPORT, ...options });
  throw new Error(`no browser engine called ${engine}; the engines: ${ENGINES.join(' ')}`);
}
