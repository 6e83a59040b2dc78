#include "chapters/links/links_chapter.h"

#include "chapters/links/anatomy_screens.h"
#include "chapters/links/chapter_close.h"
#include "chapters/links/link_page.h"
#include "chapters/links/quiz_screen.h"
#include "chapters/links/site_pages.h"
#include "model/runtime.h"

namespace kd {

void registerLinksChapter(Runtime& runtime) {
  runtime.add(links::browserPartsScreen());
  runtime.add(links::linkDemoScreen());
  runtime.add(links::quizScreen());
  runtime.add(links::linkPageScreen());
  for (const links::SitePage& page : links::kSitePages)
    runtime.add(links::sitePageScreen(page));
  runtime.add(links::chapterCloseScreen());
}

}  // namespace kd
