/*
 * Turns the command line into an action with start options, and takes a runtime from its settings
 * to the first screen. readCommandLine only describes the outcome; it prints and starts nothing
 * itself. startProgram calls prepareProgram first, because the wiring check reads the registered
 * screens and the progress needs the chapter map that registration returns. A wiring fault ends
 * the start with false before the runtime is started.
 */
#include "chapters/program_start.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "chapters/chapter_table.h"
#include "lesson/screen_check.h"
#include "model/runtime.h"

namespace kd {

ChapterOfScreen prepareProgram(Runtime& runtime, const Edition& edition) {
  // Settings load before the lessons are placed, because placing them uses the scale setting.
  for (const std::string& skipped : loadSettings(runtime.platform())) std::fprintf(stderr, "%s\n", skipped.c_str());
  edition.placeLessons(settings().scale);
  return registerAllScreens(runtime, edition.facts);
}

bool startProgram(Runtime& runtime, const Edition& edition, const StartOptions& options) {
  const ChapterOfScreen chapterOf = prepareProgram(runtime, edition);
  if (const std::vector<std::string> faults = checkWiring(screenDefinitions(runtime)); !faults.empty()) {
    for (const std::string& fault : faults) std::fprintf(stderr, "%s\n", fault.c_str());
    return false;
  }
  if (options.chapter) runtime.linkedChapter = options.chapter->firstScreen;
  if (options.chapter && options.learningPlatform) {
    auto progress = std::make_unique<ChapterProgress>(runtime, chapterOf, *options.chapter, *options.learningPlatform);
    // Replaces the chapter's first screen set above. It must run before the move below, which
    // leaves progress null.
    runtime.linkedChapter = progress->resumeAt(options.resumeScreen);
    runtime.setProgress(std::move(progress));
  }
  if (!options.suggestedName.empty()) runtime.suggestedName = options.suggestedName;
  runtime.setObserver(&edition.view);
  runtime.start("frmIntro", options.splashSeenAtMs);
  return true;
}

namespace {

constexpr std::string_view kChapterOption = "--chapter";

std::string usage() {
  std::string text =
      "usage: klaverdak [--chapter NAME] [--check] [--help]\n"
      "  --chapter NAME  start with the splash and the name box as always, then open\n"
      "                  chapter NAME instead of the first lesson, one of:\n";
  for (const Chapter& chapter : chapters()) {
    std::string row = "                    " + std::string(chapter.name);
    // Pads the row so the titles line up; resize also cuts, so indent and name must stay under 32
    // characters.
    row.resize(32, ' ');
    text += row + chapter.title + "\n";
  }
  text +=
      "  --check         check every screen's wiring and the media kit; shows nothing\n"
      "  --help          this text\n";
  return text;
}

CommandLine refused(const std::string& what) {
  return {.action = CommandLine::Action::Refuse, .said = "klaverdak: " + what + "\n" + usage()};
}

}  // namespace

CommandLine readCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  bool check = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Help wins over an earlier --check, but not over a chapter already refused.
    if (argument == "--help" || argument == "-h") return {.action = CommandLine::Action::Help, .said = usage()};
    if (argument == "--check") {
      check = true;
      continue;
    }
    std::optional<std::string_view> name;
    if (argument == kChapterOption) {
      if (i + 1 == arguments.size())
        return refused("--chapter needs the name of a chapter: " + chapterNames(", "));
      // Takes the next argument whatever it is: "--chapter --check" looks for a chapter called
      // "--check".
      name = arguments[++i];
    } else if (argument.starts_with(std::string(kChapterOption) + "=")) {
      name = argument.substr(kChapterOption.size() + 1);
    } else {
      continue;  // the toolkit's
    }
    // When the option is repeated, the last chapter named is kept.
    line.start.chapter = chapterNamed(*name);
    if (!line.start.chapter)
      return refused("there is no chapter \"" + std::string(*name) + "\"; the chapters are: " + chapterNames(", "));
  }
  if (check) line.action = CommandLine::Action::Check;
  return line;
}

}  // namespace kd
