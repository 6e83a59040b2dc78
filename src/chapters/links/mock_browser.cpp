#include "chapters/links/mock_browser.h"

namespace kd::links {

std::vector<ControlDef> browserPictures(const char* top) {
  return {
      image("imgScherm1", {0, 0, 12000, 1650}).stretched().picture(top),
      image("imgScherm2", {0, 7680, 12000, 360}).stretched().picture("websiteB.gif"),
      image("imgScherm3", {11640, 1635, 345, 6015}).stretched().picture("websiteC.gif"),
  };
}

ControlDef infoBar(std::string address) {
  return label("lblInfoBalk", std::move(address), {360, 7725, 6735, 255}).transparent().arial(11.25).hidden().status();
}

ControlDef forwardControl(Rect rect) { return label("lblVolgende", "", rect).transparent(); }

ControlDef backControl(Rect rect) { return label("lblVorige", "", rect).transparent(); }

ControlDef forwardPicture(int left, int top) {
  return image("imgVolgende", {left, top, 375, 375}).stretched().picture("volgende.gif");
}

ControlDef linkText(std::string name, int index, std::string caption, int left, int top) {
  return label(std::move(name), std::move(caption), {left, top, 0, 0})
      .element(index)
      .transparent()
      .arial(15.75)
      .color(kLinkRed)
      .autosized()
      .handPointer();
}

AddressPreview::AddressPreview(ControlArray& links, Control& infoBar, std::vector<std::string> addresses)
    : links_(links), infoBar_(infoBar), addresses_(std::move(addresses)) {}

void AddressPreview::checkLink(int i) {
  // Other links keep their colour: going straight from link 2 to link 3 leaves both blue until
  // clear() runs.
  links_[i].setForeColor(kLinkBlue);
  showAddress(i);
}

void AddressPreview::showAddress(int i) {
  // An index without an address throws std::out_of_range from at() before the bar changes.
  infoBar_.setCaption(address(i));
  infoBar_.setVisible(true);
}

void AddressPreview::clear() {
  for (int i = 0; i < links_.count(); ++i) links_[i].setForeColor(kLinkRed);
  infoBar_.setVisible(false);
}

}  // namespace kd::links
