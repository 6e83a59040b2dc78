#pragma once
// The program's check of itself: its screens' wiring (checked on every
// start) and the media kit every screen names (`klaverdak --check`, run by
// a school after replacing media). Each fault is one line that names the
// screen: "frmKlaverdak1: picture Beeld/surfen.gif missing".
#include <span>
#include <string>
#include <vector>

#include "model/platform.h"
#include "model/runtime.h"
#include "model/screen.h"

namespace kd {

// Every registered screen's definition, without making an instance.
std::vector<ScreenDef> screenDefinitions(const Runtime& runtime);

// Flow rows that name no control of their screen or no screen among
// `screens`, and control names given to more than one control (the
// elements of a control array share theirs).
std::vector<std::string> checkWiring(std::span<const ScreenDef> screens);

struct MediaCheck {
  std::vector<std::string> faults;
  int files = 0;  // distinct files of the media kit looked at
};

// Every file `screen` names (pictures, animations, sound effects, tunes,
// clips, the film), at the path the program opens it from; a stored
// resource as ":/name". Each once, in the order the definition names them.
std::vector<std::string> mediaPathsOf(const Platform& platform, const ScreenDef& screen);
// Of those, the pictures, and the animated GIFs.
std::vector<std::string> picturePathsOf(const Platform& platform, const ScreenDef& screen);
std::vector<std::string> animationPathsOf(const Platform& platform, const ScreenDef& screen);

// The players the program plays tunes, clips and the film with, asked
// whether they would play a file. The desktop's are FluidSynth and the clip
// decoders (platform/qt/player_probe.h).
class PlayerProbe {
 public:
  virtual ~PlayerProbe() = default;
  // The music player reads every track of the tune.
  virtual bool tunePlays(const std::string& path) = 0;
  // The clip player (or the film player) shows the file's first picture.
  virtual bool showsFirstPicture(const std::string& path, bool film) = 0;
};

// Every picture, animation, sound effect, tune and clip the screens name,
// looked for where the program looks for it: present, and decoding as the
// program decodes it: every frame of a GIF, the tracks of a tune, the first
// picture of a clip and of the film through `players`.
MediaCheck checkMedia(Platform& platform, std::span<const ScreenDef> screens, PlayerProbe& players);

}  // namespace kd
