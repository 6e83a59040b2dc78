// Painting: the program's pictures, and a layer's painted scene drawn on its
// canvas at the device's own pixels.
'use strict';

(function (page) {
  const dpr = () => window.devicePixelRatio || 1;

  const pictures = new Map();  // id -> canvas
  page.pictures = pictures;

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

  page.paint = paint;
  // A face that arrives later than the text it shows is measured anew.
  page.fontsChanged = () => fontShapes.clear();

  Object.assign(page.host, {
    addPicture(id, width, height, pointer) {
      const canvas = document.createElement('canvas');
      canvas.width = Math.max(1, width);
      canvas.height = Math.max(1, height);
      if (width > 0 && height > 0) canvas.getContext('2d').putImageData(page.imageDataOf(width, height, pointer), 0, 0);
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
  });
})(window.kdPage = window.kdPage || {});
