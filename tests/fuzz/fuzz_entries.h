#pragma once
// What each fuzz target does with one input. The same functions replay the
// seed corpora and every input that ever failed in the normal test run.
#include <cstdint>
#include <span>
#include <string_view>

namespace kd::fuzz {

using Bytes = std::span<const std::uint8_t>;

// The media check's walk of a GIF's blocks; the GIF splitter on the bytes of
// an animation, then every frame decoded.
void splitGif(Bytes input);
// The sound loader's bytes through the audio engine: decoded and mixed.
void playWav(Bytes input);
// The metafile reader drawing on an offscreen picture.
void drawWmf(Bytes input);
// A tune looked at by the media check, then given to the music player and
// rendered for a moment.
void loadMidi(Bytes input);
// The clip reader on the bytes of an AVI file, every picture decoded and a
// run of two passes played.
void readAvi(Bytes input);
// The settings parser: whatever the file, the links open only web pages and
// mail addresses.
void parseSettings(Bytes input);

// The target called `name` ("gif", "wav", "wmf", "midi", "avi", "settings"); null
// for an unknown name.
using Target = void (*)(Bytes);
Target targetNamed(std::string_view name);

}  // namespace kd::fuzz
