// Chapter "cookies": what a cookie is, with six sample cookie records, then
// the same records with what they give away marked, and what can be
// concluded from them.
#include <memory>

#include "chapters/cookies/cookie_samples.h"
#include "chapters/cookies/cookies_screens.h"
#include "lesson/lesson_screen.h"
#include "model/runtime.h"

namespace kd {

namespace {

constexpr Color kMagenta = 0x00FF00FF;
// With rows 360 high this leaves a gap of 120 below each sample, where the second screen draws its
// strokes. Both the rows and the strokes advance by this value, so they stay in step.
constexpr int kSampleStep = 480;  // from one sample's top to the next

// One side of a frame, from point to point; four calls make the rectangle around a clip player.
ControlDef framePart(std::string name, int x1, int y1, int x2, int y2) {
  return line(std::move(name), x1, y1, x2, y2).outline(kMagenta, 5);
}

// The samples, top to bottom from `firstTop`, one line apart.
std::vector<ControlDef> sampleRows(int firstTop) {
  std::vector<ControlDef> rows;
  int top = firstTop;
  for (const CookieSample& sample : kCookieSamples) {
    ControlDef row = label(sample.label, sample.text(), {kSampleLeft, top, kSampleWidth, kSampleHeight})
                         .transparent()
                         .color(kDarkOlive);
    // markedSpan measures with this same font. Giving the rows another one here would shift the
    // text while the strokes stayed where they were.
    row.font = sampleFont();
    rows.push_back(std::move(row));
    // From 4320 the six tops run to 4320 + 5 * 480 = 6720, so the last row ends at 7080, above the
    // button at 7200.
    top += kSampleStep;
  }
  return rows;
}

}  // namespace

// The frames are placed by hand around the players. MediaPlayer1 covers 6480 to 10305 and its
// right side is drawn at 10320, one pixel of 15 twips further; its bottom, 3120 + 600 = 3720, is
// the frame's bottom line. Moving or resizing a player means changing its four lines as well.
LessonDef frmKlaverdak5() {
  std::vector<ControlDef> rows = {
      lessonText("Label13",
                 "Telkens je een website bezoekt wordt er een COOKIE op je computer (in een speciale "
                 "map) bewaard.",
                 kDarkRed, {240, 120, 10440, 825}),
      lessonText("Label14",
                 "Die cookie wordt gebruikt om enerzijds de bezoekers van die website te kennen en "
                 "anderzijds bevatten ze gegevens om de volgende keer sneller deze website te kunnen "
                 "bezoeken.",
                 kNavy, {240, 840, 11340, 1080})
          .arial(14.25),
      lessonText("Label8",
                 "Cookies kunnen best regelmatig (vraag hulp hiervoor) verwijderd of het plaatsen "
                 "ervan uitgeschakeld worden.",
                 kDarkRed, {840, 2160, 9960, 825}),
      // The players get their files in this order and are stopped in it. A
      // player covers its whole rectangle, so each ends on its frame's
      // bottom edge, which stays in sight.
      clipPlayer("MediaPlayer1", {6480, 3120, 3825, 600}, 50).clip("iftwtoweb.avi"),
      clipPlayer("MediaPlayer2", {1200, 3120, 2745, 600}, 50).clip("filemove.avi"),
      framePart("frame1", 1200, 3120, 3960, 3120),
      framePart("frame2", 3960, 3120, 3960, 3720),
      framePart("frame3", 3960, 3720, 1200, 3720),
      framePart("frame4", 1200, 3720, 1200, 3120),
      framePart("frame5", 6480, 3120, 10320, 3120),
      framePart("frame6", 10320, 3120, 10320, 3720),
      framePart("frame7", 10320, 3720, 6480, 3720),
      framePart("frame8", 6480, 3720, 6480, 3120),
      lessonText("lblNaam", "Enkele voorbeelden van cookies :", kDarkRed, {240, 3840, 10440, 480}).underline(),
  };
  // The samples come after the fixed rows and before the button; each row is moved out of the
  // temporary vector, which lasts as long as the loop.
  for (ControlDef& sample : sampleRows(4320)) rows.push_back(std::move(sample));
  rows.push_back(volgendeButton("Volgende", 5040, 7200, 2055));
  return lessonScreen("frmKlaverdak5", std::move(rows),
                      {flowTo("cmdVolgende", "frmKlaverdak5B").stoppingClips()});
}

// The strokes lie just under each sample, under the part that names its
// site, as the platform's font draws it.
LessonDef frmKlaverdak5B(Platform& platform) {
  // Used for the rows and again for the strokes, so both loops start from the same height.
  constexpr int kFirstTop = 120;
  std::vector<ControlDef> rows = sampleRows(kFirstTop);
  int top = kFirstTop;
  for (const CookieSample& sample : kCookieSamples) {
    // The span already includes kSampleLeft, so its ends are window positions and go into the line
    // as they are. The label's left edge must therefore stay at kSampleLeft.
    const Span span = markedSpan(platform, sample);
    // The bottom edge of the row: the first stroke lies at 120 + 360 = 480, and the next sample
    // starts at 600.
    const int y = top + kSampleHeight;
    // The index goes along with the name because Line3 is element 0 of a control array; the other
    // strokes carry -1, meaning they belong to none.
    rows.push_back(line(sample.stroke, span.from, y, span.to, y).outline(kRed, 3).element(sample.strokeIndex));
    top += kSampleStep;
  }
  // The last stroke lies at 2520 + 360 = 2880, which leaves these texts free to start at 3240.
  // Label8's rectangle runs to 11520, past the player's left edge at 10560, so the player and its
  // frame are listed after it.
  for (ControlDef& row : std::vector<ControlDef>{
           lessonText("lblNaam", "Uit deze COOKIES kan men afleiden dat :", kDarkRed, {240, 3240, 6360, 480})
               .underline(),
           lessonText("Label8", "* je in Belgi\u00EB (be) woont en Nederlandstalig (languagenl) bent", kDarkBlue,
                      {720, 3720, 10800, 465}),
           lessonText("Label9", "* je Fortis als bank hebt en iets wil kopen of verkopen (E-Bay)", kDarkBlue,
                      {720, 4200, 10800, 465}),
           lessonText("Label7", "* je waarschijnlijk op een school werkt (Tavimo is voor leerkrachten)", kDarkBlue,
                      {720, 4680, 10440, 465}),
           lessonText("Label10", "* je ouder bent dan 20 jaar en iets bepaalds wil weten (gezondheid)", kDarkBlue,
                      {720, 5160, 10800, 465}),
           lessonText("Label11", "* je thuis een tuin hebt of wil aanleggen (tuinadvies)", kDarkBlue,
                      {720, 5640, 10800, 465}),
           lessonText("Label12", "* je reeds op een reclame of een advertentie geklikt hebt (advertising)",
                      kDarkBlue, {720, 6120, 10800, 465}),
           clipPlayer("MediaPlayer4", {10560, 3360, 705, 720}, 50).clip("examine certificate.avi"),
           framePart("frame1", 10560, 3360, 11280, 3360),
           framePart("frame2", 11280, 3360, 11280, 4080),
           framePart("frame3", 11280, 4080, 10560, 4080),
           framePart("frame4", 10560, 4080, 10560, 3360),
           lessonText("Label13", "Bij je volgende bezoek kan deze informatie gebruikt worden.", kDarkRed,
                      {240, 6720, 9120, 465})
               .underline(),
           lessonText("Label14", "(bijvoorbeeld in pop-ups op maat van jouw gegevens)", kDarkBlue,
                      {720, 7200, 4200, 705}),
           volgendeButton("Sluiten", 5280, 7200, 1815),
       })
    rows.push_back(std::move(row));
  // The chapter ends here: the button leads back to the main menu and stops the clip on the way.
  return lessonScreen("frmKlaverdak5B", std::move(rows),
                      {flowTo("cmdVolgende", "frmKlaverdakMenu").stoppingClips()});
}

}  // namespace kd
