// Pop-ups chapter: the mock pop-up windows, the registration form, the mouse,
// the tongue face and the two software boxes.
#include <QPainterPath>

#include "paint.h"
#include "people.h"
#include "pictures.h"

namespace picsb {
namespace {

// Every pop-up is 3945 x 3180 twips. The screens lay a close cross over the
// title bar's corner (3480,120; 405 x 360) and, on some, the "Ja" and "Neen"
// buttons over the lower band (y 2500..3100), so that band stays plain.
constexpr int kPopupW = px(3945);
constexpr int kPopupH = px(3180);
const QColor kPopupClient(252, 251, 244);
constexpr double kLowerBandTop = 2500 / 15.0;

struct Popup {
  QImage image;
  QRectF client;
};

Popup popupWindow(const QString& title) {
  Popup popup{canvas(kPopupW, kPopupH, kPopupClient), {}};
  QPainter p(&popup.image);
  p.setRenderHint(QPainter::Antialiasing);
  WindowStyle style;
  style.titleHeight = 32;
  style.titleTextPx = 15;
  popup.client = drawWindow(p, QRectF(0, 0, kPopupW, kPopupH), title, style);
  p.fillRect(popup.client, kPopupClient);
  return popup;
}

QImage popupAdvert() {
  Popup popup = popupWindow("Reclame - SuperShop");
  QPainter p(&popup.image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF area(popup.client.left(), popup.client.top(), popup.client.width(),
                    kLowerBandTop - popup.client.top() - 3);
  verticalGradient(p, area, QColor(255, 244, 120), QColor(255, 200, 60));
  drawStarBurst(p, QPointF(area.left() + 48, area.center().y() + 4), 44, 30, 14, QColor(230, 30, 40),
                QColor(120, 0, 0));
  drawText(p, QRectF(area.left() + 14, area.center().y() - 16, 68, 40), "-50%", 22, Qt::white);
  drawText(p, QRectF(area.left() + 96, area.top() + 6, area.width() - 100, 44), "SUPER\nAANBIEDING !", 18,
           QColor(200, 0, 20));
  drawEmoji(p, QRectF(area.left() + 100, area.top() + 52, 48, 48), QString::fromUtf8("🎁"));
  drawEmoji(p, QRectF(area.left() + 150, area.top() + 52, 48, 48), QString::fromUtf8("📱"));
  drawEmoji(p, QRectF(area.left() + 200, area.top() + 52, 48, 48), QString::fromUtf8("🎮"));
  drawText(p, QRectF(area.left() + 96, area.bottom() - 24, area.width() - 100, 20), "Klik hier en win !", 13,
           QColor(20, 40, 140));
  return popup.image;
}

QImage popupOffer() {
  Popup popup = popupWindow("Aanbieding");
  QPainter p(&popup.image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF area(popup.client.left(), popup.client.top(), popup.client.width(),
                    kLowerBandTop - popup.client.top() - 3);
  drawDisc(p, QPointF(area.left() + 58, area.center().y()), 48);
  drawStarBurst(p, QPointF(area.left() + 96, area.top() + 26), 22, 14, 10, QColor(255, 220, 0),
                QColor(200, 90, 0));
  drawText(p, QRectF(area.left() + 78, area.top() + 14, 36, 24), "GRATIS", 8, QColor(180, 0, 0));
  drawText(p, QRectF(area.left() + 118, area.top() + 8, area.width() - 124, area.height() - 16),
           "Wil je een gratis CD ?", 21, QColor(0, 40, 140));
  return popup.image;
}

// The result windows keep their text bands empty: the screen writes its own
// lines at 600, 1200, 2040 and 2640 twips from the top.
QImage popupPrize() {
  Popup popup = popupWindow("Gewonnen !");
  QPainter p(&popup.image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(kPopupW / 2.0, (px(975) + kLowerBandTop) / 2.0);
  drawStarBurst(p, centre, 46, 35, 18, QColor(255, 215, 40), QColor(220, 140, 0));
  drawDisc(p, centre, 30);
  drawEmoji(p, QRectF(14, centre.y() - 26, 52, 52), QString::fromUtf8("🎉"));
  drawEmoji(p, QRectF(kPopupW - 66, centre.y() - 26, 52, 52), QString::fromUtf8("🎉"), true);
  return popup.image;
}

QImage popupGoodbye() {
  Popup popup = popupWindow("Tot ziens");
  QPainter p(&popup.image);
  p.setRenderHint(QPainter::Antialiasing);
  drawEmoji(p, QRectF(kPopupW / 2.0 - 24, popup.client.top() + 3, 48, px(1200) - popup.client.top() - 7),
            QString::fromUtf8("👋"));
  return popup.image;
}

QImage popupEmpty() { return popupWindow("Bericht").image; }

// The registration form: the screen writes the field names (x 240) and the
// values (from x 2040) over it, so the picture carries only the fields.
QImage registrationForm() {
  QImage image = canvas(px(4515), px(4215), QColor(236, 240, 248));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(70, 90, 140), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, image.width() - 2, image.height() - 2));
  verticalGradient(p, QRectF(2, 2, image.width() - 4, 26), QColor(40, 90, 170), QColor(80, 140, 220));
  drawText(p, QRectF(10, 2, image.width() - 20, 26), "Registratieformulier", 14, Qt::white,
           Qt::AlignLeft | Qt::AlignVCenter);

  const double fieldLeft = px(2040) - 5;
  const double fieldRight = image.width() - 11;
  auto rowField = [](int topTwips) { return px(topTwips) - 3.0; };
  constexpr double fieldH = 20;
  for (int top : {570, 960, 1350, 3015})
    drawField(p, QRectF(fieldLeft, rowField(top), fieldRight - fieldLeft, fieldH));
  drawField(p, QRectF(fieldLeft, rowField(2625), fieldRight - fieldLeft, fieldH), true);
  // "Gehuwd : ( ) ja  ( ) neen" with the words at 2280 and 3000.
  const double radioY = px(1770) + 7.5;
  drawRadio(p, QPointF(px(2280) - 10, radioY), 5.5, false);
  drawRadio(p, QPointF(px(3000) - 10, radioY), 5.5, false);
  // Birth date: day, month and year boxes under "1", "april" and "06".
  const double dateY = rowField(2190);
  drawField(p, QRectF(fieldLeft, dateY, px(2520) - fieldLeft - 4, fieldH), true);
  drawField(p, QRectF(px(2520) - 4, dateY, px(3600) - px(2520) - 2, fieldH), true);
  drawField(p, QRectF(px(3600) - 5, dateY, fieldRight - px(3600) + 5, fieldH), true);
  // Agreement check box left of the text at 480, and the button at 2280,3885.
  drawCheckBox(p, QRectF(px(480) - 17, px(3390) + 1, 13, 13), false);
  drawButton(p, QRectF(px(2280) - 16, px(3885) - 6, 96, 26), QString(), 11, true);
  return image;
}

QImage computerMouse() {
  QImage image = canvas(px(3285), px(3000), Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The cable runs from the top of the mouse off the picture.
  QPainterPath cable;
  cable.moveTo(image.width() * 0.5, 62);
  cable.cubicTo(image.width() * 0.52, 20, image.width() * 0.8, 40, image.width() * 0.78, -5);
  p.setPen(QPen(QColor(90, 90, 100), 5, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(cable);
  p.setPen(QPen(QColor(200, 200, 210), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(cable);
  drawEmoji(p, QRectF(40, 52, image.width() - 80, image.height() - 60), QString::fromUtf8("🖱️"));
  // "Click" marks beside the left button.
  p.setPen(QPen(QColor(220, 60, 40), 3, Qt::SolidLine, Qt::RoundCap));
  const QPointF origin(image.width() * 0.36, 72);
  for (int i = 0; i < 3; ++i) {
    const double a = M_PI * (1.05 + 0.22 * i);
    const QPointF dir(std::cos(a), std::sin(a));
    p.drawLine(origin + dir * 14, origin + dir * 30);
  }
  drawText(p, QRectF(4, 6, 70, 26), "klik !", 17, QColor(220, 60, 40));
  return image;
}

QImage tongueFace() {
  QImage image = canvas(178, 178, kPopupClient);
  QPainter p(&image);
  // A cheeky child's head sticking its tongue out: the kit's cartoon people.
  const mediagen::people::Look cheeky{QColor(255, 221, 188), QColor(200, 120, 40), QColor(60, 150, 230),
                                      QColor(60, 80, 160), mediagen::people::Hair::Short, false, true};
  mediagen::people::head(p, cheeky, QPointF(89, 102), 62, mediagen::people::Mood::Teasing, -8);
  return image;
}

// The software box: a carton in perspective with a disc on its front.
void softwareBox(VectorCanvas& c) {
  c.setPen(QColor(20, 40, 90), 2);
  c.setBrush(QColor(120, 170, 240));
  c.polygon(QPolygon({QPoint(22, 50), QPoint(112, 50), QPoint(144, 24), QPoint(54, 24)}));
  c.setBrush(QColor(20, 70, 160));
  c.polygon(QPolygon({QPoint(112, 50), QPoint(144, 24), QPoint(144, 134), QPoint(112, 160)}));
  c.setBrush(QColor(40, 110, 210));
  c.rectangle(QRect(22, 50, 90, 110));
  c.setNullPen();
  c.setBrush(QColor(255, 200, 40));
  c.rectangle(QRect(23, 56, 88, 20));
  c.text(QPoint(34, 57), "SOFT", 18, QColor(20, 40, 90), true);
  c.setPen(QColor(90, 100, 130), 1);
  c.setBrush(QColor(215, 225, 245));
  c.ellipse(QRect(37, 86, 60, 60));
  c.setBrush(QColor(250, 250, 255));
  c.ellipse(QRect(58, 107, 18, 18));
  c.setBrush(QColor(40, 110, 210));
  c.ellipse(QRect(63, 112, 8, 8));
}

void softwareOk(VectorCanvas& c) {
  softwareBox(c);
  c.setPen(QColor(0, 90, 0), 3);
  c.setBrush(QColor(40, 180, 60));
  c.ellipse(QRect(104, 104, 66, 66));
  c.setPen(QColor(255, 255, 255), 10);
  c.polyline(QPolygon({QPoint(119, 138), QPoint(133, 153), QPoint(156, 120)}));
}

void softwareInfected(VectorCanvas& c) {
  softwareBox(c);
  // A bug crawling over the box.
  c.setPen(QColor(0, 60, 0), 3);
  for (int leg = 0; leg < 3; ++leg) {
    const int y = 106 + leg * 12;
    c.polyline(QPolygon({QPoint(20, y - 6), QPoint(34, y), QPoint(66, y), QPoint(80, y - 6)}));
  }
  c.polyline(QPolygon({QPoint(44, 94), QPoint(36, 80)}));
  c.polyline(QPolygon({QPoint(56, 94), QPoint(64, 80)}));
  c.setPen(QColor(0, 70, 0), 2);
  c.setBrush(QColor(90, 200, 60));
  c.ellipse(QRect(32, 98, 36, 46));
  c.setBrush(QColor(60, 160, 40));
  c.ellipse(QRect(38, 88, 24, 18));
  c.setBrush(QColor(255, 255, 255));
  c.ellipse(QRect(41, 92, 8, 8));
  c.ellipse(QRect(51, 92, 8, 8));
  c.setNullPen();
  c.setBrush(QColor(200, 0, 0));
  c.ellipse(QRect(44, 95, 4, 4));
  c.ellipse(QRect(54, 95, 4, 4));
  // The red cross badge.
  c.setPen(QColor(110, 0, 0), 3);
  c.setBrush(QColor(220, 30, 30));
  c.ellipse(QRect(104, 104, 66, 66));
  // The cross as one filled outline: every metafile viewer fills polygons alike.
  c.setNullPen();
  c.setBrush(QColor(255, 255, 255));
  c.polygon(QPolygon({QPoint(120, 127), QPoint(127, 120), QPoint(137, 130), QPoint(147, 120), QPoint(154, 127),
                      QPoint(144, 137), QPoint(154, 147), QPoint(147, 154), QPoint(137, 144), QPoint(127, 154),
                      QPoint(120, 147), QPoint(130, 137)}));
}

}  // namespace

std::vector<RasterPicture> popupPictures() {
  return {
      {"pcmuis.gif", computerMouse},   {"tong.gif", tongueFace},     {"popup.gif", popupAdvert},
      {"popup2.gif", popupOffer},      {"popup5.gif", popupPrize},   {"popup6.gif", popupGoodbye},
      {"popup7.gif", popupEmpty},      {"registreren.gif", registrationForm},
  };
}

std::vector<VectorPicture> popupVectorPictures() {
  return {
      {"softOK.wmf", 178, 178, softwareOk},
      {"softFOUT.wmf", 178, 178, softwareInfected},
  };
}

}  // namespace picsb
