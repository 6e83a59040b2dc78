// Chapter "downloaden": the exchange between two computers, the download
// example, the mock virus attack, the film and its music, copyright, and the
// whole chapter from the main menu and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "fake_platform.h"
#include "lesson/lesson_screen.h"
#include "lesson/muziek.h"
#include "lesson/scene.h"
#include "media/media_files.h"
#include "media/picture_decoder.h"
#include "media/media_paths.h"
#include "model/settings.h"
#include "wav_fixture.h"

namespace kd::test {
namespace {

// The file name of the picture a control shows ("" for none).
std::string pictureOf(const Control& c) {
  // Gives the part after the last slash, so "/opt/klaverdak/Beeld/monitorA.gif" becomes
  // "monitorA.gif". Without a slash find_last_of returns npos, and npos + 1 wraps to 0, which
  // keeps the whole name.
  if (!c.picture()) return "";
  const std::string& source = c.picture()->source;
  return source.substr(source.find_last_of('/') + 1);
}

// A pupil can use a control only when it is both visible and enabled; the tests below treat a
// hidden and a greyed-out button alike.
bool offered(const Control& c) { return c.visible() && c.enabled(); }

// ---- the ground rules ---------------------------------------------------------

// No line of text that the screen paints lies on what a picture draws: where
// a line's ink and a picture's place meet, the picture is transparent. The
// lines are the shared layout's, the pictures the kit's own files.
TEST(GroundRules, NoTextLineLiesOnWhatAPictureDraws) {
  for (const char* name : {"frmKlaverdak7"}) {
    SCOPED_TRACE(name);
    Program p;
    // The pictures' pixels are read here, so the program folder must be the real assets and not
    // the fake platform's path.
    p.platform.programFolderValue = KLAVERDAK_ASSETS;
    const Scene scene = sceneOf(openScreen(p, name));
    int pictures = 0, texts = 0;
    for (const PaintedItem& picture : scene.items) {
      if (picture.kind != ItemKind::Picture) continue;
      const std::string& file = picture.control->props().file;
      const FileBytes bytes = media::readFileFromDisk(media::picturePath(p.platform, file), 1 << 24);
      ASSERT_TRUE(bytes.ok()) << file;
      const std::optional<media::DecodedPicture> decoded = media::decodeRasterPicture(bytes.bytes);
      ASSERT_TRUE(decoded) << file;
      const media::RgbaImage& image = decoded->image;
      const Rect& place = picture.place;
      ++pictures;
      for (const PaintedItem& text : scene.items) {
        if (text.kind != ItemKind::Text) continue;
        ++texts;
        for (const TextLine& line : text.text.lines) {
          // The design pixels the line's ink covers.
          const int left = text.place.left + static_cast<int>(std::floor(line.x));
          // Rounding the left edge down and the right edge up takes in pixels that the ink covers
          // only partly. A line at x = 10.4 with a width of 20.3 covers pixels 10 up to, but not
          // including, 31.
          const int right = text.place.left + static_cast<int>(std::ceil(line.x + line.width));
          const int top = text.place.top + static_cast<int>(line.y);
          // A line is one pitch high, cut off at the bottom of the text's own place.
          const int bottom = std::min(top + text.text.pitch, text.place.top + text.place.height);
          // Both loops run over the part that line and picture share. Where they don't meet, the
          // start is not below the end and nothing is looked at.
          for (int y = std::max(top, place.top); y < std::min(bottom, place.top + place.height); ++y)
            for (int x = std::max(left, place.left); x < std::min(right, place.left + place.width); ++x) {
              // Scales a point of the place to a pixel of the image, which may differ in size:
              // with an image 100 wide shown 200 wide, offset 51 reads column 25. The offset is
              // always less than the place's width, so the column stays below the image's width.
              const int px = (x - place.left) * image.width / place.width, py = (y - place.top) * image.height / place.height;
              // The top byte of a pixel is its alpha, and 0 there means fully transparent.
              ASSERT_EQ(image.pixel(px, py) >> 24, 0u)
                  << "\"" << line.text << "\" of " << text.control->name() << " lies on " << file << " at " << x
                  << "," << y;
            }
        }
      }
    }
    // Guards against passing on an empty scene. Texts are counted anew for each picture, so two
    // pictures and three texts give 6.
    EXPECT_GT(pictures, 0);
    EXPECT_GT(texts, 0);
  }
}

// ---- the exchange between two computers -------------------------------------

class ExchangeScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    s = &openScreen(p, "frmKlaverdak7B");
    // The arrow blinks at multiples of 600 ms from the opening. Starting 100 ms off them keeps the
    // end of a step, 1800 ms after a click, from coinciding with a blink.
    p.advance(100);  // clicks fall between the blink ticks
  }
  Control& c(const char* name) { return s->ctl(name); }
  std::string upper() { return pictureOf(c("img01")); }
  std::string lower() { return pictureOf(c("img02")); }
  // Holds the screen to offering one of the two buttons at a time, whichever is named.
  void expectOffered(const char* button) {
    const bool download = std::string(button) == "cmdDownload";
    EXPECT_EQ(offered(c("cmdDownload")), download);
    EXPECT_EQ(offered(c("cmdVersturen")), !download);
    // Needed besides the two lines above, because a button that is visible but disabled counts as
    // not offered.
    EXPECT_FALSE(c("cmdDownload").visible() && c("cmdVersturen").visible());
  }
  Program p;
  Screen* s = nullptr;
};

