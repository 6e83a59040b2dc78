// The tunes of the media kit, each a General MIDI arrangement.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "midi.h"

namespace audio {

struct Tune {
  std::string fileName;  // e.g. "cooleys.mid"
  std::function<MidiSong()> build;
};

const std::vector<Tune>& allTunes();

}  // namespace audio
