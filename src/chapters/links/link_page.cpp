/*
 * Lets the pupil check fourteen links before clicking them. kPageLinks supplies the texts and the
 * address keys, and its index runs through the label array, the preview's address list and the
 * names of the sites. Moving over a link previews its address, moving over the background clears
 * it, and a click hands over to the site of that index.
 */
#include "chapters/links/link_page.h"

#include <string>

#include "chapters/links/link_addresses.h"
#include "chapters/links/mock_browser.h"
#include "lesson/lesson_screen.h"
#include "model/runtime.h"

namespace kd::links {

// The position decides which site opens, so reordering rows here sends links to other sites. Some
// texts do not match their address: "Vrolijk rekenen" has a fitting one, but "De spelletjeshemel"
// leads to links_casino. That difference is what the pupil has to spot in the information bar.
const PageLink kPageLinks[14] = {
    {"Schoenmaker Karel", "links_schoenmaker"}, {"Jouw muziekhoekje", "links_muziekhoekje"},
    {"De kindervriend", "links_bloot"},         {"Onze moppentrommel", "links_moppen"},
    {"Sofiekes website", "links_sofieke"},      {"Kleurplaatjes", "links_kleurplaatjes"},
    {"Leuke software", "links_software"},       {"Vrolijk rekenen", "links_rekenen"},
    {"Gratis bellen ?", "links_bellen"},        {"Café Bij Flip", "links_cafe"},
    {"De spelletjeshemel", "links_casino"},     {"Berts Boekenwinkel", "links_boeken"},
    {"Kennis maken ?", "links_vreemde_chat"},   {"Prima Fietsen", "links_fietsen"},
};

namespace {

LessonDef linkPageDefinition() {
  std::vector<ControlDef> rows = browserPictures();
  rows.push_back(lessonText("lblNaam", "Eerst controleer je de onderstaande links (met je muis erover gaan).",
                            kDarkBlue, {240, 1800, 11415, 375}));
  rows.push_back(lessonText("Label1",
                            "Daarna klik je ze aan om vast te stellen of het een 'juiste' of 'foute' link was.",
                            kDarkBlue, {240, 2280, 11415, 375}));
  // Two columns of seven: i = 9 gives left 6720 and top 2880 + 600 * 2 = 4080. The last row starts
  // at 6480, above the hint at 7320.
  for (int i = 0; i < 14; ++i)
    rows.push_back(linkText("lblKOLDAM", i, kPageLinks[i].text, i < 7 ? 1800 : 6720, 2880 + 600 * (i % 7)));
  rows.push_back(infoBar());
  rows.push_back(lessonText("lblVolgende2", kForwardHint, kDarkBlue, {2280, 7320, 7335, 375}));
  rows.push_back(forwardPicture(6600, 7200));
  rows.push_back(forwardControl({1200, 720, 495, 615}));
  return lessonScreen("frmKlaverdak2D", std::move(rows), {flowTo("lblVolgende", "frmKlaverdak2F")});
}

// One address per link in table order; an unknown key throws here, while the screen is being
// built.
std::vector<std::string> pageAddresses() {
  std::vector<std::string> out;
  for (const PageLink& link : kPageLinks) out.push_back(address(link.addressKey));
  return out;
}

class FrmKlaverdak2D : public LessonScreen {
 public:
  explicit FrmKlaverdak2D(Runtime& runtime)
      : LessonScreen(runtime, linkPageDefinition()), preview(arr("lblKOLDAM"), ctl("lblInfoBalk"), pageAddresses()) {
    on(arr("lblKOLDAM"), Event::MouseMove, [this](int i, const MouseArgs&) { preview.checkLink(i); });
    // The site number is one higher than the index: link 0 opens frmKlaverdak2E1 and link 13 opens
    // frmKlaverdak2E14.
    on(arr("lblKOLDAM"), Event::Click, [this](int i, const MouseArgs&) { openSite(i); });
    onBackgroundMouseMove([this](int, const MouseArgs&) { preview.clear(); });
  }

 private:
  // The site's back control brings a new link page, and nothing shows this
  // one again: it goes once the site shows, with its timers.
  void openSite(int i) { handOver("frmKlaverdak2E" + std::to_string(i + 1)); }

  // Built after the base class, since it needs the labels and the information bar that the
  // definition creates.
  AddressPreview preview;
};

}  // namespace

ScreenEntry linkPageScreen() { return screenClass<FrmKlaverdak2D>(linkPageDefinition); }

}  // namespace kd::links
