// The chapter's close: advice for when a pop-up turns up.
#include "chapters/popups/popup_parts.h"

namespace kd {

// Built with lessonScreen directly, not onMockBrowser, so there is no browser picture and no
// lblVolgende to click. The way out is cmdVolgende, captioned "Sluiten" here, and its flow row
// leads to frmKlaverdakMenu instead of a next lesson.
LessonDef frmKlaverdak3G() {
  Furniture furniture;
  furniture.animation = Animation{"webmaster.gif", {7680, 5640, 2940, 2265}};
  // Each ">>>" at left 720 shares its top (1920 or 2760) with the explanation at left 1440, so the
  // two must move together to stay one row. The picture runs from 240 to 4995 (240 + 4755), which
  // leaves the button at 5280 clear of it.
  return lessonScreen("frmKlaverdak3G", {
      lessonText("lblInfo", "Onze raad aan jou indien je een pop-up tegenkomt :", kDarkBlue, {240, 240, 0, 0})
          .underline()
          .autosized(),
      lessonText("Label1", "1. als je niets wenst te ontvangen, gebruik je bij voorkeur het X-knopje",
                 kDarkRed, {240, 840, 11655, 375}),
      lessonText("Label2", "2. bezoek enkel websites die voor jouw leeftijd geschikt zijn", kDarkRed,
                 {240, 1440, 11655, 375}),
      lessonText("Label4", ">>>", kDarkOlive, {720, 1920, 615, 375}),
      lessonText("Label3",
                 "de kans dat men daar ongewenste zaken met jou uithaalt (zoals mogelijkheid 3) is "
                 "erg klein.",
                 kDarkOlive, {1440, 1920, 8895, 855}),
      lessonText("Label6", ">>>", kDarkOlive, {720, 2760, 615, 375}),
      lessonText("Label5",
                 "voor alles is er een leeftijd : er zijn voldoende websites voor jouw leeftijd en "
                 "bezoek die voor volwassenen dus pas als je ouder bent",
                 kDarkOlive, {1440, 2760, 10455, 855}),
      lessonText("Label7", "3. als je twijfelt wat je moet doen : vraag het aan iemand", kDarkRed,
                 {240, 3720, 11655, 375}),
      image("img03", {240, 4200, 4755, 3720}).stretched().framed().picture("internet3.jpg"),
      volgendeButton("Sluiten", 5280, 7200, 1695),
  }, {flowTo("cmdVolgende", "frmKlaverdakMenu")}, furniture);
}

}  // namespace kd
