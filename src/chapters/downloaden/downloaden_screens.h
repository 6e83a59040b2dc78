#pragma once
// Chapter "downloaden": the ground rules, a file travelling between two
// computers, a download step by step, then the dangers: misleading files,
// shocking pictures, a harmless virus attack, a film, copyright and the
// right to one's portrait.
#include <memory>

#include "lesson/lesson_screen.h"

namespace kd {

// The chapter's screens, one file each (the picture family shares one).
LessonDef frmKlaverdak7();
ScreenEntry exchangeScreen();
ScreenEntry downloadExampleScreen();
LessonDef frmKlaverdak7C();
LessonDef frmKlaverdak7C2();
LessonDef frmKlaverdak7E();
ScreenEntry virusAttackScreen();
ScreenEntry filmScreen();
ScreenEntry copyrightScreen();

}  // namespace kd
