// The chapter's mock browser: one picture of a whole browser window, with a
// transparent label over the pictured forward or back button.
#include "chapters/popups/popup_parts.h"

namespace kd {

LessonDef onMockBrowser(std::string name, BrowserButton button, std::vector<ControlDef> controls,
                        std::vector<FlowRow> flow) {
  const int buttonLeft = button == BrowserButton::Back ? 0 : 1200;
  std::vector<ControlDef> rows = {
      // First in the table, so it lies behind everything and loads first.
      image("imgScherm", {0, 0, 12015, 8055}).stretched().picture("website.gif"),
      label("lblVolgende", "", {buttonLeft, 720, 495, 495}).transparent().handPointer(),
  };
  for (ControlDef& c : controls) rows.push_back(std::move(c));
  return lessonScreen(std::move(name), std::move(rows), std::move(flow));
}

}  // namespace kd
