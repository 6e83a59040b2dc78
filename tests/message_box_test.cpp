// A message box keeps the lines the screens give it: it widens for its long
// lines, as far as the screen allows, instead of wrapping them at half the
// screen, and keeps their blanks.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <string>

#include "gui_app.h"
#include "platform/qt/qt_platform.h"

namespace kd::test {
namespace {

// Opens real message boxes through the Qt platform and measures their widgets against the width of
// the primary screen. A short text must stay under half the screen, a two-line text must keep its
// lines whole, and 400 letters without a break must fill the screen. The box is looked up among
// the visible top-level widgets, and the first one found counts, so a case has to close its box
// before the next one opens.
QMessageBox* shownBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
  return nullptr;
}

// The lines the label shows for its text at its width: the label wraps as
// its font's metrics do.
int shownLines(const QLabel& label) {
  const QFontMetrics metrics(label.font());
  const QRect box(0, 0, label.contentsRect().width(), 100000);
  return metrics.boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft, label.text()).height() / metrics.lineSpacing();
}

TEST(MessageBoxWidth, EachLineStaysWholeUpToTheScreen) {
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
      {"2E13's message, wider than Qt's own box",
       "Er worden dingen getoond die je NIET wil zien, zaken gevraagd waaraan\r\n"
       "je NIET wil meedoen ! Je loopt z\u00E9\u00E9r groot GEVAAR op zulke websites !",
       Shown::EachLineWhole},
      {"2E11's message, a run of blanks inside its last line",
       "In elk geval zal je zakgeld snel opgebruikt zijn.\r\n\r\n"
       "Iemand wordt zeker rijk : www.casino-gokhuis.example en het casino !   Jij niet !",
       Shown::EachLineWhole},
      {"wider than the screen", [] {
         std::string words;
         for (int i = 0; i < 30; ++i) words += "Kijk maar eens in de informatiebalk. ";
         return words;
       }(), Shown::ScreenWide},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.showMessage(c.text, mb::kOkOnly | mb::kExclamation, "FOEI ! ! !", {});
    QPointer<QMessageBox> box = shownBox();
    ASSERT_NE(box, nullptr);
    // Layout requests after the box showed, as a window manager's frame brings.
    QCoreApplication::sendPostedEvents();
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(box, &request);
    const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    // The text as the screen gives it, blanks and all, never as markup.
    EXPECT_EQ(label->text().toStdString(), c.text);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    const QFontMetrics metrics(label->font());
    int longest = 0, lines = 0;
    for (const QString& line : label->text().split('\n')) {
      longest = std::max(longest, metrics.horizontalAdvance(QString(line).remove('\r')));
      ++lines;
    }
    EXPECT_LE(box->frameGeometry().width(), screenWidth);
    // Sized as it is laid out: a size Qt refused leaves a box the window
    // system never maps.
    EXPECT_EQ(box->minimumSize(), box->maximumSize());
    EXPECT_GE(box->height(), box->layout()->totalMinimumSize().height());
    switch (c.shown) {
      case Shown::Small:
        EXPECT_LT(box->width(), screenWidth / 2);
        EXPECT_EQ(shownLines(*label), 1);
        break;
      case Shown::EachLineWhole:
        ASSERT_LT(longest, screenWidth - 150);  // room for it beside the icon
        EXPECT_GE(label->contentsRect().width(), longest);
        EXPECT_EQ(shownLines(*label), lines);
        EXPECT_GE(label->height(), lines * metrics.lineSpacing());
        break;
      case Shown::ScreenWide:
        EXPECT_GE(box->frameGeometry().width(), screenWidth - 10);  // the rest wraps
        EXPECT_GT(shownLines(*label), 1);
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
