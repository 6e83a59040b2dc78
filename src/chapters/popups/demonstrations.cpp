// Three demonstrations of a pop-up answered with "Ja", "Neen" or its close
// cross: one that respects the answer, one that installs anyway but can still
// be closed, and one that installs a virus whatever the pupil does. They
// share one layout and one screen class; what differs is data.
#include <memory>
#include <optional>
#include <vector>

#include "chapters/popups/popup_parts.h"
#include "media/media_paths.h"
#include "model/runtime.h"

namespace kd {

namespace {

constexpr Color kBrown = 0x00004080;
constexpr Color kDeepRed = 0x00000040;

// A label of the result window, hidden until an answer shows it.
struct ResultLabel {
  const char* name;
  const char* caption;
  Rect rect;
  Align align = Align::Center;
};

// What one click does to the result area (the pop-up itself never changes).
struct Answer {
  const char* resultPicture = nullptr;  // loaded into img06 at the click
  const char* icon = nullptr;           // loaded into img08 at the click
  std::vector<const char*> hides;
  std::vector<const char*> shows;
  std::optional<Color> warningColor;    // of lblInfo7 and lblInfo8, set last
  bool startsClosing = false;           // enables the closing timer
  bool closes = false;                  // back to the hub at once
};

struct Demonstration {
  const char* screen;
  const char* popupPicture;
  bool offersSoftware;        // the software box and its question inside the pop-up
  const char* resultWindow;   // img06 at load; null: empty until an answer
  const char* icon;           // img08 at load; null: the screen has no icon
  std::vector<ResultLabel> results;
  bool closingTimer;
  Answer ja, neen, cross;
};

// Shows the result window with one pair of labels in place of the other.
Answer swapPair(const char* resultPicture, const char* icon, std::vector<const char*> hides,
                std::vector<const char*> shows) {
  Answer a;
  a.resultPicture = resultPicture;
  a.icon = icon;
  a.hides = std::move(hides);
  a.shows = std::move(shows);
  return a;
}

Answer withCountdown(Answer a) {
  a.startsClosing = true;
  return a;
}

Answer closesAtOnce() {
  Answer a;
  a.closes = true;
  return a;
}

Answer infects(Color warningColor) {
  Answer a;
  a.shows = {"lblInfo7", "lblInfo8", "lblInfo9"};
  a.warningColor = warningColor;
  return a;
}

const Demonstration kDemonstrations[] = {
    {"frmKlaverdak3D", "popup2.gif", false, nullptr, nullptr,
     {{"lblInfo2", "Proficiat ! Je krijgt een CD", {6120, 3960, 3735, 375}},
      {"lblInfo7", "Bedankt voor je bezoek.", {6120, 4560, 3735, 375}},
      {"lblInfo8", "Tot de volgende keer ?", {6120, 5400, 3735, 375}},
      {"lblInfo3", "Kom ze halen bij KOLDAM", {6120, 6000, 3735, 375}}},
     true,
     swapPair("popup5.gif", nullptr, {"lblInfo7", "lblInfo8"}, {"lblInfo2", "lblInfo3"}),
     withCountdown(swapPair("popup6.gif", nullptr, {"lblInfo2", "lblInfo3"}, {"lblInfo7", "lblInfo8"})),
     closesAtOnce()},
    // The two pairs of labels share their places.
    {"frmKlaverdak3E", "popup7.gif", true, "popup7.gif", "softOK.wmf",
     {{"lblInfo2", "Bedankt.", {6120, 4080, 3735, 375}},
      {"lblInfo7", "DIKKE PECH VOOR JOU !", {6120, 4080, 3735, 375}},
      {"lblInfo3", "We installeren de software op je computer.", {6240, 5760, 3495, 735}},
      {"lblInfo8", "De software werd TOCH ge\u00EFnstalleerd !", {6240, 5760, 3735, 735}}},
     false,
     swapPair(nullptr, "softOK.wmf", {"lblInfo7", "lblInfo8"}, {"lblInfo2", "lblInfo3"}),
     swapPair(nullptr, "tong.gif", {"lblInfo2", "lblInfo3"}, {"lblInfo7", "lblInfo8"}),
     closesAtOnce()},
    // Every answer, the close cross too, shows the same; only the colour tells them apart.
    {"frmKlaverdak3F", "popup7.gif", true, "popup7.gif", "softFOUT.wmf",
     {{"lblInfo7", "DIKKE PECH VOOR JOU !", {6120, 3960, 3735, 375}},
      {"lblInfo8", "We hebben een VIRUS op je computer ge\u00EFnstalleerd !", {6120, 5760, 3735, 735}},
      {"lblInfo9", "Dit scherm wordt meestal niet getoond !", {5400, 6720, 5535, 375}, Align::Left}},
     false,
     infects(kDarkRed),
     infects(kBrown),
     infects(kDeepRed)},
};

ControlDef resultText(std::string name, std::string caption, Rect rect) {
  return label(std::move(name), std::move(caption), rect).transparent().arial(14.25).color(kDarkRed).centred();
}

ControlDef answerButton(const char* name, const char* caption, int left) {
  ControlDef b = button(name, caption, {left, 6000, 1095, 375});
  b.font = {"MS Sans Serif", 13.5, false, false, false};
  return b;
}

// Pictures load in this order: the browser, the pop-up and what is inside it,
// the back button, the crosses, the result window.
LessonDef demonstrationDefinition(const Demonstration& d) {
  std::vector<ControlDef> rows = {
      lessonText("Label1", "Gebruik telkens de knopjes Ja - Neen en        (= afsluiten)", kDarkRed,
                 {960, 1800, 8655, 375}),
      image("img04", {7200, 1680, 495, 495}).stretched().picture("sluiten.gif").loadsAt(6),
      lessonText("lblInfo", "Zie hieronder het gevolg van je klikken.", kDarkBlue, {5280, 2880, 6015, 375})
          .underline(),
      image("img01", {240, 3360, 3945, 3180}).stretched().picture(d.popupPicture).loadsAt(2),
  };
  if (d.offersSoftware) {
    rows.push_back(image("img07", {1560, 3960, 1335, 1335}).stretched().picture("softOK.wmf").loadsAt(3));
    // Two lines of 22 px: three pixels taller than designed, still clear of the buttons.
    rows.push_back(resultText("lblInfo5", "Wil je onze software installeren ?", {360, 5280, 3735, 660}));
  }
  // The pop-up's own close cross, on its close corner.
  rows.push_back(image("img05", {3720, 3480, 405, 360}).stretched().picture("sluiten.gif").loadsAt(7));
  rows.push_back(answerButton("cmdJa", "Ja", 840));
  rows.push_back(answerButton("cmdNeen", "Neen", 2400));
  ControlDef window = image("img06", {6000, 3360, 3945, 3180}).stretched().hidden();
  if (d.resultWindow) window.picture(d.resultWindow).loadsAt(8);
  rows.push_back(std::move(window));
  if (d.icon) rows.push_back(image("img08", {7320, 4440, 1335, 1335}).stretched().picture(d.icon).loadsAt(4).hidden());
  for (const ResultLabel& r : d.results) rows.push_back(resultText(r.name, r.caption, r.rect).align(r.align).hidden());
  rows.push_back(lessonText("lblInfo4",
                            "Klik op      in de KNOPPENBALK om terug te keren naar het vorig scherm.",
                            kDarkBlue, {240, 7320, 11295, 375}));
  // The back button, in the gap of lblInfo4.
  rows.push_back(image("img02", {1320, 7320, 375, 375}).stretched().picture("vorige.gif").loadsAt(5));
  if (d.closingTimer) rows.push_back(timer("tmrTijd", 3000, false));
  LessonDef def = onMockBrowser(d.screen, BrowserButton::Back, std::move(rows), {flowTo("lblVolgende", kHub)});
  for (const Answer* a : {&d.ja, &d.neen, &d.cross})
    for (const char* file : {a->resultPicture, a->icon})
      if (file) def.showsPicture(file);
  return def;
}

class PopupDemonstration : public LessonScreen {
 public:
  PopupDemonstration(Runtime& runtime, const Demonstration& d)
      : LessonScreen(runtime, demonstrationDefinition(d)),
        img08(d.icon ? &ctl("img08") : nullptr),
        tmrTijd(d.closingTimer ? &ctl("tmrTijd") : nullptr),
        ja(resolve(d.ja)),
        neen(resolve(d.neen)),
        cross(resolve(d.cross)) {
    on(ctl("cmdJa"), Event::Click, [this](int, const MouseArgs&) { answer(ja); });
    on(ctl("cmdNeen"), Event::Click, [this](int, const MouseArgs&) { answer(neen); });
    on(ctl("img05"), Event::Click, [this](int, const MouseArgs&) { answer(cross); });
    if (tmrTijd) on(*tmrTijd, Event::Timer, &PopupDemonstration::closingTime);
  }

