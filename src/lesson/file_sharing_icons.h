#pragma once
// The five file-sharing program icons stored with the program. The spyware
// and download chapters show the same pictures in the same order.
#include <vector>

#include "model/control.h"

namespace kd {

// The rows Image2, Image4, Image3, Image1 and Image5, left to right from
// `left`, 840 twips apart at `top`: 735 x 735, stretched, with a thin frame.
// They show a ring crossed by a four-lobed shape, a power plug, a head in a
// disc, a bear with headphones and a letter S on a diamond.
std::vector<ControlDef> fileSharingIcons(int left, int top);

}  // namespace kd
