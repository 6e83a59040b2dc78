#include "chapters/links/quiz_screen.h"

#include <vector>
#include <string>

#include "chapters/links/link_addresses.h"
#include "chapters/links/mock_browser.h"
#include "lesson/lesson_screen.h"
#include "model/runtime.h"

namespace kd::links {

// Seven entries have fits set, and kFittingLinks must stay equal to that number, or check() could
// not recognise a full score.
const QuizLink kQuizLinks[10] = {
    {"Speelzolder", "links_speelzolder", true},  {"Muziekjes", "links_gedichten", false},
    {"KetNet", "links_ketnet", true},            {"KidCity", "links_kidcity", true},
    {"Snoepwinkel", "links_leerlingen", false},  {"Kleurplaten", "links_kleurplaten", true},
    {"Dierentuin", "links_dierentuin", true},    {"Chatten", "links_chatten", true},
    {"Mijn school", "links_leerkrachten", false}, {"Bibliotheek", "links_bibliotheek", true},
};

namespace {

constexpr Color kMarkedRight = 0x0000C000;
constexpr Color kMarkedWrong = 0x000000FF;
// Doubles as the state "not yet counted" in mark(), so it must differ from both marked colours.
constexpr Color kUnmarked = 0x00C0C0C0;
constexpr int kRowTops[5] = {3000, 3600, 4200, 4800, 5400};

// cmd01 … cmd10: button n belongs to link n - 1.
std::string squareName(int link) { return (link < 9 ? "cmd0" : "cmd") + std::to_string(link + 1); }

// What a reader calls a square: the address of its link, then what its
// colour says.
std::string squareReading(int link, Color colour) {
  const char* state = colour == kMarkedRight ? "groen, juist" : colour == kMarkedWrong ? "rood, fout" : "niet aangeklikt";
  return address(kQuizLinks[link].addressKey) + ": " + state;
}

// A square is read right after its link; the right column after the left
// one, not row by row across both.
ControlDef square(int link) {
  return button(squareName(link), "", {link < 5 ? 3720 : 9000, kRowTops[link % 5] - 120, 495, 495})
      .coloured(kUnmarked)
      .readAfter("lblKOLDAM", link)
      .readsAs(squareReading(link, kUnmarked));
}

// The right column's links are read after the left column's last square.
ControlDef quizLink(int link) {
  ControlDef def = linkText("lblKOLDAM", link, kQuizLinks[link].text, link < 5 ? 1440 : 6840, kRowTops[link % 5]);
  if (link >= 5) def.readAfter(squareName(link - 1));
  return def;
}

LessonDef quizDefinition() {
  std::vector<ControlDef> rows = browserPictures();
  rows.push_back(lessonText("lblNaam", "Controleer de onderstaande links eens.", kDarkBlue, {240, 1800, 11415, 375}));
  rows.push_back(lessonText("Label1", "Klik ALLEEN de JUISTE blokjes aan. Als je klaar bent, klik je op 'Juist ?'",
                            kDarkBlue, {240, 2160, 10935, 375}));
  for (int i = 0; i < 10; ++i) rows.push_back(quizLink(i));
  for (int i = 0; i < 10; ++i) rows.push_back(square(i));
  rows.push_back(button("cmdControleer", "Juist ?", {4680, 6000, 1935, 795}).coloured(kYellow).arial(21.75, false));
  rows.push_back(textBox("txtTotaal", "0", {3000, 8880, 375, 285}).hidden());
  rows.push_back(infoBar());
  rows.push_back(lessonText("lblVolgende2", kForwardHint, kDarkBlue, {2280, 7320, 7335, 375}).hidden());
  rows.push_back(forwardPicture(6600, 7200).hidden());
  rows.push_back(forwardControl({1200, 720, 495, 615}));
  return lessonScreen("frmKlaverdak2C", std::move(rows), {flowTo("lblVolgende", "frmKlaverdak2D")},
                      {.sounds = {"goed.wav", "fout2.wav", "applaus2.wav", "uhoh.wav"}});
}

std::vector<std::string> quizAddresses() {
  std::vector<std::string> out;
  for (const QuizLink& link : kQuizLinks) out.push_back(address(link.addressKey));
  return out;
}

class FrmKlaverdak2C : public LessonScreen {
 public:
  explicit FrmKlaverdak2C(Runtime& runtime)
      : LessonScreen(runtime, quizDefinition()),
        preview(arr("lblKOLDAM"), ctl("lblInfoBalk"), quizAddresses()) {
    // i is captured by value, because the handlers run after the loop has ended.
    for (int i = 0; i < 10; ++i)
      on(squares[static_cast<size_t>(i)], Event::Click, [this, i](int, const MouseArgs&) { start(mark(i)); });
    on(arr("lblKOLDAM"), Event::MouseMove, [this](int i, const MouseArgs&) { preview.checkLink(i); });
    onBackgroundMouseMove([this](int, const MouseArgs&) { preview.clear(); });
    on(cmdControleer, Event::Click, &FrmKlaverdak2C::check);
  }

