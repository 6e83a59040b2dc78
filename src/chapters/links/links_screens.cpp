#include "chapters/links/links_screens.h"

#include "chapters/links/anatomy_screens.h"
#include "chapters/links/chapter_close.h"
#include "chapters/links/link_page.h"
#include "chapters/links/quiz_screen.h"
#include "chapters/links/site_pages.h"
#include "model/runtime.h"

namespace kd {

void registerLinksScreens(Runtime& runtime) {
  runtime.registerScreen("frmKlaverdak2", links::makeBrowserPartsScreen);
  runtime.registerScreen("frmKlaverdak2B", links::makeLinkDemoScreen);
  runtime.registerScreen("frmKlaverdak2C", links::makeQuizScreen);
  runtime.registerScreen("frmKlaverdak2D", links::makeLinkPage);
  for (const links::SitePage& page : links::kSitePages)
    runtime.registerScreen(links::siteScreenName(page.link),
                           [&page](Runtime& rt) { return links::makeSitePage(rt, page); });
  runtime.registerScreen("frmKlaverdak2F", links::makeChapterClose);
}

}  // namespace kd
