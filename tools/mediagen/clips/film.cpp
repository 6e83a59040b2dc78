/*
 * Turns the scenes of the botnet film into a narrated and captioned video. Speech comes first:
 * `narrate` has every line spoken, and the measured lengths of the voices decide when lines and
 * scenes start. `makeFilm` then mixes voices and chords into one track and walks through the film
 * frame by frame, looking up the scene of that moment and letting `filmFrame` paint it. Sound and
 * picture both read the same timeline, which keeps them together. A failure in any of these steps
 * makes `makeFilm` return false.
 */
#include "film.h"

#include "filmscenes.h"
#include "mediawriter.h"
#include "narration.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <numbers>

namespace clips {

namespace {

constexpr double kLead = 0.8;      // picture before the first line of a scene: a breath between scenes
constexpr double kGap = 0.45;      // pause between two lines
constexpr double kTail = 0.75;     // picture after the last line
constexpr double kFirstLead = 1.2;
constexpr double kLastTail = 2.0;
constexpr double kFade = 0.3;      // dip to black between scenes
constexpr float kVoicePeak = 0.8f;
constexpr float kPadLevel = 0.022f;  // per tone of the soft background chords
const QRectF kCaptionBand(0, 220, 400, 80);
// Built from `kCaptionBand`, so it has to stay below it: constants in one file are initialised
// from top to bottom. The result is 380 by 70 pixels, the space `captionPixelSize` measures
// against.
const QRectF kCaptionArea = kCaptionBand.adjusted(10, 6, -10, -4);

// `lineStarts` and `voices` run parallel, one entry for each line of `scene`. `start` counts from
// the beginning of the film, `lineStarts` from the beginning of the scene, so the two are added to
// place a voice in the track.
struct TimedScene {
  const FilmScene* scene = nullptr;
  double start = 0;
  double length = 0;
  std::vector<qreal> lineStarts;  // within the scene
  std::vector<Sound> voices;
};

// A storyteller does not read every sentence alike: each line gets its own
// pitch and pace, going round these tables (lengths 7 and 5, so the pairs
// repeat only after 35 lines).
constexpr int kLinePitches[] = {50, 58, 45, 62, 53, 47, 60};
constexpr int kLineSpeeds[] = {160, 148, 170, 154, 165};

// Speaks every line and lays the scenes out one after another.
std::optional<std::vector<TimedScene>> narrate(QString* error) {
  QTemporaryDir scratch;
  if (!scratch.isValid()) {
    *error = QStringLiteral("no temporary folder: %1").arg(scratch.errorString());
    return std::nullopt;
  }
  std::vector<TimedScene> timeline;
  double clock = 0;
  // Counts on across the scenes, so a new scene does not fall back to the first pitch and pace.
  size_t spoken = 0;
  const auto& scenes = filmScenes();
  for (size_t s = 0; s < scenes.size(); ++s) {
    TimedScene timed;
    timed.scene = &scenes[s];
    timed.start = clock;
    double at = s == 0 ? kFirstLead : kLead;
    for (const QString& line : scenes[s].lines) {
      const Delivery delivery{kLinePitches[spoken % std::size(kLinePitches)],
                              kLineSpeeds[spoken % std::size(kLineSpeeds)]};
      ++spoken;
      auto voice = speakDutch(line, scratch.path(), error, delivery);
      if (!voice) return std::nullopt;
      // Trimmed before its length is used, so that `kGap` is the pause that is really heard
      // between two lines.
      trimSilence(*voice);
      timed.lineStarts.push_back(at);
      at += voice->seconds() + kGap;
      timed.voices.push_back(std::move(*voice));
    }
    // The loop also added a pause after the last line, which is taken off again. With a lead of
    // 0.8 s and two lines of 2 s, `at` ends at 5.7, and the scene lasts 5.7 - 0.45 + 0.75 = 6 s.
    timed.length = at - kGap + (s + 1 == scenes.size() ? kLastTail : kTail);
    clock += timed.length;
    std::printf("  scene %2zu at %5.1f s: %s\n", s + 1, timed.start, qPrintable(scenes[s].lines.front()));
    timeline.push_back(std::move(timed));
  }
  return timeline;
}

// Soft chords (C, A minor, F, G) that swell into one another under the voice.
void addBackgroundChords(std::vector<float>& track, int rate) {
  static constexpr double kChords[4][3] = {
      {261.63, 329.63, 392.00}, {220.00, 261.63, 329.63}, {174.61, 220.00, 261.63}, {196.00, 246.94, 293.66}};
  constexpr double kChordSeconds = 4.0;
  const double twoPi = 2 * std::numbers::pi;
  for (size_t i = 0; i < track.size(); ++i) {
    const double t = double(i) / rate;
    double sum = 0;
    // Two overlapping chords with raised-cosine windows add up to a steady level.
    for (int k = 0; k < 2; ++k) {
      // The second window runs half a slot behind the first, so a new chord peaks every two
      // seconds. At t = 0 the first window is at 0 and the second, in slot -1, is at its full 1.
      const double slot = std::floor(t / kChordSeconds - k * 0.5);
      const double phase = t / kChordSeconds - k * 0.5 - slot;  // 0..1 through this window
      const double window = 0.5 - 0.5 * std::cos(twoPi * phase);
      // The 8 keeps the index positive for slot -1: -2 + 1 + 8 = 7, which picks chord 3. At t = 2
      // the first window peaks with chord 0, at t = 4 the second with chord 1.
      const auto& chord = kChords[(static_cast<int>(slot) * 2 + k + 8) % 4];
      for (double f : chord) sum += window * (std::sin(twoPi * f * t) + 0.2 * std::sin(twoPi * 2 * f * t));
    }
    track[i] += float(sum * kPadLevel);
  }
}

std::vector<float> soundTrack(const std::vector<TimedScene>& timeline, double seconds, int rate) {
  std::vector<float> track(static_cast<size_t>(seconds * rate), 0.0f);
  addBackgroundChords(track, rate);
  float loudest = 0;
  for (const TimedScene& scene : timeline)
    for (const Sound& voice : scene.voices)
      for (float v : voice.samples) loudest = std::max(loudest, std::abs(v));
  // One gain for all voices keeps their differences in loudness. Voices peak at 0.8 and the chords
  // add at most 3 × 1.2 × 0.022, about 0.08, so the sum stays under 1. Complete silence keeps a
  // gain of 1 and avoids a division by zero.
  const float gain = loudest > 0 ? kVoicePeak / loudest : 1.0f;
  for (const TimedScene& scene : timeline) {
    for (size_t l = 0; l < scene.voices.size(); ++l) {
      const auto offset = static_cast<size_t>((scene.start + scene.lineStarts[l]) * rate);
      const auto& samples = scene.voices[l].samples;
      for (size_t i = 0; i < samples.size() && offset + i < track.size(); ++i) track[offset + i] += samples[i] * gain;
    }
  }
  // Fade the whole track in and out over a second.
  const size_t fade = static_cast<size_t>(rate);
  for (size_t i = 0; i < std::min(fade, track.size()); ++i) {
    const float k = float(i) / float(fade);
    track[i] *= k;
    track[track.size() - 1 - i] *= k;
  }
  for (float& v : track) v = std::clamp(v, -1.0f, 1.0f);
  return track;
}

// The line being spoken at this moment of the scene (the first before it starts).
const QString& currentLine(const TimedScene& scene, qreal seconds) {
  // Captions change 0.15 s ahead of the voice: a line that starts at 3.25 s is shown from 3.10 s.
  // Later matches overwrite earlier ones, which relies on `lineStarts` rising.
  size_t index = 0;
  for (size_t i = 0; i < scene.lineStarts.size(); ++i)
    if (seconds + 0.15 >= scene.lineStarts[i]) index = i;
  return scene.scene->lines[index];
}

void drawCaption(QPainter& p, const QString& line) {
  p.fillRect(kCaptionBand, QColor(25, 32, 70));
  p.fillRect(QRectF(0, kCaptionBand.top(), kCaptionBand.width(), 3), QColor(255, 200, 60));
  p.setFont(filmFont(captionPixelSize(line)));
  p.setPen(Qt::white);
  p.drawText(kCaptionArea, Qt::TextWordWrap | Qt::AlignCenter, line);
}

QImage filmFrame(const TimedScene& scene, double seconds) {
  QImage image(kFilmSize, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  Moment moment;
  moment.seconds = seconds;
  moment.length = scene.length;
  moment.lineStarts = scene.lineStarts;
  p.save();
  p.setClipRect(kStage);
  scene.scene->draw(p, moment);
  p.restore();
  drawCaption(p, currentLine(scene, seconds));
  // A short dip to black where scenes meet.
  const double edge = std::min(seconds, scene.length - seconds);
  // Both neighbours of a cut darken, so the dip lasts 0.6 s in all: black at the cut itself, about
  // half dark 0.15 s away from it. The caption is already painted and darkens along.
  if (edge < kFade) p.fillRect(image.rect(), QColor(0, 0, 0, int(255 * (1 - std::max(edge, 0.0) / kFade))));
  return image;
}

}  // namespace

// Tries sizes from 21 downwards and stops at the first that fits in both directions. Size 14 is
// the floor and is returned without being measured.
int captionPixelSize(const QString& line) {
  int size = kCaptionLargest;
  for (; size > kCaptionSmallest; --size) {
    const QRectF needed =
        QFontMetricsF(filmFont(size)).boundingRect(kCaptionArea, Qt::TextWordWrap | Qt::AlignCenter, line);
    if (needed.height() <= kCaptionArea.height() && needed.width() <= kCaptionArea.width()) break;
  }
  return size;
}

bool makeFilm(const QString& path, QString* error) {
  auto timeline = narrate(error);
  if (!timeline) return false;
  const double seconds = timeline->back().start + timeline->back().length;
  // The whole track is mixed at the rate of the first voice, so the loop below insists that the
  // others share it.
  const int rate = timeline->front().voices.front().sampleRate;
  for (const TimedScene& scene : *timeline)
    for (const Sound& voice : scene.voices)
      if (voice.sampleRate != rate) {
        *error = QStringLiteral("espeak-ng changed its sample rate");
        return false;
      }

  MediaWriter writer;
  VideoFormat video;
  video.codec = VideoFormat::Codec::Wmv2;
  video.size = kFilmSize;
  video.fps = kFilmFps;
  video.quantizer = 5;
  video.keyInterval = kFilmFps * 4;
  AudioFormat audio;
  audio.sampleRate = 44100;
  audio.bitRate = 64000;
  bool ok = writer.open(path, video, audio) && writer.setSoundTrack(soundTrack(*timeline, seconds, rate), rate);
  // Rounded up so the picture is not shorter than the sound: 100.01 s at 15 frames a second gives
  // 1501 frames.
  const int frames = static_cast<int>(std::ceil(seconds * kFilmFps));
  size_t current = 0;
  for (int f = 0; ok && f < frames; ++f) {
    const double t = double(f) / kFilmFps;
    while (current + 1 < timeline->size() && t >= (*timeline)[current + 1].start) ++current;
    const TimedScene& scene = (*timeline)[current];
    ok = writer.addFrame(filmFrame(scene, t - scene.start));
  }
  ok = ok && writer.finish();
  if (!ok) *error = QStringLiteral("%1: %2").arg(path, writer.error());
  return ok;
}

}  // namespace clips
