#pragma once
// GIF output for the media kit: still pictures and looping animations that
// the courseware's frame splitter can cut apart.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

namespace mediagen {

struct GifFrame { QImage image; int delayCs = 10; int left = 0, top = 0; };

// A still picture. Up to 256 colours are kept exactly; more are quantised
// (median cut refined by a few k-means rounds, Floyd-Steinberg dithered).
// Pixels with alpha below 128 become the transparent colour.
bool writeGif(const QString& path, const QImage& image);

// An animation: the NETSCAPE2.0 loop extension (loop forever) first, a
// Graphic Control Extension before every frame, each frame at its offset with
// its delay in hundredths of a second. All frames share one global palette.
// The bytes 00 21 F9 occur exactly once per frame, at its Graphic Control
// Extension, because the player cuts animations there; the palette order is
// changed until the encoding is clean. Fails (false, message on stderr) when
// that is impossible or the file cannot be written.
bool writeAnimatedGif(const QString& path, QSize screen, const std::vector<GifFrame>& frames);

// Why a GIF would not split into expectedFrames frames at its 00 21 F9
// sequences (each at a real Graphic Control Extension directly followed by
// the frame's Image Descriptor), or an empty string when it splits cleanly.
QString frameSplitProblem(const QByteArray& gif, int expectedFrames);

// The pictures the player builds: the bytes up to and including the 0x21 of
// the first 00 21 F9, followed by each frame's piece from its 0xF9 up to the
// 0x21 of the next separator (the last piece stops before the file's final
// two bytes). Empty when the data has no separator.
std::vector<QByteArray> splitAtFrameSeparators(const QByteArray& gif);

}  // namespace mediagen
