#pragma once
// Loading the kit's files for the contact sheet: stills (every image of a
// file, so icons and cursors show all their sizes), the frames of animated
// GIFs with their delays, and a first and a middle frame of clips and films.
// Nothing here throws: a file that cannot be read comes back with `error`
// set, so the sheet can show it in place of the picture.
#include <vector>

#include <QImage>
#include <QString>

namespace contactsheet {

struct Still {
  QImage image;       // null when nothing could be decoded
  QString format;     // what the content turned out to be ("gif", "wmf", ...)
  QString note;       // extra line for the caption (hot spot, image index)
};

struct StillFile {
  std::vector<Still> images;
  QString error;      // empty when every image decoded
};

// Any picture Qt reads, and placeable metafiles through the program's reader.
StillFile loadStill(const QString& path);

struct GifFrame {
  QImage image;
  int delayMs = 0;
};

struct Animation {
  std::vector<GifFrame> frames;
  QString format;
  int loopCount = 0;  // Qt's value: -1 forever, 0 once, n times
  QString error;
};

Animation loadAnimation(const QString& path);

struct ClipFrames {
  QImage first;
  QImage middle;
  double middleSeconds = 0;  // time stamp of the middle frame
  double durationSeconds = 0;
  int width = 0;
  int height = 0;
  double fps = 0;
  long long frameCount = 0;  // from the container; 0 when it does not say
  QString container;
  QString videoCodec;
  QString audioCodec;        // empty when the file has no sound
  QString error;
};

ClipFrames loadClip(const QString& path);

// True when every pixel of the picture is the same colour (or all of it is
// fully transparent): a frame that shows nothing.
bool isBlank(const QImage& image);

// The time stamp a "middle frame" should be looked for at. Files whose
// container gives no duration fall back to the stream's.
double middleTime(double containerSeconds, double streamSeconds);

}  // namespace contactsheet
