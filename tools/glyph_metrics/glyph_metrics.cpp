// klaverdak_glyph_metrics: prints the glyph table of the shared text layout,
// measured with the installed fonts as the desktop paints them.
//   QT_QPA_PLATFORM=offscreen klaverdak_glyph_metrics > src/lesson/glyph_metrics_table.cpp
#include <QGuiApplication>
#include <cstdio>

#include "chapters/screen_definitions.h"
#include "platform/qt/fonts.h"
#include "platform/qt/glyph_measure.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  kd::installFontSubstitutions();
  const std::vector<kd::ScreenDef> screens = kd::allScreenDefinitions();
  const std::vector<char32_t> characters = kd::charactersToMeasure(screens);
  std::vector<kd::FaceMeasurement> faces;
  for (const kd::FaceSize& size : kd::faceSizesToMeasure(screens)) faces.push_back(kd::measureFace(size, characters));
  const std::string source = kd::glyphTableSource(characters, faces);
  std::fwrite(source.data(), 1, source.size(), stdout);
  return 0;
}
