// The program's check of itself: flow rows and control names of the screen
// definitions, and the media files they name, found where the program
// looks and decoding as the program decodes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "avi_fixture.h"
#include "clip_fixture.h"
#include "fake_facts.h"
#include "gif_fixture.h"
#include "gui_app.h"
#include "midi_fixture.h"
#include "wav_fixture.h"
#include "chapters/all_screens.h"
#include "chapters/spyware/spyware_screens.h"
#include "lesson/muziek.h"
#include "lesson/screen_check.h"
#include "platform/qt/player_probe.h"
#include "platform/qt/qt_platform.h"

namespace kd::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Two screens: the button of the first leads to the second.
std::vector<ScreenDef> twoScreens() {
  // The cases in the wiring test edit this screen by position and name: flow[0] is the row to the
  // second screen, and cmdVolgende and imgFoto are the names that get repeated. Keep those in
  // place when changing it.
  ScreenDef first;
  first.name = "frmEen";
  // Two rows may share the name imgFoto because each carries an element index; the case without a
  // slip expects no fault for them.
  first.controls = {button("cmdVolgende", "Volgende"), image("imgFoto", {}).element(0),
                    image("imgFoto", {}).element(1)};
  first.flow = {flowTo("cmdVolgende", "frmTwee")};
  ScreenDef second;
  second.name = "frmTwee";
  second.controls = {label("lblTekst", "Klaar")};
  return {first, second};
}

