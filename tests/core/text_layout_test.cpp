// The shared text layout: where lines break, how blanks and marks behave,
// alignment and pitch, from the one glyph table both editions compile.
// Needs neither Qt nor Linux, so the browser build runs it too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "chapters/screen_definitions.h"
#include "lesson/glyph_metrics.h"
#include "lesson/text_layout.h"

namespace kd::test {
namespace {

const Font kLesson{"Arial", 15.75, true, false, false};

double widthOf(const std::string& text, const Font& font = kLesson) {
  return layOutText(text, font, 0, Align::Left, false).lines.at(0).width;
}

std::vector<std::string> linesOf(const std::string& text, double width, const Font& font = kLesson) {
  std::vector<std::string> out;
  for (const TextLine& line : layOutText(text, font, width).lines) out.push_back(line.text);
  return out;
}

using Lines = std::vector<std::string>;

TEST(TextLayout, LinesBreakAsTheDesktopBreaksThem) {
  const std::string fijn = "Fijn zo !" + std::string(16, ' ') + "Bedankt";
  const double blank = GlyphWidths(kLesson).advance(U' ');
  struct Case {
    const char* what;
    std::string text;
    double width;
    Lines lines;
  };
  const Case cases[] = {
      {"a text as wide as the label stays whole", "aaa bbb", widthOf("aaa bbb"), {"aaa bbb"}},
      {"a pixel less breaks at the blank, which stays on its line", "aaa bbb", widthOf("aaa bbb") - 1,
       {"aaa ", "bbb"}},
      {"blanks at a line's end stay as far as they fit, and one more", "aaa   aaa", widthOf("aaa") + blank,
       {"aaa  ", " aaa"}},
      {"the others push what follows along", "aaa       aaa", widthOf("aaa"), {"aaa ", "      ", "aaa"}},
      {"a blank at a line's end takes no room", "aaa aaa", widthOf("aaa"), {"aaa ", "aaa"}},
      {"a run of blanks pushes the next word down", fijn, widthOf("Fijn zo !") + 10 * blank,
       {"Fijn zo !" + std::string(11, ' '), std::string(5, ' ') + "Bedankt"}},
      {"blanks inside a line are kept", fijn, widthOf(fijn), {fijn}},
      {"a word wider than the label breaks inside", "Klaverdak", widthOf("Klaver"), {"Klaver", "dak"}},
      {"and the rest goes on with what follows", "Klaverdak is fijn", widthOf("Klaver"), {"Klaver", "dak is ", "fijn"}},
      {"a label narrower than a letter still shows one a line", "ab", 1, {"a", "b"}},
      {"a line break starts a line, in each of its forms", "een\r\ntwee\rdrie\nvier", 1000,
       {"een", "twee", "drie", "vier"}},
      {"an empty line stays", "een\n\ntwee", 1000, {"een", "", "twee"}},
      {"an empty text is one empty line", "", 100, {""}},
      {"a mark after a blank stays with its word", "uit deze kamer !", widthOf("uit deze kamer"),
       {"uit deze ", "kamer !"}},
      {"so do a colon and dots", "Met dank aan :  All", widthOf("Met dank aan"), {"Met dank ", "aan :  All"}},
      {"an opening bracket stays with what follows", "zie ( hier )", widthOf("zie ( hi"), {"zie ", "( hier )"}},
      {"a line may break after a hyphen", "E-mailadres", widthOf("mailadres"), {"E-", "mailadres"}},
      {"but not before a number", "tot -5", widthOf("tot -"), {"tot ", "-5"}},
      {"nor where a hyphen is all there is", "- 5", widthOf("-"), {"- ", "5"}},
      {"letters beyond ASCII are single characters", "\xC3\xA9\xC3\xA9n keer", widthOf("keer"),
       {"\xC3\xA9\xC3\xA9n ", "keer"}},
  };
  for (const Case& c : cases) EXPECT_EQ(linesOf(c.text, c.width), c.lines) << c.what;
}

TEST(TextLayout, LinesLieAtTheirPlaces) {
  const double width = 400;
  const TextLayout left = layOutText("aaa bbb\nccc", kLesson, width, Align::Left);
  const TextLayout centred = layOutText("aaa bbb\nccc", kLesson, width, Align::Center);
  const TextLayout right = layOutText("aaa bbb\nccc", kLesson, width, Align::Right);
  ASSERT_EQ(left.lines.size(), 2u);
  EXPECT_EQ(left.pitch, 24);  // Arial 15.75 bold: 24 px from line to line
  for (const TextLayout* layout : {&left, &centred, &right}) {
    EXPECT_EQ(layout->lines[0].y, 0);
    EXPECT_EQ(layout->lines[1].y, 24);
    EXPECT_EQ(layout->height(), 48);
  }
  EXPECT_EQ(left.lines[1].x, 0);
  EXPECT_EQ(centred.lines[1].x, (width - widthOf("ccc")) / 2);
  EXPECT_EQ(right.lines[1].x, width - widthOf("ccc"));
  // Blanks at a line's end take no part in its width nor its place.
  const TextLayout hanging = layOutText("aaa    ", kLesson, width, Align::Right);
  EXPECT_EQ(hanging.lines[0].width, widthOf("aaa"));
  EXPECT_EQ(hanging.lines[0].x, width - widthOf("aaa"));
  EXPECT_GT(hanging.lines[0].advance, hanging.lines[0].width);
  EXPECT_EQ(left.width(), widthOf("aaa bbb"));
}

TEST(TextLayout, WithoutWrappingEachLineStaysWhole) {
  EXPECT_EQ(layOutText("een lange regel", kLesson, 10, Align::Left, false).lines.size(), 1u);
  EXPECT_EQ(layOutText("een\r\nregel", kLesson, 10, Align::Left, false).lines.size(), 2u);
}

TEST(TextLayout, WidthsAddUpGlyphByGlyph) {
  const GlyphWidths glyphs(kLesson);
  EXPECT_EQ(widthOf("aW"), glyphs.advance(U'a') + glyphs.advance(U'W') + glyphs.overhang(U'W'));
  // An italic's last glyph reaches past its advance: the line is wider by that.
  const Font italic{"Bradley Hand ITC", 27.75, true, true, false};
  const GlyphWidths slanted(italic);
  double sum = 0;
  for (char c : std::string("Sofieke")) sum += slanted.advance(static_cast<unsigned char>(c));
  EXPECT_EQ(widthOf("Sofieke", italic), sum + slanted.overhang(U'e'));
}

// A pupil's name can hold any letter: one the table lacks is as wide as
// "M", so the text is never laid out narrower than it could paint.
TEST(TextLayout, CharactersBeyondTheTableHaveAWidth) {
  const GlyphWidths glyphs(kLesson);
  EXPECT_EQ(glyphs.advance(U'\u4E2D'), glyphs.advance(U'M'));
  EXPECT_EQ(widthOf("\xE4\xB8\xAD"), widthOf("M"));
  // A malformed byte is read as the Latin-1 letter it would be, not as
  // the end of the text.
  EXPECT_EQ(linesOf("a\xFF" "b", 1000), Lines{"a\xFF" "b"});
  EXPECT_EQ(widthOf("a\xFF" "b"), widthOf("a\xC3\xBF" "b"));
}

TEST(TextLayout, ASizeTheTableLacksIsScaledFromTheNearest) {
  const Font measured{"Arial", 15.75, true, false, false};
  const Font between{"Arial", 15.9, true, false, false};
  EXPECT_NEAR(GlyphWidths(between).advance(U'a'), GlyphWidths(measured).advance(U'a') * 15.9 / 15.75, 1e-9);
  // A face the table lacks is measured as Arial.
  EXPECT_EQ(GlyphWidths({"Onbekend", 15.75, true, false, false}).advance(U'a'), GlyphWidths(measured).advance(U'a'));
}

TEST(TextLayout, ALabelThatSizesItselfTakesItsWidestLine) {
  const Size size = measuredTextSize("Gratis bellen ?", {"Arial", 12, true, false, false}, 15, 15);
  EXPECT_EQ(size.height, 18 * 15);  // Arial 12 bold: 18 px a line
  const double widest = widthOf("Gratis bellen ?", {"Arial", 12, true, false, false});
  EXPECT_EQ(size.width, (static_cast<int>(std::ceil(widest)) + 2) * 15);
  // Blanks at its end count: a label of "E-mail : " reaches past the colon.
  EXPECT_GT(measuredTextSize("E-mail : ", kLesson, 15, 15).width, measuredTextSize("E-mail :", kLesson, 15, 15).width);
  EXPECT_EQ(measuredTextSize("twee\r\nregels", kLesson, 15, 15).height, 2 * 24 * 15);
  EXPECT_EQ(measuredTextSize("", kLesson, 15, 15).width, 2 * 15);
}

// Whatever the text and the width: the lines hold the text whole and in
// order, and a line wider than the label is a single character.
TEST(TextLayout, AnyTextIsKeptWholeAndWithinTheWidth) {
  const std::string pieces[] = {"a", "W", " ", "   ", "-", "!", " ?", "(", "5", "\xC3\xA9", "\xE4\xB8\xAD", "kamer", "\xFF"};
  unsigned seed = 12345;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int round = 0; round < 500; ++round) {
    std::string text;
    for (int n = static_cast<int>(next() % 30); n > 0; --n) text += pieces[next() % std::size(pieces)];
    const double width = static_cast<double>(next() % 200);
    SCOPED_TRACE("'" + text + "' in " + std::to_string(width));
    const TextLayout layout = layOutText(text, kLesson, width);
    std::string joined;
    for (const TextLine& line : layout.lines) {
      joined += line.text;
      if (line.width > width) EXPECT_EQ(codePoints(line.text).find_first_not_of(U' '), codePoints(line.text).find_last_not_of(U' '));
    }
    EXPECT_EQ(joined, text);
  }
}

// Lines of the screens as both editions show them (this runs in the browser
// build too): each sentence of the closing text on its own line, the whole
// address-bar explanation, 4B's warning and the moderator's line.
TEST(TextLayout, TheScreensBreakTheirTextsSo) {
  struct Case {
    const char* screen;
    const char* control;
    bool explanation;  // the text the pointer over `control` shows in lblInfo
    Lines lines;
  };
  const Case cases[] = {
      {"frmEinde", "Label1", false,
       {"Vond je het de moeite waard ?   ", std::string(15, ' ') + "Fijn zo !" + std::string(16, ' '),
        "Bedankt voor je moeite en ...      ", "    tot een volgende keer !"}},
      {"frmKlaverdak2", "img02", true,
       {"In de ADRESBALK vind je het ADRES OP HET INTERNET van de ",
        "website die je momenteel bezoekt. Een internetadres begint ",
        "meestal met http://.   Je kan zo'n adres intikken in de adresbalk ",
        "en daarna op de Enter-toets drukken om naar die website te ", "gaan."}},
      {"frmKlaverdak4B", "Label7", false,
       {"Zelfs wanneer je gewoon een liedje wil downloaden, kan je bestanden ",
        "ontvangen die niets ermee te maken hebben : ongewenste foto's en ",
        "video's, spyware, virussen en andere ongewenste bestanden."}},
      {"frmKlaverdak6B2", "Label20", false,
       {"Beleefd blijven. Nog \xC3\xA9\xC3\xA9n keer en je wordt verwijderd uit deze kamer !"}},
      {"frmKlaverdak7", "Label5", false,
       {"Geloof niet alles wat je lees of ziet op internet, ", "maar probeer na te denken en je af te vragen ",
        "of het wel echt is. Controleer de gevonden ", "informatie door over hetzelfde onderwerp ",
        "andere bronnen te zoeken. Als je twijfelt, ", "vraag dan raad aan ouders, leerkracht(en), ",
        "vriend(en) of andere vertrouwde personen. ", "Het zal zeker helpen om ongewenste en ",
        "vervelende ervaringen te voorkomen."}},
  };
  const std::vector<ScreenDef> screens = allScreenDefinitions();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.control);
    const auto screen =
        std::find_if(screens.begin(), screens.end(), [&](const ScreenDef& d) { return d.name == c.screen; });
    ASSERT_NE(screen, screens.end());
    auto row = [&](const std::string& name) {
      const auto it = std::find_if(screen->controls.begin(), screen->controls.end(),
                                   [&](const ControlDef& d) { return d.name == name; });
      if (it == screen->controls.end()) throw std::out_of_range(name);
      return *it;
    };
    const ControlDef control = row(c.control);
    const ControlDef label = c.explanation ? row("lblInfo") : control;
    const Rect place = c.explanation ? control.explanationPlace.value_or(label.rect) : label.rect;
    const std::string& text = c.explanation ? control.explanation : control.caption;
    const TextLayout layout = layOutText(text, label.font, place.width / 15, label.alignment);
    std::vector<std::string> lines;
    for (const TextLine& line : layout.lines) lines.push_back(line.text);
    EXPECT_EQ(lines, c.lines);
    EXPECT_LE(layout.height(), place.height / 15 + 1);
  }
}

// The table holds every face, size and style a label of the screens paints
// at, each measured exactly, and every character their texts use.
TEST(GlyphTable, HoldsEveryFontAndCharacterTheScreensUse) {
  const std::vector<ScreenDef> screens = allScreenDefinitions();
  std::vector<FaceSize> inTable;
  for (const MeasuredFace& m : measuredFaces()) inTable.push_back({m.face, m.centipoints, m.bold, m.italic});
  EXPECT_EQ(inTable, faceSizesToMeasure(screens)) << "./klaverdak.sh glyph-table measures the table again";
  const std::span<const char32_t> chars = glyphCharacters();
  EXPECT_EQ(std::vector<char32_t>(chars.begin(), chars.end()), charactersToMeasure(screens));
  EXPECT_TRUE(std::is_sorted(chars.begin(), chars.end()));
}

}  // namespace
}  // namespace kd::test
