// The sound effects of the media kit, synthesised.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dsp.h"

namespace audio {

struct Effect {
  std::string fileName;  // e.g. "klik.wav"
  std::function<Signal()> build;
};

const std::vector<Effect>& allEffects();

// Every effect is brought to one loudness before it is stored (EBU R128,
// integrated; a click by its momentary loudness), so that no sound jumps out
// or gets lost; peaks stay below the ceiling.
constexpr double kEffectLoudnessLufs = -18.0;
constexpr double kEffectCeilingDb = -1.0;

}  // namespace audio
