#include "clipscenes.h"

#include "cartoon.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace clips {

namespace {

namespace art = cartoon;
constexpr qreal kTwoPi = 2 * std::numbers::pi;

qreal smoothstep(qreal x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3 - 2 * x);
}

qreal fraction(qreal x) { return x - std::floor(x); }

QPointF lerp(QPointF a, QPointF b, qreal k) { return a + (b - a) * k; }

// Something travelling from one place to another along an arc during the
// part [start, end] of a loop, out of sight before and after.
struct Trip {
  bool underway = false;
  qreal progress = 0;  // 0..1 through the trip, linear in time
  QPointF at;
};

Trip tripAt(qreal u, QPointF from, QPointF to, qreal lift, qreal start, qreal end) {
  Trip trip;
  if (u < start || u > end) return trip;
  trip.underway = true;
  trip.progress = (u - start) / (end - start);
  const qreal eased = smoothstep(trip.progress);
  trip.at = lerp(from, to, eased) - QPointF(0, lift * 4 * eased * (1 - eased));
  return trip;
}

// A sheet centred on `at`, tilted and scaled, fading with `opacity`.
void flyingSheet(QPainter& p, QPointF at, QSizeF size, qreal angle, qreal scale, qreal line,
                 qreal opacity = 1) {
  if (scale <= 0.01 || opacity <= 0.01) return;
  p.save();
  p.setOpacity(opacity);
  p.translate(at);
  p.rotate(angle);
  p.scale(scale, scale);
  art::sheet(p, QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()), line);
  p.restore();
}

// A dotted arc showing the way something travels.
void dottedPath(QPainter& p, QPointF from, QPointF to, qreal lift, qreal dot, qreal shift) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 175, 215));
  constexpr int kDots = 14;
  for (int i = 0; i < kDots; ++i) {
    const qreal k = (i + fraction(shift)) / kDots;
    const QPointF at = lerp(from, to, k) - QPointF(0, lift * 4 * k * (1 - k));
    p.drawEllipse(at, dot, dot);
  }
}

void whiteBackground(QPainter& p, QSizeF size) { p.fillRect(QRectF(QPointF(0, 0), size), Qt::white); }

// --- the clips, each in its player's pixels -------------------------------

// Two computers; sheets fly from the left one to the right one. Shown in a
// 4.3 : 1 box in one lesson and a 3.75 : 1 box in another: drawn 4 : 1,
// between the two, so that neither stretches it by more than 8 %.
void copyPcToPc(QPainter& p, qreal t) {
  whiteBackground(p, {240, 60});
  const qreal line = 1.0;
  art::computer(p, QRectF(8, 5, 56, 50), line);
  art::computer(p, QRectF(176, 5, 56, 50), line);
  const QPointF from(36, 25), to(204, 25);
  constexpr qreal kLift = 13;
  dottedPath(p, from, to, kLift, 1.0, t * 2);
  // Two sheets per loop, each flying for most of its half.
  for (int i = 0; i < 2; ++i) {
    const Trip trip = tripAt(fraction(t * 2 + i * 0.5), from, to, kLift, 0.1, 0.9);
    if (!trip.underway) continue;
    const qreal k = trip.progress;
    const qreal grow = smoothstep(std::min(k, 1 - k) / 0.18);
    flyingSheet(p, trip.at, {17, 22}, 25 * std::sin(kTwoPi * k), 0.3 + 0.7 * grow, line, grow);
  }
}

// Two folders; a sheet climbs out of the left one and drops into the right one.
void fileMove(QPainter& p, qreal t) {
  whiteBackground(p, {183, 43});
  const qreal line = 1.0;
  const QRectF left(8, 12, 40, 29), right(135, 12, 40, 29);
  const QPointF from(28, 30), to(155, 30);
  constexpr qreal kLift = 22;
  dottedPath(p, from + QPointF(0, -10), to + QPointF(0, -10), kLift - 10, 0.8, t * 2);
  art::folder(p, left, line, true);
  art::folder(p, right, line, true);
  for (int i = 0; i < 2; ++i) {
    const Trip trip = tripAt(fraction(t * 2 + i * 0.5), from, to, kLift, 0.05, 0.95);
    if (!trip.underway) continue;
    flyingSheet(p, trip.at, {13, 16}, 20 * std::sin(kTwoPi * trip.progress), 1.0, line);
  }
  art::folderFront(p, left, line);
  art::folderFront(p, right, line);
}

