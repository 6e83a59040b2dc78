// Chapter "spyware" after its facts page: how spyware gets onto a computer
// and how to keep it off, back to the main menu.
#include "chapters/spyware/spyware_screens.h"

#include "lesson/file_sharing_icons.h"
#include "lesson/lesson_screen.h"
#include "model/runtime.h"

namespace kd {

LessonDef frmKlaverdak4B() {
  std::vector<ControlDef> rows = {
      lessonText("Label13",
                 "Met behulp van SPYWARE (= ongewenste software) kan iemand anders dus aan jouw "
                 "gegevens en / of die van je computer. Erger is dat soms ook ongewenst andere "
                 "software (zoals dure telefoonverbindingen, virussen, \u2026) op je computer "
                 "terechtkomt. ",
                 kDarkRed, {240, 120, 11640, 1545}),
      lessonText("Label14", "Spyware geraakt echter niet vanzelf op je pc !", kNavy, {240, 1680, 11340, 360}),
      lessonText("Label15",
                 "In veel gevallen gebeurt het via het DOWNLOADEN. Met Kazaa, Limewire, Edonkey en "
                 "andere programma's worden bestanden (meestal muziek en video) van computer naar "
                 "computer uitgewisseld. Als je computer niet beschermd is, is hij echter ook "
                 "toegankelijk voor de andere gebruikers van die programma's.",
                 kDarkRed, {240, 2160, 11640, 1905}),
      lessonText("Label7",
                 "Zelfs wanneer je gewoon een liedje wil downloaden, kan je bestanden ontvangen die "
                 "niets ermee te maken hebben : ongewenste foto's en video's, spyware, virussen en "
                 "andere ongewenste bestanden.",
                 // One step smaller: four lines at Arial's widths, and Label8
                 // leaves no room below for the fourth.
                 kDarkOlive, {1440, 4080, 10380, 1200}).arial(15),
      clipPlayer("MediaPlayer2", {240, 4200, 1035, 915}, 50).clip("mouse.avi"),
      lessonText("Label8",
                 "Virussen, spyware, pop-ups, \u2026 kunnen (meestal) vermeden worden door aangepaste "
                 "(firewall, anti-virus, anti-spyware, \u2026) software op je computer. Zo'n software "
                 "is zeker noodzakelijk, maar veel ongewenste zaken kun je zelf ook vermijden door "
                 "\u2026 VOORZICHTIG te zijn.",
                 kDarkRed, {360, 5400, 11280, 1545}),
      volgendeButton("Sluiten", 5280, 7200, 1815),
  };
  // The icons lie between the two texts, as in the download chapter.
  const std::vector<ControlDef> icons = fileSharingIcons(7440, 1320);
  rows.insert(rows.begin() + 2, icons.begin(), icons.end());
  return lessonScreen("frmKlaverdak4B", std::move(rows), {flowTo("cmdVolgende", "frmKlaverdakMenu").stoppingClips()});
}

}  // namespace kd
