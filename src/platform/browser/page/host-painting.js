// Painting: the program's pictures, and what a scene message says to paint
// on a layer's canvas (src/platform/browser/scene_format.md), at the
// device's own pixels. The program has laid everything out: each item and
// each line of text is drawn where it is given.
'use strict';

(function (page) {
  const dpr = () => window.devicePixelRatio || 1;

  const pictures = new Map();  // id -> canvas
  page.pictures = pictures;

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
  function drawBackground(ctx, background) {
    const m = ctx.getTransform();
    const left = Math.round(m.e);
    const top = Math.round(m.f);
    const scaled = scaledBackground(background.picture, Math.round(m.a * background.w + m.e) - left,
                                    Math.round(m.d * background.h + m.f) - top);
    if (!scaled) return;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.drawImage(scaled, left, top);
    ctx.restore();
  }

  // A label's lines, each at the place the program gave it, clipped to the
  // label. Glyphs advance one by one, without kerning, as the program
  // measured them; a browser whose glyphs come out wider than the program's
  // widths (WebKit's, by a few per cent) draws the line within the width it
  // was laid out at, so no word runs into the next text or off its label.
  function drawText(ctx, item) {
    ctx.save();
    ctx.beginPath();
    ctx.rect(item.x, item.y, item.w, item.h);
    ctx.clip();
    if (item.back) {
      ctx.fillStyle = item.back;
      ctx.fillRect(item.x, item.y, item.w, item.h);
    }
    ctx.font = item.font;
    ctx.fontKerning = 'none';
    ctx.fillStyle = item.color;
    ctx.strokeStyle = item.color;
    ctx.textBaseline = 'alphabetic';
    for (const [text, x, y, width] of item.lines) {
      const left = item.x + x;
      const baseline = item.y + y + item.ascent;
      const ink = text.trimEnd();
      if (ink) ctx.fillText(ink, left, baseline, Math.max(width, 1));
      if (item.underline) {
        ctx.lineWidth = 1;
        ctx.beginPath();
        ctx.moveTo(left, baseline + 1.5);
        ctx.lineTo(left + width, baseline + 1.5);
        ctx.stroke();
      }
    }
    ctx.restore();
  }

  function drawItem(ctx, item) {
    switch (item.t) {
      case 'text':
        drawText(ctx, item);
        break;
      case 'picture': {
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
          ctx.ellipse(item.x + item.w / 2, item.y + item.h / 2, Math.max(0, (item.w - 1) / 2),
                      Math.max(0, (item.h - 1) / 2), 0, 0, 2 * Math.PI);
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

  // Paints what `scene` (a scene message) says on the layer's canvas: all
  // of it, or the parts it names with the items over them. False when the
  // canvas took a new size, and so lost its pixels, for a message that
  // paints only parts: the whole scene is needed.
  function paint(layer, scene) {
    const canvas = layer.canvas;
    const ratio = dpr();
    const width = Math.round(layer.width * ratio);
    const height = Math.round(layer.height * ratio);
    const whole = scene.paint === 'all';
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      if (!whole) return false;
    }
    const ctx = layer.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    if (whole) {
      ctx.fillStyle = scene.back;
      ctx.fillRect(0, 0, width, height);
    }
    const s = scene.place.scale * ratio;
    const ox = scene.place.x * ratio;
    const oy = scene.place.y * ratio;
    // The parts and the lesson's edge on whole device pixels: an edge through
    // a pixel would blend the back and then the picture into it, a seam.
    const partOnDevice = (r) => {
      const left = Math.floor(r.x * s + ox);
      const top = Math.floor(r.y * s + oy);
      return [left, top, Math.ceil((r.x + r.w) * s + ox) - left, Math.ceil((r.y + r.h) * s + oy) - top];
    };
    ctx.save();
    if (!whole) {
      ctx.beginPath();
      for (const part of scene.paint) ctx.rect(...partOnDevice(part));
      ctx.clip();
    }
    if (scene.clip) {
      const left = Math.round(ox);
      const top = Math.round(oy);
      ctx.beginPath();
      ctx.rect(left, top, Math.round(scene.lesson.w * s + ox) - left, Math.round(scene.lesson.h * s + oy) - top);
      ctx.clip();
    }
    if (!whole) {
      ctx.fillStyle = scene.back;
      for (const part of scene.paint) ctx.fillRect(...partOnDevice(part));
    }
    ctx.setTransform(s, 0, 0, s, ox, oy);
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
    if (scene.background) drawBackground(ctx, scene.background);
    for (const item of scene.items) drawItem(ctx, item);
    ctx.restore();
    return true;
  }

  page.paint = paint;

  Object.assign(page.host, {
    // The program draws what a task changed once the task's script is over:
    // all its changes in one message, and no animation frame asked for when
    // nothing is painted (a title that scrolls).
    afterTask(id) {
      queueMicrotask(() => page.answer(id, 0));
    },
    addPicture(id, width, height, pointer) {
      const canvas = document.createElement('canvas');
      canvas.width = Math.max(1, width);
      canvas.height = Math.max(1, height);
      if (width > 0 && height > 0) {
        canvas.getContext('2d').putImageData(page.imageDataOf(width, height, pointer), 0, 0);
      }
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
  });
})(window.kdPage = window.kdPage || {});