// The lower monitor starts as monitorB but rests on monitorC after a full cycle. Running the cycle
// twice shows that the second one works from that state as well.
TEST_F(ExchangeScreen, TwoFullCyclesEndInTheStateOfOneAndNotInTheStartState) {
  EXPECT_EQ(upper(), "monitorA.gif");
  EXPECT_EQ(lower(), "monitorB.gif");
  expectOffered("cmdDownload");
  for (int cycle = 1; cycle <= 2; ++cycle) {
    SCOPED_TRACE(cycle);
    s->click(c("cmdDownload"));
    EXPECT_EQ(lower(), "monitorA.gif");
    EXPECT_TRUE(c("img03D").visible());
    EXPECT_FALSE(c("img03E").visible());
    // One millisecond short of the step's 1800, so the switch is pinned to the exact moment and
    // not just to somewhere before it.
    p.advance(1799);
    expectOffered("cmdDownload");
    p.advance(1);
    expectOffered("cmdVersturen");
    EXPECT_EQ(lower(), "monitorC.gif");
    EXPECT_FALSE(c("img03D").visible());
    EXPECT_FALSE(c("img03").visible());

    // The way back mirrors the first half: now the upper monitor and the other large arrow change,
    // and the lower monitor keeps its picture.
    s->click(c("cmdVersturen"));
    EXPECT_EQ(upper(), "monitorC.gif");
    EXPECT_TRUE(c("img03E").visible());
    EXPECT_FALSE(c("img03D").visible());
    p.advance(1800);
    expectOffered("cmdDownload");
    EXPECT_EQ(upper(), "monitorA.gif");
    EXPECT_EQ(lower(), "monitorC.gif");  // kept until the next "Downloaden"
    EXPECT_FALSE(c("img03E").visible());
    EXPECT_FALSE(c("img03B").visible());
  }
  EXPECT_TRUE(offered(c("cmdVolgende")));
}

TEST_F(ExchangeScreen, TheSmallArrowBlinksWithItsStepsPictureEvery600Ms) {
  // Joins a mark for each small arrow on show, so two at once would give something like "DD3" and
  // match none of the expected values.
  auto arrows = [&] {
    return std::string(c("img03").visible() ? "D" : "") + (c("img03B").visible() ? "D2" : "") +
           (c("img03C").visible() ? "D3" : "");
  };
  EXPECT_EQ(arrows(), "D");
  // SetUp has already used 100 ms, so this reaches the first blink at 600 ms.
  p.advance(500);
  EXPECT_EQ(arrows(), "D3");
  p.advance(600);
  EXPECT_EQ(arrows(), "D");
  // The click falls at 1200 ms, so the step ends at 3000 ms, which is a blink's moment too. Which
  // of the two pictures comes first after that is left open; the check only asks that both appear,
  // one after the other.
  s->click(c("cmdDownload"));
  p.advance(1800);
  p.advance(600);  // a blink shown at the switch is taken over by the step's own picture
  const std::string first = arrows();
  p.advance(600);
  const std::string second = arrows();
  EXPECT_TRUE((first == "D2" && second == "D3") || (first == "D3" && second == "D2")) << first << " " << second;
  EXPECT_EQ(pictureOf(c("img03B")), "pijlD2.gif");
  EXPECT_EQ(pictureOf(c("img03C")), "pijlD3.gif");
}

