#include "lesson/screen_check.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

#include "lesson/anim_gif.h"
#include "media/gif_blocks.h"
#include "media/media_paths.h"
#include "media/wav_chunks.h"
#include "model/quiet_platform.h"

namespace kd {

std::vector<ScreenDef> screenDefinitions(const Runtime& runtime) {
  std::vector<ScreenDef> defs;
  for (const std::string& name : runtime.screenNames()) defs.push_back(runtime.definitionOf(name));
  return defs;
}

std::vector<std::string> checkWiring(std::span<const ScreenDef> screens) {
  std::set<std::string, std::less<>> known;
  // All names are gathered before any row is looked at, so a row may lead to a screen that comes
  // later in the span.
  for (const ScreenDef& screen : screens) known.insert(screen.name);
  std::vector<std::string> faults;
  for (const ScreenDef& screen : screens) {
    std::map<std::string, bool, std::less<>> isArray;  // by control name
    for (const ControlDef& c : screen.controls) {
      // The first control with a name decides whether it is an array. Index 0 and then 1 under one
      // name pass; index -1 and then 0, or 0 and then -1, is a fault, because both must have an
      // index of 0 or more.
      const auto [seen, added] = isArray.emplace(c.name, c.index >= 0);
      const bool nextElement = seen->second && c.index >= 0;
      if (!added && !nextElement) faults.push_back(screen.name + ": control " + c.name + " named twice");
    }
    for (const FlowRow& row : screen.flow) {
      // The map is complete by now and serves as the list of control names. One row can give both
      // faults.
      if (!isArray.contains(row.control)) faults.push_back(screen.name + ": flow row names no control " + row.control);
      if (!known.contains(row.target))
        faults.push_back(screen.name + ": flow row " + row.control + " leads to unknown screen " + row.target);
    }
  }
  return faults;
}

namespace {

// What a file is to the screen that names it; it decides the checks.
enum class Use { Picture, Animation, Sound, Tune, Clip, Film };

const char* word(Use use) {
  switch (use) {
    case Use::Picture: return "picture";
    case Use::Animation: return "animation";
    case Use::Sound: return "sound";
    case Use::Tune: return "tune";
    case Use::Clip: return "clip";
    case Use::Film: return "film";
  }
  return "";
}

// The most bytes problemOf asks readFile for, by use.
std::size_t capOf(Use use) {
  switch (use) {
    case Use::Picture: return file_cap::kPicture;
    case Use::Animation: return file_cap::kAnimation;
    case Use::Sound: return file_cap::kSound;
    case Use::Tune: return file_cap::kTune;
    case Use::Clip: return file_cap::kClip;
    case Use::Film: return file_cap::kFilm;
  }
  return 0;
}

// The order compares all three fields, so one path wanted as a picture and as an animation makes
// two entries, each judged by its own rule.
struct Wanted {
  Use use;
  std::string path;
  std::string shown;  // as a technician finds it from the folder it is looked for in
  friend bool operator<(const Wanted& a, const Wanted& b) {
    return std::tie(a.use, a.path, a.shown) < std::tie(b.use, b.path, b.shown);
  }
};

// With base "/kd", "/kd/Beeld/a.gif" becomes "Beeld/a.gif". The slash is added first so that
// "/kd2/a.gif" is not taken to lie inside; a path outside the base, or an empty base, leaves the
// path whole.
std::string relativeTo(std::string base, const std::string& path) {
  if (!base.empty() && base.back() != '/') base += '/';
  return !base.empty() && path.starts_with(base) ? path.substr(base.size()) : path;
}

// Every file `def` names, at the path the program opens it from.
std::vector<Wanted> filesOf(const Platform& platform, const ScreenDef& def) {
  std::vector<Wanted> files;
  auto stored = [&](const std::string& resource) {
    if (!resource.empty()) files.push_back({Use::Picture, resource, resource});
  };
  auto besideProgram = [&](Use use, std::string path) {
    files.push_back({use, path, relativeTo(platform.programFolder(), path)});
  };
  // Clips, tunes and the film are shown from the current directory, which need not be the
  // program's folder.
  auto underCurrentDirectory = [&](Use use, std::string path) {
    files.push_back({use, path, relativeTo(platform.currentDirectory(), path)});
  };
  stored(def.picture);
  for (const ControlDef& c : def.controls) {
    // Comes before the test for an empty file, since a control may have a down picture and no
    // file.
    stored(c.downPicture);
    if (c.file.empty()) continue;
    switch (c.folder) {
      case MediaFolder::Stored: stored(c.file); break;
      case MediaFolder::Pictures: besideProgram(Use::Picture, media::picturePath(platform, c.file)); break;
      case MediaFolder::Clips:
        // Both kinds share a folder and a path rule, but a clip must open as an AVI while a film
        // need only hold some bytes.
        underCurrentDirectory(c.kind == Kind::FilmPlayer ? Use::Film : Use::Clip, media::clipPath(platform, c.file));
        break;
    }
  }
  for (const MediaUse& m : def.media) {
    switch (m.kind) {
      case MediaUse::Kind::Picture: besideProgram(Use::Picture, media::picturePath(platform, m.file)); break;
      case MediaUse::Kind::Animation: besideProgram(Use::Animation, media::animationPath(platform, m.file)); break;
      case MediaUse::Kind::Sound: besideProgram(Use::Sound, media::soundPath(platform, m.file)); break;
      case MediaUse::Kind::Tune: underCurrentDirectory(Use::Tune, media::tunePath(platform, m.file)); break;
      case MediaUse::Kind::Clip: underCurrentDirectory(Use::Clip, media::clipPath(platform, m.file)); break;
    }
  }
  return files;
}

// The platform the GIF splitter runs on during the check: the checked
// platform's files and decoder; its messages are kept, never shown.
class SplitPlatform : public QuietPlatform {
 public:
  explicit SplitPlatform(Platform& checked) : checked_(checked) {}
  Picture loadPicture(const std::string& path) override { return checked_.loadPicture(path); }
  Picture decodePicture(std::span<const std::uint8_t> bytes) override { return checked_.decodePicture(bytes); }
  FileBytes readFile(const std::string& path, std::size_t maxBytes) override {
    return checked_.readFile(path, maxBytes);
  }
  std::string programFolder() const override { return checked_.programFolder(); }
  std::string currentDirectory() const override { return checked_.currentDirectory(); }

