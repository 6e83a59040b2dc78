#pragma once
// The runtime: creates screens by name, loads, shows, hides and unloads them,
// and ends the program. It also holds the program-wide state.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/platform.h"
#include "model/screen.h"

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

class Runtime {
 public:
  using Factory = std::function<std::unique_ptr<Screen>(Runtime&)>;

  explicit Runtime(Platform& platform);
  ~Runtime();

  Platform& platform() const { return platform_; }
  void setObserver(ViewObserver* observer) { observer_ = observer; }
  ViewObserver* observer() const { return observer_; }

  void registerScreen(std::string name, Factory factory);
  bool knows(std::string_view name) const;
  std::vector<std::string> screenNames() const;

  // A new instance, not loaded yet.
  Screen& newInstance(std::string_view name);
  // The shared instance: created on first use, the same object afterwards
  // (until it is unloaded).
  Screen& shared(std::string_view name);

  void load(Screen& screen);
  void show(Screen& screen);   // loads it first if needed
  void hide(Screen& screen);   // loads it first if needed
  void unload(Screen& screen);
  void endProgram();
  bool ended() const { return ended_; }
  // True while a screen's Load runs: only timers and painting go on then.
  bool isLoadingScreen() const { return loadingDepth_ > 0; }

  // Starts the program on its start-up screen.
  void start(std::string_view startScreen = "frmIntro");

  // Screens alive now (loaded or about to be).
  std::vector<Screen*> screens() const;
  // The visible screen shown last.
  Screen* visibleScreen() const;
  Screen* find(std::string_view name) const;  // the first loaded one

  // Runs an event handler; screens unloaded meanwhile are freed once the
  // outermost handler has returned.
  void dispatch(const std::function<void()>& handler);

  // Program-wide state.
  std::optional<std::string> gebruikersNaam;

 private:
  Platform& platform_;
  ViewObserver* observer_ = nullptr;
  std::map<std::string, Factory, std::less<>> factories_;
  std::vector<std::unique_ptr<Screen>> screens_;
  std::vector<std::unique_ptr<Screen>> graveyard_;
  std::map<std::string, Screen*, std::less<>> shared_;
  std::vector<Screen*> showOrder_;
  int dispatchDepth_ = 0;
  int loadingDepth_ = 0;
  bool ended_ = false;
};

}  // namespace kd