// A computer sends pages off to a turning globe: the web.
void pageToWeb(QPainter& p, qreal t) {
  whiteBackground(p, {255, 43});
  const qreal line = 1.0;
  art::computer(p, QRectF(6, 3, 44, 38), line);
  const QPointF globeCentre(228, 21);
  art::globe(p, QRectF(globeCentre.x() - 19, globeCentre.y() - 19, 38, 38), line, t);
  const QPointF from(28, 16), to = globeCentre;
  dottedPath(p, from, to, 10, 0.8, t * 2);
  for (int i = 0; i < 2; ++i) {
    const Trip trip = tripAt(fraction(t * 2 + i * 0.5), from, to, 10, 0.05, 0.95);
    if (!trip.underway) continue;
    const qreal k = trip.progress;
    const qreal grow = smoothstep(std::min(k, 1 - k) / 0.2);
    flyingSheet(p, trip.at, {14, 18}, 10 * std::sin(kTwoPi * k), 0.3 + 0.7 * grow, line, grow);
  }
}

// Sheets come out of an opened (zipped) folder one after another.
void extractFiles(QPainter& p, qreal t) {
  whiteBackground(p, {111, 83});
  const qreal line = 1.0;
  const QRectF box(32, 38, 48, 40);
  art::folder(p, box, line, true);
  const QPointF inside(56, 66);
  const QPointF targets[3] = {{18, 18}, {56, 12}, {94, 18}};
  for (int i = 0; i < 3; ++i) {
    const qreal u = fraction(t + i / 3.0);
    const qreal eased = smoothstep(u / 0.8);
    const QPointF at = lerp(inside, targets[i], eased);
    const qreal fade = 1 - smoothstep((u - 0.75) / 0.25);
    flyingSheet(p, at, {18, 23}, (targets[i].x() - 56) * 0.4 * eased, 0.7 + 0.3 * eased, line, fade);
  }
  art::folderFront(p, box, line);
  // A zip on the front tells this folder is packed.
  p.setPen(art::outlinePen(line, QColor(120, 90, 30)));
  for (int i = 0; i < 6; ++i) {
    const qreal y = box.top() + box.height() * 0.52 + i * 3.0;
    p.drawLine(QPointF(box.center().x() - 2.5, y), QPointF(box.center().x() + 2.5, y));
  }
  p.drawLine(QPointF(box.center().x(), box.top() + box.height() * 0.5), QPointF(box.center().x(), box.bottom() - 1));
}

// An alarm clock whose hands race round, shaking a little.
void fastClock(QPainter& p, qreal t) {
  whiteBackground(p, {55, 53});
  const qreal line = 1.0;
  const qreal minute = 360.0 * 9 * t;  // the hour hand goes round once, the minute hand nine times
  p.save();
  p.translate(27.5, 30);
  p.rotate(2 * std::sin(kTwoPi * 12 * t));
  p.translate(-27.5, -30);
  const QRectF box(3, 2, 49, 50);
  art::clock(p, box, line, 360.0 * t, minute);
  // A fading wedge behind the minute hand shows its speed.
  const QPointF centre(box.center().x(), box.top() + box.height() * 0.55);
  const qreal reach = std::min(box.width(), box.height()) * 0.38 * 0.8 * 0.78;
  for (int i = 1; i <= 4; ++i) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 200, 60 - 12 * i));
    const QRectF arc(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach);
    // Qt counts degrees anticlockwise from three o'clock.
    p.drawPie(arc, int((90 - minute + 9 * i) * 16), int(9 * 16));
  }
  p.restore();
}

// A mouse that double-clicks its left button, then rests.
void mouseClick(QPainter& p, qreal t) {
  whiteBackground(p, {69, 61});
  const qreal line = 1.0;
  auto press = [](qreal u, qreal at) { return smoothstep(1 - std::abs(u - at) / 0.05); };
  const qreal pressed = std::max(press(t, 0.25), press(t, 0.4));
  p.save();
  p.translate(34.5, 31);
  p.rotate(-12);
  p.translate(-34.5, -31);
  const QRectF box(12, 3, 45, 56);
  art::mouse(p, box, line, pressed, std::sin(kTwoPi * t));
  // "Click" rays next to the left button.
  if (pressed > 0.05) {
    const QPointF button(box.left() + box.width() * 0.32, box.top() + box.height() * 0.38);
    p.setPen(art::outlinePen(1.2, QColor(230, 120, 30, int(255 * pressed))));
    for (int i = 0; i < 3; ++i) {
      const qreal a = (200 + i * 35) * std::numbers::pi / 180;
      const QPointF dir(std::cos(a), std::sin(a));
      p.drawLine(button + dir * 9, button + dir * (12 + 4 * pressed));
    }
  }
  p.restore();
}

// A magnifier that drifts over something, showing it enlarged.
void magnifierOver(QPainter& p, QPointF lens, qreal radius, qreal zoom,
                   const std::function<void(QPainter&)>& scene) {
  scene(p);
  art::magnified(p, lens, radius, zoom, scene);
  art::magnifier(p, lens, radius, 1.0);
}