 private:
  Platform& checked_;
};

// Whether the program's own splitter makes frames of the animation.
bool splits(Platform& platform, const std::string& path) {
  // Declared in this order because the runtime is built on the platform and the screen on the
  // runtime; they are destroyed in reverse.
  SplitPlatform quiet(platform);
  Runtime runtime(quiet);
  ScreenDef def;
  def.name = "animationCheck";
  def.controls = animGifControls({0, 0, 1500, 1500});
  Screen screen(runtime, def);
  // Starts below any frame number, so a load that reports success without setting a last frame
  // still counts as failed.
  int lastFrame = -1;
  return laadGif(screen, path, screen.arr("imgAnimGif"), lastFrame) && lastFrame >= 0;
}

// The length is compared first, so a short file gives false instead of a read past its end: "AVI "
// at 8 needs 12 bytes.
bool startsWith(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
  return bytes.size() >= at + tag.size() && std::equal(tag.begin(), tag.end(), bytes.begin() + at);
}

// A GIF's readers show what they can of a file cut short: every frame must
// be there whole. Other pictures decode whole or not at all.
bool everyFrameWhole(std::span<const std::uint8_t> bytes) {
  return !startsWith(bytes, 0, "GIF") || media::walkGif(bytes).whole;
}

// Whether the bytes are what the program expects of the file.
bool decodes(Platform& platform, PlayerProbe& players, const Wanted& file, std::span<const std::uint8_t> bytes) {
  switch (file.use) {
    case Use::Picture: return everyFrameWhole(bytes) && platform.loadPicture(file.path) != nullptr;
    case Use::Animation: return everyFrameWhole(bytes) && splits(platform, file.path);
    case Use::Sound: return media::wavChunksFit(bytes);
    case Use::Tune: return players.tunePlays(file.path);
    case Use::Clip: return players.showsFirstPicture(file.path, false);
    case Use::Film: return players.showsFirstPicture(file.path, true);
  }
  return false;
}

// What is wrong with the file; empty when nothing is.
std::string problemOf(Platform& platform, PlayerProbe& players, const Wanted& file) {
  // Pictures stored with the screens are no files.
  if (file.path.starts_with(":/")) return platform.loadPicture(file.path) ? "" : "missing";
  const FileBytes bytes = platform.readFile(file.path, capOf(file.use));
  if (bytes.status == FileBytes::Status::Missing) return "missing";
  if (!bytes.ok()) return "unreadable";
  return decodes(platform, players, file, bytes.bytes) ? "" : "damaged";
}

}  // namespace

namespace {
std::vector<std::string> pathsOf(const Platform& platform, const ScreenDef& screen, std::optional<Use> only) {
  std::vector<std::string> paths;
  for (const Wanted& file : filesOf(platform, screen)) {
    if (only && file.use != *only) continue;
    // Searched in the list itself, because a set would lose the order of the definition.
    if (std::find(paths.begin(), paths.end(), file.path) == paths.end()) paths.push_back(file.path);
  }
  return paths;
}
}  // namespace

std::vector<std::string> mediaPathsOf(const Platform& platform, const ScreenDef& screen) {
  return pathsOf(platform, screen, std::nullopt);
}

std::vector<std::string> picturePathsOf(const Platform& platform, const ScreenDef& screen) {
  return pathsOf(platform, screen, Use::Picture);
}

std::vector<std::string> animationPathsOf(const Platform& platform, const ScreenDef& screen) {
  return pathsOf(platform, screen, Use::Animation);
}

MediaCheck checkMedia(Platform& platform, std::span<const ScreenDef> screens, PlayerProbe& players) {
  MediaCheck check;
  std::map<Wanted, std::string> problems;  // each file is looked at once
  std::set<std::string> paths;
  for (const ScreenDef& screen : screens) {
    std::set<Wanted> reported;  // a file a screen names twice is one fault
    for (const Wanted& file : filesOf(platform, screen)) {
      auto found = problems.find(file);
      if (found == problems.end()) found = problems.emplace(file, problemOf(platform, players, file)).first;
      if (!file.path.starts_with(":/")) paths.insert(file.path);
      if (found->second.empty() || !reported.insert(file).second) continue;
      check.faults.push_back(screen.name + ": " + word(file.use) + " " + file.shown + " " +
                             found->second);
    }
  }
  check.files = static_cast<int>(paths.size());
  return check;
}

}  // namespace kd
