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
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

import { AUTOPLAY, CHROMIUM, LOOPBACK_ONLY, QUIET_FLAGS } from './chromium.mjs';

export const ENGINES = ['chromium'];

export const DEFAULT_VIEWPORT = { width: 1280, height: 800 };

class EnginePage {
  constructor(page) {
    this.raw = page;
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
  //   requestFailed(url, errorText, isMedia) a request that got no answer
  //   response(url, status)                  every answer
  //   popup(close)                           a tab the page opened
  watch(on) {
    const page = this.raw;
    if (on.pageError) page.on('pageerror', (e) => on.pageError(e.message));
    if (on.consoleError) {
      page.on('console', (m) => m.type() === 'error' && on.consoleError(m.text(), m.location()?.url || ''));
    }
    if (on.requestFailed) {
      page.on('requestfailed', (r) =>
        on.requestFailed(r.url(), r.failure()?.errorText || '', r.resourceType() === 'media'));
    }
    if (on.response) page.on('response', (r) => on.response(r.url(), r.status()));
    if (on.popup) page.on('popup', (tab) => tab && on.popup(() => tab.close().catch(() => {})));
  }
  // What a screen reader gets: [role, name] of every node that has a name,
  // in the accessibility tree's order.
  async readerTree() {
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
async function newEnginePage(owner, viewport) {
  const blank = owner.blankTab;
  owner.blankTab = null;
  const page = new EnginePage(blank || (await owner.newPage()));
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
  browser.blankTab = (await browser.pages())[0] || null;
  // "HeadlessChrome/156.0.8078.159": the facts page shows the major and minor.
  const version = /\/(\d+\.\d+)/.exec(await browser.version())[1];
  return {
    name: 'Chromium',
    version,
    raw: browser,
    pid: browser.process().pid,
    newPage: (viewport) => newEnginePage(browser, viewport),
    async newContext() {
      const context = await browser.createBrowserContext();
      return { newPage: (viewport) => newEnginePage(context, viewport), close: () => context.close() };
    },
    async close() {
      await browser.close().catch(() => {});
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

export async function launchEngine({ engine = 'chromium', ...options } = {}) {
  if (engine === 'chromium') return launchChromium(options);
  throw new Error(`no browser engine called ${engine}; the engines: ${ENGINES.join(' ')}`);
}
