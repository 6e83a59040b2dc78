// Klaverdak's service worker: after one visit the whole site is kept in the
// browser, so that the program starts and every chapter works without a
// network. Files named with a hash of their content never change: they come
// from the kept copy. The page itself (index.html) comes from the network
// when there is one, so that a new version is seen at once, else from the
// kept copy. A new version of the site is a new version of this file (its
// list of files changes): the browser installs it in the background, and it
// takes over the next time Klaverdak opens, dropping the old copy.
'use strict';

// The site's version and files, written in by the build (tools/site/finish_site.py).
const VERSION = 'unbuilt';
const FILES = [];

// The site has each tune and the film in two copies; the page registers
// this worker with the endings of those its browser does not play
// ("sw.js?without=.m4a,.mp4"), which it then neither keeps nor answers.
const WITHOUT = (new URLSearchParams(self.location.search).get('without') || '').split(',').filter(Boolean);
const WANTED = FILES.filter((file) => !WITHOUT.some((ending) => file.endsWith(ending)));
const KEPT = new Set(WANTED);
const PREFIX = 'klaverdak-';
const CACHE = PREFIX + VERSION;
const HASHED = /\.[0-9a-f]{10}\.[A-Za-z0-9]+$/;
const SETTINGS = 'klaverdak.conf';
// Two at a time: what the page itself fetches meanwhile (the chapter a
// pupil opens) keeps most of a slow line.
const PARALLEL = 2;

const address = (file) => new URL(file, self.registration.scope).href;
const relative = (url) => (url.startsWith(self.registration.scope) ? url.slice(self.registration.scope.length) : null);

async function oldCopy(url) {
  for (const name of await caches.keys()) {
    if (!name.startsWith(PREFIX) || name === CACHE) continue;
    const found = await (await caches.open(name)).match(url);
    if (found) return found;
  }
  return null;
}

// Every file; a hashed file the old version kept already is taken from
// there instead of the network.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const queue = [...WANTED];
    const keep = async () => {
      for (let file = queue.shift(); file !== undefined; file = queue.shift()) {
        const url = address(file);
        if (await cache.match(url)) continue;
        const hashed = HASHED.test(file);
        let response = hashed ? await oldCopy(url) : null;
        if (!response) {
          response = await fetch(url, { cache: hashed ? 'default' : 'no-cache' });
          if (!response.ok) throw new Error(`${file}: ${response.status}`);
        }
        await cache.put(url, response);
      }
    };
    await Promise.all(Array.from({ length: PARALLEL }, keep));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
  })());
});

// A tune or the film asks for a part of its file ("Range: bytes=0-").
async function part(request, response) {
  const asked = /^bytes=(\d*)-(\d*)$/.exec(request.headers.get('Range') || '');
  if (!asked || (asked[1] === '' && asked[2] === '')) return response;
  const body = await response.blob();
  const size = body.size;
  let start = asked[1] === '' ? size - Number(asked[2]) : Number(asked[1]);
  let end = asked[1] === '' || asked[2] === '' ? size - 1 : Math.min(Number(asked[2]), size - 1);
  start = Math.max(0, start);
  if (start > end) return new Response(null, { status: 416, headers: { 'Content-Range': `bytes */${size}` } });
  return new Response(body.slice(start, end + 1), {
    status: 206,
    statusText: 'Partial Content',
    headers: {
      'Content-Type': response.headers.get('Content-Type') || '',
      'Content-Range': `bytes ${start}-${end}/${size}`,
      'Content-Length': String(end - start + 1),
    },
  });
}

async function keptFirst(request) {
  const kept = await caches.match(request.url, { cacheName: CACHE });
  return kept ? part(request, kept) : fetch(request);
}

async function networkFirst(request, keptAs) {
  try {
    return await fetch(request);
  } catch (offline) {
    const kept = await caches.match(address(keptAs), { cacheName: CACHE });
    if (kept) return kept;
    throw offline;
  }
}

// The school's settings: from the network when there is one, and kept for
// when there is none; gone from the network, gone from here. Without either
// there are none, as when the school has put none beside the page.
async function settings(request) {
  const cache = await caches.open(CACHE);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(request.url, response.clone());
    else if (response.status === 404) await cache.delete(request.url);
    return response;
  } catch (offline) {
    return (await cache.match(request.url)) || new Response('', { status: 404 });
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const file = relative(request.url.replace(/[?#].*$/, ''));
  if (file === null) return;
  if (request.mode === 'navigate' || file === '' || file === 'index.html') {
    event.respondWith(networkFirst(request, 'index.html'));
  } else if (file === SETTINGS) {
    event.respondWith(settings(request));
  } else if (KEPT.has(file)) {
    event.respondWith(HASHED.test(file) ? keptFirst(request) : networkFirst(request, file));
  }
});
