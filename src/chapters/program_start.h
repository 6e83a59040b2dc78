#pragma once
// The program's start, the same in both editions: the settings, the
// lessons' placement, every screen made known, the wiring checked, then the
// splash. Each edition's main() brings what differs: its view, the
// computer's facts, and where the pupil starts.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "chapters/all_screens.h"
#include "chapters/spyware/spyware_screens.h"
#include "chapters/start/chapter_progress.h"
#include "model/settings.h"

namespace kd {
class Runtime;
class ViewObserver;

// Where the pupil starts; each way of starting is a field of its own.
struct StartOptions {
  // The chapter a teacher's start names: the splash and the name box as
  // always, then this chapter's first screen instead of the first lesson.
  // Null: the first lesson.
  const Chapter* chapter = nullptr;
  // What the name box offers instead of "iemand" (the name a school's
  // learning platform knows); empty: "iemand".
  std::string suggestedName;
  // A learning platform that follows `chapter`: it hears of the chapter's
  // screens and the link quiz's first score. Null: none.
  ChapterProgress::Report* learningPlatform = nullptr;
  // Where the platform says the chapter was left: the name box as always,
  // then this screen when it is one of the chapter's.
  std::string resumeScreen;
  // When the pupil first saw the splash, on the platform's clock: the
  // browser shows its picture while the program is on its way, and the
  // splash's 3 s count from then. None: from when the program shows it.
  std::optional<std::int64_t> splashSeenAtMs;
};

// What an edition brings to the start.
struct Edition {
  ViewObserver& view;
  // Places the lessons as the settings ask (natural size or fitted; not
  // said: the edition's own choice).
  std::function<void(std::optional<ScreenScale>)> placeLessons;
  SystemFacts facts;
};

// Reads the settings (a file that was there but not read is said on
// standard error), places the lessons and makes every screen known.
ChapterOfScreen prepareProgram(Runtime& runtime, const Edition& edition);

// prepareProgram, then the wiring check: a miswired build says each fault
// on standard error and does not start (false). Else the view watches and
// the program starts on its splash.
bool startProgram(Runtime& runtime, const Edition& edition, const StartOptions& options);

// What the desktop program is asked on its command line.
struct CommandLine {
  enum class Action { Start, Check, Help, Refuse };
  Action action = Action::Start;
  StartOptions start;
  // Help: the text for standard output. Refuse: what is wrong, with the
  // usage, for standard error.
  std::string said;
};
// The exit status for a command line the program refuses.
inline constexpr int kWrongUsage = 2;

// Reads the program's own options (the arguments after the program's name):
// --chapter NAME or --chapter=NAME, --check, --help or -h. Other arguments
// are the toolkit's and are left to it.
CommandLine readCommandLine(std::span<const std::string_view> arguments);

}  // namespace kd
