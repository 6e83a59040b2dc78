/*
 * Assembles a show-only screen by joining its row groups in order and handing them to
 * lessonScreen.
 */
#include "lesson/picture_page.h"

#include <iterator>

namespace kd {

LessonDef picturePage(PicturePage page) {
  std::vector<ControlDef> rows = std::move(page.pictures);
  rows.insert(rows.end(), std::make_move_iterator(page.texts.begin()), std::make_move_iterator(page.texts.end()));
  rows.push_back(std::move(page.forward));
  // Decided before page.animation is moved below. Without an animation the frame option is
  // ignored, since there is no imgAnimGif row to frame.
  const bool framed = page.animation && page.framedAnimation;
  LessonDef def = lessonScreen(std::move(page.name), std::move(rows), std::move(page.flow),
                               {.background = std::move(page.background), .animation = std::move(page.animation)});
  if (framed) def.row("imgAnimGif", 0).framed();
  return def;
}

}  // namespace kd
