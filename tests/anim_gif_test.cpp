// The GIF splitter cuts an animation into the elements of an image control
// array, and the frame player shows them one after another, each for its own
// delay. Fixtures are tiny GIFs written by the test; frames are decoded by
// Qt's GIF reader, as in the program.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "gif_qt_decoder.h"
#include "lesson/anim_gif.h"
#include "media/media_paths.h"

namespace kd::test {
namespace {

namespace fs = std::filesystem;

// The area the control array is laid out in, in twips. Element 0 is expected to keep exactly this
// rectangle, and later elements are expected at offsets added to its left and top.
constexpr Rect kImageRect{1200, 900, 600, 600};
constexpr int kTwipsPerPixel = 15;  // the fake platform's
// 25 bytes: 6 for the signature, 7 for the logical screen descriptor, and 4 palette entries of 3
// bytes. Whatever a fixture's head holds beyond that must not turn up in a split frame.
constexpr size_t kHeaderAndPalette = 6 + 7 + 12;  // a fixture's signature, screen and 4 colours

// The messages are compared as whole strings, so a change in the wording or the final full stop
// makes these tests fail.
const std::string kNotAGif = "Dit bestand is geen *.gif bestand.";

std::string notFound(const std::string& path) { return "Het bestand " + path + " werd niet gevonden."; }
std::string failure(int number) { return "Fout Nr. " + std::to_string(number) + " bij het openen van het bestand."; }

// Both the fixture's own screen and the recipe registered in show() take their controls from here,
// so the tests of the splitter and of the player work on the same layout.
ScreenDef animationScreen(std::string name) {
  ScreenDef def;
  def.name = std::move(name);
  def.controls = animGifControls(kImageRect);
  return def;
}

// A screen whose Load sets up one animation, as the lesson screens do.
class AnimScreen : public Screen {
 public:
  // The members are built in declaration order: the base with its controls first, then anim, which
  // receives a reference to this screen, then gif_. The file name is not used before onLoad, when
  // construction is complete.
  AnimScreen(Runtime& runtime, std::string name, std::string gif, AnimGif::Options options)
      : Screen(runtime, animationScreen(std::move(name))), anim(*this, std::move(options)), gif_(std::move(gif)) {}

  AnimGif anim;

 protected:
  void onLoad() override { anim.setUp(gif_); }

 private:
  std::string gif_;
};

// Returns the indexes of all visible elements rather than one current index. Comparing with a
// one-element vector therefore catches a blank screen and two frames on top of each other as well
// as the wrong frame.
std::vector<int> visibleElements(Screen& screen) {
  std::vector<int> shown;
  ControlArray& frames = screen.arr("imgAnimGif");
  for (int k = 0; k < frames.count(); ++k)
    if (frames[k].visible()) shown.push_back(k);
  return shown;
}

// The cast gives null both for an element without a picture and for a picture that Qt's decoder
// did not make; either way the result is 0, a fully transparent pixel.
QRgb pixelOf(const Control& element, int x, int y) {
  const auto* decoded = dynamic_cast<const DecodedGif*>(element.picture().get());
  return decoded ? decoded->image.pixel(x, y) : 0;
}

// The member order matters: runtime needs platform, screen needs runtime, and frames refers to an
// array inside screen. They are all built before the constructor body fills in the program folder
// and the decoder, so nothing may be split during member initialisation.
class AnimGifTest : public ::testing::Test {
 protected:
  AnimGifTest() {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
    // string holds the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "klaverdak-gif-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temp dir");
    dir = pattern;
    fs::create_directories(dir / "Beeld2");
    platform.programFolderValue = dir.string();
    platform.decoder = decodeGifWithQt;
  }
  // This body runs before the members are destroyed, so the files disappear while the platform and
  // the screens still exist.
  ~AnimGifTest() override { fs::remove_all(dir); }

  // Writes an animation into the program's Beeld2 folder; returns its path.
  std::string write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir / "Beeld2" / name;
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the path is handed to the splitter. Writing an existing name again replaces its
    // contents.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  // Registers a recipe under the name, creates an instance and shows it inside a dispatch, which
  // runs the set-up in onLoad. The lambdas capture by value because the runtime keeps them after
  // this call returns. The downcast at the end holds because the second lambda builds an
  // AnimScreen.
  AnimScreen& show(const std::string& name, const std::string& gif, AnimGif::Options options = {}) {
    runtime.add({[=] { return animationScreen(name); },
                 [=](Runtime& rt) -> std::unique_ptr<Screen> { return std::make_unique<AnimScreen>(rt, name, gif, options); }});
    Screen& screen = runtime.newInstance(name);
    runtime.dispatch([&] { runtime.show(screen); });
    return static_cast<AnimScreen&>(screen);
  }

