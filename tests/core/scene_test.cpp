// The scene both editions show: what a screen paints, in z-order, and its
// elements with their state, and what changed from one scene to the next.
// Without a toolkit, on the fake platform and the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "gif_fixture.h"
#include "lesson/anim_gif.h"
#include "lesson/reading_order.h"
#include "lesson/scene.h"
#include "media/media_paths.h"
#include "model/screen.h"

namespace kd::test {
namespace {

ScreenDef sceneDefinition() {
  ScreenDef def;
  def.name = "frmTafereel";
  def.caption = "Tafereel";
  def.controls = {
      image("imgAchter", {0, 0, 3000, 3000}).picture("achter.gif"),
      label("lblTekst", "Hallo daar, dit is een zin die over twee regels loopt.", {1500, 1500, 1500, 900})
          .arial(12),
      label("lblZelf", "past zich aan", {1500, 2700, 600, 300}).autosized(),
      shape("shpRand", ShapeKind::Rectangle, {300, 300, 1500, 1500}).outline(kRed, 2),
      line("linStreep", 0, 3000, 1500, 3000),
      label("lblWeg", "verborgen", {0, 3300, 1500, 300}).hidden(),
      frame("fraKader", {4500, 3000, 1500, 1500}),
      button("cmdVerder", "Verder", {3000, 0, 1200, 450}),
      textBox("txtNaam", "", {3000, 600, 1200, 300}),
      listBox("lstKeuze", {3000, 1050, 1200, 900}),
      menu("mnuBestand", "Bestand"),
      menu("mnuOpnieuw", "Opnieuw", "mnuBestand"),
      menu("mnuStreep", "-", "mnuBestand"),
      menu("mnuStop", "Stoppen", "mnuBestand"),
      timer("tmrNiets", 0),
  };
  return def;
}

class Tafereel : public Screen {
 public:
  explicit Tafereel(Runtime& rt) : Screen(rt, sceneDefinition()) {
    on(ctl("lblTekst"), Event::Click, [](int, const MouseArgs&) {});
    on(ctl("imgAchter"), Event::MouseMove, [](int, const MouseArgs&) {});
  }
};

struct SceneProgram : Program {
  SceneProgram() { runtime.add(screenClass<Tafereel>(sceneDefinition)); }
  Screen& open() {
    Screen& s = openScreen(*this, "frmTafereel");
    s.ctl("imgAchter").setPicture(platform.loadPicture("achter.gif"));
    return s;
  }
};

std::string nameOf(const Control& c) {
  return c.index() < 0 ? c.name() : c.name() + "(" + std::to_string(c.index()) + ")";
}

std::vector<std::string> itemNames(const Scene& scene) {
  std::vector<std::string> names;
  for (const PaintedItem& item : scene.items) names.push_back(nameOf(*item.control));
  return names;
}

// Rectangles compared as a set: the order of a repaint does not matter.
std::multiset<std::vector<int>> rectSet(const std::vector<Rect>& rects) {
  std::multiset<std::vector<int>> set;
  for (const Rect& r : rects) set.insert({r.left, r.top, r.width, r.height});
  return set;
}

TEST(Scene, ListsWhatIsPaintedBottomFirstWithoutHiddenOrWindowedControls) {
  SceneProgram p;
  const Scene scene = sceneOf(p.open());
  EXPECT_EQ(itemNames(scene),
            (std::vector<std::string>{"imgAchter", "lblTekst", "lblZelf", "shpRand", "linStreep", "fraKader"}));
  const std::vector<ItemKind> kinds{ItemKind::Picture, ItemKind::Text,  ItemKind::Text,
                                    ItemKind::Shape,   ItemKind::Line,  ItemKind::Frame};
  for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(scene.items[i].kind, kinds[i]) << i;
  EXPECT_EQ(scene.title, "Tafereel");
}

// Design pixels: a picture that is not stretched shows at its own size
// (the fake platform's are 32 x 32) but its box still counts; a pen
// reaches past its shape and its line.
TEST(Scene, PlacesEachItemOnItsDesignPixels) {
  SceneProgram p;
  const Scene scene = sceneOf(p.open());
  const struct {
    const char* control;
    Rect place, bounds;
  } cases[] = {
      {"imgAchter", {0, 0, 32, 32}, {0, 0, 200, 200}},
      {"lblTekst", {100, 100, 100, 60}, {100, 100, 100, 60}},
      {"shpRand", {20, 20, 100, 100}, {18, 18, 104, 104}},
      {"linStreep", {0, 200, 101, 1}, {-1, 199, 103, 3}},
      {"fraKader", {300, 200, 100, 100}, {300, 200, 100, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    const PaintedItem& item = scene.item(c.control);
    EXPECT_EQ(item.place, c.place);
    EXPECT_EQ(item.bounds, c.bounds);
  }
  const PaintedItem& line = scene.item("linStreep");
  EXPECT_EQ(std::vector<int>({line.x1, line.y1, line.x2, line.y2}), std::vector<int>({0, 200, 100, 200}));
  EXPECT_EQ(scene.item("shpRand").pen, kRed);
  EXPECT_EQ(scene.item("shpRand").penWidth, 2);
  EXPECT_TRUE(scene.item("imgAchter").picture);
}

// A label's lines are the shared layout of its caption in its font, at its
// width; a label that sizes itself keeps each line whole.
TEST(Scene, ALabelsLinesAreTheSharedLayoutOfItsCaption) {
  SceneProgram p;
  Screen& s = p.open();
  const Scene scene = sceneOf(s);
  for (const char* name : {"lblTekst", "lblZelf"}) {
    SCOPED_TRACE(name);
    const Control& c = s.ctl(name);
    const PaintedItem& item = scene.item(name);
    EXPECT_EQ(item.text, layOutText(c.caption(), c.font(), item.place.width, c.props().alignment, !c.props().autoSize));
    EXPECT_EQ(item.wrap, !c.props().autoSize);
    EXPECT_FALSE(item.text.lines.empty());
  }
}

TEST(Scene, LookUpsThrowForAControlWithoutItemOrElement) {
  SceneProgram p;
  const Scene scene = sceneOf(p.open());
  EXPECT_THROW(scene.item("cmdVerder"), std::out_of_range);  // a widget paints itself
  EXPECT_THROW(scene.item("lblWeg"), std::out_of_range);     // hidden
  EXPECT_THROW(scene.item("lblNergens"), std::out_of_range);
  EXPECT_THROW(scene.element("shpRand"), std::out_of_range);  // nobody reads a shape
  EXPECT_THROW(scene.element("tmrNiets"), std::out_of_range);
  EXPECT_NO_THROW(scene.element("lblWeg"));  // read, though hidden
}

// ---- changes -------------------------------------------------------------------

// One change to the model, and what the next scene says changed: the items
// whose old or new pixels must be painted again, the elements whose state
// changed, and whether the whole canvas, the title or the menu bar must be
// done again.
TEST(SceneChanges, NameOnlyWhatAChangeTouched) {
  const struct Case {
    const char* what;
    std::function<void(Screen&)> change;
    std::vector<std::string> repainted;
    std::vector<std::string> changedElements;
    bool everything = false, title = false, menuBar = false;
  } cases[] = {
      {"nothing", [](Screen&) {}, {}, {}},
      {"a tag", [](Screen& s) { s.ctl("lblTekst").setTag("x"); }, {}, {}},
      {"a picture hides", [](Screen& s) { s.ctl("imgAchter").setVisible(false); }, {"imgAchter"}, {"imgAchter"}},
      {"a caption", [](Screen& s) { s.ctl("lblTekst").setCaption("Kort"); }, {"lblTekst"}, {"lblTekst"}},
      {"a label moves", [](Screen& s) { s.ctl("lblTekst").setLeft(3000); }, {"lblTekst"}, {"lblTekst"}},
      {"a colour", [](Screen& s) { s.ctl("fraKader").setBackColor(kBlue); }, {"fraKader"}, {}},
      {"a hidden label shows", [](Screen& s) { s.ctl("lblWeg").setVisible(true); }, {"lblWeg"}, {"lblWeg"}},
      {"a button's caption", [](Screen& s) { s.ctl("cmdVerder").setCaption("Terug"); }, {}, {"cmdVerder"}},
      {"a button is disabled", [](Screen& s) { s.ctl("cmdVerder").setEnabled(false); }, {}, {"cmdVerder"}},
      {"a text box's text", [](Screen& s) { s.ctl("txtNaam").setCaption("Lotte"); }, {}, {"txtNaam"}},
      {"a list's entries", [](Screen& s) { s.ctl("lstKeuze").setItems({{"", "een"}, {"", "twee"}}); }, {},
       {"lstKeuze"}},
      {"the back colour", [](Screen& s) { s.setBackColor(kWhite); }, {}, {}, true},
      {"the title", [](Screen& s) { s.setCaption("Anders"); }, {}, {}, false, true},
      {"a menu entry hides", [](Screen& s) { s.ctl("mnuStop").setVisible(false); }, {}, {}, false, false, true},
      {"the menu bar hides", [](Screen& s) { s.setMenuBarVisible(false); }, {}, {}, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneProgram p;
    Screen& s = p.open();
    SceneTracker tracker(s);
    tracker.refresh();
    const Scene before = tracker.scene();
    c.change(s);
    const SceneChanges changes = tracker.refresh();
    const Scene& now = tracker.scene();
    EXPECT_EQ(tracker.previous(), before);  // what a reader heard of last

    std::vector<Rect> expected;
    for (const std::string& name : c.repainted) {
      for (const Scene* scene : {&before, &now}) {
        const auto item = std::find_if(scene->items.begin(), scene->items.end(),
                                       [&](const PaintedItem& i) { return i.control->name() == name; });
        if (item != scene->items.end() &&
            std::find(expected.begin(), expected.end(), item->bounds) == expected.end())
          expected.push_back(item->bounds);
      }
    }
    EXPECT_EQ(rectSet(changes.painted), rectSet(expected));
    std::vector<int> keys;
    for (const std::string& name : c.changedElements) keys.push_back(now.element(name).key);
    std::vector<int> changed = changes.changed;
    std::sort(keys.begin(), keys.end());
    std::sort(changed.begin(), changed.end());
    EXPECT_EQ(changed, keys);
    EXPECT_TRUE(changes.added.empty());
    EXPECT_TRUE(changes.removed.empty());
    EXPECT_EQ(changes.everything, c.everything);
    EXPECT_EQ(changes.title, c.title);
    EXPECT_EQ(changes.menuBar, c.menuBar);
    EXPECT_EQ(changes.none(), std::string(c.what) == "nothing" || std::string(c.what) == "a tag");
  }
}

// The new caption is laid out anew: the scene keeps a label's lines only
// while nothing they depend on changed.
TEST(SceneChanges, ACaptionChangeLaysTheTextOutAnew) {
  SceneProgram p;
  Screen& s = p.open();
  SceneTracker tracker(s);
  tracker.refresh();
  const TextLayout twoLines = tracker.scene().item("lblTekst").text;
  Control& label = s.ctl("lblTekst");
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"caption", [&] { label.setCaption("Kort"); }},
      {"width", [&] { label.setWidth(4500); }},
      {"size", [&] { label.setFontSize(8); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    tracker.refresh();
    const PaintedItem& item = tracker.scene().item("lblTekst");
    EXPECT_EQ(item.text, layOutText(label.caption(), label.font(), item.place.width, label.props().alignment));
    EXPECT_NE(item.text, twoLines);
  }
}

TEST(SceneChanges, TheFirstSceneAndOneAfterForgettingChangeEverything) {
  SceneProgram p;
  Screen& s = p.open();
  SceneTracker tracker(s);
  const SceneChanges first = tracker.refresh();
  EXPECT_TRUE(first.everything && first.title && first.menuBar);
  EXPECT_EQ(first.added.size(), tracker.scene().elements.size());
  EXPECT_TRUE(tracker.refresh().none());
  tracker.forget();
  const SceneChanges again = tracker.refresh();
  EXPECT_TRUE(again.everything);
  EXPECT_TRUE(again.added.empty());
  EXPECT_EQ(again.changed.size(), tracker.scene().elements.size());  // every element placed again
}

ScreenDef animationDefinition() {
  ScreenDef def;
  def.name = "frmBeweging";
  def.controls = animGifControls({1200, 900, 600, 600});
  def.controls.push_back(label("lblOnder", "stil", {0, 3000, 3000, 300}));
  return def;
}

class AnimScreen : public Screen {
 public:
  explicit AnimScreen(Runtime& rt) : Screen(rt, animationDefinition()), anim(*this) {}
  AnimGif anim;

 protected:
  void onLoad() override { anim.setUp("drie.gif"); }
};

// An animation's step hides one frame and shows the next: only their pixels
// are painted again, whatever else the screen holds.
TEST(SceneChanges, AnAnimationStepRepaintsOnlyItsFrames) {
  Program p;
  p.platform.addFile(media::animationPath(p.platform, "drie.gif"),
                     makeGif(4, 4, {{10}, {20, 1, 1}, {30, 2, 2}}).bytes);
  p.runtime.add(screenClass<AnimScreen>(animationDefinition));
  Screen& s = openScreen(p, "frmBeweging");
  ASSERT_EQ(s.arr("imgAnimGif").count(), 3);
  SceneTracker tracker(s);
  tracker.refresh();
  const Rect first = tracker.scene().item("imgAnimGif", 0).bounds;
  p.advance(100);  // frame 0 gives way to frame 1, a pixel further on
  ASSERT_TRUE(s.arr("imgAnimGif")[1].visible());
  const SceneChanges step = tracker.refresh();
  const Rect second = tracker.scene().item("imgAnimGif", 1).bounds;
  EXPECT_EQ(rectSet(step.painted), rectSet({first, second}));
  EXPECT_EQ(second.left, first.left + 1);
  EXPECT_FALSE(step.everything);
  EXPECT_EQ(step.changed.size(), 2u);  // both frames' elements: one hid, one showed
}

// Each control keeps its key; a control that comes is added, one that goes
// is removed, by key.
TEST(SceneChanges, ElementsComeAndGoByKey) {
  Program p;
  Screen& s = p.runtime.newInstance("frmKlaverdak1B");
  p.runtime.dispatch([&] { p.runtime.show(s); });
  SceneTracker tracker(s);
  tracker.refresh();
  ControlArray& frames = s.arr("imgAnimGif");
  const int firstKey = tracker.scene().element("imgAnimGif", 0).key;

  frames.load(1);
  SceneChanges changes = tracker.refresh();
  const int addedKey = tracker.scene().element("imgAnimGif", 1).key;
  EXPECT_EQ(changes.added, std::vector<int>{addedKey});
  EXPECT_TRUE(changes.painted.empty());  // a new element starts hidden
  EXPECT_EQ(tracker.scene().element("imgAnimGif", 0).key, firstKey);

  frames.unloadFrom(1);
  changes = tracker.refresh();
  EXPECT_EQ(changes.removed, std::vector<int>{addedKey});
  EXPECT_THROW(tracker.scene().element("imgAnimGif", 1), std::out_of_range);

  frames.load(1);
  changes = tracker.refresh();
  ASSERT_EQ(changes.added.size(), 1u);
  EXPECT_NE(changes.added[0], addedKey);  // another control, another key
}

// ---- elements, reading order and focus -----------------------------------------

TEST(SceneElements, CarryTheStateOfTheirControls) {
  SceneProgram p;
  Screen& s = p.open();
  s.ctl("cmdVerder").setEnabled(false);
  s.ctl("txtNaam").setCaption("Lotte");
  s.ctl("lstKeuze").setItems({{"", "een"}, {"", "twee"}});
  const Scene scene = sceneOf(s);

  const Element& button = scene.element("cmdVerder");
  EXPECT_EQ(button.kind, ElementKind::Button);
  EXPECT_EQ(button.caption, "Verder");
  EXPECT_FALSE(button.enabled);
  EXPECT_FALSE(button.focusable);
  EXPECT_EQ(button.role, ReaderRole::Button);
  EXPECT_EQ(button.place, (Rect{200, 0, 80, 30}));

  const Element& text = scene.element("txtNaam");
  EXPECT_EQ(text.kind, ElementKind::TextBox);
  EXPECT_EQ(text.caption, "Lotte");
  EXPECT_TRUE(text.focusable);

  const Element& list = scene.element("lstKeuze");
  EXPECT_EQ(list.kind, ElementKind::ListBox);
  EXPECT_EQ(list.rows, (std::vector<ListItem>{{"", "een"}, {"", "twee"}}));
  EXPECT_EQ(list.listGeneration, s.ctl("lstKeuze").listGeneration());

  const Element& clicked = scene.element("lblTekst");
  EXPECT_EQ(clicked.kind, ElementKind::Painted);
  EXPECT_EQ(clicked.role, ReaderRole::Link);
  EXPECT_TRUE(clicked.focusable);
  const Element& picture = scene.element("imgAchter");
  EXPECT_EQ(picture.role, ReaderRole::Picture);
  EXPECT_TRUE(picture.focusable);  // it answers the pointer
  EXPECT_EQ(picture.bounds, (Rect{0, 0, 200, 200}));
  EXPECT_EQ(scene.element("lblZelf").role, ReaderRole::Text);
  EXPECT_FALSE(scene.element("lblZelf").focusable);
}

TEST(SceneElements, TheMenuBarHoldsItsMenusEntriesInOrder) {
  SceneProgram p;
  Screen& s = p.open();
  s.ctl("mnuOpnieuw").setVisible(false);
  const MenuBar& bar = sceneOf(s).menuBar;
  EXPECT_TRUE(bar.present);
  EXPECT_TRUE(bar.visible);
  ASSERT_EQ(bar.menus.size(), 1u);
  EXPECT_EQ(bar.menus[0].caption, "Bestand");
  std::vector<std::string> captions;
  std::vector<bool> visible;
  for (const MenuEntry& entry : bar.menus[0].entries) {
    captions.push_back(entry.caption);
    visible.push_back(entry.visible);
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Opnieuw", "-", "Stoppen"}));
  EXPECT_EQ(visible, (std::vector<bool>{false, true, true}));
}

// The elements come in the reading order the readers and the keyboard use,
// with the names a reader reads; the keyboard reaches the painted controls
// a pupil can reach, in that order.
TEST(SceneElements, FollowTheReadingOrderAndItsNames) {
  size_t reachedOnAll = 0;
  for (const char* name : {"frmKlaverdak1", "frmKlaverdak2", "frmKlaverdak2C", "frmKlaverdak1B", "frmKlaverdak4"}) {
    SCOPED_TRACE(name);
    Program p;
    const Screen& s = openScreen(p, name);
    const Scene scene = sceneOf(s);
    std::vector<const Control*> read, reached;
    for (const Control* c : readingOrder(s)) {
      read.push_back(c);
      if (isPainted(c->kind()) && reachable(*c)) reached.push_back(c);
    }
    ASSERT_EQ(scene.elements.size(), read.size());
    for (size_t i = 0; i < read.size(); ++i) {
      const Element& e = scene.elements[i];
      SCOPED_TRACE(nameOf(*read[i]));
      EXPECT_EQ(e.control, read[i]);
      EXPECT_EQ(e.readingPosition, static_cast<int>(i));
      EXPECT_EQ(e.readerName, readerName(*read[i]));
      EXPECT_EQ(e.kind == ElementKind::Painted, isPainted(read[i]->kind()));
    }
    EXPECT_EQ(scene.focusOrder(), reached);
    reachedOnAll += reached.size();
  }
  EXPECT_GT(reachedOnAll, 0u);  // the screens do offer painted controls to reach
}

}  // namespace
}  // namespace kd::test
