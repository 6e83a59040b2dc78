#pragma once
// The runtime: creates screens by name, loads, shows, hides and unloads them,
// and ends the program. It also holds the program-wide state.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/double_click.h"
#include "model/platform.h"
#include "model/progress.h"
#include "model/screen.h"
#include "model/task.h"
#include "model/wait.h"

namespace kd {

// What the view wants to hear about.
class ViewObserver {
 public:
  virtual ~ViewObserver() = default;
  virtual void screenShown(Screen& screen) = 0;
  virtual void screenHidden(Screen& screen) = 0;
  virtual void screenUnloaded(Screen& screen) = 0;
  virtual void screenChanged(Screen& screen) = 0;
};

using Factory = std::function<std::unique_ptr<Screen>(Runtime&)>;

// A screen as the program knows it: its definition (which names it) and
// what makes an instance of it.
struct ScreenEntry {
  std::function<ScreenDef()> definition;
  Factory make;
};

// The entry of a screen class with handlers of its own, made from
// `definition` (a function returning its ScreenDef, or a LessonDef).
inline ScreenDef screenDefOf(ScreenDef def) { return def; }
template <class S, class Definition>
ScreenEntry screenClass(Definition definition) {
  return {[definition] { return screenDefOf(definition()); },
          [](Runtime& runtime) -> std::unique_ptr<Screen> { return std::make_unique<S>(runtime); }};
}

class Runtime final : public WaitHost {
 public:
  using Factory = kd::Factory;

  explicit Runtime(Platform& platform);
  ~Runtime() override;

  Platform& platform() const { return platform_; }
  void setObserver(ViewObserver* observer) { observer_ = observer; }
  ViewObserver* observer() const { return observer_; }
  // Who hears of the pupil's progress (a learning platform); nobody by default.
  void setProgress(std::unique_ptr<ProgressListener> progress) { progress_ = std::move(progress); }
  ProgressListener* progress() const { return progress_.get(); }

  // Adds a screen under the name its definition gives it. A name given twice
  // is a slip in the wiring and throws.
  void add(ScreenEntry entry);
  bool knows(std::string_view name) const;
  std::vector<std::string> screenNames() const;
  // The definition of a known screen (throws for an unknown name).
  ScreenDef definitionOf(std::string_view name) const;

  // A new instance, not loaded yet.
  Screen& newInstance(std::string_view name);
  // The shared instance: created on first use, the same object afterwards
  // (until it is unloaded).
  Screen& shared(std::string_view name);

  void load(Screen& screen);
  void show(Screen& screen);   // loads it first if needed
  // `from` gives way to a new instance of `target` once the target's files
  // are at hand: at once on a disk. While they are fetched, `from` stays as
  // it is and holds its input and timers as a playing sound does; the new
  // screen counts as shown in answer to the click that asked for it.
  void handOver(Screen& from, const std::string& target);
  void hide(Screen& screen);   // loads it first if needed
  void unload(Screen& screen);
  void endProgram();
  bool ended() const { return ended_; }
  // True while a screen's Load runs: only timers and painting go on then.
  bool isLoadingScreen() const { return loadingDepth_ > 0; }

  // Starts the program on its start-up screen; `seenAtMs`: when the pupil
  // first saw it, on the clock, if before now (see Screen::timersRunSince).
  void start(std::string_view startScreen = "frmIntro", std::optional<std::int64_t> seenAtMs = std::nullopt);

  // Screens alive now (loaded or about to be).
  std::vector<Screen*> screens() const;
  // The visible screen shown last.
  Screen* visibleScreen() const;
  Screen* find(std::string_view name) const;  // the first loaded one

  // Runs an event handler; screens unloaded meanwhile are freed once the
  // outermost handler has returned.
  void dispatch(const std::function<void()>& handler);

  // ---- the input gate ----------------------------------------------------
  // Input for `screen` arriving now: delivered at once, kept until a sound
  // effect has ended (clicks wait, as on the desktop), or dropped while a
  // dialog is open. A move replaces a move still waiting for the same screen.
  enum class InputKind { Move, Click };
  void input(Screen& screen, InputKind kind, std::function<void()> deliver);
  // Whether a click arriving at `atMs` on `place` (window twips: see
  // model/double_click.h) may act on `screen`: not the second click of a
  // double click whose first one led to this screen, however long the
  // screen took to load, nor one whose first one acted on this screen.
  bool clickPasses(const Screen& screen, std::int64_t atMs, const Rect& place);
  // The mouse button went down on `screen`; a release becomes a click only
  // on the screen it went down on.
  void pressed(const Screen& screen);
  bool releasedWherePressed(const Screen& screen);
  // A timer of `screen` fell due: fired now, or when the sound effect that
  // holds the screen has ended.
  void timerDue(Screen& screen, Control& timer, std::uint64_t arming);

  // ---- handlers that wait ------------------------------------------------
  // Runs a handler's task for `owner`: over at once, or kept until what it
  // waits for has happened. A task whose screen goes is taken down.
  void run(Task task, Screen& owner);
  bool soundPlaying() const { return soundWaits_ > 0; }
  bool dialogOpen() const { return dialogWaits_ > 0; }
  void waitBegan(WaitKind kind) override;
  void waitEnded(WaitKind kind) override;
  void resumeHandler(co::coroutine_handle<> handler) override;

  // Program-wide state.
  std::optional<std::string> gebruikersNaam;
  // The chapter a teacher's link opens after the name, instead of the first
  // lesson: the screen it starts on.
  std::optional<std::string> linkedChapter;
  // What the name box offers (a learning platform knows the pupil's name);
  // "iemand" when nothing is known.
  std::optional<std::string> suggestedName;

 private:
  struct WaitingInput {
    std::uint64_t screen;
    InputKind kind;
    std::function<void()> deliver;
  };
  struct DueTimer {
    std::uint64_t screen;
    Control* timer;
    std::uint64_t arming;
  };
  struct RunningTask {
    std::uint64_t screen;
    Task task;
  };
  Screen* bySerial(std::uint64_t serial) const;
  // After a sound has ended: the input that waited, then the timers.
  void deliverWaiting();
  // Whether a screen shown now answers a click (in its handler, or when its
  // sound has ended within the double-click interval).
  bool answersClick() const;
  void show(Screen& screen, bool answeringClick);
  // Takes down the tasks that are over or whose screen has gone.
  void reapTasks();

  Platform& platform_;
  ViewObserver* observer_ = nullptr;
  std::unique_ptr<ProgressListener> progress_;
  std::map<std::string, ScreenEntry, std::less<>> entries_;
  std::uint64_t nextSerial_ = 1;
  int soundWaits_ = 0;  // sounds playing and screens being fetched: both hold the input
  int dialogWaits_ = 0;
  std::deque<WaitingInput> waitingInput_;
  std::vector<DueTimer> dueTimers_;
  std::vector<RunningTask> tasks_;
  std::optional<std::int64_t> lastClickMs_;  // the last click that acted
  DoubleClicks doubleClicks_;                // within a screen
  std::int64_t dispatchStartedMs_ = 0;       // when the outermost handler began
  std::uint64_t pressedOn_ = 0;  // the screen the mouse button went down on
  std::vector<std::unique_ptr<Screen>> screens_;
  std::vector<std::unique_ptr<Screen>> graveyard_;
  std::map<std::string, Screen*, std::less<>> shared_;
  std::vector<Screen*> showOrder_;
  int dispatchDepth_ = 0;
  int loadingDepth_ = 0;
  bool ended_ = false;
};

}  // namespace kd
