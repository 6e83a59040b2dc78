#pragma once
// The platform the screen tests run on: a virtual clock that tests advance,
// scripted dialog answers, and a log of everything shown, played and opened.
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "chapters/all_screens.h"
#include "chapters/spyware/spyware_screens.h"
#include "fake_facts.h"
#include "model/platform.h"
#include "model/runtime.h"

namespace kd::test {

class VirtualClock : public Clock {
 public:
  std::int64_t nowMs() const override { return now_; }
  TimerId startOneShot(int ms, Callback callback) override;
  void cancel(TimerId id) override;
  // Moves time forward, firing every due callback in order of its time.
  void advance(std::int64_t ms);
  // Moves time forward without firing anything (the UI thread was blocked);
  // what fell due fires at the next advance.
  void skip(std::int64_t ms) { now_ += ms; }
  size_t pending() const { return queue_.size(); }

 private:
  std::int64_t now_ = 0;
  std::uint64_t nextId_ = 1;
  std::map<std::pair<std::int64_t, std::uint64_t>, Callback> queue_;  // (due, id)
};

class FakePlatform;

class FakeMediaPlayer : public MediaPlayer {
 public:
  FakeMediaPlayer(FakePlatform& platform, std::string kind) : platform_(platform), kind_(std::move(kind)) {}
  void setFileName(const std::string& path) override;
  void play() override;
  void stop() override;
  int playState() const override { return state_; }
  void setPlayCount(int count) override { playCount_ = count; }

  const std::string& fileName() const { return file_; }
  int playCount() const { return playCount_; }
  // The player reaches the end of its last repeat.
  void finish() { state_ = kStopped; }
  // A state other than stopped or playing (e.g. still opening).
  void forceState(int state) { state_ = state; }

 private:
  FakePlatform& platform_;
  std::string kind_;
  std::string file_;
  int state_ = kStopped;
  int playCount_ = 1;
};

class FakePlatform : public Platform {
 public:
  struct Message {
    std::string text;
    int flags;
    std::string title;
  };
  struct Input {
    std::string prompt, title, defaultAnswer;
  };

  VirtualClock virtualClock;
  // Everything that happened, in order: "message <text>", "input <prompt>",
  // "sound <bytes>", "open <url>", "show <screen>", "hide <screen>",
  // "unload <screen>", "<kind> file <path>", "<kind> play", "<kind> stop", "quit".
  std::vector<std::string> log;
  std::vector<Message> messages;
  std::vector<Input> inputs;
  std::vector<std::vector<std::uint8_t>> soundsPlayed;
  std::deque<std::string> inputAnswers;  // empty: the default answer is accepted
  std::deque<int> messageAnswers;        // empty: OK / Yes
  std::set<std::string> missingFiles;    // pictures, tunes and clips that do not exist
  // Pictures are read from the disk and must decode (see decodePicture);
  // otherwise any path not in missingFiles gives a 32 x 32 picture.
  bool picturesFromDisk = false;
  std::vector<double> randomScript;      // used first, then the unseeded generator
  std::function<Picture(std::span<const std::uint8_t>)> decoder;  // for decodePicture
  std::string programFolderValue = "/opt/klaverdak";
  std::string currentDirectoryValue = "/opt/klaverdak";
  // Files the program reads (settings, sounds, animations); a path not here
  // is read from the disk, so media tests can use the kit itself.
  std::map<std::string, std::vector<std::uint8_t>> files;
  void addFile(const std::string& path, std::string_view bytes) {
    files[path].assign(bytes.begin(), bytes.end());
  }
  // By default a sound effect ends at once, its length skipped on the clock
  // (nothing fires meanwhile); with soundsTakeTime it ends when the clock
  // has been advanced by its length, so a test can act while it plays.
  bool soundsTakeTime = false;
  // By default a dialog is answered at once; with holdDialogs it stays open
  // until answerDialog() (input to the screens is dropped meanwhile).
  bool holdDialogs = false;
  std::deque<std::function<void()>> openDialogs;
  void answerDialog() {
    auto answer = std::move(openDialogs.front());
    openDialogs.pop_front();
    answer();
  }
  // By default a screen's files are at hand; the screens named in
  // fetchedScreens are fetched as in the browser, and arrive when
  // arrive(name) is called.
  std::set<std::string, std::less<>> fetchedScreens;
  std::map<std::string, std::vector<std::function<void()>>, std::less<>> fetching;
  void whenScreenReady(std::string_view name, std::function<void()> ready) override {
    if (!fetchedScreens.contains(name)) {
      ready();
      return;
    }
    log.push_back("fetch " + std::string(name));
    fetching[std::string(name)].push_back(std::move(ready));
  }
  void arrive(const std::string& name) {
    fetchedScreens.erase(name);
    auto waiting = std::move(fetching[name]);
    fetching.erase(name);
    for (auto& ready : waiting) ready();
  }
  // The desktop's double-click interval. The chapter tests click one control
  // after another at the same moment, so it is 0 unless a test of the input
  // gate sets it.
  int doubleClickMs = 0;
  bool quitCalled = false;

