#pragma once
// The browser's platform: the page's clock, its dialogs, pictures decoded in
// the program and handed to the page's canvases, sound effects through Web
// Audio, the tunes and the film streamed by the page's own players, the
// kit's clips through our own AVI reader.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "media/picture_cache.h"
#include "model/platform.h"
#include "model/screen.h"
#include "platform/browser/web_addresses.h"

namespace kd::web {

// A picture the page holds as a canvas of its own, under `id`.
struct WebPicture : PictureData {
  int id = 0;
  int pixelWidth = 0, pixelHeight = 0;  // of the canvas; twice the size for a drawn metafile
  ~WebPicture() override;
};

class BrowserClock : public Clock {
 public:
  std::int64_t nowMs() const override;
  TimerId startOneShot(int ms, Callback callback) override;
  void cancel(TimerId id) override;
};

class WebPlatform : public Platform {
 public:
  Clock& clock() override { return clock_; }
  double rnd() override { return random_.next(); }
  void quit() override;

  void showMessage(const std::string& text, int flags, const std::string& title, Answer answered) override;
  void askInput(const std::string& prompt, const std::string& title, const std::string& defaultAnswer,
                Typed answered) override;

  Picture loadPicture(const std::string& path) override;
  Picture decodePicture(std::span<const std::uint8_t> bytes) override;
  Size measureText(const std::string& text, const Font& font) override;
  int twipsPerPixelX() const override { return 15; }
  int twipsPerPixelY() const override { return 15; }

  FileBytes readFile(const std::string& path, std::size_t maxBytes) override;
  std::string programFolder() const override { return kKitFolder; }
  std::string currentDirectory() const override { return kKitFolder; }
  // The page fetches the kit in packs: a handover waits until the files its
  // screen reads have come.
  void whenScreenReady(std::string_view name, std::function<void()> ready) override;
  // Screen `name` may open next: from the page's next idle moment on, its
  // files are fetched in the background and its pictures decoded while the
  // page has nothing else to do, so that the click that opens it waits for
  // neither.
  void prefetch(std::string_view name);
  // The screens' definitions, by name (set once the screens are known).
  using Definitions = std::function<ScreenDef(std::string_view name)>;
  void setDefinitions(Definitions definitions) { definitions_ = std::move(definitions); }

  void playSound(std::span<const std::uint8_t> wav, std::function<void()> ended) override;

  std::unique_ptr<MediaPlayer> createMusicPlayer() override;
  std::unique_ptr<MediaPlayer> createClipPlayer() override;
  std::unique_ptr<MediaPlayer> createFilmPlayer() override;

  void openUrl(const std::string& url) override;

  // A browser has no double-click setting of its own to read: Windows' and
  // most desktops' default.
  int doubleClickIntervalMs() const override { return 500; }

 private:
  // What a screen reads: every file, and of those the pictures.
  struct ScreenMedia {
    std::vector<std::string> files, pictures, animations;
    std::vector<std::string> families;  // the web fonts its texts are laid out in
  };
  const ScreenMedia& mediaOf(std::string_view name);
  // Whether a fetched file is in the page's file system; once there, it stays.
  bool fetched(const std::string& file);
  // The files of `name` the page has not fetched yet, one a line, and the
  // font families it shows that the page has not loaded ("face:" family).
  std::string missingFiles(std::string_view name);
  // Whether the file the program reads for `path` has come.
  bool present(const std::string& path);
  // The page's idle moments do one thing at a time: start fetching what a
  // next screen reads, decode one of its pictures or animation frames.
  void startFetching(const std::string& name);
  void warmPictures(std::string_view name);
  static void queueOnce(std::deque<std::string>& queue, std::string item);
  void workLater();
  void workNext();

  BrowserClock clock_;
  StartupRandom random_;
  // Every screen shows the lesson furniture: each picture is decoded and
  // handed to the page once.
  media::PictureCache pictures_;
  Definitions definitions_;
  std::map<std::string, ScreenMedia, std::less<>> media_;
  std::set<std::string> fetched_;
  // For the page's idle moments: the screens that may come next, by name;
  // their pictures and animations to decode, by path, and the frames of
  // the animations split so far.
  std::deque<std::string> nextScreens_, coldPictures_, coldAnimations_, coldFrames_;
  std::set<std::string> splitAnimations_;
  bool working_ = false;
};

// The CSS font that shows `font` in this page: cssFont with the styles the
// page's web fonts have drawn.
std::string pageFont(const Font& font);

}  // namespace kd::web
