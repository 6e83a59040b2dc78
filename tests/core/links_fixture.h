#pragma once
// Chapter "foute links" on the fake platform: every sound effect holds its
// own name, so a test reads which one played, and every animation is three
// frames of 100 ms, so a test knows when each tick falls.
#include <string>
#include <vector>

#include "fake_platform.h"
#include "gif_fixture.h"
#include "media/media_paths.h"

namespace kd::test {

struct LinksProgram : Program {
  LinksProgram() {
    for (const char* sound : {"goed.wav", "fout2.wav", "applaus2.wav", "uhoh.wav", "intro.wav", "ohhh.wav",
                              "lachen2.wav", "ohno.wav", "telefoon.wav", "kassa.wav", "giddylaugh.wav"})
      platform.addFile(media::soundPath(platform, sound), sound);
    const std::string gif = makeGif(4, 4, {{10}, {10}, {10}}).bytes;
    for (const char* animation : {"band.gif", "leejoo.gif", "grappig.gif", "kleuren.gif", "schedel2.gif",
                                  "rekenen.gif", "telefoon.gif", "man.gif", "book.gif", "fiezie.gif"})
      platform.addFile(media::animationPath(platform, animation), gif);
  }

  // Shows a new instance of `name`, as a handover would.
  Screen& open(const std::string& name) {
    Screen& s = runtime.newInstance(name);
    runtime.dispatch([&] { runtime.show(s); });
    return s;
  }

  std::vector<std::string> played() const {
    std::vector<std::string> out;
    for (const auto& bytes : platform.soundsPlayed) out.emplace_back(bytes.begin(), bytes.end());
    return out;
  }
};

// Moves the pointer onto the middle of a control, as the pupil would.
inline void pointAt(Screen& s, const Control& c) {
  const Rect r = c.windowRect();
  s.mouseMoveAt(r.left + r.width / 2, r.top + r.height / 2);
}
// A place on the page where nothing lies.
inline void pointAtBarePage(Screen& s) { s.mouseMoveAt(11000, 7150); }

}  // namespace kd::test
