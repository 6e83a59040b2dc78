/*
 * Hands each call on to kdHost: texts come back as copies on the program's heap, while screens and
 * scores go out without an answer.
 */
#include "platform/browser/learning_platform.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

EM_JS(char*, host_lms_text, (int which), {
  const text = which === 0 ? kdHost.lmsName() : kdHost.lmsResumeScreen();
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});
EM_JS(void, host_lms_screen_reached, (const char* screen, int endsChapter), {
  kdHost.lmsScreenReached(UTF8ToString(screen), endsChapter !== 0);
});
EM_JS(void, host_lms_quiz_scored, (int percent), { kdHost.lmsQuizScored(percent); });

namespace kd::web {

namespace {
std::string hostText(int which) {
  char* text = host_lms_text(which);
  std::string out = text ? text : "";
  // The page made this copy with _malloc, so it is freed once `out` has its own; free accepts
  // null.
  std::free(text);
  return out;
}
}  // namespace

std::string platformPupilName() { return hostText(0); }
std::string platformResumeScreen() { return hostText(1); }

void PlatformReport::screenReached(std::string_view screen, bool endsChapter) {
  // UTF8ToString reads up to a zero, which a string_view need not have, hence the temporary
  // string.
  host_lms_screen_reached(std::string(screen).c_str(), endsChapter ? 1 : 0);
}

void PlatformReport::quizScored(int percent) { host_lms_quiz_scored(percent); }

}  // namespace kd::web
