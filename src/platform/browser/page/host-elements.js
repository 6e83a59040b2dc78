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
    el.style.cursor = want.pointer ? page.pointerCss(want.pointer.picture, want.pointer.hotX, want.pointer.hotY,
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
        if (page.layers.get(layer.id) === layer && !layer.focusedOnce) focusFirst(layer);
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


  page.elements = { sync: syncElements, syncMenus, closeMenus, forget: forgetElement };
})(window.kdPage = window.kdPage || {});
