// The agreement screen: the maker's logo, its mail and web links and the
// terms of use; its button shows the shared main menu again.
#include <memory>

#include "media/links.h"
#include "shell/agreement_text.h"
#include "shell/lesson_screen.h"
#include "shell/main_menu.h"
#include "shell/runtime.h"
#include "shell/settings.h"

namespace kd {

namespace {

constexpr const char* kMailSubject = "Een bedenking, een vraagje, ... voor KOLDAM.";

// Built when the screen is constructed, so the mail address and site shown are those in the
// settings at that moment.
ScreenDef agreementDefinition() {
  ScreenDef def;
  def.name = "frmGebruik";
  def.caption = "   KOLDAM - Uw partner in educatieve software";
  def.backColor = kLightGrey;
  def.style = WindowStyle::Maximised;
  // The class below finds its controls by these names through ctl, so a name must be changed in
  // both places.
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
  // The base is built first from the definition, so the controls exist when ctl looks them up and
  // the references can be bound.
  explicit FrmGebruik(Runtime& runtime)
      : Screen(runtime, agreementDefinition()), lblMail(ctl("lblMail")), lblUrl(ctl("lblUrl")) {
    on(lblMail, Event::Click, &FrmGebruik::mail);
    on(lblUrl, Event::Click, &FrmGebruik::website);
    on(ctl("cmdSluit"), Event::Click, &FrmGebruik::sluit);
  }

 protected:
  // curHand is hidden and only carries the picture that both links take as their mouse icon.
  void onLoad() override {
    const Picture& hand = ctl("curHand").picture();
    lblMail.setMouseIcon(hand);
    lblUrl.setMouseIcon(hand);
  }

 private:
  void mail() { platform().openUrl(media::mailtoUrl(settings().makerMail, kMailSubject)); }
  // Opens the setting as it stands, not the label's text, which shownAddress has made from it.
  void website() { platform().openUrl(settings().makerSite); }

  // Back to the shared main menu, loaded afresh if it does not exist yet.
  void sluit() {
    // The menu is shown first and this screen unloaded last, so nothing here is touched once it is
    // unloaded.
    runtime().show(runtime().shared("frmKlaverdakMenu"));
    runtime().unload(*this);
  }

  Control& lblMail;
  Control& lblUrl;
};

}  // namespace

void registerAgreementScreen(Runtime& runtime) {
  // The runtime gets a maker, not a screen: each call builds a fresh one and hands its ownership
  // over.
  runtime.registerScreen("frmGebruik", [](Runtime& rt) { return std::make_unique<FrmGebruik>(rt); });
}

}  // namespace kd
