// The page's elements over a layer's canvas: the windowed controls (buttons,
// text boxes, lists, players), one over each painted label and picture for a
// reader and the keyboard, and the menu bar.
'use strict';

(function (page) {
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

  // What a reader makes of a painted label or picture, as the scene says: a
  // text or link reads its words, a picture is named by them; the keyboard
  // reaches it when the pupil can act on it.
  function syncPainted(el, want) {
    if (want.focusable) el.tabIndex = 0;
    else el.removeAttribute('tabindex');
    const role = paintedRoles[want.role] || null;
    if (role) el.setAttribute('role', role);
    else el.removeAttribute('role');
    if (want.role === 'picture') {
      if (want.reads) el.setAttribute('aria-label', want.reads);
      else el.removeAttribute('aria-label');
      el.textContent = '';
    } else {
      el.removeAttribute('aria-label');
      if (el.textContent !== want.reads) el.textContent = want.reads;
    }
    el.toggleAttribute('aria-hidden', !want.reads);
  }
  const paintedRoles = { link: 'link', picture: 'img' };

  function syncElement(layer, el, want) {
    Object.assign(el.style, {
      left: want.x + 'px', top: want.y + 'px', width: want.w + 'px', height: want.h + 'px',
      display: want.visible ? '' : 'none', zIndex: String(want.z),
    });
    if (want.description) el.setAttribute('aria-description', want.description);
    else el.removeAttribute('aria-description');
    if (want.kind === 'painted') {
      syncPainted(el, want);
      return;
    }
    el.style.font = want.font;
    el.style.cursor = want.pointer ? page.pointerCss(want.pointer.picture, want.pointer.hotX, want.pointer.hotY,
                                                want.pointer.scale) : '';
    switch (want.kind) {
      case 'button':
        if (el.textContent !== want.caption) el.textContent = want.caption;
        el.disabled = !want.enabled;
        el.classList.toggle('graphical', want.graphical);
        el.style.backgroundColor = want.graphical ? want.back : '';
        if (want.accessKey) el.accessKey = want.accessKey.toLowerCase();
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
        el.tabIndex = want.focusable ? 0 : -1;
        syncList(el, want);
        el.style.backgroundColor = '#ffffff';
        break;
      case 'clip':
        page.media.showClipIn(el, want.player);
        break;
      case 'film': {
        const film = page.media.elementOf(want.player);
        if (film && film.parentNode !== el) el.appendChild(film);
        break;
      }
    }
  }

  function forgetElement(el) {
    page.media.forgetClipIn(el);
    el.remove();
  }

  // The elements a scene message names (src/platform/browser/scene_format.md):
  // those that came or changed, those that went, and all of them in reading
  // order, in which they stand in the page: the order a reader reads them
  // and the keyboard goes through them.
  function syncElements(layer, scene) {
    for (const want of scene.elements) {
      let el = layer.elements.get(want.key);
      if (!el) {
        el = makeElement(layer, want);
        layer.elements.set(want.key, el);
      }
      syncElement(layer, el, want);
    }
    for (const key of scene.removed) {
      const el = layer.elements.get(key);
      if (!el) continue;
      forgetElement(el);
      layer.elements.delete(key);
    }
    // Moving the element with the focus would lose it.
    const focused = document.activeElement;
    const children = layer.controls.children;
    scene.order.forEach((key, i) => {
      const el = layer.elements.get(key);
      if (el && children[i] !== el) layer.controls.insertBefore(el, children[i] || null);
    });
    if (focused && focused !== document.activeElement && focused.isConnected) focused.focus({ preventScroll: true });
    layer.focusKey = scene.focus;
    if (!layer.focusedOnce && !layer.focusWaits && scene.focus !== undefined) {
      // Once the layer is drawn: focus asks for the page's layout at once,
      // which the frame lays out anyway.
      layer.focusWaits = true;
      requestAnimationFrame(() => setTimeout(() => {
        layer.focusWaits = false;
        if (page.layers.get(layer.id) === layer && !layer.focusedOnce) focusFirst(layer);
      }, 0));
    }
  }

  // A screen opens with the focus where the keyboard starts, so a reader
  // starts at the top. Nothing is pointed at until the pupil moves on.
  function focusFirst(layer) {
    if (document.querySelector('dialog[open]')) return;
    const first = layer.focusKey === undefined ? null : layer.elements.get(layer.focusKey);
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

  // The menu bar as the scene has it: none (null), or its menus.
  function syncMenus(layer, menuBar) {
    const bar = layer.menuBar;
    bar.textContent = '';
    bar.hidden = !menuBar || !menuBar.visible;
    if (!menuBar) return;
    for (const menu of menuBar.menus) {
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
        item.disabled = !entry.enabled;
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

  page.elements = { sync: syncElements, syncMenus, closeMenus, forget: forgetElement };
})(window.kdPage = window.kdPage || {});
