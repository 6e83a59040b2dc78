#pragma once
// Animated GIFs: the splitter that turns a GIF file into the frames of an
// image control array (each frame's delay in its Tag), and the frame player
// that shows them one after another, each for its own delay.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/screen.h"

namespace kd {

// The animation furniture: the hidden text box txtAnimGif, the timer
// tmrAnimGif (Interval 0) and the first frame image imgAnimGif(0).
std::vector<ControlDef> animGifControls(Rect imageRect);

// Splits the GIF at `pad` into `beelden`: element k shows frame k, its Tag
// holds the frame's delay in milliseconds, elements 1 and up are moved by the
// frame's offset. Shows the program's message and returns false when the
// file cannot be split. `laatsteFrame` becomes the highest element index.
bool laadGif(Screen& screen, const std::string& pad, ControlArray& beelden, int& laatsteFrame);

// Each frame of the animated GIF `gif` as the splitter decodes it: a GIF of
// its own. Nothing when the file does not split. (The browser decodes an
// animation's frames while the page is idle, before a screen shows them.)
std::vector<std::string> gifFrameImages(std::string_view gif);

// The frame player of one screen's animation.
class AnimGif {
 public:
  struct Options {
    // Show the next frame and set its delay at once (one screen's own player).
    bool showNextAtOnce = false;
    // Called after the first tick (the link sites play their sound there).
    std::function<void()> onFirstTick;
    // Stop the animation after this many ticks (0: never).
    int stopAfterTicks = 0;
  };

  explicit AnimGif(Screen& screen) : AnimGif(screen, Options{}) {}
  AnimGif(Screen& screen, Options options);

  void setOptions(Options options) { options_ = std::move(options); }

  // The Load step: fill txtAnimGif with the path, split, start the timer.
  void setUp(std::string_view gifFile);

  int frameNr() const { return frameNr_; }
  int laatsteFrame() const { return laatsteFrame_; }
  int ticks() const { return ticks_; }

 private:
  void tick();

  Screen& screen_;
  Options options_;
  Control& txtAnimGif_;
  Control& tmrAnimGif_;
  ControlArray& imgAnimGif_;
  int frameNr_ = 0;
  int laatsteFrame_ = 0;
  int ticks_ = 0;
};

}  // namespace kd
