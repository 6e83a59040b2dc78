#pragma once
// The Qt view of the runtime: a window for each shown screen.
#include <QSize>
#include <map>
#include <optional>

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

// The scale a setting asks for; without one, fit where a screen of
// `screenSize` (device-independent pixels) holds the lesson area one and a
// half times in both directions, else natural: a lesson at 850 × 580 in the
// corner of a classroom screen is too small to read from the back.
ScreenScale scaleFor(std::optional<ScreenScale> setting, QSize screenSize);

}  // namespace kd
