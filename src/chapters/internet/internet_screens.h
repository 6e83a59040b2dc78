#pragma once
// The screens of chapter "internet" that its register function puts together.
namespace kd {
struct LessonDef;
// What surfing brings, frmKlaverdak1, and what the internet is, frmKlaverdak1B.
LessonDef frmKlaverdak1();
LessonDef frmKlaverdak1B();
}  // namespace kd
