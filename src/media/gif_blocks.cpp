#include "media/gif_blocks.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace kd::media {

namespace {

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool has(std::size_t n) const { return bytes_.size() - at_ >= n; }
  std::optional<std::uint8_t> byte() {
    if (!has(1)) return std::nullopt;
    return bytes_[at_++];
  }
  std::optional<unsigned> word() {
    if (!has(2)) return std::nullopt;
    const unsigned value = bytes_[at_] | (bytes_[at_ + 1] << 8);
    at_ += 2;
    return value;
  }
  bool skip(std::size_t n) {
    if (!has(n)) return false;
    at_ += n;
    return true;
  }
  std::span<const std::uint8_t> take(std::size_t n) {
    const auto piece = bytes_.subspan(at_, n);
    at_ += n;
    return piece;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// Skips a run of data sub-blocks up to its terminator; false when the file
// ends first.
bool skipSubBlocks(Reader& in) {
  for (;;) {
    const auto size = in.byte();
    if (!size) return false;
    if (*size == 0) return true;
    if (!in.skip(*size)) return false;
  }
}

// Reads the LZW codes of a frame's data sub-blocks and counts the pixels
// they stand for; only the lengths of the table's strings are kept.
class PixelCounter {
 public:
  explicit PixelCounter(int minimumCodeSize)
      : clear_(1u << minimumCodeSize), minimumCodeSize_(minimumCodeSize) {
    reset();
  }

  // Feeds one sub-block; false on a code the table cannot have.
  bool feed(std::span<const std::uint8_t> block) {
    for (const std::uint8_t byte : block) {
      bits_ |= std::uint32_t{byte} << bitCount_;
      bitCount_ += 8;
      while (!ended_ && bitCount_ >= codeSize_) {
        const unsigned code = bits_ & ((1u << codeSize_) - 1);
        bits_ >>= codeSize_;
        bitCount_ -= codeSize_;
        if (!take(code)) return false;
      }
    }
    return true;
  }

  std::uint64_t pixels() const { return pixels_; }

 private:
  static constexpr unsigned kTableSize = 4096;

  void reset() {
    codeSize_ = minimumCodeSize_ + 1;
    next_ = clear_ + 2;
    previous_.reset();
  }

  std::uint32_t lengthOf(unsigned code) const { return code < clear_ ? 1 : lengths_[code]; }

  bool take(unsigned code) {
    if (code == clear_) {
      reset();
      return true;
    }
    if (code == clear_ + 1) {
      ended_ = true;  // the end code: what follows in the blocks is ignored
      return true;
    }
    std::uint32_t length = 0;
    if (code < clear_ || (code > clear_ + 1 && code < next_)) {
      length = lengthOf(code);
    } else if (code == next_ && previous_) {
      length = lengthOf(*previous_) + 1;  // the string just being made
    } else {
      return false;
    }
    pixels_ += length;
    if (previous_ && next_ < kTableSize) {
      lengths_[next_] = lengthOf(*previous_) + 1;
      ++next_;
      if (next_ == (1u << codeSize_) && codeSize_ < 12) ++codeSize_;
    }
    previous_ = code;
    return true;
  }

  const unsigned clear_;
  const int minimumCodeSize_;
  std::array<std::uint32_t, kTableSize> lengths_{};
  unsigned next_ = 0;
  int codeSize_ = 0;
  std::optional<unsigned> previous_;
  std::uint32_t bits_ = 0;
  int bitCount_ = 0;
  bool ended_ = false;
  std::uint64_t pixels_ = 0;
};

// One frame from its image descriptor on; false when it is not whole.
bool wholeFrame(Reader& in) {
  const auto left = in.word(), top = in.word(), width = in.word(), height = in.word();
  const auto packed = in.byte();
  if (!left || !top || !width || !height || !packed) return false;
  if (*packed & 0x80 && !in.skip(std::size_t{3} << ((*packed & 7) + 1))) return false;
  const auto minimumCodeSize = in.byte();
  if (!minimumCodeSize || *minimumCodeSize < 1 || *minimumCodeSize > 11) return false;
  PixelCounter counter(*minimumCodeSize);
  for (;;) {
    const auto size = in.byte();
    if (!size || !in.has(*size)) return false;
    if (*size == 0) break;
    if (!counter.feed(in.take(*size))) return false;
  }
  return counter.pixels() >= std::uint64_t{*width} * *height;
}

}  // namespace

GifWalk walkGif(std::span<const std::uint8_t> bytes) {
  GifWalk walk;
  Reader in(bytes);
  constexpr std::string_view kSignatures[] = {"GIF87a", "GIF89a"};
  bool signed_ = false;
  for (std::string_view signature : kSignatures)
    signed_ = signed_ || (bytes.size() >= 6 && std::string_view(reinterpret_cast<const char*>(bytes.data()), 6) == signature);
  if (!signed_ || !in.skip(6 + 4)) return walk;
  const auto packed = in.byte();
  if (!packed || !in.skip(2)) return walk;
  if (*packed & 0x80 && !in.skip(std::size_t{3} << ((*packed & 7) + 1))) return walk;
  for (;;) {
    const auto introducer = in.byte();
    // Some writers leave the trailer out; readers show such a file whole.
    if (!introducer) {
      walk.whole = walk.frames > 0;
      return walk;
    }
    switch (*introducer) {
      case 0x3B:
        walk.whole = walk.frames > 0;
        return walk;
      case 0x21:
        if (!in.skip(1) || !skipSubBlocks(in)) return walk;
        break;
      case 0x2C:
        if (!wholeFrame(in)) return walk;
        ++walk.frames;
        break;
      default:
        return walk;
    }
  }
}

}  // namespace kd::media