TEST_F(ExchangeScreen, ASecondDownloadenWithinTheStepChangesNothing) {
  s->click(c("cmdDownload"));
  p.advance(1000);
  s->click(c("cmdDownload"));
  EXPECT_EQ(lower(), "monitorA.gif");
  EXPECT_TRUE(c("img03D").visible());
  // Had the second click started the step again, it would end 2800 ms after the first click and
  // the other button would not be on offer yet.
  p.advance(800);  // 1800 ms after the first click, not the second
  expectOffered("cmdVersturen");
  EXPECT_EQ(lower(), "monitorC.gif");
}

TEST_F(ExchangeScreen, LeavingDuringTheStepStopsTheClipFirstAndNoTimerFiresLater) {
  EXPECT_GE(p.platform.logIndex("clip file /opt/klaverdak/Beeld2/copypc-to-pc.avi"), 0);
  s->click(c("cmdDownload"));
  // Halfway through the step, so both the step's timer and the blink are still waiting when the
  // screen is left.
  p.advance(900);
  s->click(c("cmdVolgende"));
  ASSERT_EQ(p.visible().name(), "frmKlaverdak7B2");
  const int stop = p.platform.logIndex("clip stop");
  ASSERT_GE(stop, 0);
  // The order counts: the clip must be stopped before the next screen is shown.
  EXPECT_LT(stop, p.platform.logIndex("show frmKlaverdak7B2"));
  EXPECT_EQ(p.runtime.find("frmKlaverdak7B"), nullptr);
  EXPECT_EQ(p.platform.virtualClock.pending(), 1u);  // the new screen's title only
  // Well past the 900 ms that were left of the step, so a timer that outlived its screen would
  // have fired by now.
  p.advance(5000);
  EXPECT_EQ(p.visible().name(), "frmKlaverdak7B2");
}

// ---- the download example ----------------------------------------------------

TEST(DownloadExample, FiveStatesEachWithOneActiveControlAndTheAddressIsInert) {
  Program p;
  Screen& s = openScreen(p, "frmKlaverdak7B2");
  // The three lists run in parallel, with the state as index: in state 2 cmdVerder2 is active,
  // img02 is shown and the text speaks of the folder.
  const char* const actives[] = {"lblLink1", "cmdVerder1", "cmdVerder2", "cmdVerder3", "cmdVolgende"};
  const char* const pictures[] = {"", "img01", "img02", "img03", "img04"};
  const char* const texts[] = {"", "'Uitvoeren' en 'Opslaan'", "in welke map", "Het downloaden begint",
                               "Bestanden als Kosmoliet"};
  // The address shows the hand but nothing happens on its click.
  Control& address = s.ctl("lblLink2");
  EXPECT_TRUE(address.mouseIcon());
  const size_t logged = p.platform.log.size();
  // The click is tried before the walk begins, and the loop's first round then confirms that the
  // screen is still in its first state.
  s.click(address);
  EXPECT_EQ(p.platform.log.size(), logged);

  for (int state = 0; state < 5; ++state) {
    SCOPED_TRACE(state);
    // Compares pointers, not text. That works because both sides come from the same array.
    for (const char* active : actives) EXPECT_EQ(offered(s.ctl(active)), active == actives[state]) << active;
    for (const char* picture : pictures) {
      if (*picture) {
        EXPECT_EQ(s.ctl(picture).visible(), picture == pictures[state]) << picture;
      }
    }
    EXPECT_EQ(s.ctl("lblInfo").visible(), state > 0);
    if (state > 0) {
      EXPECT_NE(s.ctl("lblInfo").caption().find(texts[state]), std::string::npos);
    }
    EXPECT_EQ(s.ctl("lblKlik").visible(), state == 0);
    EXPECT_TRUE(s.ctl("Label8").visible());
    EXPECT_TRUE(s.ctl("Label7").visible());
    // The last state's button leaves the screen, so its click waits until the checks on this
    // screen are done.
    if (state < 4) s.click(s.ctl(actives[state]));
  }
  EXPECT_EQ(s.ctl("lblInfo").caption().find("Klik op 'Verder'"), std::string::npos);
  s.click(s.ctl("cmdVolgende"));
  EXPECT_EQ(p.visible().name(), "frmKlaverdak7C");
}

// ---- the mock virus attack -----------------------------------------------------

bool isRotationOf(const std::string& text, const std::string& title) {
  // Any rotation of a text is found in that text written twice: "bca" lies in "abcabc". The
  // lengths must agree, since a mere piece such as "bc" would be found there as well.
  return text.size() == title.size() && (title + title).find(text) != std::string::npos;
}

