// A WAV image's chunk sizes are checked against the bytes before SDL reads
// it: a small file claiming gigabytes of sound must not make SDL ask for
// them, and a data chunk without one whole frame plays nothing.
#include "media/wav_chunks.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/qt/audio_engine.h"
#include "wav_fixture.h"

namespace kd::media {
namespace {

void setLe32(std::vector<std::uint8_t>& wav, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) wav.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

// A "LIST" chunk of `size` bytes before the data (an encoder's notes).
std::vector<std::uint8_t> withListChunk(std::vector<std::uint8_t> wav, std::uint32_t size, std::size_t present) {
  std::vector<std::uint8_t> chunk;
  test::putTag(chunk, "LIST");
  test::putLittleEndian(chunk, size, 4);
  chunk.resize(8 + present, 'i');
  wav.insert(wav.begin() + 36, chunk.begin(), chunk.end());
  return wav;
}

struct Case {
  const char* what;
  std::vector<std::uint8_t> wav;
  bool fits;
};

std::vector<Case> cases() {
  const auto tone = test::toneWav(0.05);  // 400 bytes of 8-bit mono at 8 kHz
  auto claimsFourGigabytes = test::toneWav(0.085);  // 720 bytes
  setLe32(claimsFourGigabytes, 40, 0xFFFFFFF0u);
  auto dataOneByteShort = tone;
  setLe32(dataOneByteShort, 40, static_cast<std::uint32_t>(tone.size() - 44 + 1));
  auto hugeFormat = tone;
  setLe32(hugeFormat, 16, 0x7FFFFFFF);
  auto shortFormat = tone;
  setLe32(shortFormat, 16, 14);
  auto noBlockAlign = tone;
  noBlockAlign[32] = 0;
  auto filler = tone;  // what lies after the data is nobody's business
  filler.resize(filler.size() + 624, ' ');
  // Found by the fuzzer: the frame is 20 bytes whatever the header's block align claims.
  auto fiveChannelsShort = test::pcmWav(44100, 5, 32, std::vector<std::uint8_t>(17, 0x79));
  fiveChannelsShort[20] = 3;   // IEEE float
  fiveChannelsShort[32] = 4;   // block align
  auto notWave = tone;
  notWave[8] = 'X';
  return {
      {"a whole tone", tone, true},
      {"a tone followed by filler", filler, true},
      {"a LIST chunk that fits", withListChunk(tone, 10, 10), true},
      {"an odd LIST chunk with its pad byte", withListChunk(tone, 9, 10), true},
      {"a 720-byte file whose data claims 4 GB", claimsFourGigabytes, false},
      {"data one byte longer than the file", dataOneByteShort, false},
      {"a LIST chunk claiming 2 GB", withListChunk(tone, 0x7FFFFFFF, 10), false},
      {"a format chunk claiming 2 GB", hugeFormat, false},
      {"a format chunk too short", shortFormat, false},
      {"a block align of 0", noBlockAlign, false},
      {"16-bit stereo data of one byte", test::pcmWav(8000, 2, 16, {0x01}), false},
      {"16-bit stereo data of one frame", test::pcmWav(8000, 2, 16, {1, 2, 3, 4}), true},
      {"five float channels in 17 bytes, the block align saying 4", fiveChannelsShort, false},
      {"empty data", test::pcmWav(8000, 1, 8, {}), false},
      {"no data chunk", {tone.begin(), tone.begin() + 36}, false},
      {"not a WAVE", notWave, false},
      {"cut in the RIFF header", {tone.begin(), tone.begin() + 10}, false},
      {"empty", {}, false},
  };
}

TEST(WavChunks, EveryChunkUpToTheDataMustFitInTheBytes) {
  for (const Case& c : cases()) EXPECT_EQ(wavChunksFit(c.wav), c.fits) << c.what;
}

// SDL's allocations, watched through its memory functions.
std::size_t largestRequest = 0;
SDL_malloc_func sdlMalloc;
SDL_calloc_func sdlCalloc;
SDL_realloc_func sdlRealloc;
SDL_free_func sdlFree;

TEST(WavChunks, SdlNeverAsksForMoreThanTheFileHolds) {
  SDL_GetMemoryFunctions(&sdlMalloc, &sdlCalloc, &sdlRealloc, &sdlFree);
  SDL_SetMemoryFunctions(
      [](size_t size) {
        largestRequest = std::max(largestRequest, size);
        return sdlMalloc(size);
      },
      [](size_t count, size_t size) {
        largestRequest = std::max(largestRequest, count * size);
        return sdlCalloc(count, size);
      },
      [](void* memory, size_t size) {
        largestRequest = std::max(largestRequest, size);
        return sdlRealloc(memory, size);
      },
      sdlFree);
  for (const Case& c : cases()) {
    largestRequest = 0;
    const auto effect = decodeEffect(c.wav);
    EXPECT_EQ(effect != nullptr, c.fits) << c.what;
    EXPECT_LT(largestRequest, 64u * 1024) << c.what;
  }
  SDL_SetMemoryFunctions(sdlMalloc, sdlCalloc, sdlRealloc, sdlFree);
}

}  // namespace
}  // namespace kd::media
