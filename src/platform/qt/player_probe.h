#pragma once
// The desktop's players asked, for the media check, whether they would play
// a file: FluidSynth for the tunes, the clip decoders (the program's own
// reader, FFmpeg for anything else) for the clips and the film.
#include <string>

#include "lesson/screen_check.h"

namespace kd {

class DesktopPlayerProbe final : public PlayerProbe {
 public:
  bool tunePlays(const std::string& path) override;
  bool showsFirstPicture(const std::string& path, bool film) override;
};

}  // namespace kd
