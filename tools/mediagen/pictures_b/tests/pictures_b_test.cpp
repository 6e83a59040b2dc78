// Checks the committed pictures of part B against what the screens expect of
// them: every file present and readable at the control's shape, and the
// places where the screens lay their own texts, buttons and film left plain.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <set>

#include "paint.h"
#include "pictures.h"

namespace {

using picsb::px;

const QString kBeeld = QStringLiteral(KLAVERDAK_ASSETS "/Beeld/");

// Each file with the size (twips) of the control that shows it.
struct Expected {
  const char* file;
  int widthTwips;
  int heightTwips;
};

const Expected kPictures[] = {
    {"pcmuis.gif", 3285, 3000},        {"softOK.wmf", 1335, 1335},       {"softFOUT.wmf", 1335, 1335},
    {"tong.gif", 1335, 1335},          {"popup.gif", 3945, 3180},        {"popup2.gif", 3945, 3180},
    {"popup5.gif", 3945, 3180},        {"popup6.gif", 3945, 3180},       {"popup7.gif", 3945, 3180},
    {"registreren.gif", 4515, 4215},   {"chatten1.gif", 5475, 5655},     {"chatten2.gif", 4395, 5415},
    {"chatkamer.gif", 12015, 6135},    {"chatkamer2.gif", 7875, 7095},   {"kluis.gif", 4755, 4335},
    {"kinderen2.gif", 4275, 4215},     {"webcam1.jpg", 2835, 2895},      {"webcam2.jpg", 4395, 3735},
    {"webcam3.gif", 1635, 1575},       {"surfsafe.gif", 5355, 4215},     {"monitorA.gif", 2715, 2415},
    {"monitorB.gif", 2715, 2415},      {"monitorC.gif", 2715, 2415},     {"pijlD2.gif", 930, 1575},
    {"pijlD3.gif", 930, 1575},         {"pijlD4.gif", 1815, 1935},       {"pijlD5.gif", 1815, 1935},
    {"download1.gif", 6075, 4095},     {"download2.gif", 8235, 6015},    {"download3.gif", 6570, 4815},
    {"virus5.jpg", 7215, 5175},        {"computervirus.gif", 5595, 4455}, {"virus3.gif", 5160, 6345},
    {"virus4.gif", 4215, 2655},        {"naakt1.jpg", 1935, 2895},       {"naakt4.jpg", 4275, 3855},
    {"carcrash.jpg", 2895, 2895},      {"geweld.jpg", 1815, 2895},       {"dierenleed.jpg", 2655, 2895},
    {"oorlog.jpg", 1935, 2895},        {"schrik.jpg", 3375, 2655},       {"computer2.gif", 6000, 5820},
    {"gordijn.gif", 12015, 8175},      {"zabo8.gif", 850 * 15, 580 * 15}, {"boeien.gif", 3315, 4335},
    {"warning.gif", 3315, 3855},       {"illegaal.jpg", 3315, 3015},
};

QImage load(const char* file) {
  QImage image(kBeeld + file);
  return image.convertToFormat(QImage::Format_RGB32);
}

// The size a placeable metafile declares: its bounding box in units per inch.
QSize wmfSize(const QByteArray& data, int* unitsPerInch) {
  if (data.size() < 22 || qFromLittleEndian<quint32>(data.constData()) != 0x9AC6CDD7u) return {};
  auto word = [&](int offset) { return qFromLittleEndian<qint16>(data.constData() + offset); };
  *unitsPerInch = word(14);
  return QSize(word(10) - word(6), word(12) - word(8));
}

int luma(QRgb c) { return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000; }

// Brightest and darkest luma inside r.
std::pair<int, int> lumaRange(const QImage& image, const QRect& r) {
  int lo = 255, hi = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const int l = luma(image.pixel(x, y));
      lo = std::min(lo, l);
      hi = std::max(hi, l);
    }
  return {lo, hi};
}

