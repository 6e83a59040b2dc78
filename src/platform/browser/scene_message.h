#pragma once
// The message that tells the page what changed in a layer's scene, in the
// one format scene_format.md describes. Plain C++: the native tests check
// it too.
#include <functional>
#include <string>

#include "lesson/scene.h"
#include "model/lesson_placement.h"

namespace kd::web {

// What the page knows the program's things by.
struct PageNames {
  std::function<int(const Picture&)> picture;           // 0: the page has no such picture
  std::function<std::string(const Font&)> font;         // the CSS font
  std::function<int(const MediaPlayer*)> player;        // 0: none
};

// The message for `changes` in `scene`, shown with `place`; empty when
// nothing changed.
std::string sceneMessage(const Scene& scene, const SceneChanges& changes, const LessonPlacement& place,
                         const PageNames& names);

// The colours as CSS; the system colours as a classic desktop shows them.
std::string cssColor(Color color);

// The texts of the scene whose lines reach past their label, so that a
// pupil would miss the last of them.
std::vector<std::string> cutTexts(const Scene& scene);

}  // namespace kd::web
