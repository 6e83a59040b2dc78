#pragma once
// The Qt view of the runtime: a window for each shown screen.
#include <map>

#include "model/runtime.h"

namespace kd {

class ScreenWindow;

class QtView : public ViewObserver {
 public:
  ~QtView() override;
  void screenShown(Screen& screen) override;
  void screenHidden(Screen& screen) override;
  void screenUnloaded(Screen& screen) override;
  void screenChanged(Screen& screen) override;

  ScreenWindow* windowOf(const Screen& screen) const;

 private:
  std::map<const Screen*, ScreenWindow*> windows_;
};

}  // namespace kd
