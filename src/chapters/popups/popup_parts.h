#pragma once
// The pieces of chapter "pop-ups" that its screens share, and the screens'
// definitions for the chapter's registration.
#include <string>
#include <vector>

#include "lesson/lesson_screen.h"

namespace kd {

// The hub: the demonstrations open from it and return to it.
inline constexpr const char* kHub = "frmKlaverdak3C";

// Which button of the pictured browser lblVolgende lies over.
enum class BrowserButton { Back, Forward };

// A lesson screen drawn on the chapter's mock browser: the browser picture
// imgScherm lies behind every other control, the transparent lblVolgende over
// one of its pictured buttons, and `controls` on top.
LessonDef onMockBrowser(std::string name, BrowserButton button, std::vector<ControlDef> controls,
                        std::vector<FlowRow> flow);

// The screens of the chapter.
ScreenEntry appearingScene();           // frmKlaverdak3
LessonDef frmKlaverdak3B();
LessonDef frmKlaverdak3C();
LessonDef frmKlaverdak3G();
// frmKlaverdak3D, frmKlaverdak3E and frmKlaverdak3F.
void registerDemonstrations(Runtime& runtime);

}  // namespace kd
