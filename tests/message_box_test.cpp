// A message box widens for its long lines, as far as the screen allows,
// instead of wrapping them at half the screen.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <string>

#include "gui_app.h"
#include "platform/qt/qt_platform.h"

namespace kd::test {
namespace {

QMessageBox* shownBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
  return nullptr;
}

TEST(MessageBoxWidth, LongLinesWidenTheBoxUpToTheScreen) {
  ensureGuiApp();
  QtPlatform platform;
  const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
  enum class Shown { Small, EachLineWhole, ScreenWide };
  struct Case {
    const char* what;
    std::string text;
    Shown shown;
  };
  const Case cases[] = {
      {"short", "Dit is een veilige website.", Shown::Small},
      {"2E13's message, wider than half the screen",
       "Er worden dingen getoond die je NIET wil zien, zaken gevraagd waaraan\r\n"
       "je NIET wil meedoen ! Je loopt z\u00E9\u00E9r groot GEVAAR op zulke websites !",
       Shown::EachLineWhole},
      {"wider than the screen", std::string(400, 'W'), Shown::ScreenWide},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.showMessage(c.text, mb::kOkOnly | mb::kExclamation, "FOEI ! ! !", {});
    QPointer<QMessageBox> box = shownBox();
    ASSERT_NE(box, nullptr);
    const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    const QFontMetrics metrics(label->font());
    int longest = 0, lines = 0;
    for (const QString& line : label->text().split('\n')) {
      longest = std::max(longest, metrics.horizontalAdvance(QString(line).remove('\r')));
      ++lines;
    }
    EXPECT_LE(box->frameGeometry().width(), screenWidth);
    switch (c.shown) {
      case Shown::Small:
        EXPECT_LT(box->width(), screenWidth / 2);
        break;
      case Shown::EachLineWhole:
        ASSERT_GT(longest, screenWidth / 2);  // where Qt's own box would wrap it
        EXPECT_GE(label->contentsRect().width(), longest);
        EXPECT_LT(label->height(), (lines + 1) * metrics.lineSpacing());
        break;
      case Shown::ScreenWide:
        EXPECT_GE(box->frameGeometry().width(), screenWidth - 10);  // the rest wraps
        break;
    }
    box->done(QMessageBox::Ok);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A reader names a message box by its title and reads its message as what
// it says; a box without a title is named by its message.
TEST(MessageBoxReader, NamedByItsTitleAndDescribedByItsMessage) {
  ensureGuiApp();
  QtPlatform platform;
  const struct {
    const char* title;
    const char* text;
    const char* name;
  } cases[] = {
      {"PROFICIAT !", "Je hebt alles JUIST !", "PROFICIAT !"},
      {"", "Dit is een veilige website.", "Dit is een veilige website."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    platform.showMessage(c.text, mb::kOkOnly | mb::kInformation, c.title, {});
    QPointer<QMessageBox> box = shownBox();
    ASSERT_NE(box, nullptr);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), c.name);
    EXPECT_EQ(reader->text(QAccessible::Description).toStdString(), c.text);
    box->button(QMessageBox::Ok)->click();
    QCoreApplication::processEvents();
  }
}

}  // namespace
}  // namespace kd::test
