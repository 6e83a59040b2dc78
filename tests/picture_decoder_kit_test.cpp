// The shared picture decoder against the desktop's: every pixel picture of
// the kit decodes to the size, the pixels and the hot spot Qt's readers give
// the Qt platform. Desktop only; picture_decoder_test.cpp runs in both editions.
#include "media/picture_decoder.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "gui_app.h"
#include "media/media_files.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/rgba_qimage.h"

namespace kd::media {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> kitPictures() {
  const std::set<std::string> kinds = {".gif", ".jpg", ".bmp", ".ico", ".cur"};
  std::vector<fs::path> paths;
  for (const char* folder : {"Beeld", "Beeld2", "embedded"})
    for (const auto& entry : fs::directory_iterator(fs::path(KLAVERDAK_ASSETS) / folder))
      if (kinds.count(entry.path().extension().string())) paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  return paths;
}

// How far two pictures of one size lie apart, compared as they are drawn
// (premultiplied: the colour of a transparent pixel does not show).
struct Difference {
  int pixels = 0;   // that differ at all
  int largest = 0;  // the largest difference of one channel
};

Difference compare(const QImage& ours, const QImage& qts) {
  const QImage a = ours.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage b = qts.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  Difference difference;
  for (int y = 0; y < a.height(); ++y) {
    const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      if (rowA[x] == rowB[x]) continue;
      ++difference.pixels;
      for (int shift : {0, 8, 16, 24}) {
        const auto channel = [&](const QRgb* row) { return static_cast<int>((row[x] >> shift) & 0xff); };
        difference.largest = std::max(difference.largest, std::abs(channel(rowA) - channel(rowB)));
      }
    }
  }
  return difference;
}

// JPEG decoders differ in their inverse DCT and their colour upsampling: a
// few steps of a channel, never a different picture.
constexpr int kJpegTolerance = 4;

TEST(PictureDecoderKit, EveryPictureDecodesAsOnTheDesktop) {
  test::ensureGuiApp();
  const auto paths = kitPictures();
  ASSERT_GE(paths.size(), 100u);
  int jpegs = 0, cursors = 0, icons = 0, bitmaps = 0;
  for (const fs::path& path : paths) {
    SCOPED_TRACE(path.string());
    const FileBytes file = readFileFromDisk(path.string(), file_cap::kPicture);
    ASSERT_TRUE(file.ok());
    const Picture qts = decodePictureBytes(file.bytes, path.string());
    ASSERT_NE(qts, nullptr);
    const auto ours = decodeRasterPicture(file.bytes);
    ASSERT_TRUE(ours.has_value());
    EXPECT_EQ(ours->image.width, qts->width);
    EXPECT_EQ(ours->image.height, qts->height);
    EXPECT_EQ(ours->hotX, qts->hotX);
    EXPECT_EQ(ours->hotY, qts->hotY);
    if (ours->image.width != qts->width || ours->image.height != qts->height) continue;
    const Difference difference = compare(toQImage(ours->image), imageOf(qts));
    const std::string kind = path.extension().string();
    if (kind == ".jpg") {
      ++jpegs;
      EXPECT_LE(difference.largest, kJpegTolerance) << difference.pixels << " pixels differ";
    } else {
      EXPECT_EQ(difference.pixels, 0) << "largest difference " << difference.largest;
    }
    cursors += kind == ".cur";
    icons += kind == ".ico";
    bitmaps += kind == ".bmp";
  }
  // The kit holds each kind, so each was compared.
  EXPECT_GE(jpegs, 16);
  EXPECT_EQ(cursors, 1);
  EXPECT_EQ(icons, 1);
  EXPECT_EQ(bitmaps, 1);
}

}  // namespace
}  // namespace kd::media
