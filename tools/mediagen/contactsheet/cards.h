#pragma once
// The cards of the contact sheet: a picture with its caption, an animation
// with its strip of frames, a clip with two of its frames, and a red card
// for a file that does not decode.
#include <QSize>
#include <QString>
#include <QStringList>

#include "decode.h"
#include "sheet.h"

namespace contactsheet {

// The size a picture is shown at: shrunk to fit `box`, keeping its shape;
// pictures no larger than `tiny` on either side (icons, cursors, small
// clips) are doubled so they can be made out. `factor` is the scale used.
QSize thumbnailSize(QSize picture, QSize box, double& factor, int tiny = 64);

Card stillCard(const QString& name, const Still& still, const QStringList& warnings,
               const QString& error);
Card animationCard(const QString& name, const Animation& animation);
Card clipCard(const QString& name, const ClipFrames& clip);
Card failedCard(const QString& name, const QString& error);

}  // namespace contactsheet
