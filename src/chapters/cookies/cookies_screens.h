#pragma once
// The screens of chapter "cookies" that its register function puts together.
namespace kd {
struct LessonDef;
class Platform;
// What a cookie is, with six sample cookie records.
LessonDef frmKlaverdak5();
// The same records with what they give away marked: the marks lie under the
// text as `platform` measures it.
LessonDef frmKlaverdak5B(Platform& platform);
}  // namespace kd
