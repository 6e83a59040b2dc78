// klaverdak_screen_media: what the program knows of itself that the site's
// tools, its tests and the walks need, as one JSON document on standard
// output (or into the file its one argument names), so that none of them
// keeps a list of its own or reads C++:
//
//   { "start": "frmIntro",                  the screen the program starts on
//     "menu": "frmKlaverdakMenu",           the main menu
//     "chapters": [                         the chapter table, in order
//       {"name": "links", "title": "Foute links", "first": "frmKlaverdak2",
//        "screens": ["frmKlaverdak2", ...],
//        "button": {"name": "cmdLinks", "caption": "foute links",
//                   "twips": [left, top, width, height]}},   null for the first chapter
//       ...],
//     "screens": {                          each screen's chapter (null: the
//       "frmIntro": {"chapter": null,       program's own) and the files it
//                    "files": [":/logo.gif", ...]}, ...},    reads
//     "conversions": [                      what the site's converter makes of a
//       {"suffix": ".wmf", "reads": "@2x.png", "scale": 2,   kit file and the
//        "streamed": false, "unread": ".png",                file the browser reads;
//        "type": "", "copy": "", "copyType": ""}, ...],      a streamed one's type and
//                                                           other copy with its type
//     "faces": [                            the screens' faces and the free
//       {"face": "Arial", "family": "Liberation Sans",       fonts that stand in
//        "package": "fonts-liberation", "capitals": false}, ...] }
//
// Kit files are named relative to the kit's folder, stored resources as
// ":/name". Only the screens' definitions are read: no file is opened.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "chapters/all_screens.h"
#include "chapters/chapter_table.h"
#include "chapters/spyware/probe/no_facts.h"
#include "chapters/spyware/probe/number_format.h"
#include "chapters/spyware/spyware_screens.h"
#include "lesson/screen_check.h"
#include "media/converted_kit.h"
#include "media/font_faces.h"
#include "model/quiet_platform.h"
#include "model/runtime.h"

namespace {

constexpr const char* kKit = "/kit";
constexpr const char* kStart = "frmIntro";
constexpr const char* kMenu = "frmKlaverdakMenu";

class TablePlatform : public kd::QuietPlatform {
 public:
  kd::Picture loadPicture(const std::string&) override { return nullptr; }
  kd::Picture decodePicture(std::span<const std::uint8_t>) override { return nullptr; }
  kd::FileBytes readFile(const std::string&, std::size_t) override { return {}; }
  std::string programFolder() const override { return kKit; }
  std::string currentDirectory() const override { return kKit; }
};

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}
std::string quotedOrNull(const char* s) { return s ? quoted(s) : "null"; }
const char* truth(bool b) { return b ? "true" : "false"; }

template <class Items, class Write>
std::string list(const Items& items, Write write, const char* between = ", ") {
  std::string out = "[";
  bool first = true;
  for (const auto& item : items) {
    out += (first ? "" : between) + write(item);
    first = false;
  }
  return out + "]";
}

std::string kitRelative(const std::string& path) {
  const std::string folder = std::string(kKit) + "/";
  return path.rfind(folder, 0) == 0 ? path.substr(folder.size()) : path;
}

std::string buttonOf(const kd::Chapter& chapter, const kd::ScreenDef& menu) {
  if (!chapter.menuButton) return "null";
  for (const kd::ControlDef& control : menu.controls)
    if (control.name == chapter.menuButton) {
      const kd::Rect& r = control.rect;
      return "{\"name\": " + quoted(control.name) + ", \"caption\": " + quoted(control.caption) + ", \"twips\": [" +
             std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.width) + ", " +
             std::to_string(r.height) + "]}";
    }
  throw std::logic_error(std::string("the main menu has no button ") + chapter.menuButton);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc > 2 || (argc == 2 && !std::freopen(argv[1], "w", stdout))) {
    std::fprintf(stderr, "usage: klaverdak_screen_media [FILE]%s%s\n", argc == 2 ? ": cannot write " : "",
                 argc == 2 ? argv[1] : "");
    return 2;
  }
  TablePlatform platform;
  kd::probe::NoFacts facts;
  const kd::probe::FixedNumberFormat numbers{",", "."};
  kd::Runtime runtime(platform);
  const kd::ChapterOfScreen chapterOf = kd::registerAllScreens(runtime, kd::SystemFacts{facts, numbers});
  const kd::ScreenDef menu = runtime.definitionOf(kMenu);

  std::printf("{\"start\": %s,\n \"menu\": %s,\n \"chapters\": [", quoted(kStart).c_str(), quoted(kMenu).c_str());
  bool first = true;
  for (const kd::Chapter& chapter : kd::chapters()) {
    std::vector<std::string> screens;
    for (const auto& [screen, owner] : chapterOf)
      if (owner == &chapter) screens.push_back(screen);
    std::printf("%s\n  {\"name\": %s, \"title\": %s, \"first\": %s, \"button\": %s,\n   \"screens\": %s}",
                first ? "" : ",", quoted(chapter.name).c_str(), quoted(chapter.title).c_str(),
                quoted(chapter.firstScreen).c_str(), buttonOf(chapter, menu).c_str(),
                list(screens, quoted).c_str());
    first = false;
  }
  std::printf("],\n \"screens\": {");
  first = true;
  for (const kd::ScreenDef& screen : kd::screenDefinitions(runtime)) {
    const kd::Chapter* chapter = chapterOf.at(screen.name);
    std::printf("%s\n  %s: {\"chapter\": %s, \"files\": %s}", first ? "" : ",", quoted(screen.name).c_str(),
                quotedOrNull(chapter ? chapter->name : nullptr).c_str(),
                list(kd::mediaPathsOf(platform, screen), [](const std::string& p) { return quoted(kitRelative(p)); })
                    .c_str());
    first = false;
  }
  std::printf("},\n \"conversions\": %s,\n",
              list(kd::media::conversions(), [](const kd::media::Conversion& c) {
                return "{\"suffix\": " + quoted(c.suffix) + ", \"reads\": " + quoted(c.readSuffix) +
                       ", \"scale\": " + std::to_string(c.scale) + ", \"streamed\": " + truth(c.streamed) +
                       ", \"unread\": " + quoted(c.unread) + ", \"type\": " + quoted(c.readType) +
                       ", \"copy\": " + quoted(c.copySuffix) + ", \"copyType\": " + quoted(c.copyType) + "}";
              }, ",\n  ").c_str());
  std::printf(" \"faces\": %s}\n", list(kd::media::faceStandIns(), [](const kd::media::FaceStandIn& f) {
                                     return "{\"face\": " + quoted(f.face) + ", \"family\": " + quoted(f.replacement) +
                                            ", \"package\": " + quoted(f.package) +
                                            ", \"capitals\": " + truth(f.capitals) + "}";
                                   }, ",\n  ").c_str());
  return std::fclose(stdout) == 0 ? 0 : 1;
}
