// The shared picture decoder on files made byte by byte, where every pixel
// is known, and on damaged ones; and the kit's pictures. No Qt: these run in
// both editions (picture_decoder_kit_test.cpp compares with the desktop's).
#include "media/picture_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gif_fixture.h"
#include "media/media_files.h"

namespace kd::media {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Builds small icon, cursor, PNG, BMP and GIF files in memory, runs them through
// decodeRasterPicture and compares size, pixels and hot spot, or expects no picture when the bytes
// are damaged. The put functions append fields to a growing buffer, and the file builders stack
// headers, palette and pixels out of them. Damaged cases start from a whole file and then cut it
// or overwrite a field at a fixed offset, so a change to a builder's layout must be followed in
// those offsets. Expected pixels are listed top row first, whatever order the file stores. The
// last test decodes the kit's own pictures from disk.
constexpr std::uint32_t kRed = argb(0xff, 0, 0), kGreen = argb(0, 0xff, 0), kBlue = argb(0, 0, 0xff);
constexpr std::uint32_t kWhite = argb(0xff, 0xff, 0xff), kBlack = argb(0, 0, 0);
// A masked pixel must come out as exactly 0, its colour gone too; compare the alpha icon below,
// where a pixel with alpha 0 keeps its colour.
constexpr std::uint32_t kTransparent = 0;

// The cast keeps the low byte, so callers pass shifted values without masking them first.
void put8(Bytes& out, std::uint32_t v) { out.push_back(static_cast<std::uint8_t>(v)); }
// Low byte first, as icons, BMP and deflate's stored blocks want it: 0x1234 becomes 34 12.
void put16(Bytes& out, std::uint32_t v) {
  put8(out, v);
  put8(out, v >> 8);
}
void put32(Bytes& out, std::uint32_t v) {
  put16(out, v);
  put16(out, v >> 16);
}
// High byte first, the order PNG uses for its lengths, sizes and checksums.
void putBigEndian32(Bytes& out, std::uint32_t v) {
  for (int shift : {24, 16, 8, 0}) put8(out, v >> shift);
}
// Overwrites four existing bytes, low byte first, and never grows the buffer, so at + 3 must lie
// inside it.
void patch32(Bytes& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
// The minimum keeps resize from growing a short file with zeros, which would hide the cut.
Bytes cut(Bytes bytes, std::size_t size) {
  bytes.resize(std::min(size, bytes.size()));
  return bytes;
}
// Capping the count keeps the unsigned subtraction from wrapping when more is cut than there is.
Bytes cutBy(Bytes bytes, std::size_t count) { return cut(bytes, bytes.size() - std::min(count, bytes.size())); }
Bytes fromString(const std::string& s) { return Bytes(s.begin(), s.end()); }

// --- files made byte by byte ---

// The picture an icon's directory points to, in its BMP form: an info
// header, the palette, the pixels bottom row first and the 1-bit mask.
struct IconBitmap {
  int width = 3, height = 2;
  // The writer below handles 1, 4, 8, 24 and 32. With 16 its bit count would step past 8 and no
  // pixel byte would be written, so the 16-bit case patches the header instead.
  int bits = 4;
  std::vector<std::uint32_t> palette = {kRed, kGreen, kBlue, kWhite};
  // Must hold width × height values, and an index must fit in the given number of bits.
  std::vector<std::uint32_t> pixels;  // top row first: palette indices, or 0xAARRGGBB for 24 and 32 bits
  std::string mask;                   // top row first, 'x' for a transparent pixel; empty: none
  std::optional<std::uint32_t> headerColours;  // as the header says (0: as many as the bits index); none: the palette's
  std::uint32_t compression = 0;
};

// Writes header, palette, pixels and mask in that order. The 3 × 2 cursor picture takes 40 bytes
// of header, 16 of palette, 2 rows of 4 bytes and 2 mask rows of 4 bytes: 72 in all.
Bytes bitmapBytes(const IconBitmap& b) {
  Bytes out;
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(b.width));
  put32(out, static_cast<std::uint32_t>(2 * b.height));  // the pixels and the mask
  put16(out, 1);
  put16(out, static_cast<std::uint32_t>(b.bits));
  put32(out, b.compression);
  // Image size and the two resolutions, left at zero.
  for (int i = 0; i < 3; ++i) put32(out, 0);
  put32(out, b.headerColours.value_or(static_cast<std::uint32_t>(b.palette.size())));
  put32(out, 0);
  // Dropping the alpha byte leaves the fourth byte of the palette entry zero.
  for (const std::uint32_t colour : b.palette) put32(out, colour & 0xffffff);  // blue, green, red, 0
  // Pads to a multiple of four counted from the row's own start, so it does not depend on what was
  // written before the row.
  auto padRow = [&](std::size_t rowStart) {
    while ((out.size() - rowStart) % 4 != 0) out.push_back(0);
  };
  for (int y = b.height - 1; y >= 0; --y) {
    const std::size_t rowStart = out.size();
    std::uint32_t packed = 0;
    int packedBits = 0;
    for (int x = 0; x < b.width; ++x) {
      const std::uint32_t value = b.pixels[static_cast<std::size_t>(y * b.width + x)];
      if (b.bits == 32) {
        // Low byte first turns 0xAARRGGBB into blue, green, red, alpha.
        put32(out, value);
      } else if (b.bits == 24) {
        for (int shift : {0, 8, 16}) put8(out, value >> shift);
      } else {
        // The leftmost pixel ends up in the highest bits: with 4 bits, indices 0 and 1 make the
        // byte 0x01.
        packed = packed << b.bits | value;
        packedBits += b.bits;
        if (packedBits == 8) {
          put8(out, packed);
          packed = 0;
          packedBits = 0;
        }
      }
    }
    // A last, partly filled byte is moved up so its pixels start at the high end. Nine 1-bit
    // pixels leave one over, and a 1 there is stored as 0x80.
    if (packedBits > 0) put8(out, packed << (8 - packedBits));
    padRow(rowStart);
  }
  // The mask is written even when none is given, as zero bits, so the file keeps its full length.
  for (int y = b.height - 1; y >= 0; --y) {
    const std::size_t rowStart = out.size();
    for (int x0 = 0; x0 < b.width; x0 += 8) {
      std::uint32_t bits = 0;
      // Runs on past the row's end to fill the byte with zeros; the test against the width keeps
      // it from taking pixels of the next row. The top row "..x" becomes 0x20.
      for (int x = x0; x < x0 + 8; ++x)
        bits = bits << 1 | (x < b.width && !b.mask.empty() && b.mask[static_cast<std::size_t>(y * b.width + x)] == 'x');
      put8(out, bits);
    }
    padRow(rowStart);
  }
  return out;
}

constexpr std::uint16_t kIcon = 1, kCursor = 2;
// Six bytes of file header and one directory entry of sixteen, so 22.
constexpr std::size_t kFirstPicture = 6 + 16;  // where the one picture of a made-up file starts

// An ICO or CUR file of one picture. An icon's entry holds its planes and bit
// count where a cursor's holds its hot spot.
Bytes iconFile(std::uint16_t type, const Bytes& picture, int width, int height, std::uint16_t hotX = 1,
               std::uint16_t hotY = 4) {
  Bytes out;
  put16(out, 0);
  put16(out, type);
  put16(out, 1);
  put8(out, static_cast<std::uint32_t>(width));  // 0: see the picture's own header
  put8(out, static_cast<std::uint32_t>(height));
  put8(out, 0);
  put8(out, 0);
  put16(out, hotX);
  put16(out, hotY);
  // The picture's size lands at byte 14 and its offset at byte 18, the place the damaged cases
  // patch.
  put32(out, static_cast<std::uint32_t>(picture.size()));
  put32(out, kFirstPicture);
  out.insert(out.end(), picture.begin(), picture.end());
  return out;
}
// Gives a cursor the hot spot (2, 1), and an icon one plane and its real bit count in the same two
// fields.
Bytes iconFile(std::uint16_t type, const IconBitmap& b) {
  return iconFile(type, bitmapBytes(b), b.width, b.height, type == kCursor ? 2 : 1,
                  type == kCursor ? 1 : static_cast<std::uint16_t>(b.bits));
}

// The CRC-32 that PNG uses, one bit at a time. Subtracting the low bit from 0 gives all ones or
// all zeros, so the polynomial is mixed in just when that bit is set.
std::uint32_t crc32(const Bytes& bytes, std::size_t from) {
  std::uint32_t crc = 0xffffffff;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    crc ^= bytes[i];
    for (int k = 0; k < 8; ++k) crc = crc >> 1 ^ (0xedb88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

// A PNG of 8-bit RGBA pixels, its data in one stored (uncompressed) deflate block.
Bytes pngFile(int width, int height, const std::vector<std::uint32_t>& pixels) {
  // What the decoder should find after inflating: for each row a filter byte and then its pixels.
  Bytes raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
      // PNG stores red, green, blue, alpha, so the alpha in the top byte comes last.
      for (int shift : {16, 8, 0, 24}) put8(raw, p >> shift);
    }
  }
  // Two bytes of zlib header, then a byte marking the one stored block as the last.
  Bytes zlib = {0x78, 0x01, 0x01};
  // A stored block has a 16-bit length, so the raw data must stay below 65536 bytes. A 2 × 1
  // picture has 9: the length is 09 00 and its complement F6 FF.
  put16(zlib, static_cast<std::uint32_t>(raw.size()));
  put16(zlib, ~static_cast<std::uint32_t>(raw.size()));
  zlib.insert(zlib.end(), raw.begin(), raw.end());
  // The Adler-32 checksum that closes a zlib stream, taken over the uncompressed bytes.
  std::uint32_t a = 1, b = 0;
  for (const std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  putBigEndian32(zlib, b << 16 | a);

  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  auto chunk = [&](const char* type, const Bytes& data) {
    // The length counts the data alone, while the checksum covers the type as well; that is why
    // the position of the type is remembered.
    putBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian32(out, crc32(out, typeAt));
  };
  Bytes header;
  putBigEndian32(header, static_cast<std::uint32_t>(width));
  putBigEndian32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, not interlaced
  chunk("IHDR", header);
  chunk("IDAT", zlib);
  chunk("IEND", {});
  return out;
}

// A 24-bit BMP; a negative height stores the top row first.
Bytes bmpFile(int width, int height, const std::vector<std::uint32_t>& pixels) {
  const int rows = std::abs(height);
  // Rounds a row up to a multiple of four: 3 pixels take 9 bytes and are stored in 12.
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  Bytes out = {'B', 'M'};
  put32(out, static_cast<std::uint32_t>(54 + stride * static_cast<std::size_t>(rows)));
  put32(out, 0);
  // The pixels follow the 14-byte file header and the 40-byte info header directly.
  put32(out, 54);
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(width));
  put32(out, static_cast<std::uint32_t>(height));
  put16(out, 1);
  put16(out, 24);
  for (int i = 0; i < 6; ++i) put32(out, 0);
  for (int row = 0; row < rows; ++row) {
    // The caller lists pixels top row first in either case, so only the order of writing depends
    // on the sign of the height.
    const int y = height > 0 ? rows - 1 - row : row;
    const std::size_t rowStart = out.size();
    for (int x = 0; x < width; ++x)
      for (int shift : {0, 8, 16}) put8(out, pixels[static_cast<std::size_t>(y * width + x)] >> shift);
    while ((out.size() - rowStart) % stride != 0) out.push_back(0);
  }
  return out;
}

std::uint32_t gifColour(int index) { return test::kGifPalette[index]; }

// A 2 x 2 GIF whose first picture has a transparent pixel; its second
// picture, all green, is not the one shown.
test::GifFixture transparentGifFixture() {
  test::GifFrameSpec first;
  first.width = first.height = 2;
  // Index 3 is the transparent one, so the third pixel must come out as 0 and not as that palette
  // entry's colour.
  first.pixels = {1, 2, 3, 1};
  first.transparent = 3;
  test::GifFrameSpec second;
  second.width = second.height = 2;
  second.colour = 2;
  return test::makeGif(2, 2, {first, second});
}
Bytes transparentGif() { return fromString(transparentGifFixture().bytes); }

// The mask hides the third and fourth pixels, the blue and the white one, leaving red and green in
// both rows.
const IconBitmap kCursorPicture{.pixels = {0, 1, 2, 3, 0, 1}, .mask = "..xx.."};

// --- decoded pixels ---

struct PictureCase {
  // Becomes part of the test's name, so it must be unique and hold nothing but letters, digits and
  // underscores.
  const char* name;
  // A function, so the file is built when its case runs and not while the cases are registered.
  std::function<Bytes()> bytes;
  int width, height;
  std::vector<std::uint32_t> pixels;  // top row first
  int hotX = 0, hotY = 0;
};

class PictureDecoderPixels : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureDecoderPixels, AreTheFilesOwn) {
  const PictureCase& c = GetParam();
  const auto picture = decodeRasterPicture(c.bytes());
  // Stops here on failure, since the lines below dereference the result.
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->image.width, c.width);
  EXPECT_EQ(picture->image.height, c.height);
  EXPECT_EQ(picture->image.pixels, c.pixels);
  EXPECT_EQ(picture->hotX, c.hotX);
  EXPECT_EQ(picture->hotY, c.hotY);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureDecoderPixels,
    ::testing::Values(
        PictureCase{"CursorWithAPaletteAndAMask", [] { return iconFile(kCursor, kCursorPicture); }, 3, 2,
                    {kRed, kGreen, kTransparent, kTransparent, kRed, kGreen}, 2, 1},
        PictureCase{"MonochromeIconAcrossAByte",
                    [] {
                      // Nine pixels need a second byte in both the pixels and the mask. A colour
                      // count of 0 in the header means the two that one bit can index.
                      return iconFile(kIcon, IconBitmap{.width = 9, .height = 1, .bits = 1, .palette = {kBlack, kWhite},
                                                        .pixels = {1, 0, 1, 1, 0, 0, 0, 0, 1}, .mask = "x.......x",
                                                        .headerColours = 0});
                    },
                    9, 1, {kTransparent, kBlack, kWhite, kWhite, kBlack, kBlack, kBlack, kBlack, kTransparent}},
        PictureCase{"IndexPastThePaletteIsBlack",
                    [] {
                      // The palette has one entry, so index 200 has no colour; the pixel must be
                      // opaque black.
                      return iconFile(kIcon, IconBitmap{.width = 2, .height = 1, .bits = 8, .palette = {kBlue},
                                                        .pixels = {0, 200}});
                    },
                    2, 1, {kBlue, kBlack}},
        PictureCase{"TrueColourIsOpaqueWhateverTheMask",
                    [] {
                      // The mask marks every pixel, yet none may turn transparent at 24 bits.
                      return iconFile(kIcon, IconBitmap{.width = 2, .height = 2, .bits = 24, .palette = {},
                                                        .pixels = {kRed, kGreen, kBlue, kWhite}, .mask = "xxxx"});
                    },
                    2, 2, {kRed, kGreen, kBlue, kWhite}},
        PictureCase{"AlphaIconKeepsItsAlpha",
                    [] {
                      // At 32 bits the pixel's own alpha counts: the masked first pixel keeps 0x7f
                      // and its colour, and the unmasked second keeps alpha 0.
                      return iconFile(kIcon, IconBitmap{.width = 2, .height = 1, .bits = 32, .palette = {},
                                                        .pixels = {argb(0x80, 0x40, 0x20, 0x7f), argb(1, 2, 3, 0)},
                                                        .mask = "x."});
                    },
                    2, 1, {argb(0x80, 0x40, 0x20, 0x7f), argb(1, 2, 3, 0)}},
        PictureCase{"DirectorySizeZeroTakesThePicturesHeader",
                    [] { return iconFile(kCursor, bitmapBytes(kCursorPicture), 0, 0, 2, 1); }, 3, 2,
                    {kRed, kGreen, kTransparent, kTransparent, kRed, kGreen}, 2, 1},
        PictureCase{"PngInAnIcon",
                    [] { return iconFile(kIcon, pngFile(2, 1, {kRed, argb(1, 2, 3, 0x40)}), 2, 1, 1, 32); }, 2, 1,
                    {kRed, argb(1, 2, 3, 0x40)}},
        PictureCase{"GifFirstPictureWithATransparentColour", transparentGif, 2, 2,
                    {gifColour(1), gifColour(2), kTransparent, gifColour(1)}},
        PictureCase{"Png", [] { return pngFile(2, 2, {kRed, kGreen, kBlue, argb(9, 8, 7, 0x80)}); }, 2, 2,
                    {kRed, kGreen, kBlue, argb(9, 8, 7, 0x80)}},
        PictureCase{"BmpBottomRowFirst", [] { return bmpFile(3, 2, {kRed, kGreen, kBlue, kWhite, kBlack, kRed}); }, 3,
                    2, {kRed, kGreen, kBlue, kWhite, kBlack, kRed}},
        PictureCase{"BmpTopRowFirst", [] { return bmpFile(3, -2, {kRed, kGreen, kBlue, kWhite, kBlack, kRed}); }, 3,
                    2, {kRed, kGreen, kBlue, kWhite, kBlack, kRed}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- damaged files ---

struct DamagedCase {
  const char* name;
  std::function<Bytes()> bytes;
};

class PictureDecoderDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(PictureDecoderDamaged, GiveNothing) { EXPECT_FALSE(decodeRasterPicture(GetParam().bytes()).has_value()); }

Bytes cursorFile() { return iconFile(kCursor, kCursorPicture); }
// Changes the description before the bytes are made, so the rest of the file is laid out to match;
// the cases that patch a finished file change just that field.
Bytes cursorWith(const std::function<void(IconBitmap&)>& change) {
  IconBitmap b = kCursorPicture;
  change(b);
  return iconFile(kCursor, b);
}
// Overwrites the screen size at bytes 6 to 9 and leaves the 2 × 2 frames alone. With 16000 × 16000
// each side is shorter than the 20000 refused as too wide, but together they make 256 million
// pixels.
Bytes gifWithScreen(std::uint32_t width, std::uint32_t height) {
  Bytes gif = transparentGif();
  gif[6] = static_cast<std::uint8_t>(width);
  gif[7] = static_cast<std::uint8_t>(width >> 8);
  gif[8] = static_cast<std::uint8_t>(height);
  gif[9] = static_cast<std::uint8_t>(height >> 8);
  return gif;
}
Bytes smallBmp() { return bmpFile(3, 2, std::vector<std::uint32_t>(6, kRed)); }
Bytes smallPng() { return pngFile(2, 2, std::vector<std::uint32_t>(4, kRed)); }

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureDecoderDamaged,
    ::testing::Values(
        DamagedCase{"Empty", [] { return Bytes{}; }},
        DamagedCase{"NotAPicture", [] { return Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}; }},
        DamagedCase{"GifHeaderOnly", [] { return cut(transparentGif(), 13); }},
        DamagedCase{"GifCutInItsFirstPicture",
                    [] {
                      // The fixture keeps the lengths of its parts, so the cut can be placed two
                      // bytes before the first frame's end.
                      const test::GifFixture gif = transparentGifFixture();
                      return cut(fromString(gif.bytes), gif.head.size() + gif.frames[0].size() - 2);
                    }},
        DamagedCase{"GifWithoutItsTrailer", [] { return cutBy(transparentGif(), 1); }},
        DamagedCase{"GifScreenTooWide", [] { return gifWithScreen(20000, 2); }},
        DamagedCase{"GifScreenOfTooManyPixels", [] { return gifWithScreen(16000, 16000); }},
        DamagedCase{"BmpHeaderOnly", [] { return cut(smallBmp(), 14); }},
        DamagedCase{"BmpCutInItsPixels", [] { return cutBy(smallBmp(), 3); }},
        DamagedCase{"BmpTooWide",
                    [] {
                      Bytes bmp = smallBmp();
                      // Byte 18 holds the width: 14 bytes of file header and the info header's own
                      // 4-byte size come before it.
                      patch32(bmp, 18, 100000);
                      return bmp;
                    }},
        DamagedCase{"PngCutInItsData", [] { return cut(smallPng(), 50); }},
        DamagedCase{"PngTooWide",
                    [] {
                      Bytes png = smallPng();
                      // The width follows the 8-byte signature and the chunk's length and type, so
                      // it starts at 16; 2 becomes 0x7f000002.
                      png[16] = 0x7f;  // the width's top byte
                      return png;
                    }},
        DamagedCase{"CursorCutInItsDirectory", [] { return cut(cursorFile(), 10); }},
        DamagedCase{"IconDirectoryWithoutAPicture", [] { return cut(cursorFile(), kFirstPicture); }},
        DamagedCase{"IconWithoutEntries",
                    [] {
                      Bytes ico = cursorFile();
                      // The low byte of the number of entries.
                      ico[4] = 0;
                      return ico;
                    }},
        DamagedCase{"IconEntryPastTheEnd",
                    [] {
                      Bytes ico = cursorFile();
                      // Offset plus size, 0xfffffff0 + 72, would wrap to 56 in 32 bits and seem to
                      // fit in the 94-byte file.
                      patch32(ico, 18, 0xfffffff0u);
                      return ico;
                    }},
        DamagedCase{"IconEntryInsideTheDirectory",
                    [] {
                      Bytes ico = cursorFile();
                      // An offset of 0 lies inside the file but makes the picture start in the
                      // directory itself.
                      patch32(ico, 18, 0);
                      return ico;
                    }},
        DamagedCase{"IconHeaderSizePastTheEnd",
                    [] {
                      Bytes ico = cursorFile();
                      patch32(ico, kFirstPicture, 0x7fffffffu);
                      return ico;
                    }},
        DamagedCase{"IconCutInItsPixels", [] { return cut(cursorFile(), kFirstPicture + 40 + 4 * 4 + 2); }},
        DamagedCase{"IconCutInItsMask", [] { return cutBy(cursorFile(), 2); }},
        DamagedCase{"IconTooWide",
                    [] {
                      Bytes ico = iconFile(kCursor, bitmapBytes(kCursorPicture), 0, 0);
                      // The directory says 0 for its size, so the width is taken from the
                      // picture's header, four bytes in.
                      patch32(ico, kFirstPicture + 4, 100000);
                      return ico;
                    }},
        DamagedCase{"IconCompressed", [] { return cursorWith([](IconBitmap& b) { b.compression = 2; }); }},
        DamagedCase{"IconOf16Bits",
                    [] {
                      Bytes ico = cursorFile();
                      // The bit count stands 14 bytes into the info header, after its size, width,
                      // height and planes.
                      ico[kFirstPicture + 14] = 16;
                      return ico;
                    }},
        DamagedCase{"IconWithTooManyColours", [] { return cursorWith([](IconBitmap& b) { b.headerColours = 300; }); }},
        DamagedCase{"IconWithADamagedPng", [] { return iconFile(kIcon, cut(smallPng(), 50), 2, 2); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the kit ---

// Every pixel picture of the kit decodes in either edition, the hand cursor
// with the hot spot at the finger's tip.
TEST(PictureDecoderKit, EveryPictureDecodes) {
  // Compared exactly as written, so vector pictures such as .wmf are passed over.
  const std::set<std::string> kinds = {".gif", ".jpg", ".bmp", ".ico", ".cur"};
  int decoded = 0;
  bool cursor = false;
  for (const char* folder : {"Beeld", "Beeld2", "embedded"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(KLAVERDAK_ASSETS) / folder)) {
      if (!kinds.count(entry.path().extension().string())) continue;
      SCOPED_TRACE(entry.path().string());
      const FileBytes file = readFileFromDisk(entry.path().string(), file_cap::kPicture);
      ASSERT_TRUE(file.ok());
      const auto picture = decodeRasterPicture(file.bytes);
      ASSERT_TRUE(picture.has_value());
      EXPECT_GT(picture->image.width, 0);
      EXPECT_EQ(picture->image.pixels.size(),
                static_cast<std::size_t>(picture->image.width) * static_cast<std::size_t>(picture->image.height));
      if (entry.path().filename() == "hand.cur") {
        cursor = true;
        EXPECT_EQ(picture->hotX, 13);
        EXPECT_EQ(picture->hotY, 5);
      }
      ++decoded;
    }
  }
  // Without a lower bound, empty folders would let the test pass.
  EXPECT_GE(decoded, 100);
  EXPECT_TRUE(cursor);
}

}  // namespace
}  // namespace kd::media
