#pragma once
// The Qt view of the runtime: a window for each shown screen.
#include <QSize>
#include <map>
#include <optional>

#include "model/lesson_placement.h"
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
  // How the windows shown from now on lay out a full-screen lesson; without
  // a setting, as scaleFor decides for the primary screen.
  void setScale(std::optional<ScreenScale> scale) { scale_ = scale; }

 private:
  std::map<const Screen*, ScreenWindow*> windows_;
  std::optional<ScreenScale> scale_;
};

// The scale for the primary screen of `screenSize` (device-independent
// pixels): see the shared scaleFor.
ScreenScale scaleFor(std::optional<ScreenScale> setting, QSize screenSize);

}  // namespace kd
