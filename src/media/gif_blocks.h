#pragma once
// A GIF's blocks, walked from its header to its trailer: every extension,
// every frame with its colour table and its compressed picture data. The
// program's picture readers show what they can of a damaged file; the
// media check must know whether every frame is there whole.
#include <cstdint>
#include <span>

namespace kd::media {

struct GifWalk {
  int frames = 0;      // whole frames met before the walk ended
  // Every block in place and every frame whole, up to the trailer or to the
  // end of the file after a block.
  bool whole = false;
};

// Walks the file. A frame is whole when its data decompresses, within its
// own blocks, to at least one code for each of its pixels.
GifWalk walkGif(std::span<const std::uint8_t> bytes);

}  // namespace kd::media
