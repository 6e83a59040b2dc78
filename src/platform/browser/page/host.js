// The page's side of Klaverdak in the browser. The program (klaverdak_web.js,
// WebAssembly) decides everything a lesson does; this script gives it what a
// desktop gives the desktop edition: layers that show its screens, canvases
// that draw their scenes, pictures, dialogs, sound, the tunes and the film,
// and the pupil's pointer, finger and keyboard.
'use strict';

(function () {
  const stage = () => document.getElementById('stage');
  const dpr = () => window.devicePixelRatio || 1;

  // ---- loading ---------------------------------------------------------------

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
      if (!response.ok) return;
      const text = await response.text();
      Module.FS.mkdirTree('/etc/klaverdak');
      Module.FS.writeFile('/etc/klaverdak/klaverdak.conf', text);
    } catch (e) {
      // No settings: the program's own defaults.
    }
  }

  // Text is measured and laid out with the web fonts: a screen's faces must
  // be there before it is. The start (the splash, the name box) shows only
  // Liberation Sans, which comes before the program starts; the lessons'
  // other faces come once it has started, while the pupil types a name.
  const startFamily = 'Liberation Sans';
  function loadFonts() {
    if (!document.fonts) return Promise.resolve();
    const load = (face) => face.load().catch(() => null);
    const first = [];
    const later = [];
    document.fonts.forEach((face) => {
      (face.family.replace(/^["']|["']$/g, '') === startFamily ? first : later).push(face);
    });
    if (later.length) {
      lessonFonts.ready = false;
      lessonFonts.loaded = new Promise((resolve) => {
        Module.postRun = [].concat(Module.postRun || [], () => Promise.all(later.map(load)).then(() => {
          lessonFonts.ready = true;
          resolve();
        }));
      });
    }
    return Promise.all(first.map(load));
  }
  // The lessons' faces: a screen that shows them waits for them (fetchFiles).
  const lessonFonts = { ready: true, loaded: Promise.resolve() };

  function waitFor(name, promise) {
    Module.addRunDependency(name);
    promise.finally(() => Module.removeRunDependency(name));
  }

  // ---- the kit, in packs ------------------------------------------------------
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

  function fetchPack(name, onProgress) {
    if (!packs.has(name)) {
      const pack = kit().packs[name];
      const loading = (async () => {
        const buffer = await download(pack.url, pack.size, onProgress);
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
    Promise.allSettled(packsOf(list).map((name) => fetchPack(name))).then(() => answer(answerId, 0));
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
        await Promise.all([lessonFonts.loaded, ...names.map((name) => fetchPack(name, (f) => {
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
    answer(answerId, 0);
  }

  function loadStartPacks() {
    const names = kit().start || [];
    const done = new Map();
    return Promise.all(names.map((name) => fetchPack(name, (f) => {
      done.set(name, f);
      progress.show([...done.values()].reduce((a, b) => a + b, 0) / names.length, null);
    })));
  }

  window.Module = {
    preRun: [() => {
      waitFor('settings', fetchSettings());
      waitFor('fonts', loadFonts());
      waitFor('kit', loadStartPacks());
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    monitorRunDependencies() {},
    onAbort() {
      progress.show(null, 'Klaverdak kan niet starten in deze browser.');
    },
  };

  // ---- the program's requests ---------------------------------------------------

  const answer = (id, value, text) => {
    if (text === undefined || text === null) {
      Module._kd_answer(id, value, 0);
      return;
    }
    const size = Module.lengthBytesUTF8(text) + 1;
    const pointer = Module._malloc(size);
    Module.stringToUTF8(text, pointer, size);
    Module._kd_answer(id, value, pointer);
    Module._free(pointer);
  };

  // 0xAARRGGBB words from the program's memory as a canvas's RGBA bytes.
  function imageDataOf(width, height, pointer) {
    const data = new ImageData(width, height);
    const source = new Uint32Array(Module.HEAPU8.buffer, pointer, width * height);
    const target = new Uint32Array(data.data.buffer);
    for (let i = 0; i < source.length; i++) {
      const p = source[i];
      target[i] = (p & 0xff00ff00) | ((p >>> 16) & 0xff) | ((p & 0xff) << 16);
    }
    return data;
  }

  const pictures = new Map();  // id -> canvas

  // ---- text ------------------------------------------------------------------

  const scratch = document.createElement('canvas').getContext('2d');

  // A line's ascent and the pitch from line to line, as the desktop lays
  // out text: the font's own ascent and descent, unrounded, added and then
  // rounded up. The browser rounds each of them at the painted size, so
  // they are read at a large size, where rounding is lost, and scaled.
  const fontShapes = new Map();  // the font at 2048 px -> its ascent and descent there
  function metricsOf(ctx, font) {
    const size = Number((/([\d.]+)px/.exec(font) || [0, 16])[1]);
    const large = font.replace(/[\d.]+px/, '2048px');
    if (!fontShapes.has(large)) {
      ctx.font = large;
      const m = ctx.measureText('Hg');
      fontShapes.set(large, { ascent: m.fontBoundingBoxAscent, descent: m.fontBoundingBoxDescent });
    }
    ctx.font = font;
    const shape = fontShapes.get(large);
    const ascent = (shape.ascent * size) / 2048;
    const descent = (shape.descent * size) / 2048;
    return { ascent, pitch: Math.ceil(ascent + descent - 1e-6) };
  }

  const widthOf = (ctx, text) => ctx.measureText(text.replace(/\s+$/, '')).width;

  // Lines as the desktop breaks them: at a line break in the caption, and
  // when wrapping at the last blank that keeps the line within `width`, or
  // anywhere in a word longer than the line.
  function layOut(ctx, text, width, wrap) {
    const paragraphs = text.split(/\r\n|\r|\n/);
    if (!wrap) return paragraphs;
    const lines = [];
    for (const paragraph of paragraphs) {
      const tokens = paragraph.match(/\S+\s*|\s+/g) || [''];
      let line = '';
      for (let token of tokens) {
        if (widthOf(ctx, line + token) <= width || line === '' && widthOf(ctx, token) <= width) {
          line += token;
          continue;
        }
        if (line !== '') lines.push(line);
        line = '';
        // A word wider than the line breaks where it must.
        while (widthOf(ctx, token) > width && token.trim().length > 1) {
          let n = 1;
          while (n < token.length && widthOf(ctx, token.slice(0, n + 1)) <= width) n++;
          lines.push(token.slice(0, n));
          token = token.slice(n);
        }
        line = token;
      }
      lines.push(line);
    }
    return lines;
  }

  let cutTexts = [];  // of the scene painted last: texts that lost lines

  function drawText(ctx, item) {
    ctx.save();
    ctx.beginPath();
    ctx.rect(item.x, item.y, item.w, item.h);
    ctx.clip();
    if (item.back) {
      ctx.fillStyle = item.back;
      ctx.fillRect(item.x, item.y, item.w, item.h);
    }
    const { ascent, pitch } = metricsOf(ctx, item.font);
    ctx.fillStyle = item.color;
    ctx.strokeStyle = item.color;
    ctx.textBaseline = 'alphabetic';
    // The browser's letters can come out a little wider than the desktop's,
    // which the texts were laid out for: a text that would lose its last
    // line is set a few percent narrower instead, never cut.
    let squeeze = 1;
    let lines = layOut(ctx, item.text, item.w, item.wrap);
    const fits = (count) => count * pitch <= item.h + pitch / 4;
    if (item.wrap && !fits(lines.length) && fits(layOut(ctx, item.text, item.w / 0.9, true).length)) {
      for (const narrower of [0.98, 0.96, 0.94, 0.92, 0.9]) {
        squeeze = narrower;
        lines = layOut(ctx, item.text, item.w / squeeze, true);
        if (fits(lines.length)) break;
      }
    }
    if (item.wrap && !fits(lines.length)) cutTexts.push(item.text);
    const width = item.w / squeeze;
    if (squeeze !== 1) {
      ctx.translate(item.x, 0);
      ctx.scale(squeeze, 1);
      ctx.translate(-item.x, 0);
    }
    lines.forEach((line, i) => {
      const lineWidth = widthOf(ctx, line);
      let x = item.x;
      if (item.align === 'center') x += (width - lineWidth) / 2;
      else if (item.align === 'right') x += width - lineWidth;
      const baseline = item.y + i * pitch + ascent;
      ctx.fillText(line, x, baseline);
      if (item.underline) {
        ctx.lineWidth = 1;
        ctx.beginPath();
        ctx.moveTo(x, baseline + 1.5);
        ctx.lineTo(x + lineWidth, baseline + 1.5);
        ctx.stroke();
      }
    });
    ctx.restore();
  }

  // ---- painting ------------------------------------------------------------------

  // A one-pixel pen on whole pixels: the middle of the pixel row.
  const penOffset = (width) => (width % 2 ? 0.5 : 0);

  // The lessons share their background picture: scaled to the screen once
  // and kept (the two latest sizes), it is copied onto each new screen and
  // behind each step of an animation, rather than scaled again each time,
  // which costs the browser more than all the rest of a paint.
  const scaledBackgrounds = [];  // { id, width, height, canvas }, the latest first

  function scaledBackground(id, width, height) {
    const picture = pictures.get(id);
    if (!picture || width <= 0 || height <= 0) return null;
    let found = scaledBackgrounds.findIndex((b) => b.id === id && b.width === width && b.height === height);
    if (found < 0) {
      const canvas = document.createElement('canvas');
      Object.assign(canvas, { width, height });
      const ctx = canvas.getContext('2d');
      ctx.imageSmoothingEnabled = true;
      ctx.imageSmoothingQuality = 'high';
      ctx.drawImage(picture, 0, 0, width, height);
      scaledBackgrounds.unshift({ id, width, height, canvas });
      scaledBackgrounds.length = Math.min(scaledBackgrounds.length, 2);
      found = 0;
    }
    const [background] = scaledBackgrounds.splice(found, 1);
    scaledBackgrounds.unshift(background);
    return background.canvas;
  }

  // The scene's background (design pixels from the lesson's corner, under
  // the layer's transform), on whole pixels of the canvas.
  function drawBackground(ctx, picture) {
    const m = ctx.getTransform();
    const left = Math.round(m.e);
    const top = Math.round(m.f);
    const scaled = scaledBackground(picture.id, Math.round(m.a * picture.w + m.e) - left,
                                    Math.round(m.d * picture.h + m.f) - top);
    if (!scaled) return;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.drawImage(scaled, left, top);
    ctx.restore();
  }

  function drawItem(ctx, item) {
    switch (item.t) {
      case 'text':
        drawText(ctx, item);
        break;
      case 'image': {
        const picture = pictures.get(item.picture);
        if (picture) ctx.drawImage(picture, item.x, item.y, item.w, item.h);
        if (item.border) {
          ctx.lineWidth = 1;
          ctx.strokeStyle = '#000000';
          ctx.strokeRect(item.x + 0.5, item.y + 0.5, item.w - 1, item.h - 1);
        }
        break;
      }
      case 'shape': {
        const o = penOffset(item.penWidth);
        ctx.lineWidth = item.penWidth;
        ctx.strokeStyle = item.pen;
        ctx.beginPath();
        if (item.shape === 'rect') {
          ctx.rect(item.x + o, item.y + o, item.w - 1, item.h - 1);
        } else {
          let { x, y, w, h } = item;
          if (item.shape === 'circle') {
            const side = Math.min(w, h);
            x += Math.floor((w - side) / 2);
            y += Math.floor((h - side) / 2);
            w = h = side;
          }
          ctx.ellipse(x + w / 2, y + h / 2, Math.max(0, (w - 1) / 2), Math.max(0, (h - 1) / 2), 0, 0, 2 * Math.PI);
        }
        if (item.fill) {
          ctx.fillStyle = item.fill;
          ctx.fill();
        }
        ctx.stroke();
        break;
      }
      case 'line': {
        const o = penOffset(item.penWidth);
        ctx.lineWidth = item.penWidth;
        ctx.strokeStyle = item.pen;
        ctx.beginPath();
        ctx.moveTo(item.x1 + o, item.y1 + o);
        ctx.lineTo(item.x2 + o, item.y2 + o);
        ctx.stroke();
        break;
      }
      case 'frame':
        ctx.fillStyle = item.back;
        ctx.fillRect(item.x, item.y, item.w, item.h);
        ctx.lineWidth = 1;
        ctx.strokeStyle = '#a0a0a0';
        ctx.strokeRect(item.x + 0.5, item.y + 6.5, item.w - 3, item.h - 9);
        ctx.strokeStyle = '#ffffff';
        ctx.strokeRect(item.x + 1.5, item.y + 7.5, item.w - 3, item.h - 9);
        break;
    }
  }

  // Where an item paints, in design pixels, with room for its pen.
  function boundsOf(item) {
    const pen = item.penWidth || 1;
    if (item.t === 'line') {
      return { x: Math.min(item.x1, item.x2) - pen, y: Math.min(item.y1, item.y2) - pen,
               w: Math.abs(item.x2 - item.x1) + 2 * pen, h: Math.abs(item.y2 - item.y1) + 2 * pen };
    }
    return { x: item.x - pen, y: item.y - pen, w: item.w + 2 * pen, h: item.h + 2 * pen };
  }
  const meets = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;

  // What a new scene changes on the canvas: all of it ('whole') when the
  // surroundings changed, else the parts where an item (known by its key)
  // changed, came or went: an animation's next picture, a text shown or
  // hidden. None when nothing painted changed.
  function changedParts(before, now, resized) {
    if (!before || resized || before.back !== now.back || before.clipToLesson !== now.clipToLesson ||
        JSON.stringify(before.place) !== JSON.stringify(now.place) ||
        JSON.stringify(before.picture) !== JSON.stringify(now.picture)) {
      return 'whole';
    }
    const old = new Map(before.items.map((item) => [item.k, item]));
    const parts = [];
    for (const item of now.items) {
      const was = old.get(item.k);
      old.delete(item.k);
      if (!was) parts.push(boundsOf(item));
      else if (JSON.stringify(was) !== JSON.stringify(item)) parts.push(boundsOf(was), boundsOf(item));
    }
    for (const gone of old.values()) parts.push(boundsOf(gone));
    return parts;
  }

  function paint(layer, before) {
    const scene = layer.scene;
    if (!scene) return;
    const canvas = layer.canvas;
    const ratio = dpr();
    const width = Math.round(layer.width * ratio);
    const height = Math.round(layer.height * ratio);
    const resized = canvas.width !== width || canvas.height !== height;
    if (resized) {
      canvas.width = width;
      canvas.height = height;
    }
    const changed = changedParts(before, scene, resized);
    const whole = changed === 'whole';
    const parts = whole ? [] : changed;
    if (!whole && parts.length === 0) return;
    const ctx = layer.ctx;
    // Which texts lost lines, by item: kept for those not painted again.
    if (!layer.cut || whole) layer.cut = new Map();
    if (whole) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.fillStyle = scene.back;
      ctx.fillRect(0, 0, width, height);
    }
    const s = scene.place.scale * ratio;
    ctx.setTransform(s, 0, 0, s, scene.place.x * ratio, scene.place.y * ratio);
    ctx.save();
    ctx.beginPath();
    if (whole) {
      if (scene.clipToLesson) ctx.rect(0, 0, 850, 580);
      else ctx.rect(-1e6, -1e6, 2e6, 2e6);
    } else {
      for (const part of parts) ctx.rect(part.x, part.y, part.w, part.h);
    }
    ctx.clip();
    if (scene.clipToLesson && !whole) {
      ctx.beginPath();
      ctx.rect(0, 0, 850, 580);
      ctx.clip();
    }
    if (!whole) {
      ctx.fillStyle = scene.back;
      for (const part of parts) ctx.fillRect(part.x, part.y, part.w, part.h);
    }
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
    if (scene.picture) {
      drawBackground(ctx, scene.picture);
    }
    scene.items.forEach((item) => {
      if (!whole && !parts.some((part) => meets(part, boundsOf(item)))) return;
      cutTexts = [];
      drawItem(ctx, item);
      layer.cut.set(item.k, cutTexts.length > 0);
    });
    layer.cutTexts = scene.items.filter((item) => layer.cut.get(item.k)).map((item) => item.text);
    ctx.restore();
  }

  // ---- the windowed controls as page elements -----------------------------------

  const clipCanvases = new Map();  // player -> Set of canvases
  const clipFrames = new Map();    // player -> ImageData of the picture shown now
  const media = new Map();         // player -> { element, ... }

  function showClipFrame(canvas, frame) {
    if (!frame) {
      canvas.getContext('2d').clearRect(0, 0, canvas.width, canvas.height);
      return;
    }
    if (canvas.width !== frame.width || canvas.height !== frame.height) {
      canvas.width = frame.width;
      canvas.height = frame.height;
    }
    canvas.getContext('2d').putImageData(frame, 0, 0);
  }

  // The element of each kind of windowed control, and the one over a painted
  // label or picture.
  const elementTags = {
    button: ['button', 'kd-button'], text: ['textarea', 'kd-text'], list: ['div', 'kd-list'],
    table: ['div', 'kd-table'], clip: ['canvas', 'kd-clip'], film: ['div', 'kd-film'], painted: ['div', 'kd-painted'],
  };

  function makeElement(layer, want) {
    const [tag, className] = elementTags[want.kind] || ['div', ''];
    const el = document.createElement(tag);
    el.className = className;
    const key = want.key;
    const click = () => Module._kd_element(layer.id, key, 0, 0, 0);
    switch (want.kind) {
      case 'button':
        el.type = 'button';
        el.addEventListener('click', click);
        el.addEventListener('pointermove', (e) => Module._kd_element(layer.id, key, 1, e.offsetX, e.offsetY));
        break;
      case 'text':
        el.spellcheck = false;
        break;
      case 'list':
        el.setAttribute('role', 'list');
        break;
      case 'painted':
        // What a reader reads, and where the keyboard reaches it; the pointer
        // goes through to the canvas.
        el.addEventListener('keydown', (e) => {
          if ((e.key === 'Enter' || e.key === ' ') && !e.repeat && el.tabIndex >= 0) {
            e.preventDefault();
            click();
          }
        });
        // Reaching a control is pointing at it: what it shows under the
        // mouse, it shows under the focus.
        el.addEventListener('focus', () => {
          if (!layer.quietFocus) Module._kd_element(layer.id, key, 1, 0, 0);
        });
        break;
    }
    el.dataset.name = want.name;
    return el;
  }

  function syncList(el, want) {
    if (el.dataset.generation === String(want.generation)) return;
    el.dataset.generation = String(want.generation);
    el.textContent = '';
    if (want.kind === 'table') {
      const table = document.createElement('table');
      if (want.columns.length) {
        const head = table.createTHead().insertRow();
        for (const column of want.columns) {
          const th = document.createElement('th');
          th.textContent = column.header;
          th.style.width = column.width + 'px';
          th.style.maxWidth = column.width + 'px';
          head.appendChild(th);
        }
      }
      const body = table.createTBody();
      for (const text of want.rows) body.insertRow().insertCell().textContent = text;
      el.appendChild(table);
    } else {
      for (const text of want.rows) {
        const row = document.createElement('div');
        row.setAttribute('role', 'listitem');
        row.textContent = text;
        el.appendChild(row);
      }
    }
  }

  function syncPainted(el, want) {
    if (want.reachable) {
      el.tabIndex = 0;
      el.setAttribute('role', 'button');
      el.setAttribute('aria-label', want.reads);
      el.textContent = '';
    } else {
      el.removeAttribute('tabindex');
      el.removeAttribute('aria-label');
      if (want.picture) {
        el.setAttribute('role', 'img');
        if (want.reads) el.setAttribute('aria-label', want.reads);
        el.textContent = '';
      } else {
        el.removeAttribute('role');
        if (el.textContent !== want.reads) el.textContent = want.reads;
      }
    }
    el.toggleAttribute('aria-hidden', !want.reads);
  }

  function syncElement(layer, el, want) {
    Object.assign(el.style, {
      left: want.x + 'px', top: want.y + 'px', width: want.w + 'px', height: want.h + 'px',
      display: want.visible ? '' : 'none', zIndex: String(want.z),
    });
    if (want.kind === 'painted') {
      syncPainted(el, want);
      return;
    }
    el.style.font = want.font;
    el.style.cursor = want.pointer ? pointerCss(want.pointer.picture, want.pointer.hotX, want.pointer.hotY,
                                                want.pointer.scale) : '';
    switch (want.kind) {
      case 'button':
        if (el.textContent !== want.caption) el.textContent = want.caption;
        el.disabled = !want.enabled;
        el.classList.toggle('graphical', want.graphical);
        el.style.backgroundColor = want.graphical ? want.back : '';
        if (want.accessKey) el.accessKey = want.accessKey.toLowerCase();
        if (want.explanation) el.setAttribute('aria-description', want.explanation);
        break;
      case 'text': {
        const text = want.caption.replace(/\r\n/g, '\n');
        if (el.value !== text) el.value = text;
        el.readOnly = want.locked;
        el.disabled = !want.enabled;
        el.style.backgroundColor = want.back;
        el.style.color = want.color;
        el.style.overflowY = want.multiLine && want.scrollBar ? 'scroll' : 'hidden';
        el.style.whiteSpace = want.multiLine ? 'pre-wrap' : 'pre';
        break;
      }
      case 'list':
      case 'table':
        syncList(el, want);
        el.style.backgroundColor = '#ffffff';
        break;
      case 'clip': {
        let canvases = clipCanvases.get(want.player);
        if (!canvases) clipCanvases.set(want.player, (canvases = new Set()));
        if (!canvases.has(el)) {
          canvases.add(el);
          el.dataset.player = String(want.player);
          showClipFrame(el, clipFrames.get(want.player));
        }
        break;
      }
      case 'film': {
        const player = media.get(want.player);
        if (player && player.element.parentNode !== el) el.appendChild(player.element);
        break;
      }
    }
  }

  function forgetElement(el) {
    if (el.dataset.player) {
      const canvases = clipCanvases.get(Number(el.dataset.player));
      if (canvases) canvases.delete(el);
    }
    el.remove();
  }

  // The elements stand in the page in reading order: the order a reader
  // reads them and the keyboard goes through them.
  function syncElements(layer, wanted) {
    const seen = new Set();
    const order = [];
    for (const want of wanted) {
      seen.add(want.key);
      let el = layer.elements.get(want.key);
      if (!el) {
        el = makeElement(layer, want);
        layer.elements.set(want.key, el);
      }
      // Most scenes change a picture or a title, not the elements.
      const shape = JSON.stringify(want);
      if (el.kdShape !== shape) {
        syncElement(layer, el, want);
        el.kdShape = shape;
      }
      order.push(el);
    }
    for (const [key, el] of layer.elements) {
      if (seen.has(key)) continue;
      forgetElement(el);
      layer.elements.delete(key);
    }
    const children = layer.controls.children;
    if (order.length !== children.length || order.some((el, i) => children[i] !== el)) {
      // Moving the element with the focus would lose it.
      const focused = document.activeElement;
      order.forEach((el, i) => {
        if (children[i] !== el) layer.controls.insertBefore(el, children[i] || null);
      });
      if (focused && focused !== document.activeElement && focused.isConnected) focused.focus({ preventScroll: true });
    }
    if (!layer.focusedOnce && !layer.focusWaits) {
      // Once the layer is drawn: focus asks for the page's layout at once,
      // which the frame lays out anyway.
      layer.focusWaits = true;
      requestAnimationFrame(() => setTimeout(() => {
        layer.focusWaits = false;
        if (layers.get(layer.id) === layer && !layer.focusedOnce) focusFirst(layer);
      }, 0));
    }
  }

  // A screen opens with the focus on the first control the keyboard reaches,
  // so a reader starts at the top. Nothing is pointed at until the pupil
  // moves on.
  function focusFirst(layer) {
    if (document.querySelector('dialog[open]')) return;
    const first = [...layer.controls.children].find((el) =>
      el.style.display !== 'none' && !el.disabled && el.tabIndex >= 0 &&
      (el.tagName === 'BUTTON' || el.tagName === 'TEXTAREA' || el.classList.contains('kd-painted')));
    if (!first) return;
    layer.focusedOnce = true;
    layer.quietFocus = true;
    first.focus({ preventScroll: true });
    layer.quietFocus = false;
  }

  // ---- the menu bar ----------------------------------------------------------------

  function closeMenus(layer) {
    for (const open of layer.menuBar.querySelectorAll('.kd-menu.open')) open.classList.remove('open');
  }

  function syncMenus(layer, placed) {
    const bar = layer.menuBar;
    if (!placed.menus) {
      bar.hidden = true;
      return;
    }
    bar.hidden = !placed.menuBarVisible;
    const shape = JSON.stringify(placed.menus);
    if (bar.dataset.shape === shape) return;
    bar.dataset.shape = shape;
    bar.textContent = '';
    for (const menu of placed.menus) {
      const holder = document.createElement('div');
      holder.className = 'kd-menu';
      const title = document.createElement('button');
      title.type = 'button';
      title.className = 'kd-menu-title';
      title.textContent = menu.caption.replace(/&(.)/g, '$1');
      title.setAttribute('aria-haspopup', 'menu');
      title.addEventListener('click', () => {
        const wasOpen = holder.classList.contains('open');
        closeMenus(layer);
        if (!wasOpen) holder.classList.add('open');
      });
      const list = document.createElement('div');
      list.className = 'kd-menu-list';
      list.setAttribute('role', 'menu');
      for (const entry of menu.entries) {
        if (!entry.visible) continue;
        if (entry.caption === '-') {
          list.appendChild(document.createElement('hr'));
          continue;
        }
        const item = document.createElement('button');
        item.type = 'button';
        item.setAttribute('role', 'menuitem');
        item.textContent = entry.caption.replace(/&(.)/g, '$1');
        item.addEventListener('click', () => {
          closeMenus(layer);
          Module._kd_element(layer.id, entry.key, 0, 0, 0);
        });
        list.appendChild(item);
      }
      holder.append(title, list);
      bar.appendChild(holder);
    }
  }

  // ---- layers ----------------------------------------------------------------------

  const layers = new Map();

  // The screen shown last lies on top: the stage's last shown layer.
  function topLayer() {
    const shown = [...stage().children].filter((root) => !root.hidden);
    const root = shown[shown.length - 1];
    return root ? [...layers.values()].find((layer) => layer.root === root) || null : null;
  }

  function showTitle() {
    const top = topLayer();
    const title = top ? top.title.trim() : '';
    document.title = title || 'Klaverdak';
  }

  function measureLayer(layer) {
    const box = layer.surface.getBoundingClientRect();
    if (box.width === layer.width && box.height === layer.height) return;
    layer.width = box.width;
    layer.height = box.height;
    layer.canvas.style.width = box.width + 'px';
    layer.canvas.style.height = box.height + 'px';
    Module._kd_resized(layer.id, box.width, box.height);
  }

  function pointerPosition(layer, e) {
    const box = layer.canvas.getBoundingClientRect();
    return [e.clientX - box.left, e.clientY - box.top];
  }

  const shiftOf = (e) => (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
  const buttonsOf = (e) => (e.buttons & 1) | ((e.buttons & 2) ? 2 : 0) | ((e.buttons & 4) ? 4 : 0);

  // A layer's canvas, with its pixels, outlives the layer: the next screen
  // takes it over (one screen usually opens as another closes), rather than
  // the browser setting up a new one of the same size on every click. Its
  // pointer goes to the layer that has it now.
  const spareCanvases = [];
  const SPARE_CANVASES = 2;

  function takeCanvas(layer) {
    let canvas = spareCanvases.pop();
    if (!canvas) {
      canvas = document.createElement('canvas');
      canvas.className = 'kd-canvas';
      // What the canvas shows, the elements over it say to a reader.
      canvas.setAttribute('aria-hidden', 'true');
      listenToPointer(canvas);
    }
    canvas.kdLayer = layer;
    return canvas;
  }

  function giveBackCanvas(canvas) {
    canvas.kdLayer = null;
    canvas.remove();
    canvas.style.cursor = '';
    canvas.removeAttribute('title');
    if (spareCanvases.length < SPARE_CANVASES) spareCanvases.push(canvas);
  }

  function listenToPointer(canvas) {
    const owner = () => canvas.kdLayer;
    canvas.addEventListener('pointermove', (e) => {
      const layer = owner();
      if (!layer) return;
      const [x, y] = pointerPosition(layer, e);
      Module._kd_pointer(layer.id, 0, x, y, buttonsOf(e), shiftOf(e));
    });
    canvas.addEventListener('pointerdown', (e) => {
      const layer = owner();
      if (!layer || e.button !== 0) return;
      closeMenus(layer);
      const [x, y] = pointerPosition(layer, e);
      // A finger has no hover: it arrives where it presses.
      if (e.pointerType !== 'mouse') Module._kd_pointer(layer.id, 0, x, y, 0, shiftOf(e));
      canvas.setPointerCapture(e.pointerId);
      Module._kd_pointer(layer.id, 1, x, y, 1, shiftOf(e));
    });
    canvas.addEventListener('pointerup', (e) => {
      const layer = owner();
      if (!layer || e.button !== 0) return;
      const [x, y] = pointerPosition(layer, e);
      Module._kd_pointer(layer.id, 2, x, y, 0, shiftOf(e));
    });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  }

  const pointerCursors = new Map();  // "picture scale" -> CSS cursor

  function pointerCss(picture, hotX, hotY, scale) {
    if (!picture || !pictures.has(picture)) return '';
    const key = picture + ' ' + scale;
    if (!pointerCursors.has(key)) {
      const source = pictures.get(picture);
      const canvas = document.createElement('canvas');
      // Browsers take cursors up to 128 pixels.
      const s = Math.min(scale, 128 / Math.max(source.width, source.height));
      canvas.width = Math.round(source.width * s);
      canvas.height = Math.round(source.height * s);
      const ctx = canvas.getContext('2d');
      ctx.imageSmoothingQuality = 'high';
      ctx.drawImage(source, 0, 0, canvas.width, canvas.height);
      pointerCursors.set(key, `url(${canvas.toDataURL()}) ${Math.round(hotX * s)} ${Math.round(hotY * s)}, pointer`);
    }
    return pointerCursors.get(key);
  }

  // ---- sound -------------------------------------------------------------------------

  let audio = null;
  function audioContext() {
    if (!audio) {
      const Context = window.AudioContext || window.webkitAudioContext;
      audio = Context ? new Context() : null;
    }
    return audio;
  }
  const waitingToPlay = new Set();  // media elements the browser did not let start yet
  let audioAllowed = false;  // the browser lets the page sound once the pupil has acted
  function firstGesture() {
    const ctx = audioContext();
    if (ctx && ctx.state !== 'running') ctx.resume().then(() => (audioAllowed = true), () => {});
    else if (ctx) audioAllowed = true;
    for (const element of waitingToPlay) element.play().catch(() => {});
    waitingToPlay.clear();
  }

  // ---- dialogs ---------------------------------------------------------------------

  const icons = { 16: 'critical', 32: 'question', 48: 'exclamation', 64: 'information' };

  function openDialog(title, build, onClose) {
    const dialog = document.createElement('dialog');
    dialog.className = 'kd-dialog';
    const head = document.createElement('div');
    head.className = 'kd-dialog-title';
    head.textContent = title;
    const body = document.createElement('form');
    body.method = 'dialog';
    body.className = 'kd-dialog-body';
    dialog.append(head, body);
    build(body, dialog);
    dialog.addEventListener('close', () => {
      dialog.remove();
      onClose(dialog.returnValue);
    });
    document.body.appendChild(dialog);
    dialog.showModal();
    return dialog;
  }

  function dialogButton(text, value, isDefault) {
    const b = document.createElement('button');
    b.value = value;
    b.textContent = text;
    if (isDefault) b.autofocus = true;
    return b;
  }

  // ---- the host ---------------------------------------------------------------------

  window.kdHost = {
    layerOpen(id, name, dialog, width, height) {
      const root = document.createElement('div');
      root.className = dialog ? 'kd-layer kd-window' : 'kd-layer kd-full';
      root.dataset.screen = name;
      let titleBar = null;
      if (dialog) {
        titleBar = document.createElement('div');
        titleBar.className = 'kd-window-title';
        root.appendChild(titleBar);
      }
      const menuBar = document.createElement('div');
      menuBar.className = 'kd-menubar';
      menuBar.hidden = true;
      const surface = document.createElement('div');
      surface.className = 'kd-surface';
      if (dialog) Object.assign(surface.style, { width: width + 'px', height: height + 'px', flex: 'none' });
      const controls = document.createElement('div');
      controls.className = 'kd-controls';
      const layer = {
        id, root, titleBar, menuBar, surface, controls,
        width: 0, height: 0, scene: null, title: '', elements: new Map(), focusedOnce: false, quietFocus: false,
      };
      layer.canvas = takeCanvas(layer);
      layer.ctx = layer.canvas.getContext('2d');
      surface.append(layer.canvas, controls);
      root.append(menuBar, surface);
      stage().appendChild(root);
      layers.set(id, layer);
      layer.resizes = new ResizeObserver(() => measureLayer(layer));
      layer.resizes.observe(surface);
      measureLayer(layer);
    },
    layerShow(id, shown) {
      const layer = layers.get(id);
      if (!layer) return;
      const raise = shown && stage().lastElementChild !== layer.root;
      layer.root.hidden = !shown;
      if (raise) stage().appendChild(layer.root);
      showTitle();
    },
    layerClose(id) {
      const layer = layers.get(id);
      if (!layer) return;
      layer.resizes.disconnect();
      for (const el of layer.elements.values()) forgetElement(el);
      giveBackCanvas(layer.canvas);
      layer.root.remove();
      layers.delete(id);
      showTitle();
    },
    // What is painted and the page's elements; a part left empty did not
    // change (an animation's next picture leaves the elements as they are).
    layerScene(id, painting, elements) {
      const layer = layers.get(id);
      if (!layer) return;
      const placed = elements ? JSON.parse(elements) : null;
      if (placed) syncMenus(layer, placed);
      if (painting) {
        const before = layer.scene;
        layer.scene = JSON.parse(painting);
        paint(layer, before);
      }
      if (placed) syncElements(layer, placed.elements);
    },
    layerTitle(id, title) {
      const layer = layers.get(id);
      if (!layer) return;
      layer.title = title;
      if (layer.titleBar) layer.titleBar.textContent = title;
      if (layer === topLayer()) showTitle();
    },
    layerPointer(id, picture, hotX, hotY, scale, tip) {
      const layer = layers.get(id);
      if (!layer) return;
      layer.canvas.style.cursor = pointerCss(picture, hotX, hotY, scale);
      if (tip) layer.canvas.title = tip;
      else layer.canvas.removeAttribute('title');
    },

    addPicture(id, width, height, pointer) {
      const canvas = document.createElement('canvas');
      canvas.width = Math.max(1, width);
      canvas.height = Math.max(1, height);
      if (width > 0 && height > 0) canvas.getContext('2d').putImageData(imageDataOf(width, height, pointer), 0, 0);
      pictures.set(id, canvas);
    },
    dropPicture(id) {
      pictures.delete(id);
      for (let i = scaledBackgrounds.length - 1; i >= 0; --i) {
        if (scaledBackgrounds[i].id === id) scaledBackgrounds.splice(i, 1);
      }
    },
    // Which of bold and italic the page's web fonts have drawn for a family:
    // bit 0 plain, 1 bold, 2 italic, 3 bold italic.
    drawnStyles(family) {
      let drawn = 0;
      if (!document.fonts) return drawn;
      document.fonts.forEach((face) => {
        if (face.family.replace(/^["']|["']$/g, '') !== family || face.status === 'error') return;
        const bold = parseInt(face.weight, 10) >= 700 || face.weight === 'bold';
        const italic = face.style !== 'normal';
        drawn |= 1 << ((bold ? 1 : 0) + (italic ? 2 : 0));
      });
      return drawn;
    },
    measureText(text, font) {
      const { pitch } = metricsOf(scratch, font);
      const lines = text.split(/\r\n|\r|\n/);
      const widest = Math.max(0, ...lines.map((line) => widthOf(scratch, line)));
      return Math.ceil(widest) * 65536 + lines.length * pitch;
    },

    message(id, text, flags, title) {
      const yesNo = (flags & 7) === 4;
      openDialog(title, (body, dialog) => {
        const row = document.createElement('div');
        row.className = 'kd-dialog-message';
        const icon = icons[flags & 0x70];
        if (icon) {
          const i = document.createElement('div');
          i.className = 'kd-icon kd-icon-' + icon;
          i.setAttribute('aria-hidden', 'true');
          row.appendChild(i);
        }
        const p = document.createElement('p');
        p.textContent = text;
        row.appendChild(p);
        const buttons = document.createElement('div');
        buttons.className = 'kd-dialog-buttons';
        if (yesNo) buttons.append(dialogButton('Ja', 'yes', true), dialogButton('Neen', 'no', false));
        else buttons.append(dialogButton('OK', 'ok', true));
        body.append(row, buttons);
        // Escape on a Yes/No box is No, on an OK box OK.
        dialog.addEventListener('cancel', () => (dialog.returnValue = yesNo ? 'no' : 'ok'));
      }, (value) => answer(id, !yesNo ? 1 : value === 'yes' ? 6 : 7));
    },
    ask(id, prompt, title, defaultAnswer) {
      let input = null;
      openDialog(title, (body, dialog) => {
        const label = document.createElement('label');
        label.className = 'kd-dialog-prompt';
        label.textContent = prompt;
        input = document.createElement('input');
        input.type = 'text';
        input.value = defaultAnswer;
        input.autofocus = true;
        input.autocomplete = 'off';
        label.appendChild(input);
        const buttons = document.createElement('div');
        buttons.className = 'kd-dialog-buttons';
        buttons.append(dialogButton('OK', 'ok', false), dialogButton('Annuleren', 'cancel', false));
        body.append(label, buttons);
        dialog.addEventListener('cancel', () => (dialog.returnValue = 'cancel'));
        // Enter in the box is OK.
        body.addEventListener('submit', (e) => {
          if (!e.submitter) dialog.returnValue = 'ok';
        });
        setTimeout(() => input.select(), 0);
      }, (value) => answer(id, 0, value === 'ok' ? input.value : ''));
    },

    playSound(id, pointer, size) {
      const bytes = Module.HEAPU8.slice(pointer, pointer + size).buffer;
      const ctx = audioContext();
      if (!ctx) {
        setTimeout(() => answer(id, 0), 0);
        return;
      }
      ctx.decodeAudioData(bytes).then((buffer) => {
        // Before the pupil's first click the browser keeps the sound off:
        // the sound's time passes all the same, as on a computer without
        // loudspeakers.
        if (!audioAllowed) {
          setTimeout(() => answer(id, 0), buffer.duration * 1000);
          return;
        }
        let ended = false;
        const end = () => {
          if (ended) return;
          ended = true;
          answer(id, 0);
        };
        // A sound output that does not run still lets the lesson go on, a
        // moment after the sound would have ended.
        setTimeout(end, buffer.duration * 1000 + 1000);
        const source = ctx.createBufferSource();
        source.buffer = buffer;
        source.connect(ctx.destination);
        source.onended = end;
        source.start();
      }, () => answer(id, 0));
    },

    mediaCreate(id, film) {
      const element = document.createElement(film ? 'video' : 'audio');
      element.preload = 'auto';
      if (film) {
        element.playsInline = true;
        element.className = 'kd-video';
      }
      media.set(id, { element, ended: 0 });
    },
    fetchFiles(list, answerId) {
      fetchFiles(list, answerId);
    },
    prefetchFiles(list, answerId) {
      prefetchFiles(list, answerId);
    },
    // Answered when the page has a moment with nothing to do (soon, when
    // the browser cannot tell).
    whenIdle(answerId) {
      if (window.requestIdleCallback) requestIdleCallback(() => answer(answerId, 0), { timeout: 2000 });
      else setTimeout(() => answer(answerId, 0), 100);
    },
    fontsReady() {
      return lessonFonts.ready;
    },
    mediaPlay(id, address, count, ended) {
      const player = media.get(id);
      if (!player) return;
      const element = player.element;
      let left = count;
      const finish = () => {
        element.onended = element.onerror = null;
        answer(ended, 0);
      };
      element.onended = () => {
        if (--left > 0) {
          element.currentTime = 0;
          element.play().catch(() => waitingToPlay.add(element));
        } else {
          finish();
        }
      };
      element.onerror = finish;
      // The same tune again plays from the start of what the browser has,
      // without fetching it anew.
      const url = (kit().streams || {})[address] || address;
      if (element.getAttribute('src') !== url) element.src = url;
      element.currentTime = 0;
      element.play().catch((e) => {
        if (e && e.name === 'NotAllowedError') waitingToPlay.add(element);
      });
    },
    mediaStop(id) {
      const player = media.get(id);
      if (!player) return;
      const element = player.element;
      element.onended = element.onerror = null;
      waitingToPlay.delete(element);
      element.pause();
      if (element.src) element.currentTime = 0;
    },
    mediaDrop(id) {
      this.mediaStop(id);
      const player = media.get(id);
      if (player) player.element.remove();
      media.delete(id);
    },
    // A clip's next picture, as a canvas's bytes: copied into the player's
    // own picture, which is kept from frame to frame.
    clipFrame(id, width, height, pointer) {
      let frame = null;
      if (width > 0 && height > 0) {
        frame = clipFrames.get(id);
        if (!frame || frame.width !== width || frame.height !== height) frame = new ImageData(width, height);
        frame.data.set(Module.HEAPU8.subarray(pointer, pointer + width * height * 4));
      }
      clipFrames.set(id, frame);
      for (const canvas of clipCanvases.get(id) || []) showClipFrame(canvas, frame);
    },

    openUrl(url) {
      // Only web and mail addresses, never with this page as their opener.
      if (!/^(https?:|mailto:)/i.test(url)) return;
      window.open(url, '_blank', 'noopener,noreferrer');
    },
    setTimeout(ms, id) {
      return setTimeout(() => answer(id, id), ms);
    },
    quit() {
      for (const id of [...layers.keys()]) this.layerClose(id);
      for (const id of [...media.keys()]) this.mediaDrop(id);
      document.body.classList.add('ended');
    },
    chapterLink() {
      const m = /(?:^#|&)chapter=([a-z]+)/.exec(location.hash);
      return m ? m[1] : '';
    },
    fact(name) {
      return facts[name] ? String(facts[name]() ?? '') : '';
    },
    started() {
      document.body.classList.add('running');
      // The browser's Back button stays in the lesson.
      history.pushState({ klaverdak: true }, '');
      window.addEventListener('popstate', () => history.pushState({ klaverdak: true }, ''));
      // Once it runs, the service worker keeps the whole site for the next
      // visit, also without a network (sw.js).
      // It starts once the pupil is under way, so that what the splash and
      // the first lesson need comes first.
      if ('serviceWorker' in navigator) {
        setTimeout(() => navigator.serviceWorker.register('sw.js').catch(() => {}), 10000);
      }
    },
  };

  // ---- what a web page knows of the computer ----------------------------------------

  // Names in Dutch, as the lesson says them: "Nederlands", "België".
  const dutch = (type, code) => {
    try {
      return new Intl.DisplayNames(['nl'], { type, fallback: 'none' }).of(code) || '';
    } catch (e) {
      return '';
    }
  };
  const locale = () => {
    try {
      return new Intl.Locale(navigator.language || '');
    } catch (e) {
      return null;
    }
  };
  const browser = () => {
    const brands = (navigator.userAgentData && navigator.userAgentData.brands) || [];
    const named = brands.find((b) => !/Not.?A.?Brand|Chromium/i.test(b.brand)) ||
                  brands.find((b) => /Chromium/i.test(b.brand));
    // "Google Chrome" and "Microsoft Edge" as people call them.
    if (named) return { name: named.brand.replace(/^(Google|Microsoft) /, ''), major: named.version, minor: '0' };
    const ua = navigator.userAgent;
    for (const [name, pattern] of [['Firefox', /Firefox\/(\d+)\.(\d+)/], ['Edge', /Edg\/(\d+)\.(\d+)/],
                                   ['Chrome', /Chrome\/(\d+)\.(\d+)/], ['Safari', /Version\/(\d+)\.(\d+).*Safari/]]) {
      const m = pattern.exec(ua);
      if (m) return { name, major: m[1], minor: m[2] };
    }
    return { name: '', major: '', minor: '' };
  };
  const system = () => {
    const platform = (navigator.userAgentData && navigator.userAgentData.platform) || navigator.platform || '';
    if (/win/i.test(platform)) return 'Windows';
    if (/cros|chrome os/i.test(platform) || /CrOS/.test(navigator.userAgent)) return 'Chrome OS';
    if (/android/i.test(platform) || /Android/.test(navigator.userAgent)) return 'Android';
    if (/iphone|ipad|ios/i.test(platform) || /iPhone|iPad/.test(navigator.userAgent)) return 'iOS';
    if (/mac/i.test(platform)) return 'macOS';
    if (/linux/i.test(platform)) return 'Linux';
    return platform;
  };
  // What the browser does not tell is ''.
  const facts = {
    system: () => system(),
    memoryGiB: () => navigator.deviceMemory || '',
    processorCount: () => navigator.hardwareConcurrency || '',
    timeZone: () => Intl.DateTimeFormat().resolvedOptions().timeZone || '',
    browserName: () => browser().name,
    browserMajor: () => browser().major,
    browserMinor: () => browser().minor,
    languageName: () => (locale() ? dutch('language', locale().language) : ''),
    countryName: () => (locale() && locale().region ? dutch('region', locale().region) : ''),
    screenWidth: () => screen.width,
    screenHeight: () => screen.height,
    colorDepth: () => screen.colorDepth,
  };

  // ---- the page ----------------------------------------------------------------------

  // Enter or Space held down repeats its key press: only the first may click,
  // or holding Enter would click on through the screens it leads to.
  document.addEventListener('keydown', (e) => {
    if (e.repeat && (e.key === 'Enter' || e.key === ' ')) {
      e.preventDefault();
      e.stopPropagation();
    }
  }, true);
  for (const kind of ['pointerdown', 'keydown', 'touchend']) document.addEventListener(kind, firstGesture, true);
  // A face that arrives later than the text it shows is measured anew.
  if (document.fonts) {
    document.fonts.addEventListener('loadingdone', () => {
      fontShapes.clear();
      for (const layer of layers.values()) paint(layer);
    });
  }
  window.addEventListener('resize', () => {
    for (const layer of layers.values()) {
      measureLayer(layer);
      paint(layer);
    }
  });

  // A test reads the screen on top and where its controls lie.
  window.klaverdak = {
    describe() {
      const pointer = Module._kd_describe();
      const text = Module.UTF8ToString(pointer);
      Module._free(pointer);
      const description = JSON.parse(text);
      const top = description.layer ? layers.get(description.layer) : null;
      if (top) {
        const box = top.surface.getBoundingClientRect();
        for (const row of [...(description.flow || []), ...(description.offers || [])]) {
          if (row.x === undefined) continue;
          row.x += box.left;
          row.y += box.top;
        }
      }
      return description;
    },
    // Texts on the screen on top that do not fit their label, even set
    // narrower: a pupil would miss their last lines.
    cutTexts() {
      const top = topLayer();
      return top && top.cutTexts ? top.cutTexts : [];
    },
    openDialog() {
      const dialog = document.querySelector('dialog.kd-dialog[open]');
      return dialog ? { title: dialog.querySelector('.kd-dialog-title').textContent } : null;
    },
  };
})();
