// The main menu and the agreement screen, and the whole path through the
// program on the fake platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "fake_platform.h"
#include "media/links.h"
#include "chapters/start/main_menu.h"
#include "model/settings.h"

namespace kd::test {
namespace {

// A program whose folder holds a real "klik.wav" of 100 ms.
struct MenuProgram : Program {
  // The process id keeps test programs that run at the same time out of each other's folder.
  // Within one process the path is the same each time, so only one MenuProgram may exist at once.
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("klaverdak-menu-" + std::to_string(::getpid()));
  explicit MenuProgram(bool withClick = true) {
    std::filesystem::create_directories(folder / "Geluid");
    if (withClick) writeClick(folder / "Geluid" / "klik.wav");
    // Sound effects are looked up from the program folder and tunes and clips from the current
    // directory. With both set to one folder, all expected paths can be built from `folder`.
    platform.programFolderValue = folder.string();
    platform.currentDirectoryValue = folder.string();
  }
  ~MenuProgram() { std::filesystem::remove_all(folder); }

  // Writes a complete WAV file of 844 bytes: 44 bytes of header and 800 samples of one byte. Tests
  // rely on both the size and the length of 100 ms.
  static void writeClick(const std::filesystem::path& path) {
    const std::uint32_t rate = 8000, samples = 800;  // 100 ms of 8-bit mono
    std::ofstream out(path, std::ios::binary);
    // Copies the bytes as they lie in memory, which gives the little-endian numbers of RIFF on a
    // little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + samples);
    out.write("WAVEfmt ", 8);
    // A format chunk of 16 bytes: PCM, one channel, 8000 samples a second, 8000 bytes a second, 1
    // byte per sample frame, 8 bits.
    u32(16), u16(1), u16(1), u32(rate), u32(rate), u16(1), u16(8);
    out.write("data", 4);
    u32(samples);
    // A square wave of 16 samples per period. 8-bit WAV has its silence at 128, so 200 and 56 lie
    // 72 above and below it.
    for (std::uint32_t i = 0; i < samples; ++i) out.put(static_cast<char>(i % 16 < 8 ? 200 : 56));
  }

