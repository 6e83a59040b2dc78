// Two computers between which a file travels: "Downloaden" changes the lower
// computer, "Versturen" the upper one, and arrows blink between them.
#include "chapters/downloaden/downloaden_screens.h"

namespace kd {

namespace {

constexpr Color kMagenta = 0x00FF00FF;
constexpr Color kDarkGreen = 0x00004000;

// Both buttons get the same rectangle, so one takes the other's place. That works because stepDone
// hides and disables the one before it shows the other.
ControlDef exchangeButton(const char* name, const char* caption) {
  return button(name, caption, {9600, 5160, 1815, 615}).arial(14.25, false).handPointer();
}

// The rows set the starting state that the class relies on: "Downloaden" offered, "Versturen"
// hidden, img03 as the small arrow, both large arrows hidden and tmrTijd off. This must agree with
// the initial value of step_. The last argument names the two monitor pictures that the handlers
// swap in; monitorB.gif is not among them, as it appears just in the row of img02.
LessonDef exchangeDefinition() {
  return lessonScreen("frmKlaverdak7B", {
      lessonText("Label8",
                 "Een muziekfragment, een filmpje, een leuke foto, ... Natuurlijk wil je die met anderen "
                 "delen ! Downloaden en doorsturen : met een muisklik gebeurt het. Het is net zoals een "
                 "brief die je via de post verzendt.",
                 kDarkBlue, {240, 120, 11520, 1185}),
      lessonText("Label6",
                 "Bestanden uitwisselen (tekst, muziek, beelden, video of afbeeldingen) is leuk en nuttig. "
                 "Het kan echter ook gevaarlijk zijn voor je computer, vooral als het gaat om bestanden "
                 "die je niet verwacht of die afkomstig zijn van iemand die je niet kent. Ze kunnen een "
                 "virus bevatten dat je computer om zeep helpt ! Dat kan ook gebeuren met de computer "
                 "van vrienden naar wie je die bestanden hebt doorgestuurd.",
                 kDarkGreen, {240, 1320, 11640, 2265}),
      shape("Shape1", ShapeKind::Rectangle, {240, 3960, 6375, 2775}).outline(kDarkBlue, 5),
      lessonText("Label5",
                 "Maak er een gewoonte van om geen bestanden van vreemde websites te downloaden en geen "
                 "bijlagen van onbekende E-mailadressen te openen. Spreek daarom met je ouders, \u2026 af "
                 "om alleen bestanden en programma's te downloaden na hun toestemming.",
                 kDarkRed, {480, 4080, 6120, 2715}),
      image("img01", {6600, 3240, 2715, 2415}).stretched().picture("monitorA.gif"),  // the upper computer
      image("img02", {9120, 5640, 2715, 2415}).stretched().picture("monitorB.gif"),  // the lower computer
      // The small arrow: its picture in either step, and the blink picture.
      image("img03", {10080, 3480, 930, 1575}).stretched().picture("pijlD.gif"),
      image("img03B", {10080, 3480, 930, 1575}).stretched().hidden().picture("pijlD2.gif"),
      image("img03C", {10080, 3480, 930, 1575}).stretched().hidden().picture("pijlD3.gif"),
      // The large arrow: down while downloading, up while sending.
      image("img03D", {8160, 4560, 1815, 1935}).stretched().hidden().picture("pijlD4.gif"),
      image("img03E", {8160, 4560, 1815, 1935}).stretched().hidden().picture("pijlD5.gif"),
      exchangeButton("cmdDownload", "Downloaden"),
      exchangeButton("cmdVersturen", "Versturen").disabled().hidden(),
      timer("tmrTijd", 1800, false),
      timer("tmrKleur", 600),
      clipPlayer("MediaPlayer1", {1200, 7320, 2865, 765}, 50).clip("copypc-to-pc.avi"),
      // The clip's magenta frame.
      line("Line1", 1200, 7320, 4080, 7320).outline(kMagenta, 5),
      line("Line2", 1200, 8040, 4080, 8040).outline(kMagenta, 5),
      line("Line3", 1200, 7320, 1200, 8040).outline(kMagenta, 5),
      line("Line4", 4080, 7320, 4080, 8040).outline(kMagenta, 5),
      volgendeButton("Volgende", 5040, 7320),
  }, {flowTo("cmdVolgende", "frmKlaverdak7B2").stoppingClips()}, {.pictures = {"monitorA.gif", "monitorC.gif"}});
}

// Alternates between two steps. A click starts the transfer by changing a monitor, showing a large
// arrow and starting tmrTijd; when that timer fires, stepDone finishes the transfer and offers the
// opposite button. Meanwhile tmrKleur drives the small arrow on its own, and this class neither
// starts nor stops it.
class FrmKlaverdak7B : public LessonScreen {
 public:
  explicit FrmKlaverdak7B(Runtime& runtime)
      : LessonScreen(runtime, exchangeDefinition()) {
    on(cmdDownload, Event::Click, &FrmKlaverdak7B::download);
    on(cmdVersturen, Event::Click, &FrmKlaverdak7B::send);
    on(tmrTijd, Event::Timer, &FrmKlaverdak7B::stepDone);
    on(ctl("tmrKleur"), Event::Timer, &FrmKlaverdak7B::blink);
  }

