#pragma once
// Tests that paint (fonts, widgets) need a QApplication. One is made on first
// use, on the offscreen platform unless the caller chose another; a test main
// that made its own is used as it is.
#include <QApplication>
#include <QtGlobal>

namespace kd::test {

inline void ensureGuiApp() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "klaverdak_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing Qt down among the other exit handlers crashes.
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

}  // namespace kd::test
