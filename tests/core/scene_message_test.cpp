// The message that tells the browser's page what changed in a layer's scene
// (src/platform/browser/scene_format.md): a small scene in, the text the page
// parses out.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "lesson/glyph_metrics.h"
#include "platform/browser/page_json.h"
#include "platform/browser/scene_message.h"

namespace kd::web {
namespace {

// Pictures known to the page by the ids given here; the others it has not.
struct Names {
  // The keys are bare addresses and keep no picture alive, so a test has to hold the Picture that
  // add() gave it for as long as its id is looked up.
  std::map<const PictureData*, int> ids;
  // The picture function captures this, so it reads the ids as they stand at the call: pictures
  // added after the Names was made are found too. A copied Names would still look in the map of
  // the first, so each test makes its own in place. The font function writes the size with
  // std::to_string, hence the six decimals in the expected texts, as in "16.000000px Arial".
  PageNames page{
      .picture = [this](const Picture& p) {
        auto it = ids.find(p.get());
        return it == ids.end() ? 0 : it->second;
      },
      .font = [](const Font& f) { return std::to_string(f.size) + "px " + f.face; },
      .player = [](const MediaPlayer* player) { return player ? 77 : 0; },
  };
  // The id is stored under the address before the picture is handed out; a picture made without
  // add() is looked up as 0.
  Picture add(int id, int width, int height) {
    auto picture = std::make_shared<PictureData>();
    picture->width = width;
    picture->height = height;
    ids[picture.get()] = id;
    return picture;
  }
};

// The caption is the same whatever the lines are. The painted message takes its text from the
// lines, while cutTexts answers with captions, so tests of the latter set their own.
PaintedItem textItem(int key, Rect place, std::vector<TextLine> lines) {
  PaintedItem item;
  item.kind = ItemKind::Text;
  item.key = key;
  item.place = item.bounds = place;
  item.caption = "Hallo";
  item.font = {"Arial", 16};
  item.color = 0x000000FF;  // red: 0x00BBGGRR
  item.text.pitch = 18;
  item.text.ascent = 14.5;
  item.text.lines = std::move(lines);
  return item;
}

// The bounds reach 2 pixels past the place on every side, room for the pen. The place is what the
// message gives as x, y, w and h; the bounds decide whether a repainted rectangle touches the
// item. A place of {0, 0, 100, 100} has bounds from -2 up to 102.
PaintedItem shapeItem(int key, ShapeKind shape, Rect place) {
  PaintedItem item;
  item.kind = ItemKind::Shape;
  item.key = key;
  item.shape = shape;
  item.place = place;
  item.bounds = {place.left - 2, place.top - 2, place.width + 4, place.height + 4};
  item.pen = 0x00FF0000;
  item.penWidth = 2;
  return item;
}

// The place is one pixel by one on purpose unlike the bounds: an expected width such as 60 for
// bounds 30 wide at scale 2 shows that the bounds are sent. The reader's name differs from the
// name for the same reason, to tell "reads" from "name".
Element paintedElement(int key, const std::string& name, Rect bounds) {
  Element e;
  e.kind = ElementKind::Painted;
  e.key = key;
  e.name = name;
  e.z = key;
  e.place = {bounds.left, bounds.top, 1, 1};
  e.bounds = bounds;
  e.readerName = name + " leest";
  return e;
}

// The answer is an empty string, not an empty JSON object, so a caller can tell by the length that
// there is nothing to send.
TEST(SceneMessage, NothingChangedSaysNothing) {
  Names names;
  EXPECT_EQ(sceneMessage(Scene{}, SceneChanges{}, LessonPlacement(), names.page), "");
}

TEST(SceneMessage, ATitleAloneGoesAlone) {
  Names names;
  Scene scene;
  scene.title = "Klaverdak \"1\"";
  SceneChanges changes;
  changes.title = true;
  // No placement, lesson area or items come along, as nothing is painted; the quotes within the
  // title are escaped.
  EXPECT_EQ(sceneMessage(scene, changes, LessonPlacement(), names.page), R"({"title":"Klaverdak \"1\""})");
}

// Each painted kind as the page draws it, alone in a scene painted whole.
TEST(SceneMessage, EachPaintedKind) {
  Names names;
  const Picture picture = names.add(5, 40, 30);
  PaintedItem image;
  image.kind = ItemKind::Picture;
  image.key = 2;
  image.place = image.bounds = {10, 20, 40, 30};
  image.picture = picture;
  image.border = true;
  PaintedItem unknownPicture = image;
  // This picture never went through add(), so its id is 0. The item is still sent, with its place,
  // rather than left out.
  unknownPicture.picture = std::make_shared<PictureData>();
  unknownPicture.border = false;
  PaintedItem filled = shapeItem(3, ShapeKind::Rectangle, {0, 0, 20, 10});
  filled.filled = true;
  filled.fill = 0x0000FF00;
  PaintedItem line;
  line.kind = ItemKind::Line;
  line.key = 4;
  // A line is sent by its two ends; the box set below does not appear in the message. Pen and
  // width are left at their defaults, which the expected text shows as black and 1.
  line.x1 = 1, line.y1 = 2, line.x2 = 30, line.y2 = 2;
  line.place = line.bounds = {1, 2, 30, 1};
  PaintedItem frame;
  frame.kind = ItemKind::Frame;
  frame.key = 6;
  frame.place = frame.bounds = {100, 100, 50, 40};
  // With the high bit set the value names a system colour and is not read as blue, green and red
  // bytes; it goes out as #efefef.
  frame.back = 0x8000000F;  // the system's button face
  PaintedItem opaque = textItem(7, {0, 0, 60, 40}, {{"a \"b\"\\", 1.5, 0, 20.25, 22}, {"   c", 0, 18, 30, 30}});
  opaque.opaque = true;
  opaque.back = 0x00FFFFFF;
  // Underlining keeps a line in one piece, so the three blanks before the "c" below stay in the
  // text. Of each line's last two numbers the first, such as 20.25, is sent and the second, 22, is
  // not.
  opaque.font.underline = true;

  // Colours change their byte order on the way out: the pen 0x00FF0000 becomes #0000ff. The
  // circle's box is 20 by 10 at x 10, so its side is the smaller 10 and it starts at 10 + (20 -
  // 10) / 2 = 15; it is sent as an oval.
  const struct {
    const char* what;
    PaintedItem item;
    std::string json;
  } cases[] = {
      {"picture", image, R"({"k":2,"t":"picture","x":10,"y":20,"w":40,"h":30,"picture":5,"border":true})"},
      {"picture the page lacks", unknownPicture,
       R"({"k":2,"t":"picture","x":10,"y":20,"w":40,"h":30,"picture":0,"border":false})"},
      {"rectangle", shapeItem(3, ShapeKind::Rectangle, {0, 0, 20, 10}),
       R"({"k":3,"t":"shape","shape":"rect","x":0,"y":0,"w":20,"h":10,"pen":"#0000ff","penWidth":2})"},
      {"filled", filled,
       R"({"k":3,"t":"shape","shape":"rect","x":0,"y":0,"w":20,"h":10,"pen":"#0000ff","penWidth":2,"fill":"#00ff00"})"},
      {"oval", shapeItem(3, ShapeKind::Oval, {0, 0, 20, 10}),
       R"({"k":3,"t":"shape","shape":"oval","x":0,"y":0,"w":20,"h":10,"pen":"#0000ff","penWidth":2})"},
      // The square a circle fills, in the middle of its box.
      {"circle", shapeItem(3, ShapeKind::Circle, {10, 0, 20, 10}),
       R"({"k":3,"t":"shape","shape":"oval","x":15,"y":0,"w":10,"h":10,"pen":"#0000ff","penWidth":2})"},
      {"line", line, R"({"k":4,"t":"line","x1":1,"y1":2,"x2":30,"y2":2,"pen":"#000000","penWidth":1})"},
      {"frame", frame, R"({"k":6,"t":"frame","x":100,"y":100,"w":50,"h":40,"back":"#efefef"})"},
      {"text", textItem(1, {0, 0, 60, 40}, {{"Hallo", 4, 0, 30, 30}}),
       R"({"k":1,"t":"text","x":0,"y":0,"w":60,"h":40,"font":"16.000000px Arial","color":"#ff0000",)"
       R"("underline":false,"ascent":14.5,"lines":[["Hallo",4,0,30]]})"},
      {"opaque text with blanks and quotes", opaque,
       R"({"k":7,"t":"text","x":0,"y":0,"w":60,"h":40,"font":"16.000000px Arial","color":"#ff0000",)"
       R"("underline":true,"back":"#ffffff","ascent":14.5,"lines":[["a \"b\"\\",1.5,0,20.25],["   c",0,18,30]]})"},
  };
  // The whole message is compared, so these cases also pin the surroundings of a default
  // placement: scale 1, no offset, no clipping and the scene's default back.
  for (const auto& c : cases) {
    Scene scene;
    scene.items = {c.item};
    SceneChanges changes;
    changes.everything = true;
    EXPECT_EQ(sceneMessage(scene, changes, LessonPlacement(), names.page),
              R"({"place":{"scale":1,"x":0,"y":0},"lesson":{"w":850,"h":580},"clip":false,"back":"#e0e0e0",)"
              R"("paint":"all","items":[)" + c.json + "]}")
        << c.what;
  }
}

// A line with gaps of two blanks or more comes in pieces, each where the
// program laid it, so that a browser's own glyph widths cannot move what
// follows a gap (another label fills it); a plain line and an underlined
// one come whole.
TEST(SceneMessage, ALineWithGapsComesInPiecesWhereTheProgramLaidThem) {
  Names names;
  const Font font{"Arial", 12, true};
  const GlyphWidths glyphs(font);
  // The width is the plain sum of the glyphs' advances, blanks included, without any kerning
  // between pairs.
  const auto advance = [&](std::u32string_view text) {
    double sum = 0;
    for (char32_t c : text) sum += glyphs.advance(c);
    return sum;
  };
  // What the last glyph reaches past its advance is added, as a piece's width covers its ink. The
  // text must not be empty, for back() needs a last character.
  const auto ink = [&](std::u32string_view text) { return advance(text) + glyphs.overhang(text.back()); };
  // The numbers are written by the same Json class as the message's, so that widths with many
  // decimals compare equal as text.
  const auto entry = [](const std::string& text, double x, double y, double width) {
    Json j;
    j.open('[').value(text).value(x).value(y).value(width).close(']');
    return j.text();
  };
  const auto linesOf = [&](const TextLine& line, bool underlined) {
    PaintedItem item = textItem(1, {0, 0, 600, 40}, {line});
    item.font = font;
    // This has to follow the assignment of the font, which would otherwise overwrite the flag.
    item.font.underline = underlined;
    Scene scene;
    scene.items = {item};
    SceneChanges changes;
    changes.everything = true;
    const std::string message = sceneMessage(scene, changes, LessonPlacement(), names.page);
    // The key with its colon and bracket is nine characters long, so adding 8 lands on the opening
    // bracket and keeps it in the result. The end is the first "]}" after it, which works because
    // the lines are the item's last field and no test text holds those two characters together.
    const std::size_t from = message.find("\"lines\":[") + 8;
    return message.substr(from, message.find("]}", from) + 1 - from);
  };
  const std::string gapped = "De link komt     overeen   ";
  const TextLine line{gapped, 12.5, 18, ink(U"De link komt     overeen"), advance(U"De link komt     overeen   ")};
  // The second piece starts at the line's 12.5 plus the advance of all before it, the five blanks
  // included. The three blanks at the end make no piece of their own.
  EXPECT_EQ(linesOf(line, false), "[" + entry("De link komt", 12.5, 18, ink(U"De link komt")) + "," +
                                      entry("overeen", 12.5 + advance(U"De link komt     "), 18, ink(U"overeen")) +
                                      "]");
  EXPECT_EQ(linesOf(line, true), "[" + entry(gapped, 12.5, 18, line.width) + "]");
  const TextLine plain{"Surf veilig op het internet", 3, 0, ink(U"Surf veilig op het internet"), 0};
  EXPECT_EQ(linesOf(plain, false), "[" + entry(plain.text, 3, 0, plain.width) + "]");
  // Blanks before the first piece and a single blank within one stay as the program placed them.
  const TextLine indented{"  Fijn zo !  Ja", 0, 0, ink(U"  Fijn zo !  Ja"), 0};
  // Two blanks at the start move the first piece by their advance. The single blanks around "zo"
  // do not split it; the two before "Ja" do.
  EXPECT_EQ(linesOf(indented, false), "[" + entry("Fijn zo !", advance(U"  "), 0, ink(U"Fijn zo !")) + "," +
                                          entry("Ja", advance(U"  Fijn zo !  "), 0, ink(U"Ja")) + "]");
}

// The surroundings come with every message that paints: the placement, the
// lesson area, the back and the background picture.
TEST(SceneMessage, AFittedLessonWithItsBackground) {
  Names names;
  Scene scene;
  scene.back = 0x00F0CA8A;
  scene.picture = names.add(9, 850, 580);
  SceneChanges changes;
  changes.everything = true;
  // The width allows a scale of 1700 / 850 = 2 and the height 1260 / 580, a little more, so the
  // smaller, 2, is taken. The lesson is then 1160 high, and the 100 left over is halved into y 50.
  // The background keeps its unscaled 850 by 580, as the scale travels in "place".
  EXPECT_EQ(sceneMessage(scene, changes, LessonPlacement::fit(1700, 1260), names.page),
            R"({"place":{"scale":2,"x":0,"y":50},"lesson":{"w":850,"h":580},"clip":true,"back":"#8acaf0",)"
            R"("background":{"picture":9,"w":850,"h":580},"paint":"all","items":[]})");
}

// Painted again: the scene's rectangles, and only the items that touch one,
// still bottom first.
TEST(SceneMessage, APartOfThePaintingGoesWithTheItemsOverIt) {
  Names names;
  Scene scene;
  // The third lies inside the first, so a rectangle at 55,55 touches both; the second stands apart
  // from them.
  scene.items = {shapeItem(1, ShapeKind::Rectangle, {0, 0, 100, 100}), shapeItem(2, ShapeKind::Oval, {200, 0, 10, 10}),
                 shapeItem(3, ShapeKind::Rectangle, {50, 50, 10, 10})};
  SceneChanges changes;
  changes.painted = {{55, 55, 2, 2}};
  const std::string message = sceneMessage(scene, changes, LessonPlacement(), names.page);
  EXPECT_NE(message.find(R"("paint":[{"x":55,"y":55,"w":2,"h":2}],"items":[{"k":1,)"), std::string::npos) << message;
  EXPECT_NE(message.find(R"(},{"k":3,)"), std::string::npos) << message;
  EXPECT_EQ(message.find(R"("k":2)"), std::string::npos) << message;
  // A rectangle that only touches an item's bounds (the first's end at 102)
  // does not draw it again.
  changes.painted = {{102, 102, 5, 5}};
  // The far edge is not part of a rectangle: bounds from -2 with width 104 cover pixels up to 101.
  // The message still goes out, with an empty list of items, since the back must be painted there.
  EXPECT_NE(sceneMessage(scene, changes, LessonPlacement(), names.page).find(R"("items":[]})"), std::string::npos);
}

// The elements that came or changed go whole, in reading order, with the
// keys that went, the order of all and where the keyboard starts.
TEST(SceneMessage, ElementsByTheirChanges) {
  Names names;
  Scene scene;
  Element hidden = paintedElement(3, "imgVerborgen", {0, 0, 10, 10});
  hidden.visible = false;
  // It could take the keyboard but is not visible, so the expected focus is 4, the next one. It
  // has not changed either, so it appears in "order" alone.
  hidden.focusable = true;
  hidden.role = ReaderRole::Picture;
  Element link = paintedElement(4, "lblVerder", {10, 20, 30, 15});
  link.focusable = true;
  link.role = ReaderRole::Link;
  link.description = "Ga verder";
  Element button;
  button.kind = ElementKind::Button;
  button.key = 5;
  button.name = "cmdOk";
  // The lowest z of the three, yet its key comes last in the order: that follows the scene's list,
  // not the stacking.
  button.z = 2;
  button.place = button.bounds = {100, 50, 40, 20};
  button.readerName = "OK";
  button.role = ReaderRole::Button;
  button.focusable = true;
  button.caption = "&OK";
  button.font = {"Arial", 10};
  button.accessKey = 'O';
  scene.elements = {hidden, link, button};
  SceneChanges changes;
  changes.changed = {4};
  changes.added = {5};
  changes.removed = {8};
  // At scale 2 with no margins the elements come in the page's pixels: x 10 becomes 20 and the
  // font's 10 becomes 20. The removed key 8 is passed on without being in the scene.
  EXPECT_EQ(sceneMessage(scene, changes, LessonPlacement::fit(1700, 1160), names.page),
            R"({"elements":[)"
            R"({"key":4,"kind":"painted","name":"lblVerder","z":4,"x":20,"y":40,"w":60,"h":30,"visible":true,)"
            R"("enabled":true,"focusable":true,"reads":"lblVerder leest","role":"link","description":"Ga verder"},)"
            R"({"key":5,"kind":"button","name":"cmdOk","z":2,"x":200,"y":100,"w":80,"h":40,"visible":true,)"
            R"("enabled":true,"focusable":true,"reads":"OK","role":"button","description":"","caption":"&OK",)"
            R"("font":"20.000000px Arial","back":"#efefef","color":"#000000","graphical":false,"accessKey":"O"}],)"
            R"("removed":[8],"order":[3,4,5],"focus":4})");
}

// The focus leaves what the keyboard no longer reaches: the pairs come in
// the order the scene's changes give them, 0 for none to take over yet.
TEST(SceneMessage, WhoTakesTheFocusOver) {
  Names names;
  Scene scene;
  Element gone = paintedElement(3, "lblLink", {0, 0, 10, 10});
  gone.visible = false;
  gone.focusable = true;
  Element next = paintedElement(4, "lblVerder", {10, 20, 30, 15});
  next.focusable = true;
  scene.elements = {gone, next};
  SceneChanges changes;
  changes.changed = {3, 4};
  // Key 9 is no longer among the elements, and its pair is sent all the same. Element 3 is hidden
  // but still has its place in the order.
  changes.focusMoves = {{3, 4}, {9, 0}};
  const std::string message = sceneMessage(scene, changes, LessonPlacement::fit(850, 580), names.page);
  EXPECT_TRUE(message.ends_with(R"("order":[3,4],"focus":4,"follow":[[3,4],[9,0]]})")) << message;
  // Without pairs the field is left out altogether, not sent as an empty list.
  changes.focusMoves.clear();
  EXPECT_EQ(sceneMessage(scene, changes, LessonPlacement::fit(850, 580), names.page).find("follow"),
            std::string::npos);
}

TEST(SceneMessage, WindowedElementsOfEachKind) {
  Names names;
  Element text;
  text.kind = ElementKind::TextBox;
  text.key = 1;
  text.multiLine = true;
  text.locked = true;
  text.caption = "regel 1\r\nregel 2";
  Element list;
  list.kind = ElementKind::ListView;
  list.key = 2;
  // The width of 1500 is in twips, 15 to a pixel, which gives the 100 expected. Of each row the
  // text is sent, not its key.
  list.columns = {{"naam", "Naam", 1500}};
  list.rows = {{"a", "Een"}, {"b", "Twee"}};
  list.listGeneration = 3;
  struct : MediaPlayer {
    void setFileName(const std::string&) override {}
    void play() override {}
    void stop() override {}
    int playState() const override { return kStopped; }
    void setPlayCount(int) override {}
  } player;  // the page knows any player as 77
  Element clip;
  clip.kind = ElementKind::ClipPlayer;
  clip.key = 3;
  // A bare pointer: the player is a local of this test and outlives the scenes built in the loop.
  clip.player = &player;
  Element hand;
  hand.kind = ElementKind::Button;
  hand.key = 4;
  hand.handPointer = true;
  hand.pointer = names.add(12, 32, 32);
  // Writing through the cast is well defined because add() made the picture as a non-const object;
  // the Picture handle merely shows it as const.
  const_cast<PictureData&>(*hand.pointer).hotX = 13;
  const_cast<PictureData&>(*hand.pointer).hotY = 5;
  const struct {
    Element element;
    std::string json;
  } cases[] = {
      {text, R"("multiLine":true,"scrollBar":false,"locked":true})"},
      {list, R"("generation":3,"columns":[{"header":"Naam","width":100}],"rows":["Een","Twee"]})"},
      {clip, R"("player":77})"},
      {hand, R"("pointer":{"picture":12,"hotX":13,"hotY":5,"scale":1},"graphical":false})"},
  };
  // Each expected piece ends with the element's closing brace and is searched for together with
  // what follows the list, so it pins the element's last fields and not those before them.
  for (const auto& c : cases) {
    Scene scene;
    scene.elements = {c.element};
    SceneChanges changes;
    changes.added = {c.element.key};
    const std::string message = sceneMessage(scene, changes, LessonPlacement(), names.page);
    EXPECT_NE(message.find(c.json + "],\"removed\""), std::string::npos) << message;
  }
  // A text box's text keeps its line break for the page to show.
  Scene scene;
  scene.elements = {text};
  SceneChanges changes;
  changes.changed = {1};
  // In the raw string \r\n are the JSON escapes as characters, not line breaks.
  EXPECT_NE(sceneMessage(scene, changes, LessonPlacement(), names.page).find(R"("caption":"regel 1\r\nregel 2")"),
            std::string::npos);
}

TEST(SceneMessage, TheMenuBar) {
  Names names;
  Scene scene;
  SceneChanges changes;
  changes.menuBar = true;
  // A bar that is not present is sent as null, which differs from one that is present but hidden.
  EXPECT_EQ(sceneMessage(scene, changes, LessonPlacement(), names.page), R"({"menuBar":null})");
  scene.menuBar.present = true;
  scene.menuBar.visible = true;
  // The "-" entry gets no form of its own: it goes out with key, caption and flags like the
  // others.
  scene.menuBar.menus = {{nullptr, "&Bestand", {{nullptr, 7, "&Opnieuw", true, true}, {nullptr, 8, "-", true, false}}}};
  EXPECT_EQ(sceneMessage(scene, changes, LessonPlacement(), names.page),
            R"({"menuBar":{"visible":true,"menus":[{"caption":"&Bestand","entries":[)"
            R"({"key":7,"caption":"&Opnieuw","visible":true,"enabled":true},)"
            R"({"key":8,"caption":"-","visible":true,"enabled":false}]}]}})");
}

TEST(SceneMessage, TextsThatReachPastTheirLabel) {
  const TextLine line{"regel", 0, 0, 30, 30};
  PaintedItem fits = textItem(1, {0, 0, 60, 36}, {line, line});
  fits.caption = "past";
  // Two lines of 18 in 32 pixels: the second's descent may go unseen.
  PaintedItem justFits = textItem(2, {0, 0, 60, 32}, {line, line});
  justFits.caption = "past net";
  // One pixel less than the one above: of the 36 pixels two lines need, 4 may be missing but 5 may
  // not.
  PaintedItem cut = textItem(3, {0, 0, 60, 31}, {line, line});
  cut.caption = "te lang";
  PaintedItem oneLine = cut;  // a label that does not wrap shows its lines whole
  oneLine.wrap = false;
  Scene scene;
  scene.items = {fits, justFits, cut, oneLine};
  EXPECT_EQ(cutTexts(scene), std::vector<std::string>{"te lang"});
}

}  // namespace
}  // namespace kd::web
