// The browser edition as a school serves it: Debian's nginx with the server
// block of hosting/nginx.conf (its content types, compressed copies,
// caching and Content-Security-Policy), and the page in headless Chromium.
//
//   node csp_check.mjs SITE [OUTDIR] [--engine=chromium|webkit]
//
// Checks the headers nginx sends; walks from the name box to the first
// lesson, failing on any breach of the policy or error of the page; checks
// that the manifest and service worker make the site installable; then,
// with nginx stopped and the browser offline, opens the page again by each
// chapter's link: the service worker kept from the first visit must bring
// the name box and the chapter's first screen. nginx runs as this user
// from a temporary folder on 127.0.0.1, never as the system's service.
// Screenshots in OUTDIR. In another engine than Chromium the checks that
// read Chromium's DevTools (installable, the browser set offline) are not
// made: there nginx is stopped and the page opened again all the same.
import { spawn } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir, userInfo } from 'node:os';
import { join, resolve } from 'node:path';

import { CHAPTERS } from './chapters.mjs';
import { freePort } from './ports.mjs';
import {
  ENGINES, FIRST_LESSON, Failure, POLL_MS, STARTS_MS, describeTop, fetched, giveName, launchEngine, poll, sleep,
} from './pupil.mjs';

const NGINX = '/usr/sbin/nginx';
const SERVER_BLOCK = new URL('../../hosting/nginx.conf', import.meta.url);
// The service worker keeps the whole site (some 15 MB) before it is ready.
const KEPT_MS = 120_000;

// ---- nginx ----------------------------------------------------------------------

// The shipped server block with this machine's address and the site as its root.
function serverBlock(site, port) {
  let block = readFileSync(SERVER_BLOCK, 'utf8');
  for (const [line, here] of [[/^(\s*)listen 80;$/m, `$1listen 127.0.0.1:${port};`],
                              [/^(\s*)root \S+;$/m, `$1root ${site};`]]) {
    if (!line.test(block)) throw new Failure(`hosting/nginx.conf has no line ${line}`);
    block = block.replace(line, here);
  }
  return block;
}

async function startNginx(site) {
  const prefix = mkdtempSync(join(tmpdir(), 'klaverdak-nginx-'));
  const port = await freePort();
  copyFileSync('/etc/nginx/mime.types', join(prefix, 'mime.types'));
  const temp = (name) => `${name}_temp_path ${join(prefix, name)};`;
  writeFileSync(join(prefix, 'nginx.conf'), [
    // As root nginx would hand its work to "nobody": it stays with this user.
    userInfo().uid === 0 ? 'user root;' : '',
    'worker_processes 1;',
    'daemon off;',
    `pid ${join(prefix, 'nginx.pid')};`,
    `error_log ${join(prefix, 'error.log')};`,
    'events { worker_connections 64; }',
    'http {',
    `  access_log ${join(prefix, 'access.log')};`,
    `  ${temp('client_body')} ${temp('proxy')} ${temp('fastcgi')} ${temp('uwsgi')} ${temp('scgi')}`,
    '  default_type application/octet-stream;',
    '  sendfile on;',
    serverBlock(site, port),
    '}',
    '',
  ].join('\n'));
  const nginx = spawn(NGINX, ['-p', prefix, '-c', join(prefix, 'nginx.conf'), '-e', join(prefix, 'error.log')],
                      { stdio: ['ignore', 'inherit', 'inherit'] });
  const exited = new Promise((done) => nginx.once('exit', done));
  const base = `http://127.0.0.1:${port}`;
  for (let waited = 0; ; waited += POLL_MS) {
    try {
      await get(base + '/');
      break;
    } catch (e) {
      if (nginx.exitCode !== null || waited > 10_000) {
        let log = '';
        try {
          log = readFileSync(join(prefix, 'error.log'), 'utf8');
        } catch {}
        throw new Failure(`nginx did not start: ${log || e.message}`);
      }
      await sleep(POLL_MS);
    }
  }
  return {
    base,
    async stop() {
      if (nginx.exitCode === null) {
        nginx.kill('SIGTERM');
        await exited;
      }
      rmSync(prefix, { recursive: true, force: true });
    },
  };
}

function get(url, headers = {}) {
  return new Promise((done, failed) => {
    const asked = request(url, { headers }, (response) => {
      let size = 0;
      response.on('data', (chunk) => (size += chunk.length));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, size }));
    });
    asked.once('error', failed);
    asked.end();
  });
}

