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
    // Where the focus was last: the control that hides itself had it.
    el.addEventListener('focus', () => { layer.focusedKey = key; });
    el.dataset.name = want.name;
    return el;
  }

  // The focus frame shows once the pupil moves with the keyboard (Tab, the
  // arrows) and hides at a press of the pointer, as on the desktop: a
  // screen that opens after a click gives its first control the focus for
  // a reader, without a frame that looks like a choice made.
  const movingKeys = new Set(['Tab', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight']);
  document.addEventListener('keydown', (e) => {
    if (movingKeys.has(e.key)) document.body.classList.add('kd-keys');
  }, true);
  document.addEventListener('pointerdown', () => document.body.classList.remove('kd-keys'), true);

  // The control with the focus hid, went or was disabled: the program says
  // which one takes over (0: none yet, it says so again when one comes).
  // Nothing moves when the pupil has gone elsewhere meanwhile.
  function followFocus(layer, moves) {
    for (const [from, to] of moves || []) {
      if (layer.focusedKey !== from) continue;
      const active = document.activeElement;
      const gone = layer.elements.get(from);
      if (active && active !== document.body && active !== gone && active.isConnected) continue;
      const next = to ? layer.elements.get(to) : null;
      if (next) next.focus({ preventScroll: true });
    }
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
    if (want.role === 'status') {
      // A live region a reader hears as its words change: it stays in the
      // page, empty while the bar shows nothing.
      el.setAttribute('role', 'status');
      const words = want.visible ? want.reads : '';
      if (el.textContent !== words) el.textContent = words;
      return;
    }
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
    // A painted element only tells a reader what the canvas shows: it hides
    // without leaving the page's layout, so an animation's pictures, which
    // show and hide several times a second, never lay the page out again.
    // Hidden either way, it is neither read nor reached by the keyboard.
    const painted = want.kind === 'painted';
    Object.assign(el.style, {
      left: want.x + 'px', top: want.y + 'px', width: want.w + 'px', height: want.h + 'px',
      display: want.visible || painted ? '' : 'none', zIndex: String(want.z),
    });
    if (painted) el.style.visibility = want.visible || want.role === 'status' ? '' : 'hidden';
    if (want.description) el.setAttribute('aria-description', want.description);
    else el.removeAttribute('aria-description');
    if (painted) {
      syncPainted(el, want);
      return;
    }
    el.style.font = want.font;
    el.style.cursor = want.pointer ? page.pointerCss(want.pointer.picture, want.pointer.hotX, want.pointer.hotY,
                                                want.pointer.scale) : '';
    switch (want.kind) {
      case 'button':
        if (el.textContent !== want.caption) el.textContent = want.caption;
        // A square without a caption is read by what the program calls it.
        if (!want.caption && want.reads) el.setAttribute('aria-label', want.reads);
        else el.removeAttribute('aria-label');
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
    followFocus(layer, scene.follow);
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

  // The arrow keys go through a menu's entries (round the end), the menus
  // of the bar left and right; Escape closes the menu, back on its title.
  function entriesOf(holder) {
    return Array.from(holder.children[1].children).filter((el) => el.tagName === 'BUTTON' && !el.disabled);
  }
  function openMenu(layer, holder, at) {
    closeMenus(layer);
    holder.classList.add('open');
    const entries = entriesOf(holder);
    if (entries.length) entries[(at + entries.length) % entries.length].focus({ preventScroll: true });
  }
  function menuKeys(layer, holder, e) {
    const holders = Array.from(layer.menuBar.children);
    const entries = entriesOf(holder);
    const at = entries.indexOf(document.activeElement);
    const onTitle = document.activeElement === holder.children[0];
    const step = { ArrowDown: 1, ArrowUp: -1 }[e.key];
    if (step) {
      if (onTitle || at < 0) openMenu(layer, holder, step > 0 ? 0 : -1);
      else entries[(at + step + entries.length) % entries.length].focus({ preventScroll: true });
    } else if (e.key === 'ArrowLeft' || e.key === 'ArrowRight') {
      const next = holders[(holders.indexOf(holder) + (e.key === 'ArrowRight' ? 1 : holders.length - 1)) % holders.length];
      if (holder.classList.contains('open')) openMenu(layer, next, 0);
      else next.children[0].focus({ preventScroll: true });
    } else if (e.key === 'Escape' && holder.classList.contains('open')) {
      closeMenus(layer);
      holder.children[0].focus({ preventScroll: true });
    } else {
      return;
    }
    e.preventDefault();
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
      holder.addEventListener('keydown', (e) => menuKeys(layer, holder, e));
      bar.appendChild(holder);
    }
  }

  page.elements = { sync: syncElements, syncMenus, closeMenus, forget: forgetElement };
})(window.kdPage = window.kdPage || {});
