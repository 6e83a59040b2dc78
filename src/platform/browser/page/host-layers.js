// The layers: each screen the program shows is a layer of the page, the
// newest on top, with its canvas, its elements and its menu bar; the pupil's
// pointer and finger on a canvas go to the program.
'use strict';

(function (page) {
  const stage = () => document.getElementById('stage');

  const layers = new Map();

  // The screen shown last lies on top: the stage's last shown layer.
  function topLayer() {
    const roots = new Map([...layers.values()].map((layer) => [layer.root, layer]));
    const shown = [...stage().children].filter((root) => !root.hidden && roots.has(root));
    return shown.length ? roots.get(shown[shown.length - 1]) : null;
  }

  // How large the shown lessons are drawn: the largest scale the program
  // placed a shown layer at, natural size at least. A box over a lesson
  // fitted to a projector is as legible as the lesson.
  page.lessonScale = () => {
    let scale = 1;
    for (const layer of layers.values()) if (!layer.root.hidden) scale = Math.max(scale, layer.scale);
    return scale;
  };

  function showTitle() {
    const top = topLayer();
    const title = top ? top.title.trim() : '';
    document.title = title || 'Klaverdak';
  }

  // The layer's surface in page pixels, and the canvas's pixels for it: the
  // program places the lesson on it and sends the whole scene again.
  function measureLayer(layer) {
    const box = layer.surface.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    if (box.width === layer.width && box.height === layer.height && ratio === layer.ratio) return;
    layer.width = box.width;
    layer.height = box.height;
    layer.ratio = ratio;
    layer.canvas.style.width = box.width + 'px';
    layer.canvas.style.height = box.height + 'px';
    Module._kd_resized(layer.id, box.width, box.height);
  }

  // The canvas lost its pixels, or a face came that its texts are shown in:
  // the program sends the whole scene again, as after a new size.
  function askForWholeScene(layer) {
    Module._kd_resized(layer.id, layer.width, layer.height);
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
      page.elements.closeMenus(layer);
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
    if (!picture || !page.pictures.has(picture)) return '';
    const key = picture + ' ' + scale;
    if (!pointerCursors.has(key)) {
      const source = page.pictures.get(picture);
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

  // The splash's picture (.kd-first in index.html), the splash as the
  // program paints it, is on the page from its first moment, while the
  // program is still on its way. Once the program shows the splash itself
  // the picture stays over it, so that nothing the pupil sees changes, and
  // goes with it; a picture that had not come by then goes at once.
  const firstScreens = () => [...document.querySelectorAll('.kd-first')];
  const firstPictureCame = (first) => {
    const picture = first.getElementsByTagName('img')[0];
    return !!picture && picture.complete && picture.naturalWidth > 0;
  };
  function retireFirstScreen(layer, { unlessItCame = false } = {}) {
    for (const first of firstScreens()) {
      if (first.dataset.screen !== layer.root.dataset.screen) continue;
      if (unlessItCame && firstPictureCame(first)) {
        // Over the program's own screen, as the newest layer would lie.
        if (first !== stage().lastElementChild) stage().appendChild(first);
        continue;
      }
      first.remove();
    }
  }
  // When the pupil first saw the picture, ms since the page opened: once it
  // and the page's style sheets came, the browser showing it at its next
  // frame. -1 when it is not shown, or the browser does not say when they came.
  function firstScreenSeenAt() {
    const first = firstScreens()[0];
    if (!first || !firstPictureCame(first)) return -1;
    const picture = first.getElementsByTagName('img')[0];
    const came = [picture.currentSrc, ...[...document.styleSheets].map((sheet) => sheet.href).filter(Boolean)]
      .map((address) => performance.getEntriesByName(address)[0]);
    if (came.some((entry) => !entry || !entry.responseEnd)) return -1;
    return Math.max(...came.map((entry) => entry.responseEnd));
  }
  page.firstScreen = {
    seenAt: firstScreenSeenAt,
    retire: () => firstScreens().forEach((first) => first.remove()),
  };

  page.layers = layers;
  page.measureLayer = measureLayer;
  page.askForWholeScene = askForWholeScene;
  page.pointerCss = pointerCss;

  Object.assign(page.host, {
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
        width: 0, height: 0, ratio: 0, title: '', elements: new Map(), focusedOnce: false, quietFocus: false,
        scale: 1,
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
      if (!shown) retireFirstScreen(layer);
      showTitle();
    },
    layerClose(id) {
      const layer = layers.get(id);
      if (!layer) return;
      retireFirstScreen(layer);
      layer.resizes.disconnect();
      for (const el of layer.elements.values()) page.elements.forget(el);
      giveBackCanvas(layer.canvas);
      layer.root.remove();
      layers.delete(id);
      showTitle();
    },
    // What changed in the layer's scene (src/platform/browser/scene_format.md).
    layerScene(id, message) {
      const layer = layers.get(id);
      if (!layer) return;
      const scene = JSON.parse(message);
      if (scene.title !== undefined) {
        layer.title = scene.title;
        if (layer.titleBar) layer.titleBar.textContent = scene.title;
        if (layer === topLayer()) showTitle();
      }
      if (scene.place) layer.scale = scene.place.scale;
      if (scene.menuBar !== undefined) page.elements.syncMenus(layer, scene.menuBar);
      if (scene.paint) {
        if (page.paint(layer, scene)) retireFirstScreen(layer, { unlessItCame: true });
        else askForWholeScene(layer);
      }
      if (scene.order) page.elements.sync(layer, scene);
    },
    layerPointer(id, picture, hotX, hotY, scale, tip) {
      const layer = layers.get(id);
      if (!layer) return;
      layer.canvas.style.cursor = pointerCss(picture, hotX, hotY, scale);
      if (tip) layer.canvas.title = tip;
      else layer.canvas.removeAttribute('title');
    },
  });
})(window.kdPage = window.kdPage || {});