// ---- the headers ------------------------------------------------------------------

async function checkHeaders(base, site) {
  const policy = /add_header Content-Security-Policy "([^"]+)"/.exec(readFileSync(SERVER_BLOCK, 'utf8'))[1];
  // The files the page names, its loader's scripts among them.
  const page = readFileSync(join(site, 'index.html'), 'utf8');
  const names = [...page.matchAll(/(?:src|href)="([^"]+)"/g)].map((m) => m[1])
    .concat(...[...page.matchAll(/data-scripts="([^"]*)"/g)].map((m) => m[1].trim().split(/\s+/)));
  const program = names.find((n) => /^klaverdak_web\.[0-9a-f]{10}\.js$/.test(n));
  const wasm = /"(klaverdak_web\.[0-9a-f]{10}\.wasm)"/.exec(readFileSync(join(site, program), 'utf8'))[1];
  const expect = [
    ['/', 200, { 'content-type': /^text\/html/, 'cache-control': /^no-cache$/, 'content-security-policy': policy }],
    ['/sw.js', 200, { 'content-type': /javascript/, 'cache-control': /^no-cache$/ }],
    ['/manifest.webmanifest', 200, { 'content-type': /^application\/manifest\+json/, 'cache-control': /^no-cache$/ }],
    ['/' + program, 200, { 'content-type': /javascript/, 'cache-control': /immutable/ }],
    ['/' + wasm, 200, { 'content-type': /^application\/wasm$/, 'cache-control': /max-age=31536000/ }],
  ];
  for (const [path, status, headers] of expect) {
    const reply = await get(base + path);
    if (reply.status !== status) throw new Failure(`${path}: ${reply.status}`);
    for (const [name, value] of Object.entries(headers)) {
      const sent = reply.headers[name] || '';
      if (typeof value === 'string' ? sent !== value : !value.test(sent)) {
        throw new Failure(`${path}: ${name} is "${sent}"`);
      }
    }
  }
  // The compressed copy as it lies beside the file.
  const packed = await get(`${base}/${wasm}`, { 'Accept-Encoding': 'gzip' });
  if (packed.headers['content-encoding'] !== 'gzip' || packed.size !== statSync(join(site, wasm + '.gz')).size) {
    throw new Failure(`${wasm} with gzip: ${packed.headers['content-encoding']}, ${packed.size} bytes`);
  }
  // Each copy of a tune and of the film in parts, as Safari asks for them.
  const kitScript = readdirSync(site).find((n) => /^kit\.[0-9a-f]{10}\.js$/.test(n));
  const streams = JSON.parse(/window\.kdKit = (\{.*\});/s.exec(readFileSync(join(site, kitScript), 'utf8'))[1]).streams;
  const types = { '.opus': /^audio\/ogg$/, '.m4a': /^audio\/(x-m4a|mp4)$/, '.webm': /^video\/webm$/, '.mp4': /^video\/mp4$/ };
  for (const copies of Object.values(streams)) {
    for (const { url } of copies) {
      const size = statSync(join(site, decodeURIComponent(url))).size;
      const part = await get(`${base}/${url}`, { Range: 'bytes=0-99' });
      const kind = types[/\.[a-z0-9]+$/.exec(url)[0]];
      if (part.status !== 206 || part.headers['content-range'] !== `bytes 0-99/${size}` || part.size !== 100 ||
          !kind || !kind.test(part.headers['content-type'] || '')) {
        throw new Failure(`${url}, bytes 0-99: ${part.status}, ${part.headers['content-range']}, ` +
                          `${part.headers['content-type']}, ${part.size} bytes`);
      }
    }
  }
}

// ---- the page -------------------------------------------------------------------------

// The name box, a name, and the screen that follows with all its files.
async function throughNameBox(page, expected) {
  const after = await giveName(page);
  const shown = await poll(page, STARTS_MS, async () => {
    const here = await describeTop(page);
    return here && here.screen === expected && (await fetched(page)) ? here : null;
  });
  if (!shown) throw new Failure(`after the name: ${(await describeTop(page))?.screen || after.screen}, not ${expected}`);
}

