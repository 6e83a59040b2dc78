#pragma once
// A platform for the developer tools and benchmarks that run the GIF
// splitter without windows, sound or a clock.
#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "media/media_files.h"
#include "model/platform.h"
#include "platform/qt/qt_platform.h"

namespace kd::tools {

class NoClock : public Clock {
 public:
  std::int64_t nowMs() const override { return 0; }
  TimerId startOneShot(int, Callback) override { return 0; }
  void cancel(TimerId) override {}
};

// Just enough of a platform to split animations outside the program: Qt
// decodes the frames, messages are collected, nothing is shown or played.
class QuietPlatform : public Platform {
 public:
  std::vector<std::string> messages;

  Clock& clock() override { return clock_; }
  void showMessage(const std::string& text, int, const std::string&, Answer answered) override {
    messages.push_back(text);
    if (answered) answered(mb::kOk);
  }
  void askInput(const std::string&, const std::string&, const std::string& answer, Typed answered) override {
    if (answered) answered(answer);
  }
  Picture loadPicture(const std::string&) override { return nullptr; }
  // Every frame decoded at once, by the program's own picture decoder.
  Picture decodePicture(std::span<const std::uint8_t> bytes) override {
    return decodePictureBytes(bytes, "memory");
  }
  Size measureText(const std::string&, const Font&) override { return {}; }
  int twipsPerPixelX() const override { return 15; }
  int twipsPerPixelY() const override { return 15; }
  FileBytes readFile(const std::string& path, std::size_t maxBytes) override {
    return media::readFileFromDisk(path, maxBytes);
  }
  std::string programFolder() const override { return "."; }
  std::string currentDirectory() const override { return "."; }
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
  NoClock clock_;
};

}  // namespace kd::tools