  Clock& clock() override { return virtualClock; }
  void showMessage(const std::string& text, int flags, const std::string& title, Answer answered) override;
  void askInput(const std::string& prompt, const std::string& title, const std::string& defaultAnswer,
                Typed answered) override;
  int doubleClickIntervalMs() const override { return doubleClickMs; }
  Picture loadPicture(const std::string& path) override;
  Picture decodePicture(std::span<const std::uint8_t> bytes) override;
  Size measureText(const std::string& text, const Font& font) override;
  int twipsPerPixelX() const override { return 15; }
  int twipsPerPixelY() const override { return 15; }
  std::string programFolder() const override { return programFolderValue; }
  std::string currentDirectory() const override { return currentDirectoryValue; }
  double rnd() override;
  void playSound(std::span<const std::uint8_t> wav, std::function<void()> ended) override;
  std::unique_ptr<MediaPlayer> createMusicPlayer() override;
  std::unique_ptr<MediaPlayer> createClipPlayer() override;
  std::unique_ptr<MediaPlayer> createFilmPlayer() override;
  void openUrl(const std::string& url) override { log.push_back("open " + url); }
  FileBytes readFile(const std::string& path, std::size_t maxBytes) override;
  void quit() override {
    quitCalled = true;
    log.push_back("quit");
  }

  bool logged(const std::string& entry) const;
  // Position of an entry in the log, or -1.
  int logIndex(const std::string& entry) const;

 private:
  // Answers a dialog now, or when the test answers it (holdDialogs).
  void answer(std::function<void()> answering);
  StartupRandom random_;
  size_t scriptPos_ = 0;
};

// Records the screens shown, hidden and unloaded into the platform's log.
class RecordingView : public ViewObserver {
 public:
  explicit RecordingView(FakePlatform& platform) : platform_(platform) {}
  void screenShown(Screen& s) override { platform_.log.push_back("show " + s.name()); }
  void screenHidden(Screen& s) override { platform_.log.push_back("hide " + s.name()); }
  void screenUnloaded(Screen& s) override { platform_.log.push_back("unload " + s.name()); }
  void screenChanged(Screen&) override {}

 private:
  FakePlatform& platform_;
};

// A whole program on the fake platform: every screen registered. The
// spyware chapter reads its facts from `facts` under a Belgian setting.
struct Program {
  FakePlatform platform;
  RecordingView view{platform};
  FakeFacts facts;
  Runtime runtime{platform};
  ChapterOfScreen chapterOf;  // the chapter each screen belongs to
  Program();
  Screen& visible() const;
  void advance(std::int64_t ms) { platform.virtualClock.advance(ms); }
};

// Shows a new instance of `name`, as a handover would.
// The names of every screen the program has.
inline std::vector<std::string> allScreenNames() { return Program().runtime.screenNames(); }

inline Screen& openScreen(Program& p, std::string_view name) {
  Screen& s = p.runtime.newInstance(name);
  p.runtime.dispatch([&] { p.runtime.show(s); });
  return s;
}

// Some screens offer their way on only after the pupil has done what they
// ask (the download example's steps, the virus attack's timeline): click
// what they offer, in order, and let time pass, until `wanted` can be used.
// False when it never can, or when another screen showed meanwhile.
inline bool bringOn(Program& p, Screen& s, const Control& wanted) {
  auto usable = [&] { return wanted.visible() && wanted.enabled(); };
  for (int round = 0; round < 10 && !usable(); ++round) {
    const std::vector<Control*> controls = s.zOrder();
    for (Control* c : controls) {
      const bool offered = c->kind() == Kind::Button || c->props().mousePointer == kPointerCustom;
      if (c == &wanted || !offered || !c->visible() || !c->enabled() || s.definition().flowRow(c->name())) continue;
      s.click(*c);
      if (&p.visible() != &s) return false;
      if (usable()) return true;
    }
    p.advance(7000);
    if (&p.visible() != &s) return false;
  }
  return usable();
}

}  // namespace kd::test
