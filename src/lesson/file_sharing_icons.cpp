/*
 * Lays out a row of framed icons, pairing names with pictures by their place in the row.
 */
#include "lesson/file_sharing_icons.h"

#include <string>

namespace kd {

std::vector<ControlDef> fileSharingIcons(int left, int top) {
  static constexpr const char* kNames[] = {"Image2", "Image4", "Image3", "Image1", "Image5"};
  std::vector<ControlDef> rows;
  // The picture number follows the place, not the name: at i = 1, Image4 gets :/fileshare2.gif.
  for (int i = 0; i < 5; ++i)
    rows.push_back(image(kNames[i], {left + 840 * i, top, 735, 735})
                       .stretched()
                       .framed()
                       .withPicture(":/fileshare" + std::to_string(i + 1) + ".gif"));
  return rows;
}

}  // namespace kd
