#pragma once
// A platform that shows nothing, plays nothing and whose clock stands still:
// for the tools, checks and benchmarks that run screen code (the GIF
// splitter, a screen's Load) without a desktop. Dialogs are answered at once
// and their texts kept; pictures and files are the one thing such a user
// must say where to take from.
#include <memory>
#include <string>
#include <vector>

#include "model/platform.h"

namespace kd {

class StillClock : public Clock {
 public:
  std::int64_t nowMs() const override { return 0; }
  TimerId startOneShot(int, Callback) override { return 0; }
  void cancel(TimerId) override {}
};

class QuietPlatform : public Platform {
 public:
  std::vector<std::string> messages;  // every message box's text, in order

  Clock& clock() override { return clock_; }
  void showMessage(const std::string& text, int flags, const std::string&, Answer answered) override {
    messages.push_back(text);
    if (answered) answered((flags & mb::kYesNo) == mb::kYesNo ? mb::kYes : mb::kOk);
  }
  void askInput(const std::string&, const std::string&, const std::string& defaultAnswer, Typed answered) override {
    if (answered) answered(defaultAnswer);
  }
  Size measureText(const std::string&, const Font&) override { return {}; }
  int twipsPerPixelX() const override { return 15; }
  int twipsPerPixelY() const override { return 15; }
  double rnd() override { return 0; }
  void playSound(std::span<const std::uint8_t>, std::function<void()> ended) override {
    if (ended) ended();
  }
  std::unique_ptr<MediaPlayer> createMusicPlayer() override { return std::make_unique<IdleMediaPlayer>(); }
  std::unique_ptr<MediaPlayer> createClipPlayer() override { return std::make_unique<IdleMediaPlayer>(); }
  std::unique_ptr<MediaPlayer> createFilmPlayer() override { return std::make_unique<IdleMediaPlayer>(); }
  void openUrl(const std::string&) override {}
  void quit() override {}

 private:
  StillClock clock_;
};

}  // namespace kd