// Breaches of the policy and errors of the page, as they come.
async function watch(page) {
  const seen = [];
  await page.beforeScripts(() => {
    document.addEventListener('securitypolicyviolation', (e) => {
      console.error(`Content Security Policy: ${e.violatedDirective} blocks ${e.blockedURI || 'inline'}`);
    });
  });
  page.watch({
    consoleError: (text) => /Content Security Policy/i.test(text) && seen.push(text),
    pageError: (message) => seen.push(`page error: ${message}`),
  });
  return seen;
}

async function main() {
  const args = process.argv.slice(2);
  const engineArg = args.find((a) => a.startsWith('--engine='));
  const engineName = engineArg ? engineArg.slice('--engine='.length) : 'chromium';
  const [siteArg, outArg] = args.filter((a) => a !== engineArg);
  if (!siteArg || !ENGINES.includes(engineName)) {
    console.error(`usage: node csp_check.mjs SITE [OUTDIR] [--engine=${ENGINES.join('|')}]`);
    return 2;
  }
  const chromium = engineName === 'chromium';
  const site = resolve(siteArg);
  const outdir = outArg ? resolve(outArg) : null;
  if (outdir) mkdirSync(outdir, { recursive: true });
  const shot = async (page, name) => outdir && page.screenshot(join(outdir, `${name}.png`));
  const server = await startNginx(site);
  const engine = await launchEngine({ engine: engineName, loopbackOnly: true });
  console.log(`The site check in ${engine.name} ${engine.version}${engine.build ? ` (${engine.build})` : ''}`);
  const results = [];
  const check = async (name, run) => {
    try {
      await run();
      results.push(true);
      console.log(`ok   ${name}`);
    } catch (e) {
      results.push(false);
      console.log(`FAIL ${name}\n     ${e instanceof Failure ? e.message : e.stack}`);
    }
  };
  try {
    const page = await engine.newPage();
    const breaches = await watch(page);
    await check('nginx sends the types, copies, caching and policy of hosting/nginx.conf',
                () => checkHeaders(server.base, site));
    await check('the first lesson under the policy', async () => {
      await page.goto(server.base + '/');
      await throughNameBox(page, FIRST_LESSON);
      await shot(page, 'first-lesson');
      if (breaches.length) throw new Failure(breaches.join('\n     '));
    });
    await check('the service worker keeps the site', async () => {
      const kept = await page.evaluate((ms) => Promise.race([
        navigator.serviceWorker.ready.then((r) => !!r.active),
        new Promise((done) => setTimeout(() => done(false), ms)),
      ]), KEPT_MS);
      if (!kept) throw new Failure('the service worker did not keep the site');
      // Of each tune and the film it keeps the copy Chromium plays, not both.
      const { script, files } = await page.evaluate(async () => {
        const urls = [];
        for (const name of await caches.keys()) {
          for (const request of await (await caches.open(name)).keys()) urls.push(request.url);
        }
        return { script: (await navigator.serviceWorker.ready).active.scriptURL, files: urls };
      });
      const kinds = (ending) => files.filter((url) => url.endsWith(ending)).length;
      if (!/sw\.js\?without=\.m4a,\.mp4$/.test(script) || !kinds('.opus') || !kinds('.webm') ||
          kinds('.m4a') || kinds('.mp4')) {
        throw new Failure(`the worker ${script} keeps ${kinds('.opus')} .opus, ${kinds('.webm')} .webm, ` +
                          `${kinds('.m4a')} .m4a and ${kinds('.mp4')} .mp4 files`);
      }
    });
    if (chromium) await check('installable: the manifest and service worker pass Chromium\'s check', async () => {
      // Chromium's own check, through its DevTools protocol.
      const session = await page.raw.createCDPSession();
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      const { errors } = await session.send('Page.getAppManifest');
      const problems = [...installabilityErrors.map((e) => e.errorId), ...errors.map((e) => e.message)];
      if (problems.length) throw new Failure(problems.join('; '));
    });
    await check('offline after one visit: the name box and every chapter from its link', async () => {
      await server.stop();
      if (chromium) await page.raw.setOfflineMode(true);
      for (const { name, first } of CHAPTERS) {
        await page.goto(`${server.base}/#chapter=${name}`);
        await page.reload();
        await throughNameBox(page, first);
        await shot(page, `offline-${name}`);
      }
      if (breaches.length) throw new Failure(breaches.join('\n     '));
    });
  } finally {
    await engine.close();
    await server.stop();
  }
  const failed = results.filter((ok) => !ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  return failed ? 1 : 0;
}

process.exitCode = await main();
