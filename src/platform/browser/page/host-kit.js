// The kit, in packs, the settings and the web fonts: what the program reads
// before it starts and as a screen that needs them may come next.
'use strict';

(function (page) {
  const progress = {
    bar: () => document.getElementById('loading-bar'),
    text: () => document.getElementById('loading-text'),
    show(fraction, text) {
      const bar = this.bar();
      if (bar && fraction !== null) bar.style.width = Math.round(fraction * 100) + '%';
      const t = this.text();
      if (t && text) t.textContent = text;
    },
  };

  // The settings beside the page, if the school put them there, go where
  // the program reads its system-wide settings.
  async function fetchSettings() {
    try {
      const response = await fetch('klaverdak.conf', { cache: 'no-cache' });
      return response.ok ? await response.text() : null;
    } catch (e) {
      return null;  // no settings: the program's own defaults
    }
  }
  function installSettings(text) {
    if (text === null) return;
    Module.FS.mkdirTree('/etc/klaverdak');
    Module.FS.writeFile('/etc/klaverdak/klaverdak.conf', text);
  }

  // Text is drawn in the web fonts: a screen's faces must be there before
  // it is. The start (the splash, the name box) shows only upright Liberation
  // Sans, which comes before the program starts; every other face comes when a
  // screen that shows it may come next: the program names it among the
  // files it asks for ("face:" and the family), so a weak line carries
  // nothing before the name box that the start does not show.
  const startFamily = 'Liberation Sans';
  const familyOf = (face) => face.family.replace(/^["']|["']$/g, '');
  function facesOf(family) {
    const faces = [];
    if (document.fonts) document.fonts.forEach((face) => familyOf(face) === family && faces.push(face));
    return faces;
  }
  // A face that cannot load is drawn in the fallback, as the desktop does.
  const load = (faces) => Promise.all(faces.map((face) => face.load().catch(() => null)));
  const loadFamily = (family) => load(facesOf(family));
  const loadStartFaces = () => load(facesOf(startFamily).filter((face) => face.style === 'normal'));
  const faceReady = (family) => facesOf(family).every((face) => face.status === 'loaded' || face.status === 'error');
  const familiesIn = (list) => list.split('\n').filter((line) => line.startsWith('face:')).map((line) => line.slice(5));

  function waitFor(name, promise) {
    Module.addRunDependency(name);
    promise.finally(() => Module.removeRunDependency(name));
  }

  // kit.js (made with the site) names the packs: each a file of the kit's
  // files one after the other, with where each lies in it. The start pack
  // comes before the program starts; the others when a screen that reads
  // them may come next (fetchFiles).

  const kit = () => window.kdKit || { packs: {}, start: [], streams: {} };
  const packOfFile = new Map();
  const packs = new Map();  // name -> promise of the pack in the file system
  let packsIndexed = false;

  function indexPacks() {
    if (packsIndexed) return;
    packsIndexed = true;
    for (const [name, pack] of Object.entries(kit().packs))
      for (const [path] of pack.files) packOfFile.set('/klaverdak/' + path, name);
  }

  async function download(url, size, onProgress) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status);
    if (!response.body || !onProgress) return response.arrayBuffer();
    const bytes = new Uint8Array(size);
    const reader = response.body.getReader();
    let done = 0;
    for (;;) {
      const { done: finished, value } = await reader.read();
      if (finished) break;
      bytes.set(value.subarray(0, Math.max(0, Math.min(value.length, size - done))), done);
      done += value.length;
      onProgress(Math.min(1, done / size));
    }
    return bytes.buffer;
  }

  // A pack's bytes, asked for once (again after a failure). Only who asks
  // first hears how far it is: read in pieces for that, a pack costs the
  // page's script time that a prefetch in the background must not take.
  const downloads = new Map();  // name -> promise of the bytes
  function downloadPack(name, onProgress) {
    if (!downloads.has(name)) {
      const pack = kit().packs[name];
      const bytes = download(pack.url, pack.size, onProgress);
      bytes.catch(() => downloads.delete(name));
      downloads.set(name, bytes);
    }
    return downloads.get(name);
  }

  function fetchPack(name, onProgress) {
    if (!packs.has(name)) {
      const pack = kit().packs[name];
      const loading = (async () => {
        const buffer = await downloadPack(name, onProgress);
        downloads.delete(name);
        for (const [path, offset, size] of pack.files) {
          const file = '/klaverdak/' + path;
          Module.FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
          Module.FS.writeFile(file, new Uint8Array(buffer, offset, size));
        }
      })();
      // A pack that failed is asked for again the next time.
      loading.catch(() => packs.delete(name));
      packs.set(name, loading);
    }
    return packs.get(name);
  }

  // The packs the program is waiting for show their progress when they take
  // a moment; the rest come in the background.
  const waiting = { shown: false, timer: 0, count: 0 };
  function showWaiting(fraction) {
    const box = document.getElementById('fetching');
    if (!box) return;
    if (fraction !== null) document.getElementById('fetching-bar').style.width = Math.round(fraction * 100) + '%';
    box.hidden = false;
  }
  function hideWaiting() {
    clearTimeout(waiting.timer);
    const box = document.getElementById('fetching');
    if (box) box.hidden = true;
  }

  function packsOf(list) {
    indexPacks();
    const needed = new Set();
    for (const file of list.split('\n')) if (file && packOfFile.has(file)) needed.add(packOfFile.get(file));
    return [...needed];
  }

  // In the background: answered when the packs came, or could not come.
  function prefetchFiles(list, answerId) {
    Promise.allSettled([...familiesIn(list).map(loadFamily), ...packsOf(list).map((name) => fetchPack(name))])
      .then(() => page.answer(answerId, 0));
  }

  // A screen's files with the pupil waiting: a progress box after a moment,
  // and tried again until they come.
  async function fetchFiles(list, answerId) {
    const names = packsOf(list);
    waiting.count++;
    waiting.timer = setTimeout(() => showWaiting(null), 300);
    const progress = new Map();
    const report = () => showWaiting([...progress.values()].reduce((a, b) => a + b, 0) / Math.max(1, names.length));
    for (;;) {
      try {
        await Promise.all([...familiesIn(list).map(loadFamily), ...names.map((name) => fetchPack(name, (f) => {
          progress.set(name, f);
          report();
        }))]);
        break;
      } catch (e) {
        // No network for a moment: try again, as a pupil would.
        showWaiting(null);
        await new Promise((resolve) => setTimeout(resolve, 2000));
      }
    }
    if (--waiting.count === 0) hideWaiting();
    page.answer(answerId, 0);
  }

  function loadStartPacks() {
    const names = kit().start || [];
    const done = new Map();
    return Promise.all(names.map((name) => fetchPack(name, (f) => {
      done.set(name, f);
      progress.show([...done.values()].reduce((a, b) => a + b, 0) / names.length, null);
    })));
  }

  // What the start reads is asked for at once, while the program itself is
  // still on its way; it goes into the program's file system when the
  // program is there.
  const settingsComing = fetchSettings();
  for (const name of kit().start || []) downloadPack(name).catch(() => {});

  page.kit = {
    // What the program waits for before it starts.
    beforeStart() {
      waitFor('settings', settingsComing.then(installSettings));
      waitFor('fonts', loadStartFaces());
      waitFor('kit', loadStartPacks());
    },
    cannotStart() {
      page.firstScreen.retire();
      progress.show(null, 'Klaverdak kan niet starten in deze browser.');
    },
    // The copies of a tune or the film the browser may stream, as kit.js
    // lists them: [{url, type}, ...]; the address itself when not listed.
    streamCopies: (address) => (kit().streams || {})[address] || [{ url: address, type: '' }],
    streams: () => kit().streams || {},
  };

  Object.assign(page.host, {
    fetchFiles(list, answerId) {
      fetchFiles(list, answerId);
    },
    prefetchFiles(list, answerId) {
      prefetchFiles(list, answerId);
    },
    // Answered when the page has a moment with nothing to do (soon, when
    // the browser cannot tell).
    whenIdle(answerId) {
      if (window.requestIdleCallback) requestIdleCallback(() => page.answer(answerId, 0), { timeout: 2000 });
      else setTimeout(() => page.answer(answerId, 0), 100);
    },
    // Whether the faces of `family` came (or cannot come).
    faceReady(family) {
      return faceReady(family);
    },
  });
})(window.kdPage = window.kdPage || {});
