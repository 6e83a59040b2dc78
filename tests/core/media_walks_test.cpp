// The media check's walks through a file: a GIF's blocks to its trailer,
// every frame's data decompressed to all its pixels, and a tune's tracks
// event by event. Damage a reader would play around is found; what real
// writers do (a GIF without its trailer, a chunk of another kind between
// the tracks) is not damage.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gif_fixture.h"
#include "media/gif_blocks.h"
#include "media/midi_tracks.h"

namespace kd::test {
namespace {

namespace fs = std::filesystem;

std::span<const std::uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(GifWalk, FindsEveryFrameWholeOrNot) {
  const GifFixture three = makeGif(8, 8, {{}, {.left = 2, .top = 2}, {.colour = 3}});
  const std::string noTrailer = three.bytes.substr(0, three.bytes.size() - 1);
  struct Case {
    const char* what;
    std::string bytes;
    bool whole;
    int frames;
  };
  const Case cases[] = {
      {"three whole frames", three.bytes, true, 3},
      {"no trailer after the last frame", noTrailer, true, 3},
      {"the last frame's data cut short", three.bytes.substr(0, three.bytes.size() - 3), false, 2},
      {"cut inside the second frame", three.head + three.frames[0] + three.frames[1].substr(0, 12), false, 1},
      {"a frame with half its pixels", makeGif(4, 4, {{.pixels = std::vector<int>(8, 1)}}).bytes, false, 0},
      {"a code the table cannot have yet", makeGif(4, 4, {{.width = 2, .height = 2, .pixels = {7, 1, 1, 1}}}).bytes,
       false, 0},
      {"no frame at all", three.head + '\x3B', false, 0},
      {"a stray byte where a block begins", three.head + three.frames[0] + '\x42' + three.frames[1] + '\x3B', false, 1},
      {"not a GIF", "BM" + std::string(60, '\0'), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const media::GifWalk walk = media::walkGif(bytesOf(c.bytes));
    EXPECT_EQ(walk.whole, c.whole);
    EXPECT_EQ(walk.frames, c.frames);
  }
}

// The kit's pictures and animations, compressed by real encoders: whole,
// and no longer whole once cut in the middle.
TEST(GifWalk, TheKitsGifsAreWholeAndCutOnesAreNot) {
  int gifs = 0;
  for (const char* folder : {"Beeld", "Beeld2"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(KLAVERDAK_ASSETS) / folder)) {
      if (entry.path().extension() != ".gif") continue;
      SCOPED_TRACE(entry.path().string());
      const std::string gif = fileBytes(entry.path());
      EXPECT_TRUE(media::walkGif(bytesOf(gif)).whole);
      EXPECT_FALSE(media::walkGif(bytesOf(gif.substr(0, gif.size() / 2))).whole);
      ++gifs;
    }
  }
  EXPECT_GT(gifs, 0);
}

// A Standard MIDI File from its tracks' bytes (each ending as given).
std::string midiFile(const std::vector<std::string>& tracks, int announced = -1, std::string between = "") {
  auto be32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  const int count = announced >= 0 ? announced : static_cast<int>(tracks.size());
  std::string out = "MThd" + be32(6) + std::string("\0\1", 2) + static_cast<char>(count >> 8) +
                    static_cast<char>(count) + std::string("\x01\xE0", 2);
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    if (i == 1) out += between;
    out += "MTrk" + be32(static_cast<std::uint32_t>(tracks[i].size())) + tracks[i];
  }
  return out;
}

const std::string kEndOfTrack("\x00\xFF\x2F\x00", 4);

TEST(MidiTracks, EveryAnnouncedTrackMustHoldWholeEvents) {
  // A tempo, a note on and off with running status, a long delta time, a
  // system exclusive message, the end of the track.
  const std::string tune = std::string("\x00\xFF\x51\x03\x07\xA1\x20", 7) + std::string("\x00\x90\x3C\x64", 4) +
                           std::string("\x83\x60\x3C\x00", 4) + std::string("\x00\xF0\x03\x7E\x7F\xF7", 6) +
                           kEndOfTrack;
  const std::string piano = std::string("\x00\xC0\x00", 3) + kEndOfTrack;
  const std::string good = midiFile({tune, piano});
  auto withLength = [&](int change) {
    std::string lying = good;
    lying[21] = static_cast<char>(static_cast<unsigned char>(lying[21]) + change);  // the first track's low byte
    return lying;
  };
  struct Case {
    const char* what;
    std::string bytes;
    bool whole;
  };
  const Case cases[] = {
      {"two whole tracks", good, true},
      {"a chunk of another kind between them", midiFile({tune, piano}, -1, "XFIH" + std::string("\0\0\0\2ab", 6)),
       true},
      {"bytes after the last track", good + "junk", true},
      {"a track length four bytes long", withLength(4), false},
      {"a track length three bytes short", withLength(-3), false},
      {"three tracks announced, two there", midiFile({tune, piano}, 3), false},
      {"data bytes before any status", midiFile({std::string("\x00\x3C\x64", 3) + kEndOfTrack}), false},
      {"a system message no file holds", midiFile({std::string("\x00\xF8", 2) + kEndOfTrack}), false},
      {"a delta time of five bytes", midiFile({std::string("\x81\x81\x81\x81\x01\x90\x3C\x64", 8) + kEndOfTrack}),
       false},
      {"a meta event longer than its track", midiFile({std::string("\x00\xFF\x01\x10text", 8)}), false},
      {"no tracks announced", midiFile({}, 0), false},
      {"not a tune", "RIFF" + std::string(40, '\0'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(media::midiTracksWhole(bytesOf(c.bytes)), c.whole);
  }
}

TEST(MidiTracks, TheKitsTunesAreWhole) {
  int tunes = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(KLAVERDAK_ASSETS) / "Geluid")) {
    if (entry.path().extension() != ".mid") continue;
    SCOPED_TRACE(entry.path().string());
    EXPECT_TRUE(media::midiTracksWhole(bytesOf(fileBytes(entry.path()))));
    ++tunes;
  }
  EXPECT_GT(tunes, 0);
}

}  // namespace
}  // namespace kd::test
