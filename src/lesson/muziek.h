#pragma once
// The background music: one shared, never shown host screen "frmMuziek"
// whose player plays the tunes, and the three operations on it.
#include <memory>

#include "model/runtime.h"

namespace kd {
class Runtime;
class Screen;
}

namespace kd {

inline constexpr const char* kStartTune = "cooleys.mid";
inline constexpr int kChosenTunePlayCount = 50;

// Plays the start tune on the shared host (loading the host first if needed).
void startMuziek(Runtime& runtime);
// "Muziek aan / uit": stops when playing, plays when stopped, else nothing.
void muziekAanUit(Runtime& runtime);
// Whether the host's player is playing now.
bool muziekSpeelt(Runtime& runtime);
// Plays the tune whose number txtMuziek holds, up to 50 times in a row.
void speelMuziek(Runtime& runtime);
// "Andere muziek": draws a tune other than the previous one, then plays it.
void andereMuziek(Runtime& runtime);

// The tune file of a number from 1 to 8; empty for any other number.
const char* tuneFile(int number);

ScreenEntry musicHostScreen();

}  // namespace kd