 private:
  struct ResolvedAnswer {
    const Answer& what;
    std::vector<Control*> hides, shows;
  };

  ResolvedAnswer resolve(const Answer& a) const {
    ResolvedAnswer r{a, {}, {}};
    for (const char* name : a.hides) r.hides.push_back(&ctl(name));
    for (const char* name : a.shows) r.shows.push_back(&ctl(name));
    return r;
  }

  // Works on the result area only: nothing shown is hidden again, apart from
  // the pair of labels the answer swaps out.
  void answer(const ResolvedAnswer& r) {
    const Answer& a = r.what;
    if (a.closes) return closeDemonstration();
    if (a.resultPicture) img06->setPicture(pictureFile(a.resultPicture));
    if (a.icon) img08->setPicture(pictureFile(a.icon));
    img06->setVisible(true);
    if (img08) img08->setVisible(true);
    for (Control* c : r.hides) c->setVisible(false);
    for (Control* c : r.shows) c->setVisible(true);
    if (a.warningColor) {
      lblInfo7->setForeColor(*a.warningColor);
      lblInfo8->setForeColor(*a.warningColor);
    }
    // Enabling a running countdown again does not restart it.
    if (a.startsClosing) tmrTijd->setEnabled(true);
  }

  void closingTime() {
    tmrTijd->setEnabled(false);
    closeDemonstration();
  }

  // This screen goes first (its countdown with it), then the shared hub
  // shows; the hub unloaded itself when it opened this screen, so it loads
  // afresh.
  void closeDemonstration() {
    if (!isLoaded() || isLeaving()) return;
    Runtime& rt = runtime();
    rt.unload(*this);
    rt.show(rt.shared(kHub));
  }

  Image img06{image("img06")};
  Control* img08;
  Label lblInfo7{label("lblInfo7")};
  Label lblInfo8{label("lblInfo8")};
  Control* tmrTijd;
  ResolvedAnswer ja, neen, cross;
};

}  // namespace

void registerDemonstrations(Runtime& runtime) {
  for (const Demonstration& d : kDemonstrations)
    runtime.add({[&d] { return demonstrationDefinition(d).screen; },
                 [&d](Runtime& rt) -> std::unique_ptr<Screen> { return std::make_unique<PopupDemonstration>(rt, d); }});
}

}  // namespace kd