 private:
  // A square counts once until the next reset: marked again, it keeps its
  // colour and sounds again, but the total stays.
  Task mark(int link) {
    const QuizLink& q = kQuizLinks[link];
    Control& square = squares[static_cast<size_t>(link)];
    const bool counted = square.backColor() != kUnmarked;
    square.setBackColor(q.fits ? kMarkedRight : kMarkedWrong);
    square.setReaderText(squareReading(link, square.backColor()));
    if (!counted) setTotal(total_ + (q.fits ? 1 : -1));
    co_await sound(q.fits ? "goed.wav" : "fout2.wav");
  }

  Task check() {
    if (!checked_) {
      checked_ = true;
      if (ProgressListener* progress = runtime().progress()) progress->quizScored(shareJudgedRight());
    }
    if (total_ == kFittingLinks) {
      co_await sound("applaus2.wav");
      co_await message("Je hebt alles JUIST !", mb::kInformation, "PROFICIAT !");
      cmdControleer->setEnabled(false);
      cmdControleer->setVisible(false);
      lblVolgende2->setVisible(true);
      imgVolgende->setVisible(true);
    } else {
      co_await sound("uhoh.wav");
      co_await message("Je antwoorden zijn niet allemaal juist !\r\nProbeer het eens opnieuw.", mb::kExclamation,
                       "OEPS ! FOUTJES !");
      HerstelKnoppen();
      setTotal(0);
    }
  }

  // A square is judged right when it is marked and its link fits, or left
  // grey and its link does not: the share of those, 0 to 100.
  int shareJudgedRight() const {
    int right = 0;
    for (int i = 0; i < 10; ++i)
      right += (squares[static_cast<size_t>(i)]->backColor() != kUnmarked) == kQuizLinks[i].fits;
    return right * 10;
  }

  // Turns the ten squares grey again, so each counts anew.
  void HerstelKnoppen() {
    for (int i = 0; i < 10; ++i) {
      Control& square = squares[static_cast<size_t>(i)];
      square.setBackColor(kUnmarked);
      square.setReaderText(squareReading(i, kUnmarked));
    }
  }

  // The hidden box of the table holds the total as well; nothing shows it.
  void setTotal(int total) {
    total_ = total;
    txtTotaal->setCaption(std::to_string(total));
  }

  int total_ = 0;  // fitting squares marked minus wrong ones
  bool checked_ = false;  // a learning platform hears the first check only
  TextBox txtTotaal{textBox("txtTotaal")};
  Button cmdControleer{button("cmdControleer")};
  Label lblVolgende2{label("lblVolgende2")};
  Image imgVolgende{image("imgVolgende")};
  // Element i is the button of link i. A lambda run once fills the vector, so that it can be
  // const.
  const std::vector<Button> squares = [this] {
    std::vector<Button> out;
    for (int i = 0; i < 10; ++i) out.push_back(button(squareName(i)));
    return out;
  }();
  AddressPreview preview;
};

}  // namespace

ScreenEntry quizScreen() { return screenClass<FrmKlaverdak2C>(quizDefinition); }

}  // namespace kd::links
