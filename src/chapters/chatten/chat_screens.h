#pragma once
// The pieces of chapter "chatten" that its register function puts together.
#include <memory>
#include "model/runtime.h"

namespace kd {

class Runtime;
class Screen;

struct LessonDef;

// What chatting is, frmKlaverdak6.
LessonDef frmKlaverdak6();
// Where serious matters can be reported, frmKlaverdak6B.
ScreenEntry meldpuntenScreen();
// The mock chat page, frmKlaverdak6B2.
ScreenEntry chatPageScreen();
// The rules screens frmKlaverdak6C ... frmKlaverdak6H and the side screen frmKlaverdak6C2.
void registerChatRules(Runtime& runtime);

}  // namespace kd
