/*
 * Shows ten links, each as a text, a button and a picture, and previews their addresses in the
 * information bar. One index ties everything together: row i of kCloseRows gives element i of the
 * three control arrays and entry i of the address list. Pointer movement passes that index to the
 * preview, and movement over the background clears it. The links have no click handler here; only
 * the closing button leads on, to the menu.
 */
#include "chapters/links/chapter_close.h"

#include <string>

#include "chapters/links/link_addresses.h"
#include "chapters/links/mock_browser.h"
#include "lesson/lesson_screen.h"
#include "model/runtime.h"
#include "model/settings.h"

namespace kd::links {

// A key must occur in kAddressDefaults, or address() throws while the screen is being built. The
// rows fill two columns of five, so another row needs more than a line here: the array size, the
// loop and the row tops all count on ten.
const CloseRow kCloseRows[10] = {
    {"Speelzolder", "links_speelzolder", ":/linkicon01.gif", false},
    {"Gedichten", "links_gedichten", ":/linkicon02.gif", false},
    {"KetNet", "links_ketnet", ":/linkicon03.gif", false},
    {"KidCity", "links_kidcity", ":/linkicon04.gif", true},
    {"Leerlingen", "links_leerlingen", ":/linkicon05.gif", true},
    {"Kleurplaten", "links_kleurplaten", ":/linkicon06.gif", false},
    {"Dierentuin", "links_dierentuin", ":/linkicon07.gif", false},
    {"Chatten", "links_kinderchat", ":/linkicon08.gif", false},
    {"KOLDAM", nullptr, ":/linkicon09.gif", true},
    {"Bibliotheek", "links_bibliotheek", ":/linkicon10.gif", true},
};

namespace {

constexpr int kRowTops[5] = {3120, 3840, 4560, 5280, 6000};
// Left edges of the text link, the button and the picture, per column.
struct Column {
  int link, button, icon;
};
// The button is 1215 wide, so in the first column it ends at 3855, before the picture at 4200.
constexpr Column kColumns[2] = {{360, 2640, 4200}, {6600, 8760, 10200}};

LessonDef chapterCloseDefinition() {
  std::vector<ControlDef> rows = browserPictures();
  rows.push_back(lessonText("Label1", "LINKS kunnen in tekst, maar ook in knoppen, afbeeldingen, ... voorkomen.",
                            kDarkBlue, {240, 1800, 11295, 375}));
  rows.push_back(lessonText("lblNaam", "Controleer de onderstaande links eens  (met je muis erover gaan).", kDarkBlue,
                            {240, 2160, 11415, 375}));
  // The first five rows fill the left column and the rest the right: i = 7 gives column 1 and row
  // 2, so "Chatten" stands at left 6600, top 4560.
  for (int i = 0; i < 10; ++i) {
    const Column& column = kColumns[i / 5];
    const int top = kRowTops[i % 5];
    rows.push_back(linkText("lblKOLDAM", i, kCloseRows[i].text, column.link, top));
    rows.push_back(button("cmdKlik", "Klik hier", {column.button, top, 1215, 375}).element(i).arial(12).handPointer());
    // The picture is 120 taller than the button and starts 120 higher, so their lower edges meet:
    // with top 3120 both end at 3495.
    ControlDef icon = image("imgKlik", {column.icon, top - 120, 495, 495})
                          .element(i)
                          .stretched()
                          .handPointer()
                          .withPicture(kCloseRows[i].icon);
    // Changes the definition in place, so it must come before the row is copied into the list.
    if (kCloseRows[i].framed) icon.framed();
    rows.push_back(icon);
  }
  rows.push_back(infoBar());
  rows.push_back(volgendeButton("Sluiten", 5280, 6840, 1815));
  return lessonScreen("frmKlaverdak2F", std::move(rows), {flowTo("cmdVolgende", "frmKlaverdakMenu")});
}

// Keeps the order of kCloseRows, because the preview finds an address by the index of the control.
std::vector<std::string> closeAddresses() {
  std::vector<std::string> out;
  for (const CloseRow& row : kCloseRows) out.push_back(row.addressKey ? address(row.addressKey) : settings().makerSite);
  return out;
}

class FrmKlaverdak2F : public LessonScreen {
 public:
  // The preview is built after the base class, which has by then made the controls that arr() and
  // ctl() look up.
  explicit FrmKlaverdak2F(Runtime& runtime)
      : LessonScreen(runtime, chapterCloseDefinition()),
        preview(arr("lblKOLDAM"), ctl("lblInfoBalk"), closeAddresses()) {
    on(arr("lblKOLDAM"), Event::MouseMove, [this](int i, const MouseArgs&) { preview.checkLink(i); });
    // Buttons and pictures only show their address; the text links above go through checkLink()
    // instead.
    for (const char* other : {"cmdKlik", "imgKlik"})
      on(arr(other), Event::MouseMove, [this](int i, const MouseArgs&) { preview.showAddress(i); });
    onBackgroundMouseMove([this](int, const MouseArgs&) { preview.clear(); });
  }

 private:
  AddressPreview preview;
};

}  // namespace

ScreenEntry chapterCloseScreen() { return screenClass<FrmKlaverdak2F>(chapterCloseDefinition); }

}  // namespace kd::links