// The window shows `caption` itself until the title's next tick, then the
// title text scrolling: 30 blanks and the caption, rotated.
bool showsTitle(const Screen& s, const std::string& caption) {
  // Both forms are accepted because the window takes over the scrolling text only at the next
  // tick, and the checks can fall on either side of it.
  return s.caption() == caption || isRotationOf(s.caption(), std::string(30, ' ') + caption);
}

TEST(VirusAttack, TheWholeTimelineWithAShortAndALongWail) {
  // One wail ends before the 6000 ms timer is due and the other outlasts it, so in the second case
  // the timer is already overdue when the click handler returns.
  for (int wailMs : {2000, 8000}) {
    SCOPED_TRACE(wailMs);
    Program p;
    // At 8000 samples a second, one channel and 8 bits, a millisecond takes 8 bytes, so 2000 ms
    // needs 16000. The value 128 is silence in 8-bit PCM; only the length matters. The file must
    // be in place before the click that plays it.
    p.platform.files[media::soundPath(p.platform, "geest.wav")] =
        pcmWav(8000, 1, 8, std::vector<std::uint8_t>(static_cast<size_t>(wailMs) * 8, 128));
    auto& s = static_cast<LessonScreen&>(openScreen(p, "frmKlaverdak7C3"));
    auto shown = [&](const char* name) { return s.ctl(name).visible(); };
    EXPECT_FALSE(offered(s.ctl("cmdVolgende")));
    EXPECT_TRUE(s.menuBarVisible());

    s.click(s.ctl("cmdKlik"));
    // The clock starts at 0 and moved only during the click, so its reading is the time the
    // handler waited.
    ASSERT_EQ(p.platform.virtualClock.nowMs(), wailMs);  // the handler waited for the wail
    EXPECT_EQ(s.backColor(), kBlack);
    EXPECT_FALSE(s.picture());
    for (const char* gone : {"img03", "cmdKlik", "lblInfo1", "lblInfo2"}) EXPECT_FALSE(shown(gone)) << gone;
    EXPECT_TRUE(shown("img01"));
    EXPECT_TRUE(shown("lblInfo3"));
    EXPECT_EQ(s.caption(), "VIRUS ! VIRUS ! VIRUS !");
    EXPECT_EQ(s.strTitel(), std::string(30, ' ') + "VIRUS ! VIRUS ! VIRUS !");
    EXPECT_FALSE(s.menuBarVisible());

    // The first timer counts from before the wail.
    const int waitingAt = std::max(6000, wailMs);
    if (waitingAt > wailMs) {
      // Stops 1 ms early: 6000 - 2000 - 1 = 3999 ms after the short wail.
      p.advance(waitingAt - wailMs - 1);
      EXPECT_TRUE(shown("lblInfo3"));
      p.advance(1);
    } else {
      // Moves no time forward, but gives the overdue timer its chance to run.
      p.advance(0);
    }
    EXPECT_FALSE(shown("lblInfo3"));
    EXPECT_TRUE(shown("lblInfo4"));
    EXPECT_FALSE(s.menuBarVisible());
    EXPECT_TRUE(showsTitle(s, "VIRUS ! VIRUS ! VIRUS !")) << s.caption();

    // The second wait counts from the moment the first timer really fired, so the attack ends at
    // 12000 ms after the short wail and at 14000 ms after the long one.
    p.advance(5999);
    EXPECT_FALSE(offered(s.ctl("cmdVolgende")));
    EXPECT_EQ(s.backColor(), kBlack);
    p.advance(1);
    EXPECT_TRUE(offered(s.ctl("cmdVolgende")));
    EXPECT_FALSE(shown("img01"));
    for (const char* gone : {"lblInfo1", "lblInfo2", "lblInfo3", "lblInfo4"}) EXPECT_FALSE(shown(gone)) << gone;
    EXPECT_TRUE(shown("lblInfo5"));
    EXPECT_TRUE(shown("img02"));
    EXPECT_EQ(s.backColor(), kLightGrey);
    ASSERT_TRUE(s.picture());
    EXPECT_EQ(s.picture()->source, "/opt/klaverdak/Beeld/zabo8.gif");
    EXPECT_TRUE(s.menuBarVisible());
    const std::string allClear = std::string(30, ' ') + "KLAVERDAK";  // no leading blanks of its own
    EXPECT_TRUE(isRotationOf(s.strTitel(), allClear)) << s.strTitel();
    EXPECT_TRUE(showsTitle(s, "KLAVERDAK")) << s.caption();
    // One more title tick, after which the window itself must show the scrolling text and no
    // longer the plain caption.
    p.advance(600);
    EXPECT_TRUE(isRotationOf(s.caption(), allClear)) << s.caption();

    s.click(s.ctl("cmdVolgende"));
    EXPECT_EQ(p.visible().name(), "frmKlaverdak7C4");
  }
}