QColor meanColor(const QImage& image, const QRect& r) {
  long red = 0, green = 0, blue = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb c = image.pixel(x, y);
      red += qRed(c);
      green += qGreen(c);
      blue += qBlue(c);
    }
  const long n = long(r.width()) * r.height();
  return QColor(int(red / n), int(green / n), int(blue / n));
}

// True when every pixel of r has one colour: nothing drawn there.
bool isPlain(const QImage& image, const QRect& r) {
  const QRgb first = image.pixel(r.topLeft());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (image.pixel(x, y) != first) return false;
  return true;
}

TEST(PicturesB, GeneratorMakesExactlyTheListedFiles) {
  std::set<std::string> made;
  for (const auto& picture : picsb::allRasterPictures()) made.insert(picture.file);
  for (const auto& picture : picsb::popupVectorPictures()) made.insert(picture.file);
  std::set<std::string> listed;
  for (const auto& expected : kPictures) listed.insert(expected.file);
  EXPECT_EQ(made, listed);
}

TEST(PicturesB, CommittedFilesHaveTheSizesTheGeneratorDrawsNow) {
  // A drawing changed without regenerating the kit shows up as a size change.
  for (const auto& picture : picsb::allRasterPictures()) {
    SCOPED_TRACE(picture.file);
    EXPECT_EQ(QImage(kBeeld + picture.file).size(), picture.draw().size());
  }
}

