// klaverdak_first_screen ASSETS OUT
//
// The splash as the program paints it, for the page to show the moment it
// arrives: the program itself is a few hundred kilobytes that take seconds
// on a weak school line, and the splash's three seconds count from when the
// pupil sees it. Writes OUT/first-screen.png at the splash's natural size
// and OUT/first-screen@2x.png at twice that (for screens with more pixels),
// and OUT/first-screen.json: {"screen": NAME, "width": W, "height": H}, the
// size in the page's pixels.
//
// Paints on the kit in ASSETS with the fonts the desktop uses; needs no
// display (Qt's offscreen platform is chosen when none is set).
#include <QGuiApplication>
#include <QImage>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "chapters/all_screens.h"
#include "chapters/spyware/probe/no_facts.h"
#include "chapters/spyware/probe/number_format.h"
#include "chapters/spyware/spyware_screens.h"
#include "model/lesson_placement.h"
#include "model/runtime.h"
#include "platform/qt/control_painter.h"
#include "platform/qt/qt_platform.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kStart = "frmIntro";

// The program's platform on the kit in ASSETS; the splash's Load opens no box.
class KitPlatform : public kd::QtPlatform {
 public:
  explicit KitPlatform(std::string kit) : kit_(std::move(kit)) {}
  std::string programFolder() const override { return kit_; }
  std::string currentDirectory() const override { return kit_; }

 private:
  std::string kit_;
};

// The splash has few colours (its grey, the logo, the red and blue texts
// with their smoothed edges): in the 256 it uses most, each other pixel in
// the nearest of those, it looks the same at under half the bytes, which
// are the first the page waits for on a weak line.
QImage inFewColours(const QImage& picture) {
  std::unordered_map<QRgb, int> uses;
  for (int y = 0; y < picture.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) ++uses[row[x] | 0xff000000u];
  }
  std::vector<std::pair<QRgb, int>> ranked(uses.begin(), uses.end());
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  QList<QRgb> table;
  for (std::size_t i = 0; i < ranked.size() && i < 256; ++i) table.push_back(ranked[i].first);
  return picture.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither | Qt::AvoidDither);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ASSETS OUT\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const fs::path out = argv[2];
  fs::create_directories(out);

  KitPlatform platform(argv[1]);
  kd::probe::NoFacts facts;
  const kd::probe::FixedNumberFormat numbers{",", "."};
  kd::Runtime runtime(platform);
  kd::registerAllScreens(runtime, kd::SystemFacts{facts, numbers});
  kd::Screen& splash = runtime.newInstance(kStart);
  runtime.dispatch([&] { runtime.load(splash); });

  const kd::Size twips = splash.definition().designSize;
  const QSize size(kd::LessonPlacement::designPixels(twips.width), kd::LessonPlacement::designPixels(twips.height));
  for (const auto& [ratio, name] : {std::pair{1.0, "first-screen.png"}, std::pair{2.0, "first-screen@2x.png"}}) {
    const QImage picture = inFewColours(kd::renderScreen(splash, size, {}, ratio));
    if (!picture.save(QString::fromStdString((out / name).string()), "PNG", 9)) {
      std::fprintf(stderr, "klaverdak_first_screen: cannot write %s\n", (out / name).c_str());
      return 1;
    }
  }
  FILE* json = std::fopen((out / "first-screen.json").c_str(), "w");
  if (!json) {
    std::fprintf(stderr, "klaverdak_first_screen: cannot write %s\n", (out / "first-screen.json").c_str());
    return 1;
  }
  std::fprintf(json, "{\"screen\": \"%s\", \"width\": %d, \"height\": %d}\n", kStart, size.width(), size.height());
  return std::fclose(json) == 0 ? 0 : 1;
}
