// Three screens that only show pictures and texts: files that are not what
// their names say, shocking pictures and a virus, and the right to one's
// own portrait. Each is the rows of one picture page.
#include <vector>

#include "chapters/downloaden/downloaden_screens.h"
#include "lesson/file_sharing_icons.h"
#include "lesson/picture_page.h"

namespace kd {

// The page mixes shared icons with a picture of its own, so the list is built before the page
// instead of being written out inside it. The animation ends at 2520 + 1740 = 4260, which keeps it
// left of the button at 5040, and its lower edge, 8055, is level with that of img01.
LessonDef frmKlaverdak7C() {
  // The icons come as a ready list, placed by the two numbers given here; the screen's own picture
  // is appended behind them.
  std::vector<ControlDef> pictures = fileSharingIcons(3480, 1440);
  pictures.push_back(image("img01", {6240, 3600, 5595, 4455}).stretched().picture("computervirus.gif"));
  // Designated initialisers must follow the order in which the page's fields are declared, so a
  // new field has to go in its proper place. The local list is moved into the page and must not be
  // used after this point.
  return picturePage({
      .name = "frmKlaverdak7C",
      .pictures = std::move(pictures),
      .texts = {
          lessonText("Label6",
                     "Kazaa, Limewire, Edonkey, \u2026 zijn netwerken voor de uitwisseling van bestanden "
                     "(vooral muziek en video) van computer naar computer. Die computers staan dus "
                     "rechtstreeks met elkaar in verbinding met behulp van speciale software.",
                     kDarkBlue, {240, 120, 11640, 1545}),
          lessonText("Label8",
                     "Maar besef altijd dat wanneer je downloadt, je misschien bestanden ontvangt die je "
                     "helemaal niet wil hebben, zoals gewelddadige en schokkende video's en foto's, illegale "
                     "(=onwettelijke) bestanden, virussen, \u2026 De namen van die bestanden komen niet "
                     "altijd overeen met wat ze in werkelijkheid zijn.",
                     kDarkRed, {240, 2280, 11640, 1545}),
          lessonText("Label7",
                     "Als je computer bovendien niet hiertegen beschermd is, kunnen andere gebruikers zonder "
                     "jouw medeweten in jouw bestanden snuffelen. Je stelt de computer op die manier bloot "
                     "aan heel wat kwaadaardige toestanden, zoals virussen, \u2026 ",
                     kDarkOlive, {240, 3960, 6195, 2640}),
      },
      .forward = volgendeButton("Volgende", 5040, 7320),
      .flow = {flowTo("cmdVolgende", "frmKlaverdak7C2")},
      .animation = Animation{"beer.gif", {2520, 6240, 1740, 1815}},
  });
}

// The first five pictures form one row with gaps of 105 units: img01 ends at 240 + 1935 = 2175 and
// img02 starts at 2280, and so on up to 11895. Changing one width means shifting the pictures to
// its right. They end at 960 + 2895 = 3855, above Label8 at 4080. In the lower half Label1 and the
// button stand between img07, which ends at 3615, and img06, which starts at 7320.
LessonDef frmKlaverdak7C2() {
  // No animation is given, so that field keeps its default. The flow leads to the mock attack,
  // whose definition must carry the same name, "frmKlaverdak7C3".
  return picturePage({
      .name = "frmKlaverdak7C2",
      .pictures = {
          image("img01", {240, 960, 1935, 2895}).stretched().picture("naakt1.jpg").framed(),
          image("img02", {2280, 960, 2895, 2895}).stretched().picture("carcrash.jpg").framed(),
          image("img03", {5280, 960, 1815, 2895}).stretched().picture("geweld.jpg").framed(),
          image("img04", {7200, 960, 2655, 2895}).stretched().picture("dierenleed.jpg").framed(),
          image("img05", {9960, 960, 1935, 2895}).stretched().picture("oorlog.jpg").framed(),
          image("img06", {7320, 5400, 4215, 2655}).stretched().picture("virus4.gif"),
          image("img07", {240, 5400, 3375, 2655}).stretched().picture("schrik.jpg").framed(),
      },
      .texts = {
          lessonText("Label6",
                     "1. Stel dat je foto's van je favoriete zanger wil downloaden en je even later deze op "
                     "je computer ontvangt (we hebben ze wel iets aangepast).",
                     kDarkBlue, {240, 120, 11400, 825}),
          lessonText("Label8", "Helemaal niet leuk en echt ongewenst !", kDarkRed, {240, 4080, 6000, 465}),
          lessonText("Label2",
                     "2. Stel ook eens dat je liedjes wil downloaden en opeens gebeuren er rare dingen met je "
                     "computer. Oei ! Er werd een virus op je computer losgelaten.",
                     kDarkBlue, {240, 4560, 11505, 825}),
          lessonText("Label1", "Hoe ga je dat aan je ouders uitleggen ?", kDarkRed, {3960, 6120, 3240, 825}),
      },
      .forward = volgendeButton("Volgende", 5040, 7320),
      .flow = {flowTo("cmdVolgende", "frmKlaverdak7C3")},
  });
}

// The chapter ends here: the flow goes to the menu instead of a further lesson screen. The button
// reads "Sluiten" but is still addressed as cmdVolgende, so changing a caption does not affect the
// flow.
LessonDef frmKlaverdak7E() {
  // The extra last number sets the button's width: it ends at 5160 + 1935 = 7095, left of the
  // picture at 7440. Label5 keeps clear of both, ending at 7320 on the right and at 7275 below,
  // just above the button's top at 7320.
  return picturePage({
      .name = "frmKlaverdak7E",
      .pictures = {image("img01", {7440, 4200, 4275, 3855}).stretched().picture("naakt4.jpg").framed()},
      .texts = {
          lessonText("Label6",
                     "Je mag eigen foto's, videobeelden of andere bestanden beschikbaar maken voor andere "
                     "gebruikers. Daarvoor vraag je best raad aan ouders, leerkracht(en), vrienden, \u2026",
                     kDarkBlue, {240, 120, 11640, 1185}),
          lessonText("Label8",
                     "Het via internet doorsturen van foto's waarop vrienden staan afgebeeld, is niet "
                     "illegaal (=onwettelijk), op voorwaarde dat die vrienden daarmee akkoord gaan.",
                     kDarkRed, {240, 1320, 11520, 1155}),
          lessonText("Label7",
                     "Je vrienden hebben immers een 'portretrecht', dat voortvloeit uit het recht op "
                     "privacy. Ze kunnen het helemaal niet leuk vinden dat hun foto's zomaar op alle "
                     "computers in de buurt kunnen terechtkomen. Je vrienden (of hun ouders) kunnen "
                     "hiervoor klacht tegen jou indienen. Zonder toelating is het strafbaar wat je doet.",
                     kDarkOlive, {240, 2520, 11595, 1920}),
          lessonText("Label5",
                     "Het gebeurt wel vaker dat de (naakt)foto's van iemand - bijv. door een webcamera "
                     "genomen - door de schuld van anderen op het internet terecht komen. Het is helemaal "
                     "niet leuk als iedereen (zoals de ouders ?) die foto's overal tegen komt !",
                     kDarkRed, {240, 5040, 7080, 2235}),
      },
      .forward = volgendeButton("Sluiten", 5160, 7320, 1935),
      .flow = {flowTo("cmdVolgende", "frmKlaverdakMenu")},
  });
}

}  // namespace kd