  // The ASSERT protects the index into messages, but it leaves just this helper: the calling test
  // goes on after a failure. Callers that loop over cases clear the messages first, so that a
  // single one is expected per case.
  void expectOneMessage(const std::string& text) {
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, text);
    EXPECT_EQ(platform.messages[0].flags, mb::kCritical);
    EXPECT_EQ(platform.messages[0].title, kProgramTitle);
  }

  fs::path dir;
  FakePlatform platform;
  Runtime runtime{platform};
  // This screen is never shown. The splitter tests hand it to laadGif directly, so no timer or
  // player takes part in them.
  Screen screen{runtime, animationScreen("frmSplit")};
  ControlArray& frames = screen.arr("imgAnimGif");
};

// ---- the splitter ------------------------------------------------------------

TEST_F(AnimGifTest, SplitsEveryFrameWithItsDelayAndOffset) {
  struct Case {
    const char* what;
    std::vector<GifFrameSpec> frames;
  };
  // The extremes go past signed 16-bit values: 4000 hundredths become 40000 ms, 65535 become
  // 655350 ms, and a left offset of 32768 pixels becomes 491520 twips.
  const Case cases[] = {
      {"three frames, the first one's own offset ignored",
       {{10, 1, 1, 4, 4, 1}, {20, 2, 1, 4, 4, 2}, {30, 3, 5, 4, 4, 3}}},
      {"one frame", {{25, 0, 0, 8, 8, 2}}},
      {"last frame of 40 s far away", {{10, 0, 0, 4, 4, 1}, {4000, 32768, 40000, 4, 4, 2}}},
      {"longest delay the file can hold", {{7, 0, 0, 4, 4, 3}, {65535, 0, 0, 4, 4, 0}, {1, 1, 0, 2, 2, 1}}},
      {"a delay of 0", {{0, 0, 0, 4, 4, 1}, {0, 4, 4, 4, 4, 2}}},
  };
  std::vector<std::string> decoded;
  // Records the exact bytes of each decode call before passing them on to Qt, so the test can
  // check both how often the splitter decodes and what it feeds the decoder.
  platform.decoder = [&](std::span<const std::uint8_t> bytes) {
    decoded.emplace_back(bytes.begin(), bytes.end());
    return decodeGifWithQt(bytes);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    decoded.clear();
    platform.messages.clear();
    Screen target{runtime, animationScreen("frmSplit")};
    ControlArray& elements = target.arr("imgAnimGif");
    const GifFixture gif = makeGif(8, 8, c.frames);
    const std::string path = write("anim.gif", gif.bytes);

    // Starting at -1 makes the write visible even for a single frame, where the right answer is 0.
    int laatsteFrame = -1;
    ASSERT_TRUE(laadGif(target, path, elements, laatsteFrame));

    const int n = static_cast<int>(c.frames.size());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(laatsteFrame, n - 1);
    ASSERT_EQ(elements.count(), n);
    // One decode per frame, no more. It is an ASSERT because the loop below indexes decoded by
    // frame number.
    ASSERT_EQ(decoded.size(), static_cast<size_t>(n));
    // Decoded ahead of the screen, the frames are the very same pictures.
    EXPECT_EQ(gifFrameImages(gif.bytes), decoded);
    for (int k = 0; k < n; ++k) {
      SCOPED_TRACE("frame " + std::to_string(k));
      const GifFrameSpec& f = c.frames[k];
      // Each frame is decoded as a GIF of its own: the file's header and
      // palette (not the loop extension), the frame, a trailer.
      EXPECT_EQ(decoded[k], gif.head.substr(0, kHeaderAndPalette) + gif.frames[k] + "\x3B");
      // The tag carries the delay to the player as text in milliseconds, while the file stores
      // hundredths of a second: 25 becomes "250".
      EXPECT_EQ(elements[k].tag(), std::to_string(f.delayCs * 10));
      // The offset moves the element but does not resize it. The third frame of the first case, at
      // pixel (3, 5), is expected at left 1200 + 45 = 1245 and top 900 + 75 = 975, still 600 by
      // 600.
      const Rect expected = k == 0 ? kImageRect
                                   : Rect{kImageRect.left + f.left * kTwipsPerPixel,
                                          kImageRect.top + f.top * kTwipsPerPixel, kImageRect.width,
                                          kImageRect.height};
      EXPECT_EQ(elements[k].rect(), expected);
      EXPECT_EQ(elements[k].visible(), k == 0);
      ASSERT_TRUE(elements[k].picture());
      // The sample is the frame's own top-left pixel, which exists in the decoded 8 by 8 image
      // just when the offset lies inside it. The frame at (32768, 40000) is therefore checked by
      // position alone.
      if (f.left < 8 && f.top < 8) {
        EXPECT_EQ(pixelOf(elements[k], f.left, f.top), kGifPalette[f.colour]);
      }
    }
  }
}

TEST_F(AnimGifTest, MissingFileIsNamedInTheMessage) {
  // An empty path, a name that does not exist and an existing folder must all give the same
  // message.
  const std::string paths[] = {"", (dir / "Beeld2" / "weg.gif").string(), (dir / "Beeld2").string()};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    platform.messages.clear();
    // 7 is a value the splitter would not produce here, so finding it afterwards shows that a
    // failed split leaves the caller's variable alone.
    int laatsteFrame = 7;
    EXPECT_FALSE(laadGif(screen, path, frames, laatsteFrame));
    expectOneMessage(notFound(path));
    EXPECT_EQ(laatsteFrame, 7);
    EXPECT_EQ(frames.count(), 1);
    EXPECT_FALSE(frames[0].picture());
  }
}

