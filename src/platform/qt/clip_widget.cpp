/*
 * Draws the player's current picture over the whole widget, fetching it only at paint time, so
 * several frameChanged signals before one repaint cost a single draw of the newest picture.
 */
#include "platform/qt/clip_widget.h"

#include <QPainter>

#include "platform/qt/clip_player.h"

namespace kd {

ClipWidget::ClipWidget(media::ClipPlayer* player, QWidget* parent)
    : QWidget(parent), player_(player) {
  // Every pixel is painted: Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (player) connect(player, &media::ClipPlayer::frameChanged, this, qOverload<>(&QWidget::update));
}

void ClipWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The QPointer turns null if the player is destroyed first; the widget then paints black.
  const QImage frame = player_ ? player_->currentFrame() : QImage();
  if (frame.isNull()) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(rect(), frame);
}

}  // namespace kd