TEST(PicturesB, EveryFileReadsAtItsControlsShapeAndSize) {
  for (const auto& expected : kPictures) {
    SCOPED_TRACE(expected.file);
    QFile file(kBeeld + expected.file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    EXPECT_LT(data.size(), 100 * 1024) << "keep the kit small";
    QSize size;
    if (QString(expected.file).endsWith(".wmf")) {
      int unitsPerInch = 0;
      size = wmfSize(data, &unitsPerInch);
      EXPECT_EQ(unitsPerInch, 96);
    } else {
      size = QImage::fromData(data).size();
    }
    ASSERT_FALSE(size.isEmpty());
    const double wanted = double(expected.widthTwips) / expected.heightTwips;
    EXPECT_NEAR(double(size.width()) / size.height(), wanted, wanted * 0.03);
    // Drawn at the shown size or larger, never blown up from a thumbnail.
    EXPECT_GE(size.width(), px(expected.widthTwips) - 1);
  }
}

TEST(PicturesB, PopupsKeepTheirCloseCornerAndButtonBand) {
  for (const char* file : {"popup.gif", "popup2.gif", "popup5.gif", "popup6.gif", "popup7.gif"}) {
    SCOPED_TRACE(file);
    const QImage image = load(file);
    ASSERT_EQ(image.size(), QSize(px(3945), px(3180)));
    // The screens lay their close cross at 3480,120 (405 x 360): our own
    // red close box must lie under it.
    const QColor corner = meanColor(image, QRect(px(3480) + 2, px(120) + 2, px(405) - 4, px(360) - 4));
    EXPECT_GT(corner.red(), 150);
    EXPECT_GT(corner.red(), corner.green() + 50);
    // "Ja" and "Neen" go over the lower band.
    EXPECT_TRUE(isPlain(image, QRect(8, px(2500) + 1, image.width() - 16, px(3100) - px(2500) - 2)));
  }
}

TEST(PicturesB, ResultWindowsLeaveTheTextLinesPlain) {
  // The screens write their result lines across the window, 3735 twips wide from x 120.
  const struct {
    const char* file;
    std::vector<int> lineTops;
  } cases[] = {
      {"popup5.gif", {600, 2640}},
      {"popup6.gif", {1200, 2040}},
      {"popup7.gif", {720, 1920, 2400}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QImage image = load(c.file);
    for (int top : c.lineTops)
      EXPECT_TRUE(isPlain(image, QRect(px(120), px(top), px(3735), px(375)))) << "line at " << top;
  }
}

TEST(PicturesB, RegistrationFormHasEmptyFieldsUnderItsLabels) {
  const QImage image = load("registreren.gif");
  // The values are written from x 2040 into white fields on these rows.
  for (int top : {570, 960, 1350, 2190, 2625, 3015}) {
    SCOPED_TRACE(top);
    EXPECT_EQ(image.pixel(px(2040) + 2, px(top) + 7), qRgb(255, 255, 255));
  }
  // The names, from x 240, stand on plain background.
  EXPECT_TRUE(isPlain(image, QRect(px(240), px(570), px(2040) - px(240) - 10, px(3015) - px(570) + 15)));
  // The check box sits left of its text at 480,3390 and the button under 2280,3885.
  EXPECT_EQ(image.pixel(px(480) - 10, px(3390) + 7), qRgb(255, 255, 255));
  EXPECT_TRUE(isPlain(image, QRect(px(2280) - 4, px(3885) + 2, 70, 12)));
  EXPECT_NE(image.pixel(px(2280) + 10, px(3885) + 5), image.pixel(px(240), px(3885) + 5));
}

TEST(PicturesB, ChatPageHasALightMessageAreaAndADarkRoomPanel) {
  const QImage image = load("chatkamer.gif");
  constexpr int pageTop = 1680;
  const int panel = px(9240);
  // Room names are written in white and yellow on the panel.
  EXPECT_LT(lumaRange(image, QRect(panel + 3, 0, image.width() - panel - 3, image.height())).second, 80);
  // Chat lines and explanations are written in dark colours on the messages.
  EXPECT_GT(lumaRange(image, QRect(8, 8, px(9000), px(5200))).first, 220);
  // The typed line at y 7080 lies in a white input box.
  EXPECT_TRUE(isPlain(image, QRect(px(720), px(7080 - pageTop) + 2, px(6735), 12)));
  EXPECT_EQ(image.pixel(px(720), px(7080 - pageTop) + 2), qRgb(255, 255, 255));
}

TEST(PicturesB, CurtainLeavesTheStageDarkWhereFilmAndTitlePlay) {
  const QImage image = load("gordijn.gif");
  ASSERT_EQ(image.size(), QSize(px(12015), px(8175)));
  // The film player at 3120,2760 (5775 x 4455) and the red title above it at 4320,1080.
  EXPECT_LT(lumaRange(image, QRect(px(3120), px(2760), px(5775), px(4455))).second, 40);
  EXPECT_LT(lumaRange(image, QRect(px(4320), px(1080), px(3480), px(1185))).second, 40);
  // The curtain itself is red on both sides.
  for (int x : {40, image.width() - 40}) {
    const QRgb side = image.pixel(x, image.height() / 2);
    EXPECT_GT(qRed(side), 2 * qGreen(side) + 40) << "x " << x;
  }
}

// The credit line under the film, "Met dank aan" in red at 2640,6840 and the
// address in cyan at 4920,6840, lies on dark stage, not on the red drape.
TEST(PicturesB, CurtainLeavesTheCreditLineOnDarkStage) {
  const QImage image = load("gordijn.gif");
  ASSERT_EQ(image.size(), QSize(px(12015), px(8175)));
  for (const QRect& label : {QRect(px(2640), px(6840), px(2160), px(345)), QRect(px(4920), px(6840), px(4260), px(360))})
    EXPECT_LT(lumaRange(image, label).second, 40) << "label at x " << label.x();
  // The drape still hangs beside it.
  const QRgb drape = image.pixel(40, px(6840));
  EXPECT_GT(qRed(drape), 2 * qGreen(drape) + 40);
}

TEST(PicturesB, LessonBackgroundRunsFromSkyBlueToAlmostWhite) {
  const QImage image = load("zabo8.gif");
  ASSERT_EQ(image.size(), QSize(850, 580));
  EXPECT_EQ(image.pixel(0, 0), qRgb(138, 185, 242));
  EXPECT_EQ(image.pixel(849, 579), qRgb(224, 244, 252));
  QRgb previous = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y) {
    ASSERT_TRUE(isPlain(image, QRect(0, y, image.width(), 1))) << "row " << y;
    const QRgb row = image.pixel(0, y);
    ASSERT_GE(qRed(row), qRed(previous));
    ASSERT_GE(qGreen(row), qGreen(previous));
    ASSERT_GE(qBlue(row), qBlue(previous));
    previous = row;
  }
}

TEST(PicturesB, SoftwareBoxesDifferOnlyAsTheyShould) {
  QFile ok(kBeeld + "softOK.wmf");
  QFile infected(kBeeld + "softFOUT.wmf");
  ASSERT_TRUE(ok.open(QIODevice::ReadOnly));
  ASSERT_TRUE(infected.open(QIODevice::ReadOnly));
  const QByteArray okData = ok.readAll();
  const QByteArray infectedData = infected.readAll();
  // Same box on the same canvas, but a different badge and the bug.
  int unitsPerInch = 0;
  EXPECT_EQ(wmfSize(okData, &unitsPerInch), wmfSize(infectedData, &unitsPerInch));
  EXPECT_NE(okData, infectedData);
  EXPECT_GT(infectedData.size(), okData.size());
}

QImage loadWithAlpha(const char* file) { return QImage(kBeeld + file).convertToFormat(QImage::Format_ARGB32); }

// The box around every pixel where two pictures of one size differ. Each GIF
// has its own palette, so a shade may move a little; clear pixels count as
// alike whatever colour they hide.
QRect differences(const QImage& a, const QImage& b) {
  QRect box;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
      if (qAlpha(pa) == 0 && qAlpha(pb) == 0) continue;
      const int apart = std::max({std::abs(qRed(pa) - qRed(pb)), std::abs(qGreen(pa) - qGreen(pb)),
                                  std::abs(qBlue(pa) - qBlue(pb)), std::abs(qAlpha(pa) - qAlpha(pb))});
      if (apart > 40) box |= QRect(x, y, 1, 1);
    }
  return box;
}

