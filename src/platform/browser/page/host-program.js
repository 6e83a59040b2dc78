// The page's side of Klaverdak in the browser. The program (klaverdak_web.js,
// WebAssembly) decides everything a lesson does; the page gives it what a
// desktop gives the desktop edition: layers that show its screens, canvases
// that draw their scenes, pictures, dialogs, sound, the tunes and the film,
// and the pupil's pointer, finger and keyboard.
//
// The page's scripts are plain scripts, one a room, sharing the object
// window.kdPage. Each room puts the calls the program makes of it into
// kdPage.host; host-start.js, loaded last, hands them to the program as
// window.kdHost. This one holds what every room uses to talk to the program.
'use strict';

(function (page) {
  page.host = page.host || {};

  // Answers a request the program awaits: a number, and a text if any.
  page.answer = (id, value, text) => {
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
  page.imageDataOf = (width, height, pointer) => {
    const data = new ImageData(width, height);
    const source = new Uint32Array(Module.HEAPU8.buffer, pointer, width * height);
    const target = new Uint32Array(data.data.buffer);
    for (let i = 0; i < source.length; i++) {
      const p = source[i];
      target[i] = (p & 0xff00ff00) | ((p >>> 16) & 0xff) | ((p & 0xff) << 16);
    }
    return data;
  };

  Object.assign(page.host, {
    openUrl(url) {
      // Only web and mail addresses, never with this page as their opener.
      if (!/^(https?:|mailto:)/i.test(url)) return;
      window.open(url, '_blank', 'noopener,noreferrer');
    },
    setTimeout(ms, id) {
      return setTimeout(() => page.answer(id, id), ms);
    },
    chapterLink() {
      const m = /(?:^#|&)chapter=([a-z]+)/.exec(location.hash);
      return m ? m[1] : '';
    },
  });
})(window.kdPage = window.kdPage || {});
