#pragma once
// The program's own reader for the small looping clips: AVI files with one
// video stream of 8-bit run-length encoded pictures (BI_RLE8) or plain
// pictures (BI_RGB, 8 bits with a palette or 24 bits), no sound. It needs no
// codec library, so showing a clip does not load FFmpeg. Every size in the
// file is checked against the bytes that are there; a damaged file is
// refused or shows what could be read, never more than the picture holds.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "media/rgba_image.h"

namespace kd::media {

// The largest picture and the most pictures the reader accepts.
inline constexpr int kAviMaxWidth = 1024;
inline constexpr int kAviMaxHeight = 768;
inline constexpr std::size_t kAviMaxFrames = 65536;

// One picture's chunk in the file.
struct AviFrameChunk {
  std::size_t offset = 0;  // of the chunk's data
  std::size_t size = 0;
  bool key = false;  // a whole picture, drawn over nothing
};

// What the headers and the index say.
struct AviRleClip {
  enum class Pixels { Rle8, Indexed8, Bgr24 };
  Pixels pixels = Pixels::Rle8;
  int width = 0;
  int height = 0;
  bool bottomUp = true;
  std::array<std::uint32_t, 256> palette{};  // 0xAARRGGBB
  std::uint32_t scale = 0;  // a picture lasts scale / rate seconds
  std::uint32_t rate = 0;
  bool hasSound = false;
  std::vector<AviFrameChunk> frames;
};

enum class AviVerdict {
  Foreign,  // not an AVI file, or its video is in a format for FFmpeg
  Damaged,  // an AVI file of ours that cannot be played
  Ok,
};

// Whether a file's first kAviSignatureBytes say it is an AVI file at all.
inline constexpr std::size_t kAviSignatureBytes = 12;
bool isAviFile(std::span<const std::uint8_t> start);

// Reads the headers and finds the pictures' chunks.
AviVerdict readAviRle(std::span<const std::uint8_t> bytes, AviRleClip& clip);

// The pictures due at a moment of a run.
struct AviDue {
  // The newest picture that is due, when it is not the one handed out last;
  // it stays valid until the decoder is asked again.
  const RgbaImage* latest = nullptr;
  bool ended = false;
  std::optional<std::int64_t> nextDueMs;
};

// Decodes the pictures when they are due; keeps the file's bytes and one
// picture. Runs on the UI thread: a picture is a few kilobytes to unpack.
class AviRleDecoder {
 public:
  AviRleDecoder(std::vector<std::uint8_t> bytes, AviRleClip clip);

  // A run plays the file `runs` times in a row, from its start.
  void startRun(int runs);
  void stopRun();
  void setPlayCount(int runs);
  AviDue takeDue(std::int64_t elapsedMs);
  // One picture's time.
  std::int64_t frameMs() const { return frameMs_; }

  // The picture `index` of the file, drawn over the ones before it; an
  // empty picture past the last one. Valid until the decoder is asked again.
  const RgbaImage& frameAt(std::size_t index);
  std::size_t frameCount() const { return clip_.frames.size(); }
  // When picture `index` is due, counted from the start of a pass.
  std::int64_t dueMs(std::size_t index) const { return dueMs_[index]; }

 private:
  void draw(const AviFrameChunk& chunk);
  void drawRle8(std::span<const std::uint8_t> data);
  void drawPlain(std::span<const std::uint8_t> data);

  std::vector<std::uint8_t> bytes_;
  AviRleClip clip_;
  std::vector<std::int64_t> dueMs_;
  std::int64_t frameMs_ = 0;
  std::int64_t passMs_ = 0;  // one pass: the last picture's moment and its time
  RgbaImage picture_;
  std::ptrdiff_t drawn_ = -1;  // the file's picture now in picture_
  bool running_ = false;
  int runs_ = 1;
  std::int64_t shown_ = -1;  // the run's picture handed out last, counting all passes
};

}  // namespace kd::media
