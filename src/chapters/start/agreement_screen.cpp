// The agreement screen: the maker's logo, its mail and web links and the
// terms of use; its button shows the shared main menu again.
#include <memory>

#include "media/links.h"
#include "chapters/start/agreement_text.h"
#include "lesson/lesson_screen.h"
#include "chapters/start/main_menu.h"
#include "model/runtime.h"
#include "model/settings.h"

namespace kd {

namespace {

constexpr const char* kMailSubject = "Een bedenking, een vraagje, ... voor KOLDAM.";

ScreenDef agreementDefinition() {
  ScreenDef def;
  def.name = "frmGebruik";
  def.caption = "   KOLDAM - Uw partner in educatieve software";
  def.backColor = kLightGrey;
  def.style = WindowStyle::Maximised;
  def.controls = {
      image("imgKoldam", {360, 240, 3240, 2220}).stretched().withPicture(":/logo.gif"),
      label("lblEmail", "E-mail : ", {3840, 240, 0, 0}).arial(12).color(kDarkBlue).autosized().transparent(),
      linkLabel("lblMail", settings().makerMail + " ", {5400, 240, 3255, 375}, 12),
      label("lblWebsite", "Website : ", {3840, 1680, 0, 0}).arial(12).color(kDarkBlue).autosized().transparent(),
      linkLabel("lblUrl", shownAddress(settings().makerSite), {5400, 1680, 3735, 375}, 12),
      label("lblGebruik", "GEBRUIKSOVEREENKOMST", {360, 2760, 0, 0})
          .arial(14.25).underline().color(kRed).autosized().transparent(),
      textBox("Text2", agreementText(), {360, 3360, 11535, 3735})
          .back(kLightYellow).textStyle(true, true, true),
      button("cmdSluit", "", {4680, 7440, 3375, 615}).arial(9.75).key('A'),
      webBrowser("wbKOLDAM"),
      image("curHand", {2640, 8280, 465, 480}).stretched().hidden().withPicture(kHandCursor),
  };
  return def;
}

class FrmGebruik : public Screen {
 public:
  explicit FrmGebruik(Runtime& runtime) : Screen(runtime, agreementDefinition()) {
    on(ctl("lblMail"), Event::Click, &FrmGebruik::mail);
    on(ctl("lblUrl"), Event::Click, &FrmGebruik::website);
    on(ctl("cmdSluit"), Event::Click, &FrmGebruik::sluit);
  }

 protected:
  void onLoad() override { giveHandCursor(*this); }

 private:
  void mail() { platform().openUrl(media::mailtoUrl(settings().makerMail, kMailSubject)); }
  void website() { platform().openUrl(settings().makerSite); }

  // Back to the shared main menu, loaded afresh if it does not exist yet.
  // The menu hidden behind this screen can never be shown again: it goes,
  // with its clip and animation, once the shared menu shows.
  void sluit() {
    Screen& menu = runtime().shared("frmKlaverdakMenu");
    runtime().show(menu);
    for (Screen* s : runtime().screens())
      if (s != &menu && s->name() == "frmKlaverdakMenu" && s->isLoaded() && !s->isVisible()) runtime().unload(*s);
    runtime().unload(*this);
  }
};

}  // namespace

void registerAgreementScreen(Runtime& runtime) {
  runtime.add(screenClass<FrmGebruik>(agreementDefinition));
}

}  // namespace kd
