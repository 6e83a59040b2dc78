#include "media/avi_rle_decoder.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string_view>

namespace kd::media {

namespace {

using Bytes = std::span<const std::uint8_t>;

// No clip pauses longer than this between two pictures (as with FFmpeg).
constexpr std::int64_t kLongestPauseMs = 5000;
constexpr std::uint32_t kKeyFrameFlag = 0x10;  // AVIIF_KEYFRAME
constexpr std::uint32_t kBiRgb = 0, kBiRle8 = 1;
constexpr std::size_t kMaxStreams = 100;  // chunk names carry the stream in two digits

std::uint16_t le16(Bytes b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }
std::uint32_t le32(Bytes b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
bool tagIs(Bytes b, std::size_t at, std::string_view tag) {
  return at + 4 <= b.size() && std::equal(tag.begin(), tag.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

// One chunk of a RIFF list: its name at `at`, its data [data, end). A chunk
// that claims more than is there ends at the end of its list (`whole` false).
struct Chunk {
  std::size_t at = 0, data = 0, end = 0;
  bool whole = true;
};

// Calls `visit` for each chunk in [from, to) until it returns false; stops at
// a chunk cut short, after visiting it.
template <typename Visit>
void forEachChunk(Bytes b, std::size_t from, std::size_t to, Visit visit) {
  std::size_t at = from;
  while (at + 8 <= to) {
    const std::uint64_t size = le32(b, at + 4);
    Chunk chunk{at, at + 8, 0, size <= to - (at + 8)};
    chunk.end = chunk.whole ? chunk.data + size : to;
    if (!visit(chunk) || !chunk.whole) return;
    at = chunk.end + (size & 1);
  }
}

// The stream's headers, from the hdrl list.
struct Headers {
  std::uint32_t microsPerFrame = 0;
  std::optional<std::size_t> videoStream;
};

// The picture format of a video stream (strh + strf). Foreign for another codec.
AviVerdict readVideoFormat(Bytes b, const Chunk& strh, const Chunk& strf, AviRleClip& clip) {
  if (strh.end - strh.data < 28) return AviVerdict::Damaged;
  clip.scale = le32(b, strh.data + 20);
  clip.rate = le32(b, strh.data + 24);
  const std::size_t size = strf.end - strf.data;
  if (size < 40) return AviVerdict::Damaged;
  const std::uint32_t headerSize = le32(b, strf.data);
  const auto width = static_cast<std::int32_t>(le32(b, strf.data + 4));
  const auto height = static_cast<std::int32_t>(le32(b, strf.data + 8));
  const std::uint16_t bits = le16(b, strf.data + 14);
  const std::uint32_t compression = le32(b, strf.data + 16);
  const std::uint32_t coloursUsed = le32(b, strf.data + 32);
  if (compression == kBiRle8 && bits == 8)
    clip.pixels = AviRleClip::Pixels::Rle8;
  else if (compression == kBiRgb && bits == 8)
    clip.pixels = AviRleClip::Pixels::Indexed8;
  else if (compression == kBiRgb && bits == 24)
    clip.pixels = AviRleClip::Pixels::Bgr24;
  else
    return AviVerdict::Foreign;
  if (headerSize < 40 || headerSize > size) return AviVerdict::Damaged;
  // A positive height stores the bottom row first; run-length pictures know no other order.
  if (height < 0 && clip.pixels == AviRleClip::Pixels::Rle8) return AviVerdict::Damaged;
  clip.bottomUp = height > 0;
  const std::int64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
  if (width < 1 || width > kAviMaxWidth || rows < 1 || rows > kAviMaxHeight) return AviVerdict::Damaged;
  clip.width = width;
  clip.height = static_cast<int>(rows);
  clip.palette.fill(argb(0, 0, 0));
  if (bits == 8) {
    const std::size_t wanted = coloursUsed == 0 ? 256 : coloursUsed;
    const std::size_t there = std::min<std::size_t>({wanted, 256, (size - headerSize) / 4});
    if (there == 0) return AviVerdict::Damaged;  // no palette: nothing to colour the pixels with
    for (std::size_t i = 0; i < there; ++i) {
      const std::size_t at = strf.data + headerSize + 4 * i;
      clip.palette[i] = argb(b[at + 2], b[at + 1], b[at]);
    }
  }
  return AviVerdict::Ok;
}

AviVerdict readHeaders(Bytes b, const Chunk& hdrl, AviRleClip& clip, Headers& headers) {
  AviVerdict verdict = AviVerdict::Ok;
  std::size_t streams = 0;
  forEachChunk(b, hdrl.data + 4, hdrl.end, [&](const Chunk& c) {
    if (tagIs(b, c.at, "avih") && c.end - c.data >= 4) headers.microsPerFrame = le32(b, c.data);
    if (!tagIs(b, c.at, "LIST") || !tagIs(b, c.data, "strl")) return true;
    std::optional<Chunk> strh, strf;
    forEachChunk(b, c.data + 4, c.end, [&](const Chunk& s) {
      if (tagIs(b, s.at, "strh") && !strh) strh = s;
      if (tagIs(b, s.at, "strf") && !strf) strf = s;
      return true;
    });
    const std::size_t stream = streams++;
    if (!strh || strh->end - strh->data < 4) return streams < kMaxStreams;
    if (tagIs(b, strh->data, "auds")) clip.hasSound = true;
    if (!tagIs(b, strh->data, "vids") || headers.videoStream) return streams < kMaxStreams;
    verdict = strf ? readVideoFormat(b, *strh, *strf, clip) : AviVerdict::Damaged;
    headers.videoStream = stream;
    return verdict == AviVerdict::Ok && streams < kMaxStreams;
  });
  if (verdict == AviVerdict::Ok && !headers.videoStream) return AviVerdict::Damaged;
  return verdict;
}

// "00dc" or "00db" for stream 0: a compressed or a plain picture.
bool isPictureChunk(Bytes b, std::size_t at, std::size_t stream) {
  return at + 4 <= b.size() && b[at] == '0' + stream / 10 && b[at + 1] == '0' + stream % 10 && b[at + 2] == 'd' &&
         (b[at + 3] == 'c' || b[at + 3] == 'b');
}

// The pictures as the index lists them; its offsets count from the 'movi'
// list's name or, in some files, from the start of the file.
void framesFromIndex(Bytes b, const Chunk& movi, const Chunk& idx1, std::size_t stream, AviRleClip& clip) {
  // The chunk the entry at `e` names, when it lies at `at` inside the list.
  auto names = [&](std::uint64_t at, std::size_t e) {
    return at >= movi.data + 4 && at + 8 <= movi.end && le32(b, static_cast<std::size_t>(at)) == le32(b, e);
  };
  std::optional<std::size_t> base;
  for (std::size_t e = idx1.data; e + 16 <= idx1.end && clip.frames.size() < kAviMaxFrames; e += 16) {
    if (!isPictureChunk(b, e, stream)) continue;
    const std::uint64_t offset = le32(b, e + 8);
    if (!base) {
      for (const std::size_t candidate : {movi.data, std::size_t{0}})
        if (names(candidate + offset, e)) {
          base = candidate;
          break;
        }
      if (!base) return;
    }
    const std::uint64_t at = *base + offset;
    if (!names(at, e)) return;
    const std::uint64_t size = le32(b, static_cast<std::size_t>(at) + 4);
    if (at + 8 + size > movi.end) return;  // cut short: the pictures before it play
    clip.frames.push_back({static_cast<std::size_t>(at) + 8, static_cast<std::size_t>(size),
                           (le32(b, e + 4) & kKeyFrameFlag) != 0});
  }
}

// Without a usable index: the picture chunks in the order they are stored.
void framesFromList(Bytes b, const Chunk& list, std::size_t stream, AviRleClip& clip, bool nested = false) {
  forEachChunk(b, list.data + 4, list.end, [&](const Chunk& c) {
    if (!nested && tagIs(b, c.at, "LIST") && tagIs(b, c.data, "rec ")) {
      framesFromList(b, c, stream, clip, true);
    } else if (isPictureChunk(b, c.at, stream)) {
      if (!c.whole) return false;
      clip.frames.push_back({c.data, c.end - c.data, clip.frames.empty()});
    }
    return clip.frames.size() < kAviMaxFrames;
  });
}

}  // namespace

bool isAviFile(Bytes start) {
  return start.size() >= kAviSignatureBytes && tagIs(start, 0, "RIFF") && tagIs(start, 8, "AVI ");
}

AviVerdict readAviRle(Bytes b, AviRleClip& clip) {
  if (!isAviFile(b)) return AviVerdict::Foreign;
  const std::size_t end = std::min<std::uint64_t>(8 + std::uint64_t{le32(b, 4)}, b.size());
  std::optional<Chunk> hdrl, movi, idx1;
  forEachChunk(b, 12, end, [&](const Chunk& c) {
    if (tagIs(b, c.at, "LIST") && c.end - c.data >= 4) {
      if (tagIs(b, c.data, "hdrl") && !hdrl) hdrl = c;
      if (tagIs(b, c.data, "movi") && !movi) movi = c;
    }
    if (tagIs(b, c.at, "idx1") && !idx1) idx1 = c;
    return true;
  });
  if (!hdrl || !hdrl->whole) return AviVerdict::Damaged;
  Headers headers;
  if (const AviVerdict v = readHeaders(b, *hdrl, clip, headers); v != AviVerdict::Ok) return v;
  if (clip.scale == 0 || clip.rate == 0) {
    clip.scale = headers.microsPerFrame;
    clip.rate = 1'000'000;
  }
  if (clip.scale == 0) return AviVerdict::Damaged;  // no frame rate anywhere
  const std::uint32_t common = std::gcd(clip.scale, clip.rate);
  clip.scale /= common;
  clip.rate /= common;
  if (!movi) return AviVerdict::Damaged;
  if (idx1) framesFromIndex(b, *movi, *idx1, *headers.videoStream, clip);
  if (clip.frames.empty()) framesFromList(b, *movi, *headers.videoStream, clip);
  if (clip.frames.empty()) return AviVerdict::Damaged;
  clip.frames.front().key = true;  // the first picture is drawn over a black one
  return AviVerdict::Ok;
}

// --- the decoder ---

AviRleDecoder::AviRleDecoder(std::vector<std::uint8_t> bytes, AviRleClip clip)
    : bytes_(std::move(bytes)), clip_(std::move(clip)) {
  // The pictures' moments as FFmpeg's demuxer gives them: the stream's time
  // base rounded to milliseconds, a picture's time from the frame rate.
  const std::int64_t scale = clip_.scale, rate = clip_.rate;
  frameMs_ = std::clamp<std::int64_t>(1000 * scale / rate, 1, 1000);
  dueMs_.reserve(clip_.frames.size());
  std::int64_t end = 0;
  for (std::size_t i = 0; i < clip_.frames.size(); ++i) {
    const std::int64_t stamp = (static_cast<std::int64_t>(i) * scale * 1000 + rate / 2) / rate;
    const std::int64_t at = std::clamp(stamp, std::max<std::int64_t>(end - frameMs_, 0), end + kLongestPauseMs);
    dueMs_.push_back(at);
    end = at + frameMs_;
  }
  passMs_ = end;
}

void AviRleDecoder::startRun(int runs) {
  running_ = true;
  runs_ = std::max(runs, 1);
  shown_ = -1;
}

void AviRleDecoder::stopRun() { running_ = false; }

void AviRleDecoder::setPlayCount(int runs) { runs_ = std::max(runs, 1); }

AviDue AviRleDecoder::takeDue(std::int64_t elapsedMs) {
  AviDue due;
  if (!running_) return due;
  const auto count = static_cast<std::int64_t>(clip_.frames.size());
  elapsedMs = std::max<std::int64_t>(elapsedMs, 0);
  std::int64_t latest;
  if (elapsedMs >= passMs_ * runs_) {
    latest = count * runs_ - 1;
    due.ended = true;
    running_ = false;
  } else {
    const std::int64_t pass = elapsedMs / passMs_;
    const std::int64_t within = elapsedMs - pass * passMs_;
    const auto next = std::upper_bound(dueMs_.begin(), dueMs_.end(), within);
    latest = pass * count + (next - dueMs_.begin()) - 1;
    due.nextDueMs = pass * passMs_ + (next == dueMs_.end() ? passMs_ : *next);
  }
  if (latest != shown_) {
    due.latest = &frameAt(static_cast<std::size_t>(latest % count));
    shown_ = latest;
  }
  return due;
}

const RgbaImage& AviRleDecoder::frameAt(std::size_t index) {
  static const RgbaImage none;
  if (index >= clip_.frames.size()) return none;
  const auto target = static_cast<std::ptrdiff_t>(index);
  if (target == drawn_) return picture_;
  // Later pictures draw over earlier ones: go on from the picture held when
  // no whole picture lies between, else start again from the last whole one.
  std::size_t from = index;
  while (from > 0 && !clip_.frames[from].key && static_cast<std::ptrdiff_t>(from) > drawn_ + 1) --from;
  const bool goOn = drawn_ >= 0 && target > drawn_ && !clip_.frames[from].key;
  if (!goOn) {
    while (from > 0 && !clip_.frames[from].key) --from;
    if (picture_.empty()) picture_ = RgbaImage(clip_.width, clip_.height);
    std::fill(picture_.pixels.begin(), picture_.pixels.end(), argb(0, 0, 0));
  }
  for (std::size_t i = from; i <= index; ++i) draw(clip_.frames[i]);
  drawn_ = target;
  return picture_;
}

void AviRleDecoder::draw(const AviFrameChunk& chunk) {
  const Bytes data = Bytes(bytes_).subspan(chunk.offset, chunk.size);
  if (clip_.pixels == AviRleClip::Pixels::Rle8)
    drawRle8(data);
  else
    drawPlain(data);
}

// Runs, literal stretches and moves over the picture before; anything that
// would land outside the picture is left out.
void AviRleDecoder::drawRle8(Bytes data) {
  const int width = clip_.width, height = clip_.height;
  const auto& palette = clip_.palette;
  auto row = [&](int line) { return picture_.row(height - 1 - line); };
  int x = 0, line = 0;
  std::size_t p = 0;
  while (p + 2 <= data.size()) {
    const int first = data[p], second = data[p + 1];
    p += 2;
    if (first > 0) {  // a run of one colour
      const int n = std::min(first, width - x);
      if (n > 0) std::fill_n(row(line) + x, n, palette[static_cast<std::size_t>(second)]);
      x = std::min(x + first, width);
    } else if (second == 0) {  // end of line
      x = 0;
      if (++line >= height) return;
    } else if (second == 1) {  // end of picture
      return;
    } else if (second == 2) {  // move right and up
      if (p + 2 > data.size()) return;
      x = std::min(x + data[p], width);
      line += data[p + 1];
      p += 2;
      if (line >= height) return;
    } else {  // a literal stretch, padded to whole words
      const auto length = static_cast<std::size_t>(second);
      if (p + length > data.size()) return;
      const int n = std::min(second, width - x);
      std::uint32_t* out = row(line) + x;
      for (int i = 0; i < n; ++i) out[i] = palette[data[p + static_cast<std::size_t>(i)]];
      x = std::min(x + second, width);
      p += length + (length & 1);
    }
  }
}

// An uncompressed picture: rows padded to whole words. A chunk too short for
// the whole picture leaves the picture before it.
void AviRleDecoder::drawPlain(Bytes data) {
  const bool indexed = clip_.pixels == AviRleClip::Pixels::Indexed8;
  const std::size_t width = static_cast<std::size_t>(clip_.width);
  const std::size_t stride = ((indexed ? width : width * 3) + 3) & ~std::size_t{3};
  const int height = clip_.height;
  if (data.size() < stride * static_cast<std::size_t>(height)) return;
  for (int line = 0; line < height; ++line) {
    const std::uint8_t* in = data.data() + stride * static_cast<std::size_t>(line);
    std::uint32_t* out = picture_.row(clip_.bottomUp ? height - 1 - line : line);
    for (std::size_t x = 0; x < width; ++x)
      out[x] = indexed ? clip_.palette[in[x]] : argb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
  }
}

}  // namespace kd::media
