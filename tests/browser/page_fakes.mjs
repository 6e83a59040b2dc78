// The page's scripts (src/platform/browser/page) under node, as the browser
// loads them, in a made-up window: a small DOM, canvases whose 2D context
// records what it is asked to draw, a program (Module) that records what
// the page tells it, and frames and timers that run only when a test says.
import { readFileSync } from 'node:fs';
import vm from 'node:vm';

const PAGE = new URL('../../src/platform/browser/page/', import.meta.url);
// The rooms the layers need, in the order index.html loads them, and the
// start after them.
const ROOMS = ['host-program.js', 'host-kit.js', 'host-painting.js', 'host-elements.js', 'host-layers.js',
               'host-dialogs.js', 'host-media.js', 'host-hooks.js'];
const START = 'host-start.js';

// What listens to a window or a document.
class Listened {
  constructor() { this.listeners = {}; }
  addEventListener(type, listener) { (this.listeners[type] ||= []).push(listener); }
  dispatch(type, details = {}) {
    const event = { type, defaultPrevented: false, propagationStopped: false, ...details };
    event.preventDefault = () => { event.defaultPrevented = true; };
    event.stopPropagation = () => { event.propagationStopped = true; };
    for (const listener of this.listeners[type] || []) listener(event);
    return event;
  }
}

// A 2D context: each drawing call is recorded with what it draws in, and
// the transform is kept, as the page reads it back.
export class FakeContext {
  constructor(canvas) {
    this.canvas = canvas;
    this.calls = [];
    this.state = { transform: [1, 0, 0, 1, 0, 0], fillStyle: '#000000', strokeStyle: '#000000', lineWidth: 1,
                   font: '10px sans-serif', fontKerning: 'auto', textBaseline: 'alphabetic' };
    this.saved = [];
    this.imageSmoothingEnabled = true;
    this.imageSmoothingQuality = 'low';
    for (const name of ['fillStyle', 'strokeStyle', 'lineWidth', 'font', 'fontKerning', 'textBaseline']) {
      Object.defineProperty(this, name, {
        get: () => this.state[name],
        set: (value) => {
          this.state[name] = value;
        },
      });
    }
  }

  record(name, ...args) {
    this.calls.push([name, ...args]);
  }

  setTransform(...m) {
    this.state.transform = m;
    this.record('setTransform', ...m);
  }
  getTransform() {
    const [a, b, c, d, e, f] = this.state.transform;
    return { a, b, c, d, e, f };
  }
  save() {
    this.saved.push({ ...this.state });
    this.record('save');
  }
  restore() {
    this.state = this.saved.pop();
    this.record('restore');
  }
  beginPath() { this.record('beginPath'); }
  rect(x, y, w, h) { this.record('rect', x, y, w, h); }
  clip() { this.record('clip'); }
  moveTo(x, y) { this.record('moveTo', x, y); }
  lineTo(x, y) { this.record('lineTo', x, y); }
  ellipse(...args) { this.record('ellipse', ...args); }
  fill() { this.record('fill', this.state.fillStyle); }
  stroke() { this.record('stroke', this.state.strokeStyle, this.state.lineWidth); }
  fillRect(x, y, w, h) { this.record('fillRect', x, y, w, h, this.state.fillStyle); }
  strokeRect(x, y, w, h) { this.record('strokeRect', x, y, w, h, this.state.strokeStyle, this.state.lineWidth); }
  clearRect(x, y, w, h) { this.record('clearRect', x, y, w, h); }
  fillText(text, x, y, maxWidth) {
    this.record('fillText', text, x, y, { font: this.state.font, color: this.state.fillStyle,
                                          kerning: this.state.fontKerning, maxWidth });
  }
  drawImage(image, ...place) { this.record('drawImage', image, ...place); }
  putImageData(data, x, y) { this.record('putImageData', data, x, y); }

  // The calls of one kind, without their name.
  named(name) {
    return this.calls.filter((call) => call[0] === name).map((call) => call.slice(1));
  }
}

class ClassList {
  constructor() { this.names = new Set(); }
  add(...names) { names.forEach((n) => this.names.add(n)); }
  remove(...names) { names.forEach((n) => this.names.delete(n)); }
  contains(name) { return this.names.has(name); }
  toggle(name, force) {
    const on = force === undefined ? !this.names.has(name) : Boolean(force);
    if (on) this.names.add(name);
    else this.names.delete(name);
    return on;
  }
}

