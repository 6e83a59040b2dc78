#pragma once
// Everything the screens need from outside the model goes through these
// interfaces: the program implements them on Qt, SDL, FluidSynth and FFmpeg,
// the tests with a fake that records what was shown and played.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/types.h"

namespace kd {

class Clock {
 public:
  using Callback = std::function<void()>;
  using TimerId = std::uint64_t;
  virtual ~Clock() = default;
  virtual std::int64_t nowMs() const = 0;
  // Calls `callback` once, `ms` milliseconds from now, on the UI thread.
  virtual TimerId startOneShot(int ms, Callback callback) = 0;
  virtual void cancel(TimerId id) = 0;
};

// Message box flags and answers, as the screens write them.
namespace mb {
inline constexpr int kOkOnly = 0;
inline constexpr int kYesNo = 4;
inline constexpr int kCritical = 16;
inline constexpr int kQuestion = 32;
inline constexpr int kExclamation = 48;
inline constexpr int kInformation = 64;
inline constexpr int kOk = 1;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;
}  // namespace mb
inline constexpr const char* kProgramTitle = "Klaverdak";

// The player behind the music host and the clip controls. Giving it a file
// starts playing by itself; it plays its file `playCount` times in a row.
class MediaPlayer {
 public:
  static constexpr int kStopped = 0;
  static constexpr int kPlaying = 2;
  virtual ~MediaPlayer() = default;
  virtual void setFileName(const std::string& path) = 0;
  virtual void play() = 0;
  virtual void stop() = 0;
  virtual int playState() const = 0;
  virtual void setPlayCount(int count) = 0;
};

// A whole file read into memory.
struct FileBytes {
  enum class Status { Ok, Missing, Unreadable };
  Status status = Status::Missing;
  std::vector<std::uint8_t> bytes;
  bool ok() const { return status == Status::Ok; }
};

// The most the program reads of each kind of file. A bigger file is damaged
// or not ours; reading it whole could take all memory.
namespace file_cap {
inline constexpr std::size_t kSettings = 64 * 1024;
inline constexpr std::size_t kPicture = 16 * 1024 * 1024;
inline constexpr std::size_t kAnimation = 16 * 1024 * 1024;
inline constexpr std::size_t kSound = 16 * 1024 * 1024;
inline constexpr std::size_t kTune = 1024 * 1024;
inline constexpr std::size_t kClip = 64 * 1024 * 1024;
inline constexpr std::size_t kFilm = 256 * 1024 * 1024;
}  // namespace file_cap

// A player that never sounds: for hosts that are not playing yet and for
// tools that only split animations.
class IdleMediaPlayer : public MediaPlayer {
 public:
  void setFileName(const std::string&) override {}
  void play() override {}
  void stop() override {}
  int playState() const override { return kStopped; }
  void setPlayCount(int) override {}
};

// The narrow interfaces a platform offers. Code that needs one of them takes
// that one; the screens reach them all through Platform.

// Modal dialogs. They never block: the answer arrives through the callback,
// on the UI thread, once the pupil has answered (handlers await them, see
// Screen::message). The callback may be empty when nobody waits.
class Dialogs {
 public:
  using Answer = std::function<void(int)>;
  using Typed = std::function<void(std::string)>;
  virtual ~Dialogs() = default;
  // `flags` combine an icon (16, 32, 48, 64) and buttons (0 OK, 4 Yes/No);
  // the answer is mb::kOk, mb::kYes or mb::kNo.
  virtual void showMessage(const std::string& text, int flags, const std::string& title, Answer answered) = 0;
  // The answer is what was typed, or "" when the pupil cancelled.
  virtual void askInput(const std::string& prompt, const std::string& title, const std::string& defaultAnswer,
                        Typed answered) = 0;
};

// Pictures and text measuring.
class Pictures {
 public:
  virtual ~Pictures() = default;
  // GIF (first frame), JPEG, BMP, WMF, ICO, CUR from a file path or a ":/"
  // resource. Empty when the file is missing or cannot be decoded.
  virtual Picture loadPicture(const std::string& path) = 0;
  virtual Picture decodePicture(std::span<const std::uint8_t> bytes) = 0;
  // Size in twips of a one-line text, for auto-sized labels.
  virtual Size measureText(const std::string& text, const Font& font) = 0;
  virtual int twipsPerPixelX() const = 0;
  virtual int twipsPerPixelY() const = 0;
};

class Files {
 public:
  virtual ~Files() = default;
  // The whole regular file at `path` (settings, sound effects, animations),
  // when it holds at most `maxBytes` (one of file_cap); a bigger one is
  // Unreadable, anything but a regular file Missing.
  virtual FileBytes readFile(const std::string& path, std::size_t maxBytes) = 0;
  virtual std::string programFolder() const = 0;
  virtual std::string currentDirectory() const = 0;
  // Calls `ready` once the files the screen `name` reads are at hand: at
  // once from a disk; a platform that fetches its media (the browser) may
  // first fetch them, and calls `ready` later on the UI thread.
  virtual void whenScreenReady(std::string_view name, std::function<void()> ready) {
    (void)name;
    ready();
  }
};

// Sound effects. Playing never blocks: `ended` is called on the UI thread
// when the sound has finished. An empty or malformed image plays nothing and
// ends at once (`ended` may then run before playSound returns).
class Sounds {
 public:
  virtual ~Sounds() = default;
  virtual void playSound(std::span<const std::uint8_t> wav, std::function<void()> ended) = 0;
};

// The players of the music host, the clips and the film.
class Players {
 public:
  virtual ~Players() = default;
  virtual std::unique_ptr<MediaPlayer> createMusicPlayer() = 0;
  virtual std::unique_ptr<MediaPlayer> createClipPlayer() = 0;
  virtual std::unique_ptr<MediaPlayer> createFilmPlayer() = 0;
};

class Links {
 public:
  virtual ~Links() = default;
  // Opens a web address in the system's browser or a "mailto:" address in
  // the mail program. Failure is silent.
  virtual void openUrl(const std::string& url) = 0;
};

// What the input gate needs to know of the desktop.
class InputSettings {
 public:
  virtual ~InputSettings() = default;
  // Two clicks closer together than this are a double click.
  virtual int doubleClickIntervalMs() const { return 400; }
};

class Platform : public Dialogs,
                 public Pictures,
                 public Files,
                 public Sounds,
                 public Players,
                 public Links,
                 public InputSettings {
 public:
  ~Platform() override = default;

  virtual Clock& clock() = 0;
  // A number in [0, 1); never seeded, so every run draws the same sequence.
  virtual double rnd() = 0;
  // Ends the program: every window goes at once.
  virtual void quit() = 0;
};

// The generator behind rnd(): the classic unseeded 24-bit generator, so the
// same tunes come out of "Andere muziek" in every run.
class StartupRandom {
 public:
  double next() {
    state_ = (state_ * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    return static_cast<double>(state_) / 16777216.0;
  }

 private:
  std::uint32_t state_ = 0x50000;
};

}  // namespace kd
