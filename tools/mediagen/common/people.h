#pragma once
// The kit's one way of drawing people: flat cartoon figures with a dark
// outline, dot eyes, rosy cheeks and a simple mouth, as in the film and the
// animations. Pictures, clips and the film all draw their people with these.

#include <QColor>
#include <QPainter>
#include <QPointF>

namespace mediagen::people {

enum class Mood { Happy, Surprised, Worried, Sly, Sure, Laughing, Teasing, Screaming };
enum class Hair { Ponytail, Short, Bun, Bald, Curly };

struct Look {
  QColor skin{255, 221, 188};
  QColor hair{130, 75, 35};
  QColor shirt{160, 90, 200};
  QColor trousers{60, 90, 170};
  Hair hairStyle = Hair::Ponytail;
  bool glasses = false;
  bool child = true;
};

// The girl of the chat and film stories; the same look wherever she appears.
inline const Look kLotte{};

// Arms hang from the shoulders; 0 degrees is straight down, positive swings
// the arm outward and up.
struct Pose {
  qreal leftArm = 15;
  qreal rightArm = 15;
  Mood mood = Mood::Happy;
  qreal headTilt = 0;
  bool armsCrossed = false;  // both arms crossed in front of the chest: "no !"
};

inline constexpr QColor kOutline{45, 52, 70};

// Eyes, brows, cheeks and mouth on a head of radius r centred on c.
void face(QPainter& p, QPointF c, qreal r, Mood mood, qreal line);
// A head with its hair (and glasses) centred on `centre`, radius `radius`:
// for busts, faces on screens and figures seen over a desk.
void head(QPainter& p, const Look& look, QPointF centre, qreal radius, Mood mood, qreal tilt = 0);
// Shoulders and chest under a head of radius `headRadius`, for busts.
void shoulders(QPainter& p, const Look& look, QPointF headCentre, qreal headRadius);
// A standing person, feet at `feet`, `height` tall.
void person(QPainter& p, const Look& look, QPointF feet, qreal height, const Pose& pose);
// The line width the figures use at a given height.
qreal lineFor(qreal height);

}  // namespace mediagen::people