export class FakeElement {
  constructor(document, tag) {
    this.ownerDocument = document;
    this.tagName = tag.toUpperCase();
    this.children = [];
    this.parentNode = null;
    // The style's own values are what tests compare; its two methods stay
    // out of that.
    this.style = Object.defineProperties({}, {
      setProperty: { value(name, value) { this[name] = String(value); } },
      getPropertyValue: { value(name) { return this[name] ?? ''; } },
    });
    this.dataset = {};
    this.attributes = new Map();
    this.listeners = {};
    this.classList = new ClassList();
    this.ownText = '';
    this.hidden = false;
    this.disabled = false;
    this.value = '';
    if (this.tagName === 'CANVAS') {
      this.width = 300;
      this.height = 150;
    }
  }

  get className() { return [...this.classList.names].join(' '); }
  set className(names) {
    this.classList.names = new Set(String(names).split(/\s+/).filter(Boolean));
  }

  appendChild(child) {
    child.remove();
    child.parentNode = this;
    this.children.push(child);
    return child;
  }
  append(...children) { children.forEach((c) => this.appendChild(c)); }
  insertBefore(child, before) {
    if (child === before) return child;
    child.remove();
    child.parentNode = this;
    const at = before ? this.children.indexOf(before) : -1;
    if (at < 0) this.children.push(child);
    else this.children.splice(at, 0, child);
    return child;
  }
  remove() {
    if (!this.parentNode) return;
    const siblings = this.parentNode.children;
    siblings.splice(siblings.indexOf(this), 1);
    this.parentNode = null;
  }
  get isConnected() {
    let node = this;
    while (node.parentNode) node = node.parentNode;
    return node === this.ownerDocument.body;
  }
  get lastElementChild() { return this.children[this.children.length - 1] || null; }

  get textContent() { return this.ownText + this.children.map((c) => c.textContent).join(''); }
  set textContent(text) {
    for (const child of this.children) child.parentNode = null;
    this.children = [];
    this.ownText = String(text);
  }

  setAttribute(name, value) { this.attributes.set(name, String(value)); }
  getAttribute(name) { return this.attributes.has(name) ? this.attributes.get(name) : null; }
  hasAttribute(name) { return this.attributes.has(name); }
  removeAttribute(name) { this.attributes.delete(name); }
  toggleAttribute(name, force) {
    const on = force === undefined ? !this.attributes.has(name) : Boolean(force);
    if (on) this.attributes.set(name, '');
    else this.attributes.delete(name);
    return on;
  }
  // As a browser has it: buttons and text boxes are reached by default.
  get tabIndex() {
    if (this.attributes.has('tabindex')) return Number(this.attributes.get('tabindex'));
    return ['BUTTON', 'TEXTAREA', 'INPUT'].includes(this.tagName) ? 0 : -1;
  }
  set tabIndex(value) { this.setAttribute('tabindex', value); }

  addEventListener(type, listener) { (this.listeners[type] ||= []).push(listener); }
  dispatch(type, details = {}) {
    const event = { type, defaultPrevented: false, preventDefault() { this.defaultPrevented = true; }, ...details };
    for (const listener of this.listeners[type] || []) listener(event);
    return event;
  }
  click() { this.dispatch('click'); }
  focus() {
    this.ownerDocument.activeElement = this;
    this.dispatch('focus');
  }

  getContext() {
    this.context ||= new FakeContext(this);
    return this.context;
  }
  get title() { return this.getAttribute('title') ?? ''; }
  set title(text) { this.setAttribute('title', text); }
  toDataURL() { return `data:image/png;fake,${this.width}x${this.height}`; }
  getBoundingClientRect() {
    return this.classList.contains('kd-surface') ? { ...this.ownerDocument.surfaceBox }
                                                  : { left: 0, top: 0, width: 0, height: 0 };
  }
  setPointerCapture() {}

