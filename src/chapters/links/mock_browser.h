#pragma once
// The mock browser that every screen of chapter "foute links" draws: the
// window's top (title bar, button bar, address bar), its information bar and
// its scroll bar as three pictures, transparent labels over the pictured
// forward and back buttons, and the label that writes an address into the
// information bar. Also the link checking the screens share: a link under the
// pointer lights up and its address shows in the information bar until the
// pointer reaches the bare page.
#include <string>
#include <vector>

#include "model/screen.h"

namespace kd::links {

inline constexpr Color kLinkRed = 0x000000C0;
inline constexpr Color kLinkBlue = 0x00FF0000;

inline constexpr const char* kForwardHint = "Klik op de knop VOLGENDE       als je klaar bent.";

// imgScherm1 to imgScherm3. `top` is "websiteA.gif", or "websiteA2.gif"
// whose title and address fields are empty for the page to write its own.
std::vector<ControlDef> browserPictures(const char* top = "websiteA.gif");
// lblInfoBalk: hidden until a link shows its address there.
ControlDef infoBar(std::string address = "");
// lblVolgende and lblVorige: transparent labels over the pictured buttons.
ControlDef forwardControl(Rect rect);
ControlDef backControl(Rect rect);
// The forward button drawn small in the gap of the hint line.
ControlDef forwardPicture(int left, int top);
// A link label of a link array: link red, sized to its text, hand pointer.
ControlDef linkText(std::string name, int index, std::string caption, int left, int top);

// Shows the address of link i in the information bar; the bare page clears.
class AddressPreview {
 public:
  AddressPreview(ControlArray& links, Control& infoBar, std::vector<std::string> addresses);

  // The pointer is on link i: it turns blue and its address shows.
  void checkLink(int i);
  // The pointer is on another control of row i: only the address shows.
  void showAddress(int i);
  // The pointer is on the bare page: every link red, the bar empty.
  void clear();

  const std::string& address(int i) const { return addresses_.at(static_cast<size_t>(i)); }

 private:
  ControlArray& links_;
  Control& infoBar_;
  std::vector<std::string> addresses_;
};

}  // namespace kd::links
