#include "media/picture_decoder.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

// stb_image is compiled here, for this file alone: the four formats the kit
// uses, read from memory, and the same scalar code in both editions (no
// SIMD), so that the browser shows the pixels the desktop's tests compared.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_NO_SIMD
#define STBI_ONLY_GIF
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>

namespace kd::media {

static_assert(STBI_MAX_DIMENSIONS == kMaxPictureSide);

namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint16_t le16(Bytes b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }
std::uint32_t le32(Bytes b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

bool withinLimits(std::int64_t width, std::int64_t height) {
  return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

// --- GIF, JPEG, PNG and BMP ---

// stb_image draws a BMP or GIF cut short with black or transparent pixels
// where the file ends; such a file is refused instead, as a damaged JPEG or
// PNG is by stb_image itself.
bool isWholeBmp(Bytes b) {
  constexpr std::size_t kFileHeader = 14;
  if (b.size() < kFileHeader + 12) return false;
  const std::uint32_t infoSize = le32(b, kFileHeader);
  std::int64_t width = 0, height = 0;
  std::uint32_t bits = 0, compression = 0;
  if (infoSize == 12) {  // the OS/2 header
    width = le16(b, kFileHeader + 4);
    height = le16(b, kFileHeader + 6);
    bits = le16(b, kFileHeader + 10);
  } else if (infoSize >= 40 && b.size() >= kFileHeader + 40) {
    width = static_cast<std::int32_t>(le32(b, kFileHeader + 4));
    height = static_cast<std::int32_t>(le32(b, kFileHeader + 8));
    bits = le16(b, kFileHeader + 14);
    compression = le32(b, kFileHeader + 16);
  } else {
    return false;
  }
  height = height < 0 ? -height : height;  // a negative height stores the top row first
  if (!withinLimits(width, height)) return false;
  // Only uncompressed pixels (plain or with bit fields) have a size to check:
  // stb_image refuses the run-length encoded forms.
  if (compression != 0 && compression != 3 && compression != 6) return true;
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  return std::uint64_t{le32(b, 10)} + stride * static_cast<std::uint64_t>(height) <= b.size();
}

bool isWhole(Bytes b) {
  int width = 0, height = 0;
  if (b.size() >= 4 && std::memcmp(b.data(), "GIF8", 4) == 0) return isWholeGif(b, width, height);
  if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') return isWholeBmp(b);
  return true;
}

std::optional<RgbaImage> decodeWithStb(Bytes bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  const int size = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  // The header first: a picture too large is refused before its pixels are
  // allocated. (A BMP stored top row first tells a negative height here.)
  if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) ||
      !withinLimits(std::abs(std::int64_t{width}), std::abs(std::int64_t{height})))
    return std::nullopt;
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> rgba(
      stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4), &stbi_image_free);
  if (!rgba || !withinLimits(width, height)) return std::nullopt;
  RgbaImage image(width, height);
  const stbi_uc* in = rgba.get();
  for (std::uint32_t& pixel : image.pixels) {
    pixel = argb(in[0], in[1], in[2], in[3]);  // a GIF's transparent pixels are 0 throughout
    in += 4;
  }
  return image;
}

// --- ICO and CUR ---

constexpr std::uint16_t kIconType = 1, kCursorType = 2;
constexpr std::size_t kDirectoryHeader = 6, kDirectoryEntry = 16;
constexpr std::size_t kInfoHeader = 40;  // BITMAPINFOHEADER
constexpr int kMaxIconSide = 256;        // as the desktop's reader
constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool isIconOrCursor(Bytes b) {
  return b.size() >= 4 && le16(b, 0) == 0 && (le16(b, 2) == kIconType || le16(b, 2) == kCursorType);
}

