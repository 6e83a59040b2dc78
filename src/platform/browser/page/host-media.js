// Sound: the lessons' sound effects, the tunes and the film, and the clips'
// pictures as the program decodes them.
'use strict';

(function (page) {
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
      ctx.decodeAudioData(bytes).then((buffer) => {
        // Before the pupil's first click the browser keeps the sound off:
        // the sound's time passes all the same, as on a computer without
        // loudspeakers.
        if (!audioAllowed) {
          setTimeout(() => page.answer(id, 0), buffer.duration * 1000);
          return;
        }
        let ended = false;
        const end = () => {
          if (ended) return;
          ended = true;
          page.answer(id, 0);
        };
        // A sound output that does not run still lets the lesson go on, a
        // moment after the sound would have ended.
        setTimeout(end, buffer.duration * 1000 + 1000);
        const source = ctx.createBufferSource();
        source.buffer = buffer;
        source.connect(ctx.destination);
        source.onended = end;
        source.start();
      }, () => page.answer(id, 0));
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
    mediaPlay(id, address, count, ended) {
      const player = media.get(id);
      if (!player) return;
      const element = player.element;
      let left = count;
      const finish = () => {
        element.onended = element.onerror = null;
        page.answer(ended, 0);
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
      const url = page.kit.streamUrl(address);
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
})(window.kdPage = window.kdPage || {});