  // Class selectors only (".a.b"), as the page uses them.
  querySelectorAll(selector) {
    const wanted = selector.split('.').filter(Boolean);
    const found = [];
    const visit = (el) => {
      for (const child of el.children) {
        if (wanted.every((name) => child.classList.contains(name))) found.push(child);
        visit(child);
      }
    };
    visit(this);
    return found;
  }

  getElementsByTagName(tag) {
    const found = [];
    const visit = (el) => {
      for (const child of el.children) {
        if (child.tagName === tag.toUpperCase()) found.push(child);
        visit(child);
      }
    };
    visit(this);
    return found;
  }

  // Enough of a table for a list view's rows.
  createTHead() { return this.appendChild(this.ownerDocument.createElement('thead')); }
  createTBody() { return this.appendChild(this.ownerDocument.createElement('tbody')); }
  insertRow() { return this.appendChild(this.ownerDocument.createElement('tr')); }
  insertCell() { return this.appendChild(this.ownerDocument.createElement('td')); }
}

class FakeDocument extends Listened {
  constructor() {
    super();
    this.fonts = new Listened();
    this.body = new FakeElement(this, 'body');
    this.stage = this.body.appendChild(new FakeElement(this, 'div'));
    this.activeElement = this.body;
    this.title = '';
    this.surfaceBox = { left: 0, top: 0, width: 850, height: 580 };
    this.created = [];
    this.openDialogs = [];
    this.styleSheets = [];
  }
  createElement(tag) {
    const el = new FakeElement(this, tag);
    this.created.push(el);
    return el;
  }
  getElementById(id) { return id === 'stage' ? this.stage : null; }
  querySelectorAll(selector) { return this.body.querySelectorAll(selector); }
  querySelector(selector) {
    return selector.startsWith('dialog') ? this.openDialogs[0] || null : null;
  }
}

// A window with the page's rooms loaded. `frame()` runs the animation
// frames and timers that are due; `program.calls` holds what the page told
// the program.
// With `start`, the page's start too (window.Module, window.kdHost and what
// the whole page listens to).
export function loadPage({ devicePixelRatio = 1, start = false } = {}) {
  const document = new FakeDocument();
  const program = { calls: [] };
  const queued = [];
  const window = Object.assign(new Listened(), {
    document,
    devicePixelRatio,
    console,
    ResizeObserver: class {
      observe() {}
      disconnect() {}
    },
    // When the page's files came (`arrived`: address -> ms since the page opened).
    performance: {
      arrived: {},
      getEntriesByName(address) {
        return address in this.arrived ? [{ name: address, responseEnd: this.arrived[address] }] : [];
      },
    },
    requestAnimationFrame: (callback) => queued.push(callback),
    setTimeout: (callback) => queued.push(callback),
    Module: {
      _kd_element: (...args) => program.calls.push(['element', ...args]),
      _kd_pointer: (...args) => program.calls.push(['pointer', ...args]),
      _kd_resized: (...args) => program.calls.push(['resized', ...args]),
    },
  });
  window.window = window;
  const context = vm.createContext(window);
  for (const room of start ? [...ROOMS, START] : ROOMS) {
    vm.runInContext(readFileSync(new URL(room, PAGE), 'utf8'), context, { filename: room });
  }
  if (start) {
    // The start made the module: the program's entry points go into it.
    Object.assign(window.Module, {
      _kd_element: (...args) => program.calls.push(['element', ...args]),
      _kd_pointer: (...args) => program.calls.push(['pointer', ...args]),
      _kd_resized: (...args) => program.calls.push(['resized', ...args]),
    });
  }
  const frame = () => {
    while (queued.length) queued.shift()();
  };
  return { window, document, page: window.kdPage, program, frame };
}

// A layer opened by the program, with its surface `width` × `height`.
export function openLayer(loaded, id = 1, { width = 850, height = 580, name = 'frmProef' } = {}) {
  loaded.document.surfaceBox = { left: 0, top: 0, width, height };
  loaded.page.host.layerOpen(id, name, false, 0, 0);
  const root = loaded.document.stage.children.findLast((el) => el.dataset.screen === name);
  const surface = root.children.find((el) => el.classList.contains('kd-surface'));
  const [canvas, controls] = surface.children;
  const menuBar = root.children.find((el) => el.classList.contains('kd-menubar'));
  return { root, canvas, controls, menuBar, ctx: canvas.getContext('2d') };
}