void examineCertificate(QPainter& p, qreal t) {
  auto scene = [](QPainter& q) {
    whiteBackground(q, {47, 51});
    art::certificate(q, QRectF(3, 3, 41, 45), 0.8);
  };
  const QPointF lens(21 + 9 * std::sin(kTwoPi * t), 21 + 8 * std::sin(2 * kTwoPi * t));
  magnifierOver(p, lens, 10, 1.7, scene);
}

void findFile(QPainter& p, qreal t) {
  auto scene = [](QPainter& q) {
    whiteBackground(q, {55, 51});
    const qreal line = 0.8;
    art::folder(q, QRectF(4, 22, 24, 19), line, false);
    art::sheet(q, QRectF(30, 6, 14, 18), line);
    art::sheet(q, QRectF(13, 4, 14, 18), line, QColor(255, 250, 215));
    art::sheet(q, QRectF(33, 28, 14, 18), line, QColor(225, 240, 255));
  };
  const QPointF lens(26 + 12 * std::sin(kTwoPi * t), 22 + 9 * std::sin(2 * kTwoPi * t + 0.6));
  magnifierOver(p, lens, 10, 1.6, scene);
}

void findComputer(QPainter& p, qreal t) {
  auto scene = [t](QPainter& q) {
    whiteBackground(q, {55, 59});
    const qreal line = 0.8;
    const QPointF hub(27.5, 29), places[3] = {{11, 13}, {44, 13}, {27.5, 47}};
    // Cables with little parcels of data running to the hub and back.
    q.setPen(art::outlinePen(1.2, QColor(110, 120, 140)));
    for (const QPointF& at : places) q.drawLine(at, hub);
    q.setPen(Qt::NoPen);
    q.setBrush(QColor(240, 140, 30));
    for (const QPointF& at : places) {
      const qreal k = 0.5 - 0.5 * std::cos(kTwoPi * 2 * t);
      q.drawEllipse(lerp(at, hub, k), 1.3, 1.3);
    }
    q.setPen(art::outlinePen(line));
    q.setBrush(QColor(150, 160, 180));
    q.drawEllipse(hub, 3.0, 3.0);
    for (const QPointF& at : places) art::computer(q, QRectF(at.x() - 9, at.y() - 8, 18, 16), line);
  };
  // The magnifier calls at each computer in turn, lingering over it.
  const QPointF stops[3] = {{12, 12}, {43, 12}, {27.5, 44}};
  const qreal leg = fraction(t) * 3;
  const int from = int(leg) % 3;
  const QPointF lens = lerp(stops[from], stops[(from + 1) % 3], smoothstep((leg - std::floor(leg) - 0.4) / 0.6));
  magnifierOver(p, lens, 9, 1.35, scene);
}

void searchInternet(QPainter& p, qreal t) {
  auto scene = [t](QPainter& q) {
    whiteBackground(q, {53, 59});
    art::globe(q, QRectF(5, 8, 43, 43), 0.8, t);
  };
  const qreal a = kTwoPi * t;
  const QPointF lens(24 + 10 * std::cos(a), 28 + 9 * std::sin(a));
  magnifierOver(p, lens, 10, 1.6, scene);
}

}  // namespace

QSize ClipScene::videoSize() const {
  auto even = [](int n) { return n + (n & 1); };
  return {even(player.width() * scale), even(player.height() * scale)};
}

QImage ClipScene::frame(int index) const {
  const QSize size = videoSize();
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.scale(qreal(size.width()) / player.width(), qreal(size.height()) / player.height());
  draw(p, qreal(index) / frames);
  return image;
}

const std::vector<ClipScene>& clipScenes() {
  // Players on screen are tiny; the smallest ones are drawn twice as large so
  // the picture stays clear when fitted to the player.
  static const std::vector<ClipScene> scenes = {
      {"copypc-to-pc.avi", {240, 60}, 1, 12, 48, copyPcToPc},
      {"examine certificate.avi", {47, 51}, 2, 12, 48, examineCertificate},
      {"extract3.avi", {111, 83}, 1, 12, 48, extractFiles},
      {"fast clock.avi", {55, 53}, 2, 15, 90, fastClock},
      {"filemove.avi", {183, 43}, 1, 12, 48, fileMove},
      {"findcomp.avi", {55, 59}, 2, 12, 48, findComputer},
      {"findfile.avi", {55, 51}, 2, 12, 48, findFile},
      {"iftwtoweb.avi", {255, 43}, 1, 12, 48, pageToWeb},
      {"mouse.avi", {69, 61}, 2, 12, 36, mouseClick},
      {"search internet.avi", {53, 59}, 2, 12, 48, searchInternet},
  };
  return scenes;
}

}  // namespace clips
