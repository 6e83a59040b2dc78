// A mock chat page whose parts explain themselves while the mouse passes
// over the red rings around them.
#include <memory>

#include "chapters/chatten/chat_page.h"
#include "chapters/chatten/chat_screens.h"
#include "lesson/lesson_pieces.h"
#include "lesson/lesson_screen.h"
#include "model/runtime.h"

namespace kd {

// Most parts have a ring of exactly the hot spot's size. Around the two buttons it is 120 wider on
// each side, to leave the caption free: cmd01 at 10200, 1800 measuring 975 by 375 gets a ring at
// 10080, 1680 measuring 1215 by 615. img11 gets the extra 120 at its left and right alone. The
// size 13 is also fixed in the header; with fewer entries the rest would be zeroed and
// chatPageDefinition would meet null names.
const ChatPart kChatParts[13] = {
    {"img01", nullptr, {120, 0, 495, 495}, "shp01", ShapeKind::Circle, {120, 0, 495, 495},
     "In de TITELBALK vind je (meestal) de NAAM van de website die je op dit ogenblik bezoekt."},
    {"img02", nullptr, {480, 1200, 495, 495}, "shp02", ShapeKind::Circle, {480, 1200, 495, 495},
     "In de ADRESBALK vind je het ADRES OP HET INTERNET van de website die je momenteel bezoekt."},
    {"img03", nullptr, {0, 1680, 1095, 495}, "shp03", ShapeKind::Oval, {0, 1680, 1095, 495},
     "De TIJD wanneer er iets gebeurt, wordt genoteerd. Als er klachten zijn, is dat zeer belangrijke "
     "informatie."},
    {"img04", nullptr, {1560, 1680, 735, 495}, "shp04", ShapeKind::Oval, {1560, 1680, 735, 495},
     "Als je een KAMER binnenkomt, wordt dat genoteerd, evenals je NAAM. Als er ernstige klachten zijn, is "
     "dat zeer belangrijke informatie."},
    {"img05", nullptr, {960, 2040, 615, 495}, "shp05", ShapeKind::Oval, {960, 2040, 615, 495},
     "De MODERATOR (die het chatten controleert) geeft je informatie over de chat-regels en treedt zeer "
     "streng op als dat nodig is."},
    {"img06", nullptr, {6600, 4080, 495, 495}, "shp06", ShapeKind::Circle, {6600, 4080, 495, 495},
     "Op de CHAT-PAGINA vind je alles wat men je op deze website aanbiedt : de chat-zinnetjes, "
     "mededelingen, informatie, reclame, ..."},
    {"img07", nullptr, {4320, 6960, 495, 495}, "shp07", ShapeKind::Circle, {4320, 6960, 495, 495},
     "In dit vak mag je de BERICHTEN (zinnen) intikken. Als je klaar bent met je zin, mag je hem "
     "verzenden."},
    {"img08", nullptr, {9360, 2760, 1695, 495}, "shp08", ShapeKind::Oval, {9360, 2760, 1695, 495},
     "De naam van DEZE KAMER en het AANTAL personen dat in deze kamer aan het chatten is."},
    {"img09", nullptr, {9720, 3600, 735, 495}, "shp09", ShapeKind::Oval, {9720, 3600, 735, 495},
     "De NAMEN van de personen die in deze kamer aan het chatten zijn. De moderator telt niet mee."},
    {"img10", nullptr, {4080, 7680, 495, 495}, "Shape1", ShapeKind::Circle, {4080, 7680, 495, 495},
     "In de INFORMATIEBALK zie je berichten (tijd, toestand van de internetverbinding, foutmeldingen, "
     "...)"},
    {"img11", nullptr, {9240, 4320, 1695, 2295}, "Shape2", ShapeKind::Oval, {9120, 4320, 1935, 2295},
     "De overige, beschikbare KAMERS van deze chat-site worden ook getoond. Als je erop klikt, ga je er "
     "naar toe."},
    {"cmd01", "Verlaten", {10200, 1800, 975, 375}, "shp11", ShapeKind::Oval, {10080, 1680, 1215, 615},
     "Als je wil STOPPEN en deze chat-kamer verlaten, klik je op deze knop."},
    {"cmd02", "Verzenden", {120, 7440, 1215, 375}, "shp10", ShapeKind::Oval, {0, 7320, 1455, 615},
     "Door op de knop te klikken (de Enter-toets mag ook) wordt je bericht bij de overige tekst geplaatst."},
};

namespace {

constexpr Color kDarkGreen = 0x00004000;

// One line of the chat: the time and the chatter's name, then the message.
struct ChatLine {
  // stamp and message are the names of the line's two labels; stampText and messageText are what
  // they show.
  const char* stamp;
  const char* stampText;
  const char* message;
  const char* messageText;
  Color color;
  // Shared by both labels of the line. The tops are written by hand, 360 apart, with 600 after the
  // two-line welcome (2160 to 2760), so inserting a line means moving the ones below it.
  int top;
  int height = 255;  // the moderator's welcome takes two lines
  double points = 11.25;
};

// Fields left out take their defaults. The values go by position, so the line with its own point
// size must also spell out the ordinary height 255 before 10.5.
constexpr ChatLine kChatLines[] = {
    {"Label10", "17:20:15 [Bert]", "Label11", "komt de kamer binnen", kBlack, 1800},
    {"Label12", "17:20:15 [Mod]", "Label17",
     "Hallo. Welkom in deze kamer. Hou het chatten leuk en wees beleefd tegenover iedereen.", kDarkGreen, 2160,
     615},
    {"Label13", "17:21:18 [ikke]", "Label19", "Hallo Bert.", kNavy, 2760},
    {"Label15", "17:21:42 [Bert]", "Label18", "Grrrrr. PVD. Stomme kikker.", kNavy, 3120},
    {"Label14", "17:21:44 [Mod]", "Label20",
     // One step smaller: at Arial Bold's widths the line is 491 px in its
     // 489, and the next line leaves no room for a second one.
     "Beleefd blijven. Nog \u00E9\u00E9n keer en je wordt verwijderd uit deze kamer !", kDarkGreen, 3480, 255, 10.5},
    {"Label21", "17:22:11 [Bert]", "Label22", "OK", kNavy, 3840},
    {"Label23", "17:22:37 [Bert]", "Label24", "Hallo ikke. Hoe gaat het met je ?", kNavy, 4200},
};

// The common look of the page's texts; callers add colour, weight or autosizing to the result
// where a text differs.
ControlDef chatText(std::string name, std::string caption, Rect rect, double points = 11.25) {
  return label(std::move(name), std::move(caption), rect).transparent().arial(points);
}

// The rows go from back to front: pictures, rings, texts, hot spots and finally the button. Moving
// a block changes what covers what, and which control the mouse meets first.
LessonDef chatPageDefinition() {
  std::vector<ControlDef> rows = {
      image("imgScherm1", {0, 0, 12000, 1650}).stretched().picture("websiteA2.gif"),
      image("imgScherm3", {0, 1680, 12015, 6135}).stretched().framed().picture("chatkamer.gif"),
      image("imgScherm2", {0, 7800, 12000, 360}).stretched().picture("websiteB.gif"),
  };
  // The rings lie on the pictures; the texts of the page stay readable over them.
  for (const ChatPart& part : kChatParts)
    rows.push_back(shape(part.ring, part.ringShape, part.ringRect).outline(kRed, 5));
  rows.push_back(chatText("lblTitel", "MijnChat - vrienden onder elkaar", {720, 120, 3735, 375}, 12)
                     .color(kHighlightText));
  // The second ring spans 480 to 975 and so crosses the left end of this text at 840; added after
  // the rings, the address is drawn over it.
  rows.push_back(chatText("lblAdres", "http://www.mijnchat.example/chat/mijnkamer/", {840, 1320, 6735, 255}));
  for (const ChatLine& line : kChatLines) {
    // As wide as its text, so the chatter's name stays on the line.
    rows.push_back(chatText(line.stamp, line.stampText, {120, line.top, 0, 255}).bold(false).autosized());
    // Messages share the left edge 1680. The time and name start at 120 and grow with their text,
    // so they have 1560 twips, or 104 pixels at 15 twips each, before they run into the message.
    // The width 7335 is 489 pixels.
    rows.push_back(
        chatText(line.message, line.messageText, {1680, line.top, 7335, line.height}, line.points).color(line.color));
  }
  // The rows go through a vector because the elements of a bare braced list are const, and
  // std::move on those would copy. The loop keeps the temporary vector alive until it ends.
  for (ControlDef& row : std::vector<ControlDef>{
           chatText("Label16", "mijnKamer (2)", {9480, 2880, 2415, 255}).color(kWhite),
           chatText("Label26", "ikke", {9840, 3360, 1455, 255}).color(kWhite),
           chatText("Label25", "Bert", {9840, 3720, 1455, 255}).color(kWhite),
           chatText("Label29", "Gedichten (4)", {9480, 4680, 2295, 255}).color(kYellow),
           chatText("Label28", "Hasselt (15)", {9480, 5040, 2295, 255}).color(kYellow),
           chatText("Label31", "Jeugd (23)", {9480, 5400, 2295, 255}).color(kYellow),
           chatText("Label27", "Limburg (5)", {9480, 5760, 2295, 255}).color(kYellow),
           chatText("Label30", "Vissen (2)", {9480, 6120, 2295, 255}).color(kYellow),
           chatText("Label7", "Met mij is alles OK en met jou ? [", {720, 7080, 6735, 255}),
           chatText("Label6", "MijnChat", {10320, 7440, 975, 255}, 9.75).color(kHighlightText),
           lessonText("Label8", "Dit is een chat-pagina.", 0x00400000, {120, 5880, 3855, 375}).underline(),
           lessonText("Label9",
                      "Beweeg maar eens met je muis  (= NIET klikken ! ! )  over de rode rondjes voor "
                      "uitleg over de onderdelen van de pagina.",
                      kDarkRed, {120, 6240, 9255, 735}),
           lessonText("lblInfo", "", kDarkBlue, {600, 4680, 8295, 1095}).centred(),
       })
    rows.push_back(std::move(row));
  // The hot spots lie in front of everything they explain.
  for (const ChatPart& part : kChatParts) {
    // A null caption chooses the image, which has no picture and lets the page show through, as
    // for img01. cmd01 and cmd02 have captions and become real buttons.
    ControlDef spot = part.caption ? button(part.hotSpot, part.caption, part.spot).arial(9.75, false)
                                   : image(part.hotSpot, part.spot);
    // The explanation is stored with the row itself, which is why the class below needs no handler
    // for each part.
    rows.push_back(spot.handPointer().explains(part.explanation));
  }
  // Its corner at 5040, 7200 falls inside Label7, which runs to 7455 across and 7335 down. As the
  // last row the button lies in front of that text.
  rows.push_back(volgendeButton("Volgende", 5040, 7200));
  return lessonScreen("frmKlaverdak6B2", std::move(rows), {flowTo("cmdVolgende", "frmKlaverdak6C")});
}

// The explanation follows the hot spot under the mouse; the pictures and
// texts of the page keep it; only the bare background clears it.
class FrmKlaverdak6B2 : public LessonScreen {
 public:
  // The base must have its rows before the member below is set up, because that member asks for
  // lblInfo by name.
  explicit FrmKlaverdak6B2(Runtime& runtime) : LessonScreen(runtime, chatPageDefinition()) {}

 private:
  // Works on this screen and writes into lblInfo, whose caption starts empty, so nothing is
  // explained before the mouse reaches a hot spot. As a member it lives no longer than the screen
  // it was given.
  HoverExplanation explanation{*this, label("lblInfo")};
};

}  // namespace

// Names the function the constructor also calls, so the entry and the screen share one
// description.
ScreenEntry chatPageScreen() { return screenClass<FrmKlaverdak6B2>(chatPageDefinition); }

}  // namespace kd