TEST(PicturesB, MonitorsShowAnEmptyDesktopTheDesktopAndTheDesktopWithTheFile) {
  const QImage desktop = loadWithAlpha("monitorA.gif"), empty = loadWithAlpha("monitorB.gif"),
               withFile = loadWithAlpha("monitorC.gif");
  // Before anything happened the desktop is empty: only its icons at the left are missing.
  const QRect icons = differences(desktop, empty);
  ASSERT_FALSE(icons.isEmpty());
  EXPECT_LT(icons.right(), desktop.width() / 3);
  // The file's icon joins the desktop's own icons, which stay as they are.
  const QRect file = differences(desktop, withFile);
  ASSERT_FALSE(file.isEmpty());
  EXPECT_GT(file.left(), icons.right());
}

TEST(PicturesB, ArrowBlinksAsAGlowingOutlinePointingBothWays) {
  const QImage up = loadWithAlpha("pijlD2.gif"), blink = loadWithAlpha("pijlD3.gif");
  ASSERT_EQ(up.size(), blink.size());
  const QPoint middle(blink.width() / 2, blink.height() / 2);
  EXPECT_GT(qAlpha(up.pixel(middle)), 200);
  EXPECT_EQ(qAlpha(blink.pixel(middle)), 0) << "an outline, hollow inside";
  // Lit tips at the top and at the bottom, in yellow.
  for (int y : {5, blink.height() - 6}) {
    const QRgb tip = blink.pixel(blink.width() / 2, y);
    EXPECT_GT(qAlpha(tip), 200) << "y " << y;
    EXPECT_GT(qRed(tip), 200);
    EXPECT_GT(qGreen(tip), 150);
    EXPECT_LT(qBlue(tip), 200);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Decoding GIF needs Qt's image plugins; no screen is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
