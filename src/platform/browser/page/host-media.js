// Sound: the lessons' sound effects, the tunes and the film, and the clips'
// pictures as the program decodes them.
//
// The site has each tune and the film in two copies (kit.js lists them with
// their types): Opus and VP9 for most browsers, AAC and H.264 for Safari.
// A player takes the copy its browser says it plays best, and the other when
// that one fails; a tune or film no copy of which plays is named in the
// page's log (a warning starting "Klaverdak media:", for the tests) and ends
// at once, so the lesson goes on without it.
'use strict';

(function (root) {
  // What canPlayType answers, best first; "" (cannot) last but still tried:
  // a browser may play what it did not promise.
  const CONFIDENCE = { probably: 0, maybe: 1 };
  const rank = (answer) => (answer in CONFIDENCE ? CONFIDENCE[answer] : 2);

  // The copies in the order to try them: by the browser's answer for each
  // type, a type that failed in this page after those that did not, the
  // site's order among equals.
  function playOrder(copies, canPlayType, failedTypes = new Set()) {
    return copies
      .map((copy, index) => ({ copy, index, failed: failedTypes.has(copy.type), rank: rank(canPlayType(copy.type)) }))
      .sort((a, b) => a.failed - b.failed || a.rank - b.rank || a.index - b.index)
      .map((entry) => entry.copy);
  }

  // The file endings of the copies a browser will not take (each listed
  // medium's copies but the first in its play order): the service worker
  // keeps the rest of the site and the copies chosen, not both.
  function unchosenEndings(streams, canPlayType, failedTypes) {
    const ending = (url) => (/(\.[A-Za-z0-9]+)$/.exec(url) || ['', ''])[1];
    const chosen = new Set();
    const other = new Set();
    for (const copies of Object.values(streams || {})) {
      if (!Array.isArray(copies) || copies.length < 2) continue;
      const order = playOrder(copies, canPlayType, failedTypes);
      chosen.add(ending(order[0].url));
      for (const copy of order.slice(1)) other.add(ending(copy.url));
    }
    return [...other].filter((e) => e && !chosen.has(e)).sort();
  }

  // What a media element's error says, for the log.
  const ERRORS = { 1: 'stopped', 2: 'network', 3: 'cannot decode', 4: 'kind not supported' };
  const describeError = (error) => (error ? ERRORS[error.code] || `error ${error.code}` : 'error');
  // Errors that say this browser cannot play the copy's type (not the network).
  const refusesType = (error) => !!error && (error.code === 3 || error.code === 4);

  const choice = { playOrder, unchosenEndings, describeError };
  if (typeof module === 'object' && module.exports) module.exports = choice;
  if (!root.document) return;
  const page = (root.kdPage = root.kdPage || {});
  const clipCanvases = new Map();  // player -> Set of canvases
  const clipFrames = new Map();    // player -> ImageData of the picture shown now
  const media = new Map();         // player -> { element, ... }

  // Where a clip's canvas is drawn on: an OffscreenCanvas the canvas hands
  // its drawing to, whose pictures go to the screen as they come, without
  // the page going through a frame of its own (style, layout, paint, commit)
  // a dozen times a second; the canvas itself in a browser without one. It
  // is handed over at its first picture, sized to it.
  function clipSurface(canvas, frame) {
    if (canvas.kdClipSurface) return canvas.kdClipSurface;
    if (!frame) return null;  // nothing drawn yet: the canvas is still blank
    canvas.width = frame.width;
    canvas.height = frame.height;
    const target = typeof canvas.transferControlToOffscreen === 'function' ? canvas.transferControlToOffscreen()
                                                                            : canvas;
    canvas.kdClipSurface = { target, ctx: target.getContext('2d') };
    return canvas.kdClipSurface;
  }

  function showClipFrame(canvas, frame) {
    const surface = clipSurface(canvas, frame);
    if (!surface) return;
    const { target, ctx } = surface;
    if (!frame) {
      ctx.clearRect(0, 0, target.width, target.height);
      return;
    }
    if (target.width !== frame.width || target.height !== frame.height) {
      target.width = frame.width;
      target.height = frame.height;
    }
    ctx.putImageData(frame, 0, 0);
  }

  let audio = null;
  function audioContext() {
    if (!audio) {
      const Context = window.AudioContext || window.webkitAudioContext;
      audio = Context ? new Context() : null;
      if (audio) restSoon(audio);
    }
    return audio;
  }

  // The effects' output runs only while an effect sounds: a running output
  // keeps the browser's audio service mixing silence. It rests a moment
  // after the last effect ended (clicks in a row keep it running) and runs
  // again for the next effect, which starts once it does.
  const REST_AFTER_MS = 1000;
  let sounding = 0;  // effects started and not yet ended
  let restTimer = 0;
  function wakeOutput(ctx) {
    clearTimeout(restTimer);
    return ctx.state === 'running' ? Promise.resolve() : ctx.resume();
  }
  function restSoon(ctx) {
    clearTimeout(restTimer);
    restTimer = setTimeout(() => {
      if (sounding === 0 && ctx.state === 'running') ctx.suspend().catch(() => {});
    }, REST_AFTER_MS);
  }

  const waitingToPlay = new Set();  // media elements the browser did not let start yet
  const failedTypes = new Set();    // types of copies this browser could not play
  let audioAllowed = false;  // the browser lets the page sound once the pupil has acted
  function firstGesture() {
    const ctx = audioContext();
    if (ctx && !audioAllowed) {
      wakeOutput(ctx).then(() => {
        audioAllowed = true;
        if (sounding === 0) restSoon(ctx);
      }, () => {});
    }
    for (const element of waitingToPlay) element.play().catch(() => {});
    waitingToPlay.clear();
  }

  page.media = {
    firstGesture,
    // A clip's canvas element shows the player's pictures from now on.
    showClipIn(canvas, player) {
      let canvases = clipCanvases.get(player);
      if (!canvases) clipCanvases.set(player, (canvases = new Set()));
      if (!canvases.has(canvas)) {
        canvases.add(canvas);
        canvas.dataset.player = String(player);
        showClipFrame(canvas, clipFrames.get(player));
      }
    },
    forgetClipIn(canvas) {
      if (!canvas.dataset.player) return;
      const canvases = clipCanvases.get(Number(canvas.dataset.player));
      if (canvases) canvases.delete(canvas);
    },
    // The service worker's address: it keeps the copies this browser plays.
    workerAddress() {
      const probe = document.createElement('video');
      const endings = unchosenEndings(page.kit.streams(), (type) => probe.canPlayType(type), failedTypes);
      return endings.length ? 'sw.js?without=' + endings.join(',') : 'sw.js';
    },
    // The film's video element, which its page element holds.
    elementOf: (player) => (media.has(player) ? media.get(player).element : null),
    players: () => [...media.keys()],
  };

  Object.assign(page.host, {
    playSound(id, pointer, size) {
      const bytes = Module.HEAPU8.slice(pointer, pointer + size).buffer;
      const ctx = audioContext();
      if (!ctx) {
        setTimeout(() => page.answer(id, 0), 0);
        return;
      }
      // The output wakes while the sound decodes (and within the click
      // that asked for it, where browsers want that).
      const awake = audioAllowed ? wakeOutput(ctx) : null;
      if (awake) sounding++;
      const rest = () => {
        if (!awake || --sounding > 0) return;
        restSoon(ctx);
      };
      ctx.decodeAudioData(bytes).then((buffer) => {
        // Before the pupil's first click the browser keeps the sound off:
        // the sound's time passes all the same, as on a computer without
        // loudspeakers.
        if (!awake) {
          setTimeout(() => page.answer(id, 0), buffer.duration * 1000);
          return;
        }
        let ended = false;
        const end = () => {
          if (ended) return;
          ended = true;
          rest();
          page.answer(id, 0);
        };
        // A sound output that does not run still lets the lesson go on, a
        // moment after the sound would have ended.
        setTimeout(end, buffer.duration * 1000 + 1000);
        const source = ctx.createBufferSource();
        source.buffer = buffer;
        source.connect(ctx.destination);
        source.onended = end;
        // Started once the output runs again, so the effect's time (and
        // its end) counts from when it is heard.
        awake.then(() => source.start(), () => source.start());
      }, () => {
        rest();
        page.answer(id, 0);
      });
    },

    mediaCreate(id, film) {
      const element = document.createElement(film ? 'video' : 'audio');
      element.preload = 'auto';
      if (film) {
        element.playsInline = true;
        element.className = 'kd-video';
      }
      media.set(id, { element, told: new Set() });  // told: the copies the log has named
    },
    // Plays the tune or film the program names by `address` (a converted
    // file of the kit) `count` times and answers `ended` once, after the
    // last time or when no copy of it plays.
    mediaPlay(id, address, count, ended) {
      const player = media.get(id);
      if (!player) return;
      const element = player.element;
      const copies = playOrder(page.kit.streamCopies(address), (type) => element.canPlayType(type), failedTypes);
      let left = count;
      let tried = 0;
      const finish = () => {
        element.onended = element.onerror = null;
        page.answer(ended, 0);
      };
      const start = () => {
        const url = copies[tried].url;
        // The same tune again plays from the start of what the browser has,
        // without fetching it anew; a copy that failed is loaded anew.
        if (element.getAttribute('src') !== url || element.error) element.src = url;
        element.currentTime = 0;
        element.play().catch((e) => {
          if (e && e.name === 'NotAllowedError') waitingToPlay.add(element);
        });
        if (!player.told.has(url)) {
          player.told.add(url);
          console.info(`Klaverdak media: ${address} plays from ${url} (${copies[tried].type || 'type not listed'})`);
        }
      };
      element.onended = () => {
        if (--left > 0) {
          element.currentTime = 0;
          element.play().catch(() => waitingToPlay.add(element));
        } else {
          finish();
        }
      };
      element.onerror = () => {
        const copy = copies[tried];
        console.warn(`Klaverdak media: ${copy.url} does not play here (${describeError(element.error)})`);
        if (refusesType(element.error) && copy.type) failedTypes.add(copy.type);
        if (++tried < copies.length) {
          start();
          return;
        }
        console.warn(`Klaverdak media: no copy of ${address} plays here; the lesson goes on without it`);
        finish();
      };
      start();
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
      page.host.mediaStop(id);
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
  });
})(typeof window === 'object' ? window : globalThis);
