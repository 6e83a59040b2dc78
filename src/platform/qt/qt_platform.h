#pragma once
// The program's platform: Qt for windows, dialogs, pictures and time; SDL2
// and FluidSynth for sound and music; FFmpeg for clips and the film.
#include <QHash>
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <future>
#include <list>
#include <unordered_map>
#include <memory>
#include <vector>

#include "media/picture_cache.h"
#include "model/platform.h"

namespace kd {

namespace media {
class AudioEngine;
}

// A picture on Qt. The frames of an animation are decoded when first shown,
// so splitting a long animation costs no decoding up front.
struct QtPicture : PictureData {
  mutable QImage image;
  mutable QByteArray undecodedGif;
  const QImage& decoded() const;
  // A metafile keeps its records, so it can be drawn anew for a larger
  // device: the last such drawing and its scale.
  QByteArray metafile;
  mutable QImage sharper;
  mutable double sharperScale = 1.0;
};
// The image of a picture made by the Qt platform; null for anything else.
QImage imageOf(const Picture& picture);
// The image to draw where one pixel of the picture covers `deviceScale`
// device pixels: a metafile is drawn anew at that scale, any other picture
// is its image.
QImage imageAt(const Picture& picture, double deviceScale);

// Decodes a picture file's bytes: GIF (first frame), JPEG, BMP, ICO, CUR
// (with its hot spot) and placeable WMF. Empty when it cannot.
Picture decodePictureBytes(std::span<const std::uint8_t> bytes, const std::string& source);

class QtClock : public Clock {
 public:
  std::int64_t nowMs() const override;
  TimerId startOneShot(int ms, Callback callback) override;
  void cancel(TimerId id) override;

 private:
  TimerId nextId_ = 1;
  QHash<TimerId, QTimer*> timers_;
};

class QtPlatform : public Platform {
 public:
  QtPlatform();
  ~QtPlatform() override;

  Clock& clock() override { return clock_; }
  void showMessage(const std::string& text, int flags, const std::string& title, Answer answered) override;
  void askInput(const std::string& prompt, const std::string& title, const std::string& defaultAnswer,
                Typed answered) override;
  Picture loadPicture(const std::string& path) override;
  Picture decodePicture(std::span<const std::uint8_t> bytes) override;
  Size measureText(const std::string& text, const Font& font) override;
  int twipsPerPixelX() const override { return 15; }
  int twipsPerPixelY() const override { return 15; }
  FileBytes readFile(const std::string& path, std::size_t maxBytes) override;
  std::string programFolder() const override;
  std::string currentDirectory() const override;
  double rnd() override { return random_.next(); }
  void playSound(std::span<const std::uint8_t> wav, std::function<void()> ended) override;
  std::unique_ptr<MediaPlayer> createMusicPlayer() override;
  std::unique_ptr<MediaPlayer> createClipPlayer() override;
  std::unique_ptr<MediaPlayer> createFilmPlayer() override;
  void openUrl(const std::string& url) override;
  int doubleClickIntervalMs() const override;
  void quit() override;

  // Opens the sound device and starts the synthesiser on a thread of their
  // own, so neither holds up a window: the sound font then loads while the
  // pupil reads the first screens, and the start tune sounds as soon as the
  // main menu opens. The first sound or tune waits for it if need be.
  void prepareMusic();

  // Forgets every decoded picture (the benchmark measures first visits).
  void forgetPictures() { pictures_.clear(); }

 private:
  // Shows `box` application-modal without waiting; `answer` runs when the
  // pupil has closed it, and the box goes afterwards.
  void openBox(QDialog* box, std::function<void()> answer);
  media::AudioEngine& audio();

  // The sound device and the synthesiser, made on the preparing thread.
  struct PreparedAudio {
    std::unique_ptr<media::AudioEngine> engine;
    std::unique_ptr<MediaPlayer> music;  // after the engine: goes first
  };

  QtClock clock_;
  StartupRandom random_;
  media::PictureCache pictures_;
  std::vector<QPointer<QDialog>> openBoxes_;
  std::unique_ptr<media::AudioEngine> audio_;
  std::unique_ptr<MediaPlayer> preparedMusic_;  // after audio_: goes first
  std::future<PreparedAudio> preparing_;        // last: waited for first
};

}  // namespace kd
