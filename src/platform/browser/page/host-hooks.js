// What a test reads of the page: the screen on top and where its controls
// lie, texts that do not fit, the open dialog.
'use strict';

(function (page) {
  window.klaverdak = {
    describe() {
      const pointer = Module._kd_describe();
      const text = Module.UTF8ToString(pointer);
      Module._free(pointer);
      const description = JSON.parse(text);
      const top = description.layer ? page.layers.get(description.layer) : null;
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
    // Texts on the screen on top whose lines reach past their label: a
    // pupil would miss their last lines.
    cutTexts() {
      return this.describe().cut || [];
    },
    openDialog() {
      const dialog = document.querySelector('dialog.kd-dialog[open]');
      return dialog ? { title: dialog.querySelector('.kd-dialog-title').textContent } : null;
    },
  };
})(window.kdPage = window.kdPage || {});