  // Makes a separate menu instance on each call; it is not the one that
  // runtime.shared("frmKlaverdakMenu") gives.
  Screen& openMenu() {
    Screen& menu = runtime.newInstance("frmKlaverdakMenu");
    runtime.dispatch([&] { runtime.show(menu); });
    return menu;
  }
  // The music belongs to the shared screen frmMuziek, so it is the same player whichever menu is
  // open. The cast is unchecked and relies on the fake platform's players being FakeMediaPlayer
  // objects.
  FakeMediaPlayer& music() {
    return static_cast<FakeMediaPlayer&>(*runtime.shared("frmMuziek").ctl("MediaPlayer1").player());
  }
  // Unlike the music, the clip's player belongs to the screen passed in.
  FakeMediaPlayer& clip(Screen& s) {
    return static_cast<FakeMediaPlayer&>(*s.ctl("MediaPlayer1").player());
  }
  std::string tune(const char* file) const { return (folder / "Geluid" / file).string(); }
};

TEST(MainMenu, LoadStepsRunInTheirOrder) {
  MenuProgram p;
  Screen& menu = p.openMenu();
  auto at = [&](const std::string& entry) { return p.platform.logIndex(entry); };
  const int music = at("music file " + p.tune("cooleys.mid"));
  const int clip = at("clip file " + (p.folder / "Beeld2" / "extract3.avi").string());
  const int gif = at("message Het bestand " + (p.folder / "Beeld2" / "plopogen.gif").string() +
                     " werd niet gevonden.");
  // Presence is checked first: a negative index, for an entry that was not logged, would satisfy
  // the order checks below.
  ASSERT_GE(music, 0);
  ASSERT_GE(clip, 0);
  ASSERT_GE(gif, 0);  // no animations in this folder: the splitter says so
  EXPECT_LT(music, clip);
  EXPECT_LT(clip, gif);
  EXPECT_EQ(menu.ctl("img01").picture()->source, (p.folder / "Beeld" / "internet7.gif").string());
  EXPECT_EQ(p.music().playState(), MediaPlayer::kPlaying);
  EXPECT_EQ(p.clip(menu).playState(), MediaPlayer::kPlaying);
  EXPECT_EQ(menu.ctl("MediaPlayer1").props().playCount, 50);
}

TEST(MainMenu, AChapterButtonWaitsForTheClickSound) {
  MenuProgram p;
  Screen& menu = p.openMenu();
  menu.click(menu.ctl("cmdLinks"));
  // The log names a sound by its size: 44 bytes of header and 800 samples make 844. Changing
  // writeClick changes this entry.
  const int sound = p.platform.logIndex("sound 844");
  ASSERT_GE(sound, 0);
  // The chapter's first screen comes once the sound has ended.
  EXPECT_EQ(p.visible().name(), "frmKlaverdak2");
  EXPECT_LT(sound, p.platform.logIndex("show frmKlaverdak2"));
  // 800 samples at 8000 a second last 100 ms. Opening the menu takes no virtual time, so the clock
  // shows the wait for the sound alone.
  EXPECT_EQ(p.platform.virtualClock.nowMs(), 100);  // the UI waited while it played
}

TEST(MainMenu, WithoutTheClickSoundTheButtonPlaysNothing) {
  MenuProgram p(false);
  Screen& menu = p.openMenu();
  menu.click(menu.ctl("cmdSpyware"));
  ASSERT_EQ(p.platform.soundsPlayed.size(), 1u);
  // The request to play is still made, but with no bytes, so the list holds one empty entry and is
  // not itself empty.
  EXPECT_TRUE(p.platform.soundsPlayed[0].empty());
}

TEST(MainMenu, SluitenStopsTheClipAndAfsluitenDoesNot) {
  for (const char* exit : {"cmdVolgende", "mnuSluiten"}) {
    MenuProgram p;
    Screen& menu = p.openMenu();
    menu.click(menu.ctl(exit));
    EXPECT_EQ(p.visible().name(), "frmEinde") << exit;
    // The stop counts only if it comes before the end screen is shown; a clip stopped later, by
    // clean-up, does not pass for it.
    const bool stopped = p.platform.logged("clip stop") &&
                         p.platform.logIndex("clip stop") < p.platform.logIndex("show frmEinde");
    EXPECT_EQ(stopped, std::string(exit) == "cmdVolgende") << exit;
  }
}

TEST(MainMenu, OverKoldamThenSluitShowsTheSharedMenuNewlyLoaded) {
  MenuProgram p;
  Screen& menu = p.openMenu();
  menu.click(menu.ctl("mnuInfo"));
  EXPECT_EQ(p.visible().name(), "frmGebruik");
  // Opening the agreement screen hides the menu but does not unload it.
  EXPECT_TRUE(menu.isLoaded());
  EXPECT_FALSE(menu.isVisible());
  // The tune starts on each menu load. Counting before the return lets the later comparison show
  // that a load took place, whatever the number was so far.
  const size_t musicStarts = std::count(p.platform.log.begin(), p.platform.log.end(),
                                        "music file " + p.tune("cooleys.mid"));
  Screen& gebruik = p.visible();
  gebruik.click(gebruik.ctl("cmdSluit"));
  Screen& shared = p.visible();
  EXPECT_EQ(shared.name(), "frmKlaverdakMenu");
  EXPECT_NE(&shared, &menu);  // the first time a newly loaded shared menu
  EXPECT_EQ(&shared, &p.runtime.shared("frmKlaverdakMenu"));
  EXPECT_EQ(p.runtime.find("frmGebruik"), nullptr);
  EXPECT_GT(std::count(p.platform.log.begin(), p.platform.log.end(), "music file " + p.tune("cooleys.mid")),
            static_cast<long>(musicStarts));
  // The menu hidden behind the agreement screen can never show again: it went
  // (and was freed, so only its address may be looked at).
  const std::vector<Screen*> alive = p.runtime.screens();
  EXPECT_EQ(std::find(alive.begin(), alive.end(), &menu), alive.end());
  // The next visit hides and shows the same shared menu.
  shared.click(shared.ctl("mnuInfo"));
  Screen& again = p.visible();
  again.click(again.ctl("cmdSluit"));
  EXPECT_EQ(&p.visible(), &shared);
  // Looks through all living screens and adds 1 for each loaded menu, so a second one hidden in
  // the background would be found too.
  int menus = 0;
  for (Screen* s : p.runtime.screens()) menus += s->name() == "frmKlaverdakMenu" && s->isLoaded();
  EXPECT_EQ(menus, 1);
}

TEST(MainMenu, ReturningRestartsTheStartTuneWhateverThePupilChose) {
  for (const char* before : {"off", "other"}) {
    MenuProgram p;
    Screen& first = p.openMenu();
    if (std::string(before) == "off")
      first.click(first.ctl("mnuMuziek"));
    else
      first.click(first.ctl("mnuAndereMuziek"));
    // Guards the test itself: if the click had changed nothing, the checks after the return would
    // hold without proving a restart.
    ASSERT_TRUE(p.music().playState() == MediaPlayer::kStopped || p.music().fileName() != p.tune("cooleys.mid"));
    // Opens a further menu instance. Because the music player is shared, p.music() shows what this
    // load did to the tune the first menu had changed.
    p.openMenu();
    EXPECT_EQ(p.music().fileName(), p.tune("cooleys.mid")) << before;
    EXPECT_EQ(p.music().playState(), MediaPlayer::kPlaying) << before;
    EXPECT_EQ(p.music().playCount(), 1) << before;  // the start tune plays once, not 50 times
  }
}

TEST(AgreementScreen, LinksAndText) {
  MenuProgram p;
  Screen& menu = p.openMenu();
  menu.click(menu.ctl("mnuInfo"));
  Screen& gebruik = p.visible();
  gebruik.click(gebruik.ctl("lblMail"));
  gebruik.click(gebruik.ctl("lblUrl"));
  EXPECT_TRUE(p.platform.logged("open mailto:" + settings().makerMail +
                                "?subject=Een%20bedenking%2C%20een%20vraagje%2C%20...%20voor%20KOLDAM."));
  EXPECT_TRUE(p.platform.logged("open " + settings().makerSite));
  EXPECT_EQ(p.visible().name(), "frmGebruik");
  const ControlDef& text = gebruik.ctl("Text2").props();
  EXPECT_TRUE(text.locked);
  EXPECT_TRUE(text.multiLine);
  EXPECT_TRUE(text.verticalScrollBar);
  for (const char* phrase : {"goede afspraken maken goede vrienden", "FreeWare", "Belgisch recht", "\r\n\r\n"})
    EXPECT_NE(text.caption.find(phrase), std::string::npos) << phrase;
}

TEST(Links, MailtoEncodesTheAddressAndTheSubject) {
  // Characters outside ASCII are encoded byte by byte: é is C3 A9 in UTF-8 and becomes %C3%A9. A
  // blank becomes %20, not a plus sign.
  EXPECT_EQ(media::mailtoUrl("a@b.be", "x y, ?&=é"), "mailto:a@b.be?subject=x%20y%2C%20%3F%26%3D%C3%A9");
  // A setting cannot add headers: everything up to the one "?" is the address.
  const std::pair<std::string, std::string> addresses[] = {
      {"a@b.be?cc=boef@c.be", "mailto:a@b.be%3Fcc%3Dboef@c.be?subject=s"},
      {"a@b.be&bcc=boef@c.be", "mailto:a@b.be%26bcc%3Dboef@c.be?subject=s"},
      {"a@b.be\r\nBcc: boef@c.be", "mailto:a@b.be%0D%0ABcc%3A%20boef@c.be?subject=s"},
      {"a@b.be#x", "mailto:a@b.be%23x?subject=s"},
  };
  for (const auto& [address, url] : addresses) {
    EXPECT_EQ(media::mailtoUrl(address, "s"), url) << address;
    // A ? within the address turns into %3F, so the one left over is the mark that starts the
    // subject.
    EXPECT_EQ(std::count(url.begin(), url.end(), '?'), 1);
  }
}

TEST(Settings, AFileOverridesTheDefaults) {
  test::FakePlatform platform;
  // The file mixes usable lines with a comment, an empty value, a line without "=" and an unknown
  // key. None of these may stop the reading, as the sound font comes last and must still arrive.
  platform.addFile("/etc/klaverdak/klaverdak.conf",
                   "# school settings\ninfo_site = https://school.example/veilig\n"
                   "maker_mail=\nonzin\nunknown = x\nsound_font = /usr/share/sounds/sf2/TimGM6mb.sf2\n");
  const Settings s = readSettings(platform, "/etc/klaverdak/klaverdak.conf", Settings{});
  EXPECT_EQ(s.infoSite, "https://school.example/veilig");
  EXPECT_EQ(s.soundFont, "/usr/share/sounds/sf2/TimGM6mb.sf2");
  EXPECT_EQ(Settings{}.soundFont, "");
  EXPECT_EQ(s.makerMail, Settings{}.makerMail);  // an empty value keeps the default
  // A file that does not exist gives back the defaults that were passed in, without an error.
  EXPECT_EQ(readSettings(platform, "/nonexistent/klaverdak.conf", Settings{}).infoSite, Settings{}.infoSite);
  EXPECT_EQ(shownAddress("https://www.encyclo.nl"), "www.encyclo.nl");
}

TEST(WholePath, FromTheSplashToTheEnd) {
  MenuProgram p;
  // Queued before the start, because the program asks for the name along the way. It has to come
  // back on the end screen.
  p.platform.inputAnswers.push_back("Jan");
  p.runtime.start();
  p.advance(3000);
  for (const char* expected : {"frmKlaverdak1", "frmKlaverdak1B", "frmKlaverdak1C"}) {
    Screen& s = p.visible();
    ASSERT_EQ(s.name(), expected);
    // Gives each screen 1500 ms of virtual time before the click, so that its timers run as they
    // would with a reader.
    p.advance(1500);
    s.click(s.ctl("cmdVolgende"));
  }
  Screen& menu = p.visible();
  ASSERT_EQ(menu.name(), "frmKlaverdakMenu");
  EXPECT_EQ(p.music().playState(), MediaPlayer::kPlaying);
  p.advance(5000);
  menu.click(menu.ctl("cmdVolgende"));
  Screen& einde = p.visible();
  ASSERT_EQ(einde.name(), "frmEinde");
  EXPECT_EQ(einde.ctl("lblNaam").caption(), "Jan");
  // Checks both sides of the limit: nothing at 3499 ms, and the quit at exactly 3500 ms after the
  // end screen appeared.
  p.advance(3499);
  EXPECT_FALSE(p.platform.quitCalled);
  p.advance(1);
  EXPECT_TRUE(p.platform.quitCalled);
}

}  // namespace
}  // namespace kd::test
