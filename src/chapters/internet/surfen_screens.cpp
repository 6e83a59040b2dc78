// The first two screens of chapter "internet": what surfing brings, and what
// the internet is.
#include <memory>

#include "chapters/internet/internet_screens.h"
#include "lesson/lesson_screen.h"
#include "model/runtime.h"

namespace kd {

namespace {

// Chapter 1 runs before the main menu starts the music: no music menu.
const Furniture kNoMusicMenu{.musicMenu = false};

}  // namespace

// The picture reaches from 3720 down to 8175, so its upper edge runs 240 twips under lblNaam,
// which ends at 2760 + 1200 = 3960. Label3 is narrower than the texts above it because 240 + 7200
// = 7440 is just where the picture begins; a wider text there would run across it. flowTo() ties
// the click to the next screen by name, so renaming a control or a screen means changing the
// string here as well.
LessonDef frmKlaverdak1() {
  return lessonScreen("frmKlaverdak1", {
      // Below the texts, so the picture never hides a word.
      image("img01", {7440, 3720, 4035, 4455}).stretched().picture("surfen.gif"),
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
  }, {flowTo("cmdVolgende", "frmKlaverdak1B")}, kNoMusicMenu);
}

// The globe needs the lower right corner, so lblNaam is only 8760 wide: it ends at 9000 and the
// globe starts at 9480. The picture above ends at 600 + 4545 = 5145, which leaves 255 twips before
// the globe's top at 5400.
LessonDef frmKlaverdak1B() {
  // A copy, because kNoMusicMenu is a constant shared with the first screen; the animation belongs
  // to this screen alone.
  Furniture furniture = kNoMusicMenu;
  furniture.animation = Animation{"globe.gif", {9480, 5400, 1980, 1995}};
  return lessonScreen("frmKlaverdak1B", {
      lessonText("Label1", "Eerst even proberen uit te leggen wat 'surfen op het internet' betekent.",
                 kDarkBlue, {240, 240, 11400, 480}),
      image("imgInternet", {360, 600, 11010, 4545}).stretched().picture("internet2.gif"),
      lessonText("lblNaam",
                 "Internet is de afkorting van INTERnationaal NETwerk en is dus een "
                 "wereldomvattend netwerk (WWW) van miljoenen met elkaar verbonden computers (via "
                 "telefoon- en/of datalijnen). Hierdoor worden allerhande diensten (WWW, E-mail, "
                 "FTP, Nieuwsgroepen, 'chatten', \u2026) op dit netwerk voor iedereen bereikbaar.",
                 kDarkRed, {240, 5280, 8760, 2160}),
      volgendeButton("Volgende", 5040, 7440),
  }, {flowTo("cmdVolgende", "frmKlaverdak1C")}, furniture);
}

}  // namespace kd
