// Klaverdak in the browser: the same screens as on the desktop, on the
// page's canvas. The page's host script (page/host.js) has put the kit and
// the settings into the file system before this starts; main() returns and
// the program lives on in the page's events.
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "chapters/chapter_table.h"
#include "chapters/program_start.h"
#include "chapters/spyware/probe/number_format.h"
#include "model/runtime.h"
#include "platform/browser/browser_facts.h"
#include "platform/browser/learning_platform.h"
#include "platform/browser/web_platform.h"
#include "platform/browser/web_view.h"

EM_JS(char*, host_chapter_link, (), {
  const link = kdHost.chapterLink();
  const size = lengthBytesUTF8(link) + 1;
  const text = _malloc(size);
  stringToUTF8(link, text, size);
  return text;
});
EM_JS(void, host_started, (), { kdHost.started(); });
// When the pupil first saw the splash's picture, ms since the page opened
// (the program's clock); negative: not known.
EM_JS(double, host_splash_seen_at, (), { return kdHost.splashSeenAt(); });

namespace {

struct Program {
  kd::web::WebPlatform platform;
  kd::web::BrowserFactSource facts;
  // Belgian Dutch, as the lessons were written for.
  kd::probe::FixedNumberFormat numbers{",", "."};
  kd::Runtime runtime{platform};
  kd::web::WebView view{runtime, platform};
};

Program* program = nullptr;

std::string chapterLink() {
  char* text = host_chapter_link();
  std::string link = text ? text : "";
  std::free(text);
  return link;
}

}  // namespace

// ---- entry points for the page ---------------------------------------------

extern "C" {
EMSCRIPTEN_KEEPALIVE void kd_pointer(int layer, int kind, double x, double y, int buttons, int shift) {
  if (program) program->view.pointer(layer, kind, x, y, buttons, shift);
}
EMSCRIPTEN_KEEPALIVE void kd_element(int layer, int key, int action, double x, double y) {
  if (program) program->view.element(layer, key, action, x, y);
}
EMSCRIPTEN_KEEPALIVE void kd_resized(int layer, double width, double height) {
  if (program) program->view.resized(layer, width, height);
}
// The screen on top and its flow rows, as JSON; the caller frees it.
EMSCRIPTEN_KEEPALIVE char* kd_describe() {
  const std::string text = program ? program->view.describeTop() : "{}";
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}
}

int main() {
  program = new Program;  // lives as long as the page
  program->platform.setDefinitions([](std::string_view name) { return program->runtime.definitionOf(name); });
  // A teacher's link (#chapter=NAME) opens its chapter after the name box; a
  // name the program does not know starts at the beginning.
  kd::StartOptions options;
  options.chapter = kd::chapterNamed(chapterLink());
  // Inside a school's learning platform: the name it knows, where the
  // chapter was left, and what it hears of the chapter.
  static kd::web::PlatformReport learningPlatform;
  options.suggestedName = kd::web::platformPupilName();
  if (options.chapter) {
    options.learningPlatform = &learningPlatform;
    options.resumeScreen = kd::web::platformResumeScreen();
  }
  const kd::Edition edition{
      .view = program->view,
      .placeLessons = [](std::optional<kd::ScreenScale> scale) { program->view.setScale(scale); },
      .facts = kd::SystemFacts{program->facts, program->numbers},
  };
  // The page showed the splash's picture while this was on its way.
  if (const double seenAt = host_splash_seen_at(); seenAt >= 0) options.splashSeenAtMs = std::llround(seenAt);
  if (!kd::startProgram(program->runtime, edition, options)) return 1;
  if (program->runtime.linkedChapter) program->platform.prefetch(*program->runtime.linkedChapter);
  host_started();
  return 0;
}