// ---- the film and the music ---------------------------------------------------

TEST(FilmScreen, TheMusicIsSilentDuringTheFilmAndReturnsAsItWas) {
  struct Case {
    bool playingBefore;
    bool pupilTogglesDuringFilm;
  };
  // The four combinations of music on or off before the film with a pupil who does or doesn't use
  // the music menu during it.
  for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
    SCOPED_TRACE(std::to_string(c.playingBefore) + std::to_string(c.pupilTogglesDuringFilm));
    Program p;
    startMuziek(p.runtime);
    // startMuziek leaves the music playing, so one toggle gives the silent starting state.
    if (!c.playingBefore) muziekAanUit(p.runtime);
    ASSERT_EQ(muziekSpeelt(p.runtime), c.playingBefore);

    Screen& film = openScreen(p, "frmKlaverdak7C4");
    EXPECT_FALSE(muziekSpeelt(p.runtime));
    EXPECT_TRUE(p.platform.logged("film file /opt/klaverdak/Beeld2/botnetfilm_nl.wmv"));
    EXPECT_EQ(film.backColor(), kBlack);
    EXPECT_FALSE(film.picture());
    if (c.pupilTogglesDuringFilm) film.click(film.ctl("mnuMuziek"));

    film.click(film.ctl("cmdVolgende"));
    EXPECT_EQ(p.visible().name(), "frmKlaverdak7D");
    // The state from before the film decides, even when the pupil clicked the music menu while it
    // ran.
    EXPECT_EQ(muziekSpeelt(p.runtime), c.playingBefore);
  }
}

TEST(FilmScreen, TheAddressIsPlainTextThatOpensTheWarningService) {
  Program p;
  Screen& film = openScreen(p, "frmKlaverdak7C4");
  Control& url = film.ctl("lblUrl");
  EXPECT_EQ(url.caption(), shownAddress(settings().virusWarningSite));
  EXPECT_FALSE(url.mouseIcon());
  // Where the pupil sees them, no other control lies over the thanks and the address.
  const Rect thanks = film.ctl("lblInfo1").rect();
  // Looks 20 twips in from the top right corner of the thanks, a spot that a neighbouring control
  // could cover.
  EXPECT_EQ(film.hitTest(thanks.left + thanks.width - 20, thanks.top + 20), &film.ctl("lblInfo1"));
  const Rect r = url.rect();
  // Clicking by position, at the centre and near the lower left corner, goes through the hit test.
  // A control lying over either point would take the click, and fewer than two openings would be
  // logged.
  film.clickAt(r.left + r.width / 2, r.top + r.height / 2);
  film.clickAt(r.left + 20, r.top + r.height - 20);
  EXPECT_EQ(std::count(p.platform.log.begin(), p.platform.log.end(), "open " + settings().virusWarningSite), 2);
  EXPECT_EQ(p.visible().name(), "frmKlaverdak7C4");
}

// ---- copyright ------------------------------------------------------------------

TEST(Copyright, TheHoverWordsExplainUntilTheMouseReachesBareBackground) {
  Program p;
  p.platform.programFolderValue = KLAVERDAK_ASSETS;  // the real animation
  auto& s = static_cast<LessonScreen&>(openScreen(p, "frmKlaverdak7D"));
  ASSERT_NE(s.animation(), nullptr);
  ASSERT_GT(s.animation()->laatsteFrame(), 0);
  // Tells whether the explanation is on show, and on each call also checks that the three pictures
  // appear or vanish together and that the text is visible exactly when they are not.
  auto explained = [&] {
    const bool pictures = s.ctl("img01").visible() && s.ctl("img02").visible() && s.ctl("img03").visible();
    const bool none = !s.ctl("img01").visible() && !s.ctl("img02").visible() && !s.ctl("img03").visible();
    EXPECT_TRUE(pictures || none);
    EXPECT_NE(s.ctl("lblInfo").visible(), pictures);
    return s.ctl("lblInfo").visible();
  };
  auto over = [&](const char* name) {
    const Rect r = s.ctl(name).rect();
    s.mouseMoveAt(r.left + 20, r.top + 20);
  };
  EXPECT_FALSE(explained());
  for (const char* word : {"lblRecht", "lblRecht2"}) {
    SCOPED_TRACE(word);
    EXPECT_TRUE(s.ctl(word).mouseIcon());
    over(word);
    EXPECT_TRUE(explained());
    // Other controls, the explanation itself among them, must not clear it. Otherwise it would
    // vanish as soon as the mouse moved on to read it.
    for (const char* other : {"Label4", "Label7", "Label5", "lblInfo", "cmdVolgende"}) {
      over(other);
      EXPECT_TRUE(explained()) << other;
    }
    s.mouseMoveAt(11950, 8800);  // bare background
    EXPECT_FALSE(explained());
  }
  // The hovering must not have stopped the animation, so its tick count has to grow from here.
  const int ticks = s.animation()->ticks();
  p.advance(3000);
  EXPECT_GT(s.animation()->ticks(), ticks);
}

