// The chapter's hub: three ways answering a pop-up can turn out, each with a
// button that opens its demonstration.
#include "chapters/popups/popup_parts.h"

namespace kd {

namespace {


ControlDef toonHetMij(const char* name, int top) {
  return button(name, "Toon het mij", {4800, top, 2055, 615}).coloured(kYellow).arial(15.75, false).handPointer();
}

}  // namespace

LessonDef frmKlaverdak3C() {
  return onMockBrowser(kHub, BrowserButton::Forward, {
      image("img03", {240, 1680, 645, 600}).stretched().picture("pcmuis.gif").loadsAt(2),
      lessonText("lblInfo", "Gebruik telkens de knopjes Ja - Neen en        (= afsluiten)", kDarkRed,
                 {960, 1800, 8655, 375}),
      // The close cross, in the gap of lblInfo.
      image("img04", {7200, 1680, 495, 495}).stretched().picture("sluiten.gif").loadsAt(3),
      lessonText("Label11",
                 "1. Zoals het normaal zou moeten werken : de keuze blijft eerlijk bij jou.",
                 kDarkBlue, {240, 2640, 11175, 495}),
      toonHetMij("cmdTonen1", 3120),
      lessonText("Label1",
                 "2. Ondanks je keuze om niets van anderen te ontvangen, gebeurt dit toch. Je kan "
                 "wel nog het popup-venster afsluiten (X).",
                 kDarkBlue, {240, 3840, 11415, 735}),
      toonHetMij("cmdTonen2", 4680),
      lessonText("Label10",
                 "3. Eender wat jij doet (ook afsluiten) maakt niets uit : de anderen doen toch wat "
                 "ze willen. Dit komt gelukkig zelden voor en enkel op websites waar je beter niet "
                 "komt !",
                 kDarkBlue, {240, 5400, 11415, 1215}),
      toonHetMij("cmdTonen3", 6240),
      lessonText("Label2", "Als je de 3 mogelijkheden geprobeerd hebt : klik op", kDarkOlive,
                 {240, 7200, 11415, 375}),
      image("img02", {8040, 7200, 375, 375}).stretched().picture("volgende.gif").loadsAt(1),
  }, {
      // Opening a demonstration unloads the hub; the demonstration brings it back.
      flowTo("cmdTonen1", "frmKlaverdak3D"),
      flowTo("cmdTonen2", "frmKlaverdak3E"),
      flowTo("cmdTonen3", "frmKlaverdak3F"),
      flowTo("lblVolgende", "frmKlaverdak3G"),
  });
}

}  // namespace kd