 private:
  // The transfer on offer or under way. It changes in stepDone and not on the click, so during the
  // 1800 ms it still names the running transfer.
  enum class Step { Download = 1, Send = 2 };

  void download() {
    // The lower computer shows monitorA.gif during the transfer and monitorC.gif once stepDone
    // runs. The first download therefore takes it from B to A to C, later ones from C to A to C.
    img02->setPicture(pictureFile("monitorA.gif"));
    tmrTijd->setEnabled(true);
    img03E->setVisible(false);
    img03D->setVisible(true);
  }

  void send() {
    // The reverse order of a download: the upper computer shows monitorC.gif while sending and
    // returns to monitorA.gif in stepDone.
    img01->setPicture(pictureFile("monitorC.gif"));
    tmrTijd->setEnabled(true);
    img03D->setVisible(false);
    img03E->setVisible(true);
  }

  // 1800 ms after either button: the file has arrived, the other button is offered.
  void stepDone() {
    // Switched off first, as the timer would otherwise fire again after another 1800 ms and flip
    // the step without a click.
    tmrTijd->setEnabled(false);
    // Read once before step_ changes at the end, because each choice below depends on the step
    // that has just finished.
    const bool downloaded = step_ == Step::Download;
    Control& done = downloaded ? cmdDownload : cmdVersturen;
    Control& next = downloaded ? cmdVersturen : cmdDownload;
    done.setEnabled(false);
    done.setVisible(false);
    next.setEnabled(true);
    next.setVisible(true);
    // The computer that the click changed gets its final picture: the lower one after a download,
    // the upper one after sending.
    if (downloaded)
      img02->setPicture(pictureFile("monitorC.gif"));
    else
      img01->setPicture(pictureFile("monitorA.gif"));
    // Exchanges the small arrow's step picture: after a download img03 goes and img03B comes,
    // after sending the other way round. blink must pick the same one, which it does through
    // step_.
    img03->setVisible(!downloaded);
    img03B->setVisible(downloaded);
    img03D->setVisible(false);
    img03E->setVisible(false);
    // Two finished transfers bring the screen back to Download, so the pupil can repeat the pair
    // as often as he likes.
    step_ = downloaded ? Step::Send : Step::Download;
  }

  // The small arrow blinks between the step's picture and the blink picture.
  void blink() {
    // The pick follows step_, so the arrow of the other step stays hidden while this one blinks.
    Control& arrow = step_ == Step::Download ? img03 : img03B;
    // The arrow's own visibility serves as the blink phase, so no extra flag is needed. With img03
    // visible, one tick hides it and shows img03C; the next tick, 600 ms later, reverses that.
    const bool on = arrow.visible();
    arrow.setVisible(!on);
    img03C->setVisible(on);
  }

  // Must start as Download, to match the button and the arrow that the definition shows first.
  Step step_ = Step::Download;
  Image img01{image("img01")}; Image img02{image("img02")};
  Image img03{image("img03")}; Image img03B{image("img03B")}; Image img03C{image("img03C")};
  Image img03D{image("img03D")}; Image img03E{image("img03E")};
  Button cmdDownload{button("cmdDownload")}; Button cmdVersturen{button("cmdVersturen")};
  Timer tmrTijd{timer("tmrTijd")};
};

}  // namespace

// The definition function itself is passed on here, and the constructor calls the same function,
// so both work from the same rows.
ScreenEntry exchangeScreen() { return screenClass<FrmKlaverdak7B>(exchangeDefinition); }

}  // namespace kd
