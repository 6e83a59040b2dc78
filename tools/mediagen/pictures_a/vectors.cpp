// The links chapter's vector pictures (WMF): a ghost, a friendly vampire and
// a drink. Curves are built as painter paths and written as polygons.
#include <QPainterPath>
#include <QTransform>

#include "pictures.h"

namespace picsa {
namespace {

using mediagen::WmfWriter;

QPolygon polygonOf(const QPainterPath& path) { return path.toFillPolygon().toPolygon(); }

QPolygon mirroredX(const QPolygon& poly, int axisX) {
  QPolygon out;
  for (const QPoint& pt : poly) out << QPoint(2 * axisX - pt.x(), pt.y());
  return out;
}

QRect around(QPoint c, int rx, int ry) { return QRect(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry); }

void drawGhost(WmfWriter& w) {  // 465 x 464
  const QColor outline(40, 50, 90);
  // The body: a round head flowing into a sheet with a wavy hem, leaning a little.
  QPainterPath body;
  body.moveTo(92, 300);
  body.cubicTo(70, 150, 140, 40, 240, 40);
  body.cubicTo(340, 40, 400, 130, 392, 270);
  body.cubicTo(388, 330, 410, 380, 440, 410);
  // The hem: four waves back to the left.
  const int hem[] = {440, 380, 320, 260, 200, 140};
  for (int i = 0; i + 1 < 6; ++i) {
    const double mid = (hem[i] + hem[i + 1]) / 2.0;
    body.quadTo(mid, i % 2 ? 470 : 400, hem[i + 1], 420);
  }
  body.cubicTo(110, 410, 100, 360, 92, 300);
  body.closeSubpath();
  w.setPolyFillMode(true);
  w.setPen(outline, 5);
  w.setBrush(QColor(250, 250, 255));
  w.polygon(polygonOf(body));
  // A soft blue shade along the right side of the sheet.
  QPainterPath shade;
  shade.moveTo(360, 110);
  shade.cubicTo(395, 170, 392, 260, 388, 300);
  shade.cubicTo(392, 350, 410, 385, 430, 405);
  shade.cubicTo(380, 380, 350, 300, 360, 110);
  w.setNullPen();
  w.setBrush(QColor(215, 225, 245));
  w.polygon(polygonOf(shade));
  // Little arms waving "boe!".
  QPainterPath arm;
  arm.moveTo(100, 230);
  arm.cubicTo(60, 215, 30, 180, 36, 150);
  arm.cubicTo(56, 160, 80, 190, 104, 196);
  arm.closeSubpath();
  w.setPen(outline, 5);
  w.setBrush(QColor(250, 250, 255));
  w.polygon(polygonOf(arm));
  // The other arm waves upwards, close to the sheet: on the attack screen
  // the words beside the ghost begin just right of it.
  QPainterPath raised;
  raised.moveTo(386, 222);
  raised.cubicTo(406, 196, 412, 170, 420, 132);
  raised.cubicTo(426, 104, 400, 96, 396, 122);
  raised.cubicTo(394, 146, 388, 168, 382, 182);
  raised.closeSubpath();
  w.polygon(polygonOf(raised));
  // Eyes with shines, round surprised mouth, pink cheeks.
  w.setNullPen();
  w.setBrush(QColor(20, 20, 40));
  w.ellipse(around(QPoint(190, 160), 22, 32));
  w.ellipse(around(QPoint(290, 160), 22, 32));
  w.setBrush(Qt::white);
  w.ellipse(around(QPoint(198, 148), 7, 9));
  w.ellipse(around(QPoint(298, 148), 7, 9));
  w.setBrush(QColor(255, 185, 200));
  w.ellipse(around(QPoint(150, 214), 20, 12));
  w.ellipse(around(QPoint(330, 214), 20, 12));
  w.setPen(outline, 4);
  w.setBrush(QColor(70, 20, 40));
  w.ellipse(around(QPoint(240, 240), 26, 32));
  w.setNullPen();
  w.setBrush(QColor(240, 100, 120));
  // Half discs are drawn as pies over a full diameter, which every reader gets right.
  w.pie(around(QPoint(240, 256), 14, 12), QPoint(226, 256), QPoint(254, 256));
  w.text(QPoint(300, 4), "BOE !", 44, QColor(60, 70, 160), true);
}

void drawVampire(WmfWriter& w) {  // 336 x 342
  const QColor outline(30, 20, 40);
  w.setPolyFillMode(true);
  // The cape: black outside, red inside, with a high pointed collar.
  QPainterPath cape;
  cape.moveTo(168, 170);
  cape.cubicTo(110, 170, 40, 200, 14, 330);
  cape.lineTo(322, 330);
  cape.cubicTo(296, 200, 226, 170, 168, 170);
  cape.closeSubpath();
  w.setPen(outline, 4);
  w.setBrush(QColor(25, 25, 35));
  w.polygon(polygonOf(cape));
  QPolygon collarLeft({QPoint(160, 196), QPoint(60, 110), QPoint(82, 168), QPoint(46, 170), QPoint(120, 214)});
  w.setBrush(QColor(200, 20, 40));
  w.polygon(collarLeft);
  w.polygon(mirroredX(collarLeft, 168));
  // Suit: white shirt front and a red bow tie.
  QPolygon shirt({QPoint(128, 200), QPoint(208, 200), QPoint(196, 330), QPoint(140, 330)});
  w.setBrush(Qt::white);
  w.polygon(shirt);
  w.setBrush(QColor(200, 20, 40));
  w.polygon(QPolygon({QPoint(168, 214), QPoint(140, 200), QPoint(140, 230)}));
  w.polygon(QPolygon({QPoint(168, 214), QPoint(196, 200), QPoint(196, 230)}));
  w.ellipse(around(QPoint(168, 214), 8, 8));
  w.setBrush(QColor(200, 200, 210));
  for (int y : {250, 278, 306}) w.ellipse(around(QPoint(168, y), 5, 5));
  // Ears, head and slicked hair with a pointed parting.
  w.setBrush(QColor(225, 240, 215));
  w.polygon(QPolygon({QPoint(96, 96), QPoint(62, 70), QPoint(84, 126)}));
  w.polygon(QPolygon({QPoint(240, 96), QPoint(274, 70), QPoint(252, 126)}));
  w.ellipse(QRect(84, 30, 168, 168));
  QPainterPath hair;
  hair.moveTo(84, 110);
  hair.cubicTo(74, 40, 120, 20, 168, 22);
  hair.cubicTo(216, 20, 262, 40, 252, 110);
  hair.cubicTo(232, 80, 200, 64, 180, 62);
  hair.lineTo(168, 92);
  hair.lineTo(156, 62);
  hair.cubicTo(136, 64, 104, 80, 84, 110);
  hair.closeSubpath();
  w.setBrush(QColor(20, 20, 30));
  w.polygon(polygonOf(hair));
  // Friendly face: eyebrows, eyes, rosy cheeks, a big smile with two small fangs.
  w.setPen(outline, 5);
  w.moveTo(QPoint(118, 102));
  w.lineTo(QPoint(148, 94));
  w.moveTo(QPoint(218, 102));
  w.lineTo(QPoint(188, 94));
  w.setNullPen();
  w.setBrush(Qt::white);
  w.ellipse(around(QPoint(136, 122), 15, 17));
  w.ellipse(around(QPoint(200, 122), 15, 17));
  w.setBrush(QColor(120, 20, 40));
  w.ellipse(around(QPoint(139, 125), 7, 8));
  w.ellipse(around(QPoint(197, 125), 7, 8));
  w.setBrush(QColor(255, 170, 180));
  w.ellipse(around(QPoint(112, 152), 14, 9));
  w.ellipse(around(QPoint(224, 152), 14, 9));
  w.setPen(outline, 4);
  w.setBrush(QColor(150, 20, 40));
  w.pie(QRect(128, 128, 80, 48), QPoint(128, 152), QPoint(208, 152));
  w.setPen(outline, 2);
  w.setBrush(Qt::white);
  w.polygon(QPolygon({QPoint(146, 152), QPoint(158, 152), QPoint(152, 166)}));
  w.polygon(QPolygon({QPoint(178, 152), QPoint(190, 152), QPoint(184, 166)}));
  // A little bat flying by: scalloped wings, a round body with ears.
  const QPolygon wing({QPoint(282, 30), QPoint(266, 16), QPoint(248, 22), QPoint(240, 36), QPoint(250, 32),
                       QPoint(256, 40), QPoint(264, 34), QPoint(272, 42), QPoint(278, 36)});
  w.setNullPen();
  w.setBrush(QColor(90, 40, 120));
  w.polygon(wing);
  w.polygon(mirroredX(wing, 286));
  w.ellipse(around(QPoint(286, 32), 7, 10));
  w.polygon(QPolygon({QPoint(280, 26), QPoint(281, 16), QPoint(285, 24)}));
  w.polygon(QPolygon({QPoint(292, 26), QPoint(291, 16), QPoint(287, 24)}));
  w.setBrush(QColor(255, 230, 80));
  w.ellipse(around(QPoint(283, 29), 2, 2));
  w.ellipse(around(QPoint(289, 29), 2, 2));
}

void drawDrink(WmfWriter& w) {  // 304 x 358
  const QColor outline(40, 60, 90);
  w.setPolyFillMode(true);
  // Saucer-shaped shadow under the glass.
  w.setNullPen();
  w.setBrush(QColor(200, 210, 225));
  w.ellipse(QRect(50, 318, 200, 32));
  // The glass and the orange lemonade in it.
  const QPolygon glass({QPoint(62, 70), QPoint(238, 70), QPoint(214, 330), QPoint(86, 330)});
  w.setPen(outline, 4);
  w.setBrush(QColor(232, 242, 250));
  w.polygon(glass);
  const QPolygon drink({QPoint(71, 120), QPoint(229, 120), QPoint(209, 318), QPoint(91, 318)});
  w.setNullPen();
  w.setBrush(QColor(255, 160, 30));
  w.polygon(drink);
  w.setBrush(QColor(255, 200, 90));
  w.polygon(QPolygon({QPoint(80, 120), QPoint(112, 120), QPoint(122, 318), QPoint(96, 318)}));
  // Ice cubes and bubbles.
  w.setPen(QColor(150, 190, 220), 2);
  w.setBrush(QColor(225, 245, 255));
  w.roundRect(QRect(100, 132, 44, 40), 8, 8);
  w.roundRect(QRect(150, 150, 42, 40), 8, 8);
  w.setBrush(QColor(255, 225, 160));
  for (QPoint b : {QPoint(120, 220), QPoint(168, 246), QPoint(140, 280), QPoint(186, 210), QPoint(110, 262)})
    w.ellipse(around(b, 7, 7));
  // A striped straw.
  QPolygon straw({QPoint(170, 290), QPoint(182, 292), QPoint(218, 40), QPoint(260, 10), QPoint(266, 20),
                  QPoint(228, 46)});
  w.setPen(outline, 3);
  w.setBrush(Qt::white);
  w.polygon(straw);
  w.setNullPen();
  w.setBrush(QColor(230, 40, 60));
  for (int i = 0; i < 5; ++i) {
    const int y = 80 + i * 44;
    const double t = (290.0 - y) / 250.0;  // position along the straw
    const int x = static_cast<int>(176 + t * 45);
    w.polygon(QPolygon({QPoint(x - 6, y), QPoint(x + 7, y), QPoint(x + 5, y + 14), QPoint(x - 8, y + 14)}));
  }
  // A slice of lemon on the rim.
  w.setPen(QColor(170, 140, 0), 3);
  w.setBrush(QColor(250, 230, 60));
  w.pie(QRect(12, 24, 96, 96), QPoint(108, 72), QPoint(12, 72));
  w.setNullPen();
  w.setBrush(QColor(255, 250, 170));
  w.pie(QRect(24, 36, 72, 72), QPoint(96, 72), QPoint(24, 72));
  w.setPen(QColor(230, 200, 40), 2);
  for (QPoint end : {QPoint(30, 60), QPoint(44, 44), QPoint(60, 38), QPoint(76, 44), QPoint(90, 60)}) {
    w.moveTo(QPoint(60, 72));
    w.lineTo(end);
  }
  // Bubbles rising above the glass.
  w.setPen(QColor(120, 170, 220), 2);
  w.setNullBrush();
  w.ellipse(around(QPoint(140, 44), 8, 8));
  w.ellipse(around(QPoint(170, 22), 6, 6));
  w.arc(QRect(116, 4, 24, 24), QPoint(140, 16), QPoint(116, 16));
}

}  // namespace

std::vector<VectorPicture> linkVectorPictures() {
  return {
      {"spook.wmf", 465, 464, drawGhost},
      {"vampier.wmf", 336, 342, drawVampire},
      {"drankje.wmf", 304, 358, drawDrink},
  };
}

}  // namespace picsa