// One picture of an icon, from its info header on: the palette, the pixels
// bottom row first, and for a palette picture a 1-bit mask whose set bits are
// transparent. The directory's size counts; the header's only where the
// directory says 0 (its height covers the pixels and the mask).
std::optional<RgbaImage> decodeIconBitmap(Bytes b, int width, int height) {
  if (b.size() < kInfoHeader) return std::nullopt;
  const std::uint32_t headerSize = le32(b, 0);
  if (headerSize < kInfoHeader || headerSize > b.size()) return std::nullopt;
  if (width == 0) width = static_cast<std::int32_t>(le32(b, 4));
  if (height == 0) height = static_cast<std::int32_t>(le32(b, 8)) / 2;
  if (width < 1 || height < 1 || width > kMaxIconSide || height > kMaxIconSide) return std::nullopt;
  const int bits = le16(b, 14);
  const bool indexed = bits == 1 || bits == 4 || bits == 8;
  if ((!indexed && bits != 24 && bits != 32) || le32(b, 16) != 0) return std::nullopt;  // uncompressed only
  const std::size_t colours = !indexed ? 0 : le32(b, 32) != 0 ? le32(b, 32) : std::size_t{1} << bits;
  if (colours > 256) return std::nullopt;

  const auto columns = static_cast<std::size_t>(width), rows = static_cast<std::size_t>(height);
  const std::size_t pixelsAt = headerSize + 4 * colours;
  const std::size_t stride = (columns * static_cast<std::size_t>(bits) + 31) / 32 * 4;
  const std::size_t maskAt = pixelsAt + stride * rows;
  const std::size_t maskStride = (columns + 31) / 32 * 4;
  // As on the desktop, 32-bit pictures carry their own alpha and 24-bit ones
  // are opaque: their mask is not needed.
  const std::size_t end = indexed ? maskAt + maskStride * rows : maskAt;
  if (end > b.size()) return std::nullopt;

  std::array<std::uint32_t, 256> palette;
  palette.fill(argb(0, 0, 0));  // for indices past the colours the file has
  for (std::size_t i = 0; i < colours; ++i) {
    const std::size_t at = headerSize + 4 * i;
    palette[i] = argb(b[at + 2], b[at + 1], b[at]);
  }
  RgbaImage image(width, height);
  const int perByte = indexed ? 8 / bits : 0;
  for (std::size_t line = 0; line < rows; ++line) {
    const std::uint8_t* in = b.data() + pixelsAt + stride * line;
    const std::uint8_t* mask = b.data() + maskAt + maskStride * line;
    std::uint32_t* out = image.row(height - 1 - static_cast<int>(line));
    for (std::size_t x = 0; x < columns; ++x) {
      if (bits == 32) {
        out[x] = argb(in[4 * x + 2], in[4 * x + 1], in[4 * x], in[4 * x + 3]);
      } else if (bits == 24) {
        out[x] = argb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
      } else {
        const auto shift = static_cast<unsigned>(8 - bits * (static_cast<int>(x) % perByte + 1));
        const std::size_t index = (in[x / static_cast<std::size_t>(perByte)] >> shift) & ((1u << bits) - 1);
        const bool transparent = (mask[x / 8] >> (7 - x % 8)) & 1;
        out[x] = transparent ? 0 : palette[index];
      }
    }
  }
  return image;
}

// The first picture of the directory; a cursor's entry holds its hot spot
// where an icon's holds its planes and bit count.
std::optional<DecodedPicture> decodeIconFile(Bytes b) {
  if (b.size() < kDirectoryHeader + kDirectoryEntry || le16(b, 4) == 0) return std::nullopt;
  const std::size_t entry = kDirectoryHeader;
  const std::uint32_t offset = le32(b, entry + 12);
  if (offset < kDirectoryHeader + kDirectoryEntry || offset >= b.size()) return std::nullopt;
  const Bytes data = b.subspan(offset);
  std::optional<RgbaImage> image;
  if (data.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), data.begin()))
    image = decodeWithStb(data);
  else
    image = decodeIconBitmap(data, b[entry], b[entry + 1]);
  if (!image) return std::nullopt;
  DecodedPicture picture{std::move(*image)};
  if (le16(b, 2) == kCursorType) {
    picture.hotX = le16(b, entry + 4);
    picture.hotY = le16(b, entry + 6);
  }
  return picture;
}

}  // namespace

std::optional<DecodedPicture> decodeRasterPicture(Bytes bytes) {
  if (isIconOrCursor(bytes)) return decodeIconFile(bytes);
  if (!isWhole(bytes)) return std::nullopt;
  std::optional<RgbaImage> image = decodeWithStb(bytes);
  if (!image) return std::nullopt;
  return DecodedPicture{std::move(*image)};
}

bool isWholeGif(std::span<const std::uint8_t> b, int& width, int& height) {
  if (b.size() < 13 || std::memcmp(b.data(), "GIF8", 4) != 0) return false;
  width = b[6] | (b[7] << 8);
  height = b[8] | (b[9] << 8);
  std::size_t pos = 13;
  if (b[10] & 0x80) pos += 3u << ((b[10] & 7) + 1);
  auto skipSubBlocks = [&] {
    while (pos < b.size()) {
      const std::size_t n = b[pos++];
      if (n == 0) return true;
      pos += n;
    }
    return false;
  };
  int images = 0;
  while (pos < b.size()) {
    switch (b[pos]) {
      case 0x21:
        pos += 2;
        if (!skipSubBlocks()) return false;
        break;
      case 0x2C: {
        if (pos + 11 > b.size()) return false;
        const std::uint8_t packed = b[pos + 9];
        pos += 10;
        if (packed & 0x80) pos += 3u << ((packed & 7) + 1);
        if (pos >= b.size() || b[pos] < 1 || b[pos] > 11) return false;  // LZW code size
        ++pos;
        if (!skipSubBlocks()) return false;
        ++images;
        break;
      }
      case 0x3B:
        return images > 0 && width > 0 && height > 0;
      default:
        return false;
    }
  }
  return false;
}

}  // namespace kd::media
