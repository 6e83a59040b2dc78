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

// Every effect is brought to this peak level before it is stored.
constexpr double kEffectPeakDb = -3.0;

}  // namespace audio