// The whole fault list is compared, so a slip that sets off a second, unexpected message fails as
// well as one that goes unnoticed.
TEST(ScreenCheck, WiringFaultsNameTheScreenAndTheRow) {
  struct Case {
    const char* what;
    // Receives the first screen; the second stays intact, so frmTwee remains a valid target in all
    // cases.
    std::function<void(ScreenDef&)> slip;
    std::vector<std::string> faults;
  };
  // The added tmrWacht row leads to frmTwee, which exists, so its missing control is the one thing
  // left to report. The last case adds imgFoto without an index beside elements 0 and 1, and that
  // mix counts as one doubled name.
  const Case cases[] = {
      {"nothing wrong", [](ScreenDef&) {}, {}},
      {"a target no screen has", [](ScreenDef& s) { s.flow[0].target = "frmDrie"; },
       {"frmEen: flow row cmdVolgende leads to unknown screen frmDrie"}},
      {"a row naming no control", [](ScreenDef& s) { s.flow.push_back(flowByHandler("tmrWacht", "frmTwee")); },
       {"frmEen: flow row names no control tmrWacht"}},
      {"a control named twice", [](ScreenDef& s) { s.controls.push_back(label("cmdVolgende", "")); },
       {"frmEen: control cmdVolgende named twice"}},
      {"an array element named as a single control",
       [](ScreenDef& s) { s.controls.push_back(image("imgFoto", {})); }, {"frmEen: control imgFoto named twice"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, so slips do not pile up.
    std::vector<ScreenDef> screens = twoScreens();
    c.slip(screens[0]);
    EXPECT_EQ(checkWiring(screens), c.faults);
  }
}

// The program's platform on a media kit of its own in a temporary folder.
class KitFolderPlatform : public QtPlatform {
 public:
  // The two roots are separate answers because media kinds differ in where they are looked up.
  // Returning plain members lets a test move one root and leave the other.
  std::string programFolder() const override { return program; }
  std::string currentDirectory() const override { return current; }
  std::string program, current;
};

class MediaCheckTest : public ::testing::Test {
 protected:
  MediaCheckTest() {
    ensureGuiApp();
    std::string pattern = (fs::temp_directory_path() / "klaverdak-check-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temp dir");
    dir = pattern;
    platform.program = platform.current = dir.string();
    write("Beeld/foto.gif", makeGif(4, 4, {{10}}).bytes);
    write("Beeld2/wereld.gif", makeGif(8, 8, {{10}, {20, 2, 2}}).bytes);
    write("Geluid/klik.wav", toneWav(0.1));
    write("Geluid/deuntje.mid", twoNoteTune());
    write("Beeld2/muis.avi", buildAvi(AviSpec{.compression = 0, .frames = {std::vector<std::uint8_t>(8, 1)}}));
    // The film as the kit has it: Windows Media pictures and sound.
    const std::string film = (dir / "Beeld2/film.wmv").string();
    if (!writeClip(film, {.frames = 5, .video = AV_CODEC_ID_WMV2, .container = "asf", .sound = AV_CODEC_ID_WMAV2},
                   [](QImage& image, int) { image.fill(Qt::darkGreen); }))
      throw std::runtime_error("no film fixture");
  }
  ~MediaCheckTest() override { fs::remove_all(dir); }

  template <class Bytes>
  void write(const std::string& name, const Bytes& bytes) {
    // Makes Beeld, Beeld2 or Geluid on first use; a folder that already exists is no error.
    fs::create_directories((dir / name).parent_path());
    // Opening truncates, so writing a name again replaces the file. The temporary stream closes at
    // the end of this statement, so the bytes are on disk before the next one reads them.
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
  }

  // A screen naming one file of each kind, in rows and in its media list.
  static ScreenDef lesson(std::string name = "frmLes") {
    ScreenDef def;
    def.name = std::move(name);
    // Names carry no folder. The expected faults show it being added by kind: Beeld for a picture,
    // Beeld2 for an animation, clip or film, Geluid for a sound or tune.
    def.controls = {image("imgFoto", {}).picture("foto.gif"), clipPlayer("mpMuis", {}, 1).clip("muis.avi"),
                    filmPlayer("mpFilm", {}).clip("film.wmv")};
    // The order of these rows matters: fault and path lists are expected in definition order,
    // control rows first and this list after them.
    def.media = {{MediaUse::Kind::Animation, "wereld.gif"},
                 {MediaUse::Kind::Sound, "klik.wav"},
                 {MediaUse::Kind::Tune, "deuntje.mid"}};
    return def;
  }

  std::string read(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir;
  KitFolderPlatform platform;
  DesktopPlayerProbe players;
};

TEST_F(MediaCheckTest, AWholeKitHasNoFaults) {
  const ScreenDef screens[] = {lesson()};
  const MediaCheck check = checkMedia(platform, screens, players);
  EXPECT_EQ(check.faults, std::vector<std::string>{});
  EXPECT_EQ(check.files, 6);
}

TEST_F(MediaCheckTest, AMissingOrDamagedFileIsNamedWithItsScreen) {
  const std::string notAGif = "BM"s + std::string(60, '\0');
  // Files that look like their kind at first but cannot play: the film
  // keeps its first header bytes.
  const std::string picture = read("Beeld/foto.gif"), animation = read("Beeld2/wereld.gif");
  const std::string film = read("Beeld2/film.wmv"), tune = read("Geluid/deuntje.mid");
  // The last frame's data loses its last bytes (and the file its trailer).
  const std::string pictureCutShort = picture.substr(0, picture.size() - 3);
  const std::string animationCutShort = animation.substr(0, animation.size() - 3);
  // A clip whose header asks for a picture of 65535 x 65535.
  const std::string huge = [] {
    const std::vector<std::uint8_t> avi =
        buildAvi(AviSpec{.width = 65535, .height = 65535, .compression = 0, .frames = {std::vector<std::uint8_t>(8, 1)}});
    return std::string(avi.begin(), avi.end());
  }();
  // The track's length says four bytes more than it holds, or three fewer:
  // its last event runs on past its end.
  auto trackLength = [&](int change) {
    std::string lying = tune;
    const std::uint32_t length = (std::uint8_t(tune[18]) << 24 | std::uint8_t(tune[19]) << 16 |
                                  std::uint8_t(tune[20]) << 8 | std::uint8_t(tune[21])) + change;
    for (int i = 0; i < 4; ++i) lying[18 + i] = static_cast<char>(length >> (24 - 8 * i));
    return lying;
  };
  const std::string filmJunk = film.substr(0, 16) + std::string(film.size() - 16, '\x5A');
  struct Case {
    const char* file;
    std::optional<std::string> bytes;  // none: the file is removed
    const char* fault;
  };
  const Case cases[] = {
      {"Beeld/foto.gif", std::nullopt, "frmLes: picture Beeld/foto.gif missing"},
      {"Beeld/foto.gif", "GIF89a\x04\0\x04\0\x80\0\0 cut short"s, "frmLes: picture Beeld/foto.gif damaged"},
      {"Beeld/foto.gif", pictureCutShort, "frmLes: picture Beeld/foto.gif damaged"},
      {"Beeld2/wereld.gif", animationCutShort, "frmLes: animation Beeld2/wereld.gif damaged"},
      {"Beeld2/wereld.gif", std::nullopt, "frmLes: animation Beeld2/wereld.gif missing"},
      {"Beeld2/wereld.gif", notAGif, "frmLes: animation Beeld2/wereld.gif damaged"},
      {"Geluid/klik.wav", std::nullopt, "frmLes: sound Geluid/klik.wav missing"},
      {"Geluid/klik.wav", "RIFF\x24\0\0\0WAVEfmt "s, "frmLes: sound Geluid/klik.wav damaged"},
      {"Geluid/deuntje.mid", std::nullopt, "frmLes: tune Geluid/deuntje.mid missing"},
      {"Geluid/deuntje.mid", "RIFF\0\0\0\0RMIDdata"s, "frmLes: tune Geluid/deuntje.mid damaged"},
      {"Geluid/deuntje.mid", trackLength(4), "frmLes: tune Geluid/deuntje.mid damaged"},
      {"Geluid/deuntje.mid", trackLength(-3), "frmLes: tune Geluid/deuntje.mid damaged"},
      {"Beeld2/muis.avi", std::nullopt, "frmLes: clip Beeld2/muis.avi missing"},
      {"Beeld2/muis.avi", "RIFF\0\0\0\0WAVEfmt "s, "frmLes: clip Beeld2/muis.avi damaged"},
      {"Beeld2/muis.avi", huge, "frmLes: clip Beeld2/muis.avi damaged"},
      {"Beeld2/film.wmv", std::nullopt, "frmLes: film Beeld2/film.wmv missing"},
      {"Beeld2/film.wmv", "", "frmLes: film Beeld2/film.wmv damaged"},
      {"Beeld2/film.wmv", filmJunk, "frmLes: film Beeld2/film.wmv damaged"},
      {"Beeld2/film.wmv", std::string(4096, '\x5A'), "frmLes: film Beeld2/film.wmv damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fault) + (c.bytes ? " (" + std::to_string(c.bytes->size()) + " bytes)" : ""));
    const std::string kept = [&] {
      std::ifstream in(dir / c.file, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    if (c.bytes)
      write(c.file, *c.bytes);
    else
      fs::remove(dir / c.file);
    KitFolderPlatform fresh;  // nothing decoded before
    fresh.program = fresh.current = dir.string();
    const ScreenDef screens[] = {lesson()};
    EXPECT_EQ(checkMedia(fresh, screens, players).faults, std::vector<std::string>{c.fault});
    write(c.file, kept);
  }
}

// Tunes, clips and the film are found through the current directory, the
// rest beside the program: a check run from elsewhere misses exactly those.
TEST_F(MediaCheckTest, TunesAndClipsAreLookedForInTheCurrentDirectory) {
  const fs::path elsewhere = dir / "elders";
  fs::create_directories(elsewhere);
  platform.current = elsewhere.string();
  const ScreenDef screens[] = {lesson()};
  EXPECT_EQ(checkMedia(platform, screens, players).faults,
            (std::vector<std::string>{"frmLes: clip Beeld2/muis.avi missing", "frmLes: film Beeld2/film.wmv missing",
                                      "frmLes: tune Geluid/deuntje.mid missing"}));
}

TEST_F(MediaCheckTest, AFileTwoScreensNameIsCountedOnceAndReportedForEach) {
  fs::remove(dir / "Geluid/klik.wav");
  ScreenDef again = lesson("frmLes2");
  again.media.push_back({MediaUse::Kind::Sound, "klik.wav"});  // named twice by one screen
  const ScreenDef screens[] = {lesson(), again};
  const MediaCheck check = checkMedia(platform, screens, players);
  EXPECT_EQ(check.faults, (std::vector<std::string>{"frmLes: sound Geluid/klik.wav missing",
                                                    "frmLes2: sound Geluid/klik.wav missing"}));
  EXPECT_EQ(check.files, 6);
}

// The files a screen reads, where the program opens them: what a platform
// that fetches its media must have fetched before the screen shows.
TEST_F(MediaCheckTest, AScreensFilesAreListedOnceWhereTheProgramOpensThem) {
  ScreenDef def = lesson();
  // A path in Qt's resources is passed on unchanged, with no folder put before it.
  def.picture = ":/background.gif";
  def.media.push_back({MediaUse::Kind::Sound, "klik.wav"});  // named twice: listed once
  const std::string program = platform.programFolder() + "/";
  const std::string current = platform.currentDirectory() + "/";
  // The order is the screen's own background, then the control rows, then the media list.
  EXPECT_EQ(mediaPathsOf(platform, def),
            (std::vector<std::string>{":/background.gif", program + "Beeld/foto.gif", current + "Beeld2/muis.avi",
                                      current + "Beeld2/film.wmv", program + "Beeld2/wereld.gif",
                                      program + "Geluid/klik.wav", current + "Geluid/deuntje.mid"}));
  // The ones a platform decodes ahead of the screen.
  EXPECT_EQ(picturePathsOf(platform, def),
            (std::vector<std::string>{":/background.gif", program + "Beeld/foto.gif"}));
  // A GIF from the media list is an animation, so it is absent from the picture paths above and
  // listed here instead.
  EXPECT_EQ(animationPathsOf(platform, def), (std::vector<std::string>{program + "Beeld2/wereld.gif"}));
}

// The program as it is built, on the media kit it ships with.
TEST(ScreenCheck, EveryScreenIsWiredAndFindsItsMediaInTheKit) {
  ensureGuiApp();
  KitFolderPlatform platform;
  platform.program = platform.current = KLAVERDAK_ASSETS;
  FakeFacts facts;
  Runtime runtime(platform);
  registerAllScreens(runtime, SystemFacts{facts, belgianNumbers()});
  const std::vector<ScreenDef> screens = screenDefinitions(runtime);
  EXPECT_EQ(checkWiring(screens), std::vector<std::string>{});
  DesktopPlayerProbe players;
  const MediaCheck media = checkMedia(platform, screens, players);
  EXPECT_EQ(media.faults, std::vector<std::string>{});
  EXPECT_GT(media.files, 100);
  // The music host names every tune it may play.
  const std::vector<MediaUse> hostMedia = runtime.definitionOf("frmMuziek").media;
  for (int number = 1; number <= 8; ++number)
    EXPECT_NE(std::find(hostMedia.begin(), hostMedia.end(), MediaUse{MediaUse::Kind::Tune, tuneFile(number)}),
              hostMedia.end())
        << number;
}

}  // namespace
}  // namespace kd::test
