// What pop-ups are and why clicking them carelessly is risky.
#include "chapters/popups/popup_parts.h"

namespace kd {

// The way on is the transparent lblVolgende that onMockBrowser lays over the pictured forward
// button; img02 only illustrates that button and has no flow of its own. The target is written out
// as a string here and has to stay equal to kHub.
LessonDef frmKlaverdak3B() {
  // The position of img02 is fixed while the text around it wraps: the text box ends at 7575 (5760
  // + 1815) and so does the picture (7200 + 375). Rewording Label2 or changing its width or font
  // shifts the gap away from the picture.
  return onMockBrowser("frmKlaverdak3B", BrowserButton::Forward, {
      lessonText("lblInfo",
                 "Bij het surfen op het internet verschijnen er soms 'pop-ups'. Kinderen (maar ook "
                 "volwassenen !) klikken hier achteloos op zonder het mogelijke gevaar van deze "
                 "venstertjes te kennen.",
                 kDarkBlue, {240, 1680, 11175, 1095}),
      image("img03", {2040, 2760, 3285, 3000}).stretched().picture("pcmuis.gif").loadsAt(3),
      image("img01", {6480, 2520, 3945, 3180}).stretched().picture("popup.gif").loadsAt(1),
      lessonText("Label2",
                 "In het volgende scherm tonen je de 3 mogelijke gevolgen van het aanklikken van "
                 "pop-ups. Soms is dat het (on)gewenst installeren van software (zoals dure "
                 "telefoonverbindingen, virussen, \u2026), maar meestal blijft het beperkt tot "
                 "'spyware' en 'cookies' (waarbij informatie over jou en je pc wordt naar derden "
                 "wordt verstuurd).  Klik op      in de KNOPPENBALK.",
                 kDarkOlive, {240, 5760, 11415, 1815}),
      // The forward button, in the gap of the text's last line.
      image("img02", {6960, 7200, 375, 375}).stretched().picture("volgende.gif").loadsAt(2),
  }, {flowTo("lblVolgende", "frmKlaverdak3C")});
}

}  // namespace kd
