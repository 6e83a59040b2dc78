/*
 * Keeps the chapters in one constant array, which the full list, the lookup by name and the joined
 * names all read in the same order.
 */
#include "chapters/chapter_table.h"

#include "chapters/chatten/chatten_chapter.h"
#include "chapters/cookies/cookies_chapter.h"
#include "chapters/downloaden/downloaden_chapter.h"
#include "chapters/internet/internet_chapter.h"
#include "chapters/links/links_chapter.h"
#include "chapters/popups/popups_chapter.h"
#include "chapters/spyware/spyware_chapter.h"

namespace kd {

namespace {

// Only the spyware chapter reads the computer's facts.
template <void (*registerChapter)(Runtime&)>
void withoutFacts(Runtime& runtime, const SystemFacts&) {
  registerChapter(runtime);
}

// Each entry holds a plain two-argument function pointer: withoutFacts takes the chapter's
// function as a template argument to fit that form, while registerSpywareChapter already has it.
constexpr Chapter kChapters[] = {
    {"internet", "Surfen op het internet", "frmKlaverdak1", nullptr, withoutFacts<registerInternetChapter>},
    {"links", "Foute links", "frmKlaverdak2", "cmdLinks", withoutFacts<registerLinksChapter>},
    {"popups", "Pop-ups", "frmKlaverdak3", "cmdPopups", withoutFacts<registerPopupsChapter>},
    {"spyware", "Spyware", "frmKlaverdak4", "cmdSpyware", registerSpywareChapter},
    {"cookies", "Cookies", "frmKlaverdak5", "cmdCookies", withoutFacts<registerCookiesChapter>},
    {"chatten", "Chatten", "frmKlaverdak6", "cmdChatten", withoutFacts<registerChattenChapter>},
    {"downloaden", "Downloaden", "frmKlaverdak7", "cmdDownloaden", withoutFacts<registerDownloadenChapter>},
};

}  // namespace

// The array is static, so the span and pointers to its entries stay valid for the whole run.
std::span<const Chapter> chapters() { return kChapters; }

// Compares the whole name with its case: "links" finds a chapter, "Links" gives null.
const Chapter* chapterNamed(std::string_view name) {
  for (const Chapter& chapter : kChapters)
    if (name == chapter.name) return &chapter;
  return nullptr;
}

std::string chapterNames(std::string_view separator) {
  std::string names;
  for (const Chapter& chapter : kChapters) {
    // Keeps the separator out of the front: with ", " the result begins "internet, links".
    if (!names.empty()) names += separator;
    names += chapter.name;
  }
  return names;
}

}  // namespace kd
