#pragma once
// The fourteen mock sites the link page leads to: one template filled from a
// row of data. Each repeats the link and its address and says whether the
// link could be trusted; some have a button of the site that explains itself.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lesson/lesson_screen.h"
#include "model/types.h"

namespace kd::links {

inline constexpr Color kPageColour = 0xFFFFFFFF;  // a site text in the page's own colour

struct SiteText {
  const char* caption;
  int left, top;
  Color color = kPageColour;
  Size box{};  // a box to wrap in; none: sized to the text
};

struct SitePicture {
  const char* file;
  Rect rect;
  bool border = false;
};

struct SiteMessage {
  const char* title;
  int flags;
  std::string text;  // "{host}" stands for the host of the page's address
};

struct SiteButton {
  const char* caption;
  Rect rect;
  bool hand;
  SiteMessage message;
};

enum class SoundAt { Never, FirstTick, ButtonClick };

struct SitePage {
  int link;  // index on the link page; the page is frmKlaverdak2E(link + 1)
  Color background;
  const char* title;
  Font font;
  Color textColor;
  std::vector<SiteText> texts;
  bool trusted;
  Color frameColor, verdictColor, nietColor;  // the verdict block of an untrusted page
  std::optional<SitePicture> img01, img02;
  std::optional<Animation> animation;
  bool animationStretched = true;
  int stopAfterTicks = 0;  // 0: the animation runs as long as the page
  const char* sound = nullptr;
  SoundAt soundAt = SoundAt::Never;
  std::optional<SiteButton> button;  // cmdKlik
  // Where the button leads: a path under the page's address, or an address
  // of its own (a key of the address table).
  const char* buttonPath = nullptr;
  const char* buttonAddressKey = nullptr;
  std::optional<SiteMessage> question;   // asked before the button's message
  std::optional<SiteButton> printButton;  // cmdPrint
  // Where a page differs from the template.
  Color captionColor = kDarkBlue;  // "De link waarop je klikte was :" and the other two lines
  int verdictRaise = 0;
  Rect titleRect{240, 120, 4575, 375};
  int addressLeft = 960;
  int backLeft = 0;
};

extern const std::vector<SitePage> kSitePages;

std::string siteScreenName(int link);
// The page's address, and where its button leads.
std::string pageAddress(const SitePage& page);
std::string buttonAddress(const SitePage& page);
// The text of a message as the box shows it.
std::string messageText(const SitePage& page, const SiteMessage& message);

LessonDef sitePage(const SitePage& page);
ScreenEntry sitePageScreen(const SitePage& page);

}  // namespace kd::links
