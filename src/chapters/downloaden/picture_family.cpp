// Three screens that only show pictures and texts: files that are not what
// their names say, shocking pictures and a virus, and the right to one's
// own portrait. One template, filled from each member's rows.
#include <optional>
#include <vector>

#include "chapters/downloaden/downloaden_screens.h"
#include "lesson/file_sharing_icons.h"

namespace kd {

namespace {

struct PictureRow {
  const char* name;
  Rect rect;
  const char* file;
  bool framed = true;
};

struct TextRow {
  const char* name;
  Rect rect;
  Color color;
  const char* caption;
};

struct PicturePage {
  const char* screen;
  std::vector<TextRow> texts;
  std::vector<PictureRow> pictures;  // in the order they load
  const char* forward;               // the forward button's caption
  const char* target;
  int forwardLeft = 5040, forwardWidth = 2175;
  std::optional<Animation> animation = std::nullopt;
};

// The pictures (each from \Beeld, stretched, in the order they load) lie
// below the texts, so no picture hides a word; then the forward button.
LessonDef picturePage(const PicturePage& page, std::vector<ControlDef> storedPictures = {}) {
  std::vector<ControlDef> rows = std::move(storedPictures);
  for (const PictureRow& p : page.pictures) {
    ControlDef row = image(p.name, p.rect).stretched().picture(p.file);
    if (p.framed) row.framed();
    rows.push_back(std::move(row));
  }
  for (const TextRow& t : page.texts) rows.push_back(lessonText(t.name, t.caption, t.color, t.rect));
  rows.push_back(volgendeButton(page.forward, page.forwardLeft, 7320, page.forwardWidth));
  return lessonScreen(page.screen, std::move(rows), {flowTo("cmdVolgende", page.target)},
                      {.animation = page.animation});
}

}  // namespace

LessonDef frmKlaverdak7C() {
  const PicturePage page{
      "frmKlaverdak7C",
      {
          {"Label6", {240, 120, 11640, 1545}, kDarkBlue,
           "Kazaa, Limewire, Edonkey, \u2026 zijn netwerken voor de uitwisseling van bestanden (vooral "
           "muziek en video) van computer naar computer. Die computers staan dus rechtstreeks met elkaar "
           "in verbinding met behulp van speciale software."},
          {"Label8", {240, 2280, 11640, 1545}, kDarkRed,
           "Maar besef altijd dat wanneer je downloadt, je misschien bestanden ontvangt die je helemaal "
           "niet wil hebben, zoals gewelddadige en schokkende video's en foto's, illegale (=onwettelijke) "
           "bestanden, virussen, \u2026 De namen van die bestanden komen niet altijd overeen met wat ze in "
           "werkelijkheid zijn."},
          {"Label7", {240, 3960, 6195, 2640}, kDarkOlive,
           "Als je computer bovendien niet hiertegen beschermd is, kunnen andere gebruikers zonder jouw "
           "medeweten in jouw bestanden snuffelen. Je stelt de computer op die manier bloot aan heel wat "
           "kwaadaardige toestanden, zoals virussen, \u2026 "},
      },
      {{"img01", {6240, 3600, 5595, 4455}, "computervirus.gif", false}},
      "Volgende",
      "frmKlaverdak7C2",
      5040,
      2175,
      Animation{"beer.gif", {2520, 6240, 1740, 1815}},
  };
  return picturePage(page, fileSharingIcons(3480, 1440));
}

LessonDef frmKlaverdak7C2() {
  const PicturePage page{
      "frmKlaverdak7C2",
      {
          {"Label6", {240, 120, 11400, 825}, kDarkBlue,
           "1. Stel dat je foto's van je favoriete zanger wil downloaden en je even later deze op je "
           "computer ontvangt (we hebben ze wel iets aangepast)."},
          {"Label8", {240, 4080, 6000, 465}, kDarkRed, "Helemaal niet leuk en echt ongewenst !"},
          {"Label2", {240, 4560, 11505, 825}, kDarkBlue,
           "2. Stel ook eens dat je liedjes wil downloaden en opeens gebeuren er rare dingen met je "
           "computer. Oei ! Er werd een virus op je computer losgelaten."},
          {"Label1", {3960, 6120, 3240, 825}, kDarkRed, "Hoe ga je dat aan je ouders uitleggen ?"},
      },
      {
          {"img01", {240, 960, 1935, 2895}, "naakt1.jpg"},
          {"img02", {2280, 960, 2895, 2895}, "carcrash.jpg"},
          {"img03", {5280, 960, 1815, 2895}, "geweld.jpg"},
          {"img04", {7200, 960, 2655, 2895}, "dierenleed.jpg"},
          {"img05", {9960, 960, 1935, 2895}, "oorlog.jpg"},
          {"img06", {7320, 5400, 4215, 2655}, "virus4.gif", false},
          {"img07", {240, 5400, 3375, 2655}, "schrik.jpg"},
      },
      "Volgende",
      "frmKlaverdak7C3",
  };
  return picturePage(page);
}

LessonDef frmKlaverdak7E() {
  const PicturePage page{
      "frmKlaverdak7E",
      {
          {"Label6", {240, 120, 11640, 1185}, kDarkBlue,
           "Je mag eigen foto's, videobeelden of andere bestanden beschikbaar maken voor andere "
           "gebruikers. Daarvoor vraag je best raad aan ouders, leerkracht(en), vrienden, \u2026"},
          {"Label8", {240, 1320, 11520, 1155}, kDarkRed,
           "Het via internet doorsturen van foto's waarop vrienden staan afgebeeld, is niet illegaal "
           "(=onwettelijk), op voorwaarde dat die vrienden daarmee akkoord gaan."},
          {"Label7", {240, 2520, 11595, 1920}, kDarkOlive,
           "Je vrienden hebben immers een 'portretrecht', dat voortvloeit uit het recht op privacy. Ze "
           "kunnen het helemaal niet leuk vinden dat hun foto's zomaar op alle computers in de buurt "
           "kunnen terechtkomen. Je vrienden (of hun ouders) kunnen hiervoor klacht tegen jou indienen. "
           "Zonder toelating is het strafbaar wat je doet."},
          {"Label5", {240, 5040, 7080, 2235}, kDarkRed,
           "Het gebeurt wel vaker dat de (naakt)foto's van iemand - bijv. door een webcamera genomen - "
           "door de schuld van anderen op het internet terecht komen. Het is helemaal niet leuk als "
           "iedereen (zoals de ouders ?) die foto's overal tegen komt !"},
      },
      {{"img01", {7440, 4200, 4275, 3855}, "naakt4.jpg"}},
      "Sluiten",
      "frmKlaverdakMenu",
      5160,
      1935,
  };
  return picturePage(page);
}

}  // namespace kd
