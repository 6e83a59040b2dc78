// The ground rules of internet use: agree them with the grown-ups, and do
// not believe everything.
#include "chapters/downloaden/downloaden_screens.h"

namespace kd {

// A screen without behaviour of its own: rows plus one flow, so it needs no class and is
// registered through lesson(). The positions hang together. Shape1 frames Label8, whose box starts
// 120 units further in and down. Label7 starts at 3000 and is 840 high, so it ends at 3840,
// exactly the top of img01; a longer text there means moving the picture too.
LessonDef frmKlaverdak7() {
  // The flow finds its target by name, so "frmKlaverdak7B" must stay equal to the name given in
  // exchangeDefinition. The button is addressed as cmdVolgende, while volgendeButton receives just
  // its caption and place.
  return lessonScreen("frmKlaverdak7", {
      shape("Shape1", ShapeKind::Rectangle, {480, 120, 10935, 1335}).outline(kDarkBlue, 5),
      lessonText("Label8",
                 "Maak duidelijke afspraken met je ouders, leerkracht(en), \u2026 over je internetgebruik : "
                 "welke websites zijn wel en welke zijn niet toegestaan. Doe hetzelfde voor het "
                 "downloaden, chatten, E-mailen, \u2026",
                 kDarkRed, {600, 240, 10680, 1185}),
      lessonText("Label6",
                 "Het internet is een uitstekende bron van kennis en vermaak. Veel kinderen gebruiken "
                 "internet om kennis te vergaren, zowel voor schoolopdrachten als voor hun hobby's.",
                 kDarkBlue, {240, 1680, 11640, 1185}),
      lessonText("Label7",
                 "Het internet is over het algemeen een fijne ontmoetingsplek voor jongeren. Ze kunnen "
                 "er anderen leren kennen en nieuwe vrienden maken.",
                 kDarkOlive, {240, 3000, 11595, 840}),
      // Below the last text, so the picture never hides a word.
      image("img01", {6600, 3840, 5355, 4215}).stretched().picture("surfsafe.gif"),
      lessonText("Label5",
                 "Geloof niet alles wat je lees of ziet op internet, maar probeer na te denken en je af "
                 "te vragen of het wel echt is. Controleer de gevonden informatie door over hetzelfde "
                 "onderwerp andere bronnen te zoeken. Als je twijfelt, vraag dan raad aan ouders, "
                 "leerkracht(en), vriend(en) of andere vertrouwde personen. Het zal zeker helpen om "
                 "ongewenste en vervelende ervaringen te voorkomen.",
                 kDarkRed, {240, 3960, 6960, 3315}),
      volgendeButton("Volgende", 5040, 7320),
  }, {flowTo("cmdVolgende", "frmKlaverdak7B")});
}

}  // namespace kd