// ---- the whole chapter ------------------------------------------------------------

TEST(DownloadenChapter, FromTheMenuThroughEveryScreenToAFreshMenu) {
  Program p;
  openScreen(p, "frmKlaverdakMenu");
  auto count = [&](const std::string& entry) { return std::count(p.platform.log.begin(), p.platform.log.end(), entry); };
  const std::string startTune = "music file " + media::tunePath(p.platform, kStartTune);
  // Taken after the first menu has opened, so a start tune played by that menu is not mistaken for
  // the new one's.
  const auto tunesBefore = count(startTune);
  p.visible().click(p.visible().ctl("cmdDownloaden"));
  const char* const path[] = {"frmKlaverdak7", "frmKlaverdak7B", "frmKlaverdak7B2", "frmKlaverdak7C",
                              "frmKlaverdak7C2", "frmKlaverdak7C3", "frmKlaverdak7C4", "frmKlaverdak7D",
                              "frmKlaverdak7E"};
  for (const char* name : path) {
    Screen& s = p.visible();
    ASSERT_EQ(s.name(), name);
    // Longer than a title or blink period of 600 ms, so each screen's timers get to run before it
    // is left.
    p.advance(700);
    if (s.name() == "frmKlaverdak7B2") {
      for (const char* step : {"lblLink1", "cmdVerder1", "cmdVerder2", "cmdVerder3"}) s.click(s.ctl(step));
    } else if (s.name() == "frmKlaverdak7C3") {
      s.click(s.ctl("cmdKlik"));
      // After the click at most 6000 ms remain of the first wait and 6000 ms follow for the
      // second, so 12000 ms is enough to bring up the button whatever the wail's length.
      p.advance(12000);
    }
    s.click(s.ctl("cmdVolgende"));
  }
  Screen& menu = p.visible();
  EXPECT_EQ(menu.name(), "frmKlaverdakMenu");
  EXPECT_EQ(count("show frmKlaverdakMenu"), 2);
  // The first menu is unloaded on the way, which makes the one at the end a new instance and not
  // the old one shown again.
  EXPECT_EQ(count("unload frmKlaverdakMenu"), 1);
  EXPECT_EQ(count(startTune), tunesBefore + 1);  // the new menu starts the start tune again
  EXPECT_EQ(menu.caption(), kLessonCaption);
  int shown = 0;
  for (Screen* s : p.runtime.screens()) shown += s->isVisible() ? 1 : 0;
  EXPECT_EQ(shown, 1);
}

TEST(DownloadenChapter, TheFileSharingIconsAreTheStoredSetInItsOrder) {
  Program p;
  Screen& s = openScreen(p, "frmKlaverdak7C");
  // The order from left to right, which is not that of the control names: Image4 stands second and
  // carries fileshare2.gif.
  const char* const names[] = {"Image2", "Image4", "Image3", "Image1", "Image5"};
  for (int i = 0; i < 5; ++i) {
    const Control& icon = s.ctl(names[i]);
    ASSERT_TRUE(icon.picture()) << names[i];
    EXPECT_EQ(icon.picture()->source, ":/fileshare" + std::to_string(i + 1) + ".gif");
    // The icons stand 840 twips apart and are 735 wide, which leaves a gap of 105. The last one
    // starts at 3480 + 4 * 840 = 6840.
    EXPECT_EQ(icon.rect(), (Rect{3480 + 840 * i, 1440, 735, 735}));
    EXPECT_TRUE(icon.props().border);
  }
}

}  // namespace
}  // namespace kd::test
