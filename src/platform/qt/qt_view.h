#pragma once
// The Qt view of the runtime: a window for each shown screen.
#include <map>

#include "model/runtime.h"
#include "model/settings.h"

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
  // How the windows shown from now on lay out a full-screen lesson.
  void setScale(ScreenScale scale) { scale_ = scale; }

 private:
  std::map<const Screen*, ScreenWindow*> windows_;
  ScreenScale scale_ = ScreenScale::Natural;
};

}  // namespace kd
