#pragma once
// The chapter's last screen: a link can be a text, a button or a picture.
#include <memory>
#include "model/runtime.h"

namespace kd {
class Runtime;
class Screen;
}  // namespace kd

namespace kd::links {

struct CloseRow {
  const char* text;
  const char* addressKey;  // null: the maker's own site
  const char* icon;
  bool framed;
};
extern const CloseRow kCloseRows[10];

ScreenEntry chapterCloseScreen();

}  // namespace kd::links
