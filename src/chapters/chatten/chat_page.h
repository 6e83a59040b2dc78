#pragma once
// The parts of the mock chat page: each has a hot spot that explains it
// under the mouse and a red ring drawn around it.
#include "model/control.h"

namespace kd {

struct ChatPart {
  const char* hotSpot;  // a transparent image without a picture, or one of the page's buttons
  const char* caption;  // the button's caption; null for an image
  Rect spot;
  const char* ring;
  ShapeKind ringShape;
  Rect ringRect;
  const char* explanation;
};

extern const ChatPart kChatParts[13];

}  // namespace kd