TEST_F(AnimGifTest, RefusesWhatIsNotAGif) {
  const std::string animation = makeGif(4, 4, {{10}, {20}}).bytes;
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The separator is the byte run 00 21 F9: the zero that ends the preceding block, then the start
  // of a graphic control extension. The cases take away either that run or a proper signature at
  // the front. The last one has both but in the wrong order, and needs its explicit length of 9
  // because the string begins with a zero byte.
  const Case cases[] = {
      {"empty file", ""},
      {"GIF without a graphic control extension", "GIF89a" + std::string(20, '\x01') + ";"},
      {"another format with the separator", "\x89PNG" + animation.substr(6)},
      {"lower-case signature", "gif" + animation.substr(3)},
      {"separator at the very start", std::string("\x00\x21\xF9GIF89a", 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.messages.clear();
    int laatsteFrame = 7;
    EXPECT_FALSE(laadGif(screen, write("vreemd.gif", c.bytes), frames, laatsteFrame));
    expectOneMessage(kNotAGif);
    EXPECT_EQ(laatsteFrame, 7);
    EXPECT_EQ(frames.count(), 1);
    EXPECT_FALSE(frames[0].picture());
  }
}

// A frame that will not decode stops the split; the frames before it stay.
TEST_F(AnimGifTest, UndecodableFrameReportsError481) {
  struct Case {
    const char* what;
    int broken;
    std::function<void(std::string&)> spoil;
  };
  // The graphic control extension takes bytes 0 to 7 of a frame, so byte 8 is the image separator.
  // The first 19 bytes add the 10-byte image descriptor and the LZW code size; after them comes
  // one sub-block of five FF bytes and its terminator. The length 7 keeps that final zero in the
  // string.
  const Case cases[] = {
      {"last frame without its image separator", 2, [](std::string& f) { f[8] = '\x01'; }},
      {"middle frame with garbage image data", 1,
       [](std::string& f) { f = f.substr(0, 19) + std::string("\x05\xFF\xFF\xFF\xFF\xFF\x00", 7); }},
      {"first frame without its image separator", 0, [](std::string& f) { f[8] = '\x01'; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.messages.clear();
    GifFixture gif = makeGif(8, 8, {{10, 0, 0, 4, 4, 1}, {20, 1, 1, 4, 4, 2}, {30, 2, 2, 4, 4, 3}});
    c.spoil(gif.frames[c.broken]);
    // Spoiling changes gif.frames but not gif.bytes, so the file has to be put together again from
    // its pieces, with the trailer at the end.
    std::string bytes = gif.head;
    for (const std::string& frame : gif.frames) bytes += frame;
    bytes += '\x3B';

    int laatsteFrame = 7;
    EXPECT_FALSE(laadGif(screen, write("kapot.gif", bytes), frames, laatsteFrame));
    expectOneMessage(failure(481));
    EXPECT_EQ(laatsteFrame, 7);
    // Element 0 exists even when nothing was decoded, hence the minimum of 1. With frame 2 broken,
    // elements 0 and 1 remain; with frame 0 or 1 broken, just element 0 does. As the cases share
    // one screen, the counts also depend on each split clearing the one before.
    ASSERT_EQ(frames.count(), std::max(c.broken, 1));
    for (int k = 0; k < c.broken; ++k) {
      EXPECT_TRUE(frames[k].picture());
      EXPECT_EQ(frames[k].tag(), std::to_string((k + 1) * 100));
    }
  }
}

TEST_F(AnimGifTest, RunningOutOfMemoryReportsError7) {
  int calls = 0;
  platform.decoder = [&](std::span<const std::uint8_t> bytes) -> Picture {
    // The first frame decodes normally and the second one fails, so the test can see that the
    // exception becomes a message while element 0 keeps the picture it already had.
    if (++calls == 2) throw std::bad_alloc();
    return decodeGifWithQt(bytes);
  };
  int laatsteFrame = 7;
  const std::string path = write("groot.gif", makeGif(4, 4, {{10}, {20}, {30}}).bytes);
  EXPECT_FALSE(laadGif(screen, path, frames, laatsteFrame));
  expectOneMessage(failure(7));
  EXPECT_EQ(laatsteFrame, 7);
  ASSERT_EQ(frames.count(), 1);
  EXPECT_TRUE(frames[0].picture());
}

// Whatever lies before the first frame (here a 2 MB comment) is not copied
// into every frame: each frame is decoded from the header, the palette and
// its own bytes.
TEST_F(AnimGifTest, AFrameCostsOnlyItsOwnBytes) {
  GifFixture gif = makeGif(4, 4, std::vector<GifFrameSpec>(200, GifFrameSpec{}));
  std::string comment("\x21\xFE", 2);
  // Each block is a length byte of 255 and that many characters, 256 bytes in all, so 8000 of them
  // make 2,048,000 bytes.
  for (int block = 0; block < 8000; ++block) comment += '\xFF' + std::string(255, 'c');
  // This zero ends the comment extension and is at the same time the first byte of the separator
  // in front of the first frame. Without it the comment would run on into the frame data.
  comment += '\x00';
  const std::string bytes = gif.head + comment + gif.bytes.substr(gif.head.size());
  size_t largest = 0;
  platform.decoder = [&](std::span<const std::uint8_t> frame) {
    largest = std::max(largest, frame.size());
    return decodeGifWithQt(frame);
  };
  int laatsteFrame = -1;
  ASSERT_TRUE(laadGif(screen, write("commentaar.gif", bytes), frames, laatsteFrame));
  EXPECT_EQ(laatsteFrame, 199);
  // The 200 frames are built from equal specs, so the size of the first stands for all. The extra
  // byte is the trailer.
  EXPECT_LE(largest, kHeaderAndPalette + gif.frames[0].size() + 1);
}

// An animation may hold at most 1000 frames and 64 MiB of decoded pictures;
// past that the split stops with the out-of-memory number and lets go of the
// frames it made, element 0 keeping the first. A frame larger than its
// screen counts at its own size: the decoder holds it whole.
TEST_F(AnimGifTest, TooBigAnAnimationReportsError7AndLetsGoOfItsFrames) {
  struct Case {
    const char* what;
    int screenSide;
    int frameSide;
    int frameCount;
    bool splits;
  };
  // At four bytes a pixel, a 2048 by 2048 picture takes 16 MiB: four make exactly 64 MiB and are
  // accepted, five make 80 MiB and are not. The frame count is tested the same way, at 1000 and
  // one past it.
  const Case cases[] = {
      {"1000 tiny frames", 4, 4, 1000, true},
      {"1001 tiny frames", 4, 4, 1001, false},
      {"four frames of 2048 x 2048", 2048, 4, 4, true},
      {"five frames of 2048 x 2048", 2048, 4, 5, false},
      {"four frames that say 2048 x 2048 on a small screen", 4, 2048, 4, true},
      {"five frames that say 2048 x 2048 on a small screen", 4, 2048, 5, false},
  };
  int decodes = 0;
  // Takes the size from the logical screen descriptor, two little-endian values right after the
  // signature. In the small-screen cases it therefore reports 4 by 4, so a refusal there can come
  // just from the size written in the frames themselves.
  platform.decoder = [&](std::span<const std::uint8_t> bytes) -> Picture {
    ++decodes;  // no pixels needed: the size is what counts
    auto picture = std::make_shared<PictureData>();
    picture->width = bytes[6] | (bytes[7] << 8);
    picture->height = bytes[8] | (bytes[9] << 8);
    return picture;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.messages.clear();
    decodes = 0;
    GifFixture gif = makeGif(c.screenSide, c.screenSide, std::vector<GifFrameSpec>(c.frameCount, GifFrameSpec{}));
    // The frames' own width and height, as a damaged file may give them.
    constexpr std::size_t kFrameSizeAt = 13;  // after the control extension, the left and top
    std::size_t at = gif.head.size();
    for (const std::string& frame : gif.frames) {
      // Writes width and height as two little-endian 16-bit values: even k is a low byte, odd k a
      // high byte. 2048 becomes 00 08 00 08. The patch goes into gif.bytes, which is what gets
      // written to disk; gif.frames serves to step from one frame to the next.
      for (std::size_t k = 0; k < 4; ++k) gif.bytes[at + kFrameSizeAt + k] = static_cast<char>(k % 2 ? c.frameSide >> 8 : c.frameSide & 0xFF);
      at += frame.size();
    }
    int laatsteFrame = 7;
    EXPECT_EQ(laadGif(screen, write("veel.gif", gif.bytes), frames, laatsteFrame), c.splits);
    if (c.splits) {
      EXPECT_TRUE(platform.messages.empty());
      EXPECT_EQ(frames.count(), c.frameCount);
      EXPECT_EQ(laatsteFrame, c.frameCount - 1);
    } else {
      expectOneMessage(failure(7));
      EXPECT_EQ(frames.count(), 1);
      EXPECT_TRUE(frames[0].picture());
      EXPECT_EQ(laatsteFrame, 7);
      EXPECT_LT(decodes, c.frameCount);  // the frame past the cap is never decoded
    }
  }
}

TEST_F(AnimGifTest, TruncatedFileEndsInADefinedWay) {
  const GifFixture gif = makeGif(8, 8, {{10, 0, 0, 4, 4, 1}, {20, 1, 1, 4, 4, 2}, {30, 2, 2, 4, 4, 3}});
  // The file offset at which the third frame begins. Adding 2 keeps just 21 F9, the tail of the
  // separator; adding 10 ends the file one byte into the left offset, after the image separator.
  const size_t lastFrame = gif.head.size() + gif.frames[0].size() + gif.frames[1].size();
  struct Case {
    const char* what;
    size_t length;
    bool splits;
    std::string message;
    int elements;
  };
  const Case cases[] = {
      // The last frame's header is cut short: no delay or position to read.
      {"inside the last frame's header", lastFrame + 10, false, failure(5), 2},
      // The file stops right after a separator: there is no last frame.
      {"right after the last separator", lastFrame + 2, true, "", 2},
      // The image data is cut: the reader shows what arrived.
      {"inside the last frame's image data", gif.bytes.size() - 6, true, "", 3},
      {"right after the first separator", gif.head.size() + 2, true, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.messages.clear();
    int laatsteFrame = 7;
    // The fixture's screen is reused, so an expected count of 1 or 2 after a case that left 3
    // elements also needs the leftovers to be cleared.
    const bool split = laadGif(screen, write("kort.gif", gif.bytes.substr(0, c.length)), frames, laatsteFrame);
    EXPECT_EQ(split, c.splits);
    if (c.message.empty()) {
      EXPECT_TRUE(platform.messages.empty());
    } else {
      expectOneMessage(c.message);
    }
    EXPECT_EQ(frames.count(), c.elements);
    if (c.splits) {
      // The last frame index follows the number of elements actually made, not the number of
      // separators found: cut right after the last separator, the file gives 2 elements and index
      // 1.
      EXPECT_EQ(laatsteFrame, c.elements - 1);
    }
  }
}

// Ahead of a screen nothing is shown: a file that does not split gives no
// frames, and the screen reports it when it loads.
TEST_F(AnimGifTest, FramesAheadOfTheScreenOnlyFromAFileThatSplits) {
  const GifFixture gif = makeGif(8, 8, {{10, 0, 0, 4, 4, 1}, {20, 1, 1, 4, 4, 2}, {30, 2, 2, 4, 4, 3}});
  const size_t lastFrame = gif.head.size() + gif.frames[0].size() + gif.frames[1].size();
  struct Case {
    const char* what;
    std::string bytes;
    size_t frames;
  };
  // The result is all or nothing. Cut inside the last header, laadGif leaves two elements on the
  // screen, but here the two good frames are dropped as well. Missing image data does not count as
  // a failure in either, so that file still gives three.
  const Case cases[] = {
      {"the whole file", gif.bytes, 3},
      {"cut inside the last frame's header", gif.bytes.substr(0, lastFrame + 10), 0},
      {"cut inside the last frame's image data", gif.bytes.substr(0, gif.bytes.size() - 6), 3},
      {"not a GIF", "PNG" + gif.bytes.substr(3), 0},
      {"empty", "", 0},
      {"past the frame cap", makeGif(4, 4, std::vector<GifFrameSpec>(1001, GifFrameSpec{})).bytes, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(gifFrameImages(c.bytes).size(), c.frames);
  }
  // Checked once after the loop without clearing in between, so it covers all the cases together.
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(AnimGifTest, ReSplitStartsFromElementZeroAlone) {
  int laatsteFrame = -1;
  const std::string three = write("drie.gif", makeGif(4, 4, {{10}, {20}, {30}}).bytes);
  const std::string one = write("een.gif", makeGif(4, 4, {{40, 0, 0, 4, 4, 2}}).bytes);
  ASSERT_TRUE(laadGif(screen, three, frames, laatsteFrame));
  ASSERT_EQ(frames.count(), 3);

  ASSERT_TRUE(laadGif(screen, one, frames, laatsteFrame));
  EXPECT_EQ(frames.count(), 1);
  EXPECT_EQ(laatsteFrame, 0);
  EXPECT_EQ(frames[0].tag(), "400");
  // The new file uses palette colour 2, so this pixel shows that element 0 received the new
  // picture and did not merely keep its old one.
  EXPECT_EQ(pixelOf(frames[0], 0, 0), kGifPalette[2]);

  // The earlier elements go even when the new file turns out not to be a GIF.
  ASSERT_TRUE(laadGif(screen, three, frames, laatsteFrame));
  EXPECT_FALSE(laadGif(screen, write("niet.gif", "geen gif"), frames, laatsteFrame));
  EXPECT_EQ(frames.count(), 1);
}

TEST_F(AnimGifTest, WritesNoScratchFile) {
  // Split with the current directory in a folder of its own that already
  // holds a "temp.gif": nothing there may change.
  const fs::path work = dir / "werkmap";
  fs::create_directories(work);
  std::ofstream(work / "temp.gif") << "van iemand anders";
  const fs::path before = fs::current_path();
  fs::current_path(work);
  int laatsteFrame = -1;
  // The result is stored rather than asserted, because a failing ASSERT would leave the test with
  // the process still in the temporary folder, which the destructor then deletes.
  const bool split = laadGif(screen, write("drie.gif", makeGif(4, 4, {{10}, {20}, {30}}).bytes),
                                    frames, laatsteFrame);
  fs::current_path(before);

  EXPECT_TRUE(split);
  // Directory iteration has no defined order, so the names are compared as sets.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(work)) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, std::set<std::string>{"temp.gif"});
  std::ifstream in(work / "temp.gif");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "van iemand anders");
  // The folder of the source file is checked too, since a scratch file could just as well be put
  // beside the animation.
  std::set<std::string> beeld2;
  for (const auto& entry : fs::directory_iterator(dir / "Beeld2")) beeld2.insert(entry.path().filename().string());
  EXPECT_EQ(beeld2, std::set<std::string>{"drie.gif"});
}

// ---- set-up and the frame player ----------------------------------------------

TEST_F(AnimGifTest, SetUpFillsThePathAndStartsTheTimerWithTheFirstDelay) {
  write("drie.gif", makeGif(4, 4, {{10}, {20, 1, 1}, {30, 2, 2}}).bytes);
  AnimScreen& s = show("frmAnim", "drie.gif");
  EXPECT_EQ(s.ctl("txtAnimGif").caption(), media::animationPath(platform, "drie.gif"));
  EXPECT_EQ(s.ctl("txtAnimGif").caption(), (dir / "Beeld2" / "drie.gif").string());
  // The first frame's delay of 10 hundredths is already the interval before any tick, so that
  // frame gets its full 100 ms.
  EXPECT_EQ(s.ctl("tmrAnimGif").interval(), 100);
  EXPECT_EQ(s.anim.laatsteFrame(), 2);
  EXPECT_EQ(s.anim.frameNr(), 0);
  EXPECT_EQ(visibleElements(s), std::vector<int>{0});
}

TEST_F(AnimGifTest, PlayerShowsEachFrameForItsOwnDelay) {
  write("drie.gif", makeGif(4, 4, {{10}, {20, 1, 1}, {30, 2, 2}}).bytes);
  // Frames of 100, 200 and 300 ms: 0 until 100, 1 until 300, 2 until 600, then 0 again.
  const std::pair<int, int> timeline[] = {{99, 0},  {100, 1}, {299, 1},  {300, 2},  {599, 2},
                                          {600, 0}, {699, 0}, {700, 1},  {900, 2},  {1200, 0}};
  // The usual player and the one that shows the next frame at once, side by side.
  AnimScreen& usual = show("frmAnim", "drie.gif");
  // Both players share one clock and must agree at all sampled times; the option may change how a
  // frame is swapped in, not which frame is up after the tick.
  AnimGif::Options nextAtOnce;
  nextAtOnce.showNextAtOnce = true;
  AnimScreen& atOnce = show("frmAtOnce", "drie.gif", nextAtOnce);
  const int delays[] = {100, 200, 300};
  for (auto [ms, frame] : timeline) {
    SCOPED_TRACE("at " + std::to_string(ms) + " ms");
    platform.virtualClock.advance(ms - platform.virtualClock.nowMs());
    for (AnimScreen* s : {&usual, &atOnce}) {
      SCOPED_TRACE(s->name());
      EXPECT_EQ(visibleElements(*s), std::vector<int>{frame});
      EXPECT_EQ(s->anim.frameNr(), frame);
      // The interval has to belong to the frame now showing, not to the one just hidden; otherwise
      // the delays would shift by one frame.
      EXPECT_EQ(s->ctl("tmrAnimGif").interval(), delays[frame]);
    }
  }
}

TEST_F(AnimGifTest, OneFrameKeepsShowingAtItsOwnDelay) {
  write("een.gif", makeGif(4, 4, {{25, 0, 0, 4, 4, 2}}).bytes);
  AnimScreen& s = show("frmAnim", "een.gif");
  EXPECT_EQ(s.ctl("tmrAnimGif").interval(), 250);
  // Ticks fall at 250, 500 and 750 ms, so 749 gives two and one millisecond more gives the third.
  // With one frame the next element is also the current one: hiding the old one after showing the
  // new would leave nothing visible.
  platform.virtualClock.advance(749);
  EXPECT_EQ(s.anim.ticks(), 2);
  platform.virtualClock.advance(1);
  EXPECT_EQ(s.anim.ticks(), 3);
  EXPECT_EQ(visibleElements(s), std::vector<int>{0});
  EXPECT_EQ(s.ctl("tmrAnimGif").interval(), 250);
  EXPECT_EQ(pixelOf(s.arr("imgAnimGif")[0], 0, 0), kGifPalette[2]);
}

TEST_F(AnimGifTest, FailedSplitLeavesTheAnimationStill) {
  GifFixture broken = makeGif(4, 4, {{10}, {20}, {30}});
  // Replaces byte 8 of the middle frame, its image separator, and leaves the rest intact. The
  // first frame does decode here, yet the animation must not start.
  broken.bytes = broken.head + broken.frames[0] + broken.frames[1].substr(0, 8) + "\x01" +
                 broken.frames[1].substr(9) + broken.frames[2] + "\x3B";
  struct Case {
    const char* file;
    std::string bytes;  // empty: no such file
    std::string message;
  };
  const Case cases[] = {
      {"weg.gif", "", notFound((dir / "Beeld2" / "weg.gif").string())},
      {"tekst.gif", "geen plaatje", kNotAGif},
      {"kapot.gif", broken.bytes, failure(481)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (!c.bytes.empty()) write(c.file, c.bytes);
    platform.messages.clear();
    AnimScreen& s = show(std::string("frm_") + c.file, c.file);
    expectOneMessage(c.message);
    EXPECT_EQ(s.ctl("tmrAnimGif").interval(), 0);
    // An interval of 0 keeps the timer from firing, so even ten seconds bring no tick and element
    // 0 stays visible, with or without a picture.
    platform.virtualClock.advance(10000);
    EXPECT_EQ(s.anim.ticks(), 0);
    EXPECT_EQ(s.anim.frameNr(), 0);
    EXPECT_EQ(visibleElements(s), std::vector<int>{0});
  }
}

TEST_F(AnimGifTest, ZeroDelayHaltsOnThatFrame) {
  write("stop.gif", makeGif(4, 4, {{10}, {0, 1, 1}, {10, 2, 2}}).bytes);
  AnimScreen& s = show("frmAnim", "stop.gif");
  // The first tick shows frame 1 and takes over its delay of 0, which stops the timer. The tick
  // count stays at 1 and frame 2 is never reached.
  platform.virtualClock.advance(100);
  EXPECT_EQ(visibleElements(s), std::vector<int>{1});
  platform.virtualClock.advance(60000);
  EXPECT_EQ(visibleElements(s), std::vector<int>{1});
  EXPECT_EQ(s.anim.ticks(), 1);
}

TEST_F(AnimGifTest, LongLastFrameStillAnimates) {
  write("lang.gif", makeGif(4, 4, {{10}, {4000, 32768, 40000}}).bytes);
  AnimScreen& s = show("frmAnim", "lang.gif");
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(s.anim.laatsteFrame(), 1);
  platform.virtualClock.advance(100);
  EXPECT_EQ(visibleElements(s), std::vector<int>{1});
  // 1200 + 32768 * 15 = 492720 twips, and for the top 900 + 40000 * 15 = 600900: positions must
  // not be narrowed to 16 bits.
  EXPECT_EQ(s.arr("imgAnimGif")[1].left(), kImageRect.left + 32768 * kTwipsPerPixel);
  EXPECT_EQ(s.arr("imgAnimGif")[1].top(), kImageRect.top + 40000 * kTwipsPerPixel);
  // The long frame starts at 100 ms and lasts 40000, so it is still up at 40099 and gives way at
  // 40100.
  platform.virtualClock.advance(39999);
  EXPECT_EQ(visibleElements(s), std::vector<int>{1});
  platform.virtualClock.advance(1);
  EXPECT_EQ(visibleElements(s), std::vector<int>{0});
}

// Each screen's player stays within its own frames, whatever was split since.
TEST_F(AnimGifTest, PlayerStaysWithinItsOwnFrames) {
  write("twee.gif", makeGif(4, 4, {{10}, {10}}).bytes);
  write("vier.gif", makeGif(4, 4, {{10}, {10}, {10}, {10}}).bytes);
  AnimScreen& small = show("frmKlein", "twee.gif");
  // The larger animation is split second. If the last frame index were shared between screens, the
  // small player would now count on to 3, past its two elements.
  AnimScreen& large = show("frmGroot", "vier.gif");
  EXPECT_EQ(small.anim.laatsteFrame(), 1);
  EXPECT_EQ(large.anim.laatsteFrame(), 3);
  std::vector<int> smallShown, largeShown;
  for (int step = 0; step < 8; ++step) {
    platform.virtualClock.advance(100);
    smallShown.push_back(small.anim.frameNr());
    largeShown.push_back(large.anim.frameNr());
    EXPECT_EQ(visibleElements(small), std::vector<int>{small.anim.frameNr()});
  }
  EXPECT_EQ(smallShown, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0}));
  EXPECT_EQ(largeShown, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0}));
}

TEST_F(AnimGifTest, FirstTickCallbackRunsOnceAfterTheFrameIsShown) {
  write("drie.gif", makeGif(4, 4, {{10}, {20, 1, 1}, {30, 2, 2}}).bytes);
  int calls = 0;
  // Filled in after show() returns. The callback may rely on it because set-up does not call it:
  // the first tick comes when the clock is advanced. The lambda refers to locals of this test, so
  // they must outlive any tick that can call it.
  AnimScreen* s = nullptr;
  std::vector<int> shownAtCall;
  int intervalAtCall = -1;
  AnimGif::Options options;
  options.onFirstTick = [&] {
    ++calls;
    shownAtCall = visibleElements(*s);
    intervalAtCall = s->ctl("tmrAnimGif").interval();
  };
  s = &show("frmAnim", "drie.gif", options);
  platform.virtualClock.advance(99);
  EXPECT_EQ(calls, 0);
  platform.virtualClock.advance(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(shownAtCall, std::vector<int>{1});
  // The 200 ms of frame 1 are already set when the callback runs, so the callback sees the
  // finished state of the tick and not a half-made switch.
  EXPECT_EQ(intervalAtCall, 200);
  platform.virtualClock.advance(5000);
  EXPECT_EQ(calls, 1);
  // By 5100 ms there have been 26 ticks, three per 600 ms round plus two, so the single call is
  // not due to a player that stopped.
  EXPECT_GT(s->anim.ticks(), 10);
}

TEST_F(AnimGifTest, StopsAfterSixTicksOnTheFrameThenShown) {
  write("vier.gif", makeGif(4, 4, {{10}, {20, 1, 1}, {30, 2, 2}, {40, 3, 3}}).bytes);
  AnimGif::Options options;
  options.stopAfterTicks = 6;
  AnimScreen& s = show("frmAnim", "vier.gif", options);
  // Ticks at 100 (1), 300 (2), 600 (3), 1000 (0), 1100 (1), 1300 (2).
  platform.virtualClock.advance(1299);
  EXPECT_EQ(s.anim.ticks(), 5);
  EXPECT_TRUE(s.ctl("tmrAnimGif").enabled());
  platform.virtualClock.advance(1);
  EXPECT_EQ(s.anim.ticks(), 6);
  // This stop disables the timer itself, unlike a zero delay, which works through the interval.
  // The sixth tick still switches frames first, so frame 2 is the one that stays.
  EXPECT_FALSE(s.ctl("tmrAnimGif").enabled());
  platform.virtualClock.advance(60000);
  EXPECT_EQ(s.anim.ticks(), 6);
  EXPECT_EQ(visibleElements(s), std::vector<int>{2});
}

}  // namespace
}  // namespace kd::test
