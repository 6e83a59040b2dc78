// The first two screens of chapter "internet": what surfing brings, and what
// the internet is.
#include <memory>

#include "chapters/internet/internet_screens.h"
#include "chapters/internet/woorden_screen.h"
#include "media/anim_gif.h"
#include "media/media_paths.h"
#include "shell/lesson_screen.h"
#include "shell/runtime.h"

namespace kd {

namespace {

// Chapter 1 runs before the main menu starts the music: no music menu.
const Furniture kChapterOne{.musicMenu = false};

ScreenDef klaverdak1Definition() {
  return lessonScreen("frmKlaverdak1", {
      // Below the texts, so the picture never hides a word.
      image("img01", {7440, 3720, 4035, 4455}).stretched(),
      lessonText("Label1", "Surfen op het internet : we doen het graag en we leren ervan bij.",
                 kDarkRed, {240, 240, 11400, 480}),
      lessonText("Label2", "Door het internet wordt de grote wereld opeens een heel stuk kleiner.",
                 kDarkBlue, {240, 840, 11400, 480}),
      lessonText("Label5",
                 "Je kunt op het internet allerlei zaken zoeken (en vinden) want informatie "
                 "(teksten, afbeeldingen, geluiden, \u2026) wordt er door mensen uit de hele wereld "
                 "aangeboden. Handig als je een prentje of leestekst zoekt, niet ?",
                 kDarkOlive, {240, 1440, 11400, 1185}),
      lessonText("lblNaam",
                 "Maar : in die grote wereld zijn er ook gevaren ! Op het internet zijn er zaken "
                 "waar je liever niet mee in contact wenst te komen : (dieren)mishandeling, oorlog, "
                 "rampen, misdaad, verdriet, ongewenste seks, \u2026",
                 kDarkRed, {240, 2760, 11400, 1200}),
      lessonText("Label3",
                 "Het internet is van en voor iedereen, maar je moet altijd het recht behouden om "
                 "te kunnen kiezen : je moet dus ook NEE kunnen zeggen als je dat wil.",
                 kDarkBlue, {240, 4200, 7200, 1440}),
      lessonText("Label4",
                 "Met KLAVERDAK proberen we je te leren hoe je zo'n ongewenste zaken kan vermijden "
                 "als je op het internet surft.",
                 kDarkOlive, {240, 5880, 6915, 1200}),
      volgendeButton("Volgende", 5040, 7440),
  }, kChapterOne);
}

class FrmKlaverdak1 : public LessonScreen {
 public:
  explicit FrmKlaverdak1(Runtime& runtime)
      : LessonScreen(runtime, klaverdak1Definition()),
        img01(ctl("img01")),
        cmdVolgende(ctl("cmdVolgende")) {
    on(cmdVolgende, Event::Click, &FrmKlaverdak1::volgende);
  }

 protected:
  void onLoad() override {
    fillTitle();
    img01.setPicture(loadPicture(media::picturePath(platform(), "surfen.gif")));
    handIcon({&cmdVolgende});
  }

 private:
  void volgende() { follow("cmdVolgende"); }

  Control& img01;
  Control& cmdVolgende;
};

ScreenDef klaverdak1BDefinition() {
  std::vector<ControlDef> controls = {
      lessonText("Label1", "Eerst even proberen uit te leggen wat 'surfen op het internet' betekent.",
                 kDarkBlue, {240, 240, 11400, 480}),
      image("imgInternet", {360, 600, 11010, 4545}).stretched(),
      lessonText("lblNaam",
                 "Internet is de afkorting van INTERnationaal NETwerk en is dus een "
                 "wereldomvattend netwerk (WWW) van miljoenen met elkaar verbonden computers (via "
                 "telefoon- en/of datalijnen). Hierdoor worden allerhande diensten (WWW, E-mail, "
                 "FTP, Nieuwsgroepen, 'chatten', \u2026) op dit netwerk voor iedereen bereikbaar.",
                 kDarkRed, {240, 5280, 8760, 2160}),
      volgendeButton("Volgende", 5040, 7440),
  };
  for (ControlDef& c : media::animGifControls({9480, 5400, 1980, 1995})) controls.push_back(std::move(c));
  return lessonScreen("frmKlaverdak1B", std::move(controls), kChapterOne);
}

class FrmKlaverdak1B : public LessonScreen {
 public:
  explicit FrmKlaverdak1B(Runtime& runtime)
      : LessonScreen(runtime, klaverdak1BDefinition()),
        imgInternet(ctl("imgInternet")),
        cmdVolgende(ctl("cmdVolgende")),
        globe(*this) {
    on(cmdVolgende, Event::Click, &FrmKlaverdak1B::volgende);
  }

 protected:
  void onLoad() override {
    fillTitle();
    imgInternet.setPicture(loadPicture(media::picturePath(platform(), "internet2.gif")));
    handIcon({&cmdVolgende});
    globe.setUp("globe.gif");
  }

 private:
  void volgende() { follow("cmdVolgende"); }

  Control& imgInternet;
  Control& cmdVolgende;
  media::AnimGif globe;
};

}  // namespace

void registerInternetScreens(Runtime& runtime) {
  runtime.registerScreen("frmKlaverdak1", [](Runtime& rt) { return std::make_unique<FrmKlaverdak1>(rt); });
  runtime.registerScreen("frmKlaverdak1B", [](Runtime& rt) { return std::make_unique<FrmKlaverdak1B>(rt); });
  runtime.registerScreen("frmKlaverdak1C", makeWoordenScreen);
}

}  // namespace kd
