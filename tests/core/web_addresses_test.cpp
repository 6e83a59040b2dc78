// The browser edition reads the kit's pictures from its file system, streams
// the tunes and the film from converted files beside the page, and shows the
// screens' faces in their web fonts.
#include <gtest/gtest.h>

#include "platform/browser/web_addresses.h"

namespace kd::web {
namespace {

TEST(WebAddresses, PicturesComeFromTheKitAndMetafilesAsTheirDrawings) {
  struct Case {
    const char* path;
    const char* read;
    // Goes with the path read: 2 for an "@2x.png" drawing, 1 for a picture read as it is.
    int scale;
  };
  const Case cases[] = {
      {"/klaverdak/Beeld/surfen.gif", "/klaverdak/Beeld/surfen.gif", 1},
      {":/logo.gif", "/klaverdak/embedded/logo.gif", 1},
      {":/hand.cur", "/klaverdak/embedded/hand.cur", 1},
      {"/klaverdak/Beeld2/spook.wmf", "/klaverdak/Beeld2/spook.wmf@2x.png", 2},
      {"/klaverdak/Beeld2/softOK.WMF", "/klaverdak/Beeld2/softOK.WMF@2x.png", 2},
      {"/klaverdak/Beeld/wmf.gif", "/klaverdak/Beeld/wmf.gif", 1},
  };
  for (const Case& c : cases) {
    const KitPicture picture = kitPictureFor(c.path);
    EXPECT_EQ(picture.path, c.read) << c.path;
    EXPECT_EQ(picture.scale, c.scale) << c.path;
  }
}

// An empty optional marks a file that is streamed instead of fetched, whatever the case of its
// ending. Pictures must map to the same names as in kitPictureFor, or the program would read a
// file that was never fetched.
TEST(WebAddresses, TheFilesFetchedForAScreenAreWhatTheProgramReads) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"/klaverdak/Beeld/surfen.gif", "/klaverdak/Beeld/surfen.gif"},
      {":/hand.cur", "/klaverdak/embedded/hand.cur"},
      {"/klaverdak/Beeld2/spook.wmf", "/klaverdak/Beeld2/spook.wmf@2x.png"},
      {"/klaverdak/Geluid/klik.wav", "/klaverdak/Geluid/klik.wav"},
      {"/klaverdak/Geluid/ballet.mid", std::nullopt},
      // The converter turns a .midi tune into Opus too.
      {"/klaverdak/Geluid/reel.midi", std::nullopt},
      {"/klaverdak/Beeld2/botnetfilm_nl.WMV", std::nullopt},
  };
  for (const auto& [path, fetched] : cases) EXPECT_EQ(fetchedFileFor(path), fetched) << path;
}

// The leading /klaverdak/ gives way to a relative kit/. The new ending is added after the old one,
// whose case stays: BALLET.MID becomes BALLET.MID.opus. An .avi gets none.
TEST(WebAddresses, TunesAndTheFilmAreStreamedConverted) {
  const std::pair<const char*, const char*> cases[] = {
      {"/klaverdak/Geluid/ballet.mid", "kit/Geluid/ballet.mid.opus"},
      {"/klaverdak/Geluid/BALLET.MID", "kit/Geluid/BALLET.MID.opus"},
      {"/klaverdak/Geluid/reel.midi", "kit/Geluid/reel.midi.opus"},
      {"/klaverdak/Beeld2/botnetfilm_nl.wmv", "kit/Beeld2/botnetfilm_nl.wmv.webm"},
      {"/klaverdak/Beeld2/clip.avi", "kit/Beeld2/clip.avi"},
  };
  for (const auto& [path, address] : cases) EXPECT_EQ(streamedAddress(path), address) << path;
}

TEST(WebAddresses, FontsNameTheirStandInAndTheFallback) {
  // One bit for each style drawn: 1 plain, 2 bold, 4 italic, which leaves 8 for bold italic.
  constexpr unsigned kAllFour = 15, kPlainAndItalic = 1 | 4, kBoldOnly = 2;
  struct Case {
    Font font;
    // With 0, as for the unknown face, the bold asked for is kept.
    unsigned drawn;
    const char* css;
  };
  const Case cases[] = {
      {{"Arial", 12, false, false, false}, kAllFour, "16.000px \"Liberation Sans\", \"Liberation Sans\", sans-serif"},
      {{"Arial", 9.75, true, true, false}, kAllFour,
       "italic bold 13.000px \"Liberation Sans\", \"Liberation Sans\", sans-serif"},
      {{"Castellar", 18, false, false, false}, 1,
       "small-caps 24.000px \"Linux Libertine Display O\", \"Liberation Sans\", sans-serif"},
      // No false bold: the script face has none drawn.
      {{"Script MT Bold", 24, true, false, false}, kPlainAndItalic,
       "32.000px \"Lobster Two\", \"Liberation Sans\", sans-serif"},
      // Only a bold drawn and a bold asked: kept.
      {{"Jokerman", 15, true, false, false}, kBoldOnly, "bold 20.000px \"Comic Neue\", \"Liberation Sans\", sans-serif"},
      {{"Arial", 12, true, true, false}, kPlainAndItalic,
       "italic 16.000px \"Liberation Sans\", \"Liberation Sans\", sans-serif"},
      {{"Unknown Face", 7.5, true, false, true}, 0, "bold 10.000px \"Unknown Face\", \"Liberation Sans\", sans-serif"},
  };
  for (const Case& c : cases) EXPECT_EQ(cssFont(c.font, c.drawn), c.css) << c.font.face;
}

}  // namespace
}  // namespace kd::web
