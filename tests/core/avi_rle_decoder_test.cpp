/*
 * Checks the run-length AVI reader and its decoder on the kit's real clips, on small files built
 * in memory and on files with one thing changed or damaged. readAviRle judges the bytes and fills
 * a clip description, a decoder is built from those same bytes and that clip, and pictures are
 * then taken from it. They come by number, through frameAt, or by time, through startRun and
 * repeated takeDue calls with made-up moments. A decoder is built only after the verdict Ok.
 */
#include "media/avi_rle_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "avi_fixture.h"
#include "media/media_files.h"

namespace kd::media {
namespace {

using test::AviSpec;
using test::buildAvi;
using Bytes = std::vector<std::uint8_t>;

// The picture as letters, top row first: R G B W for the palette's colours,
// K for black, ? for anything else.
std::vector<std::string> letters(const RgbaImage& picture) {
  std::vector<std::string> rows;
  for (int y = 0; y < picture.height; ++y) {
    std::string row;
    for (int x = 0; x < picture.width; ++x) {
      switch (picture.pixel(x, y)) {
        case argb(0xff, 0, 0): row += 'R'; break;
        case argb(0, 0xff, 0): row += 'G'; break;
        case argb(0, 0, 0xff): row += 'B'; break;
        case argb(0xff, 0xff, 0xff): row += 'W'; break;
        case argb(0, 0, 0): row += 'K'; break;
        // No expected row contains this letter, so a wrong colour shows up as a mismatch in the
        // printed rows.
        default: row += '?';
      }
    }
    rows.push_back(row);
  }
  return rows;
}

// The moments at which a run hands out a picture.
std::vector<std::int64_t> playThrough(AviRleDecoder& decoder, int runs) {
  std::vector<std::int64_t> moments;
  decoder.startRun(runs);
  std::int64_t now = 0;
  // The step limit turns a run that never ends into a failure instead of a hang.
  for (int step = 0; step < 10000; ++step) {
    const AviDue due = decoder.takeDue(now);
    // The picture is noted before the end is looked at, because one call can bring both.
    if (due.latest) {
      EXPECT_FALSE(due.latest->empty());
      moments.push_back(now);
    }
    if (due.ended) return moments;
    // Time jumps straight to the next due moment. When none is given it moves on by one picture's
    // time, so the loop still gets nearer to the end.
    now = due.nextDueMs ? *due.nextDueMs : now + decoder.frameMs();
  }
  ADD_FAILURE() << "the run never ended";
  return moments;
}

// --- the kit's clips ---

// Every clip of the kit is ours to read, in either edition (the desktop's
// test compares its pictures with FFmpeg's).
TEST(AviRleKit, EveryClipIsReadByOurReader) {
  std::vector<std::filesystem::path> clips;
  for (const auto& entry : std::filesystem::directory_iterator(KLAVERDAK_ASSETS "/Beeld2"))
    if (entry.path().extension() == ".avi") clips.push_back(entry.path());
  // Without this count an empty folder would pass, as the loop below would have nothing to check.
  ASSERT_EQ(clips.size(), 10u);
  for (const auto& path : clips) {
    SCOPED_TRACE(path.string());
    FileBytes file = readFileFromDisk(path.string(), file_cap::kClip);
    ASSERT_TRUE(file.ok());
    AviRleClip clip;
    ASSERT_EQ(readAviRle(file.bytes, clip), AviVerdict::Ok);
    EXPECT_FALSE(clip.hasSound);
    // The bytes are moved out of `file` here, so readAviRle has to come first and file.bytes is of
    // no use afterwards.
    AviRleDecoder decoder(std::move(file.bytes), clip);
    EXPECT_GE(playThrough(decoder, 1).size(), 36u);
  }
}

// --- the pictures of hand-made files ---

struct PictureCase {
  // Becomes part of the test's name, so GoogleTest needs it to be unique and made of letters and
  // digits only.
  const char* name;
  std::uint32_t compression;
  std::uint16_t bits;
  // The contents of one chunk per picture, without the chunk header, which buildAvi adds.
  std::vector<Bytes> frames;
  std::vector<std::string> expected;  // the last picture, top row first
};

class AviRlePictures : public ::testing::TestWithParam<PictureCase> {};

// Only the last picture is asked for, so a case with two frames also proves that frameAt works
// through the earlier frame first.
TEST_P(AviRlePictures, DrawWhatTheDataSaysAndNothingOutside) {
  const PictureCase& c = GetParam();
  AviSpec spec;
  spec.compression = c.compression;
  spec.bits = c.bits;
  spec.frames = c.frames;
  AviRleClip clip;
  const Bytes bytes = buildAvi(spec);
  ASSERT_EQ(readAviRle(bytes, clip), AviVerdict::Ok);
  AviRleDecoder decoder(bytes, clip);
  ASSERT_EQ(decoder.frameCount(), c.frames.size());
  EXPECT_EQ(letters(decoder.frameAt(c.frames.size() - 1)), c.expected);
}

// A run of four whites, end of line, another run of four, end of picture: it fills the whole 4 by
// 2 picture, so whatever a later frame leaves alone stays visible as W.
const Bytes kAllWhite = {4, 3, 0, 0, 4, 3, 0, 1};

// Rows are stored bottom first, so the second expected string is the first one drawn. In the first
// case 2,0 2,1 gives RRGG, 0,0 ends the line, 0,4 announces four literal values 2,3,0,1, which
// give BWRG, and 0,1 ends the picture. A literal of three values carries one padding byte. A move
// is 0,2 followed by the steps right and up: 0,2,1,1 after kAllWhite starts at the second pixel of
// the top row, and the run 2,0 then makes it WRRW.
INSTANTIATE_TEST_SUITE_P(
    Cases, AviRlePictures,
    ::testing::Values(
        PictureCase{"RunsAndALiteralBottomRowFirst", 1, 8, {{2, 0, 2, 1, 0, 0, 0, 4, 2, 3, 0, 1, 0, 1}}, {"BWRG", "RRGG"}},
        PictureCase{"OddLiteralIsPadded", 1, 8, {{0, 3, 2, 2, 2, 0, 1, 3, 0, 0, 4, 1, 0, 1}}, {"GGGG", "BBBW"}},
        PictureCase{"RunPastTheRowEndStopsAtTheRow", 1, 8, {{255, 2, 0, 0, 1, 1, 0, 1}}, {"GKKK", "BBBB"}},
        PictureCase{"LiteralPastTheRowEndStopsAtTheRow", 1, 8, {{0, 6, 0, 1, 2, 3, 0, 1, 0, 0, 1, 2, 0, 1}}, {"BKKK", "RGBW"}},
        PictureCase{"LinesPastTheTopAreLeftOut", 1, 8, {{4, 0, 0, 0, 4, 1, 0, 0, 4, 2, 0, 0, 4, 3}}, {"GGGG", "RRRR"}},
        PictureCase{"MovePastTheTopEndsThePicture", 1, 8, {{0, 2, 0, 5, 4, 1}}, {"KKKK", "KKKK"}},
        PictureCase{"LiteralLongerThanTheDataEndsThePicture", 1, 8, {{2, 3, 0, 8, 1, 1}}, {"KKKK", "WWKK"}},
        PictureCase{"IndexPastThePaletteIsBlack", 1, 8, {{2, 200, 2, 3}}, {"KKKK", "KKWW"}},
        PictureCase{"LaterPictureDrawsOverTheOneBefore", 1, 8, {kAllWhite, {0, 2, 1, 1, 2, 0, 0, 1}}, {"WRRW", "WWWW"}},
        PictureCase{"EmptyChunkKeepsThePicture", 1, 8, {kAllWhite, {}}, {"WWWW", "WWWW"}},
        PictureCase{"PlainIndexedRowsPadded", 0, 8, {{0, 1, 2, 3, 3, 2, 1, 0}}, {"WBGR", "RGBW"}},
        PictureCase{"PlainIndexedTooShortKeepsThePicture", 0, 8, {{0, 1, 2, 3, 3, 2, 1, 0}, {0, 0}}, {"WBGR", "RGBW"}},
        PictureCase{"PlainBgr", 0, 24, {{0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255,  //
                                         0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 255}},
                    {"KKRR", "RGBW"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- damaged and foreign files ---

struct FileCase {
  const char* name;
  // A function rather than the bytes themselves: the file is built when its test runs.
  std::function<Bytes()> bytes;
  AviVerdict verdict;
  // Stays 0 for refused files, where the test returns before comparing it.
  std::size_t frames = 0;  // when Ok
};

// Starts from a good file of three pictures and lets `change` alter the spec last, so a case names
// only what differs. The third frame holds nothing but an end of picture, yet it counts as a
// picture with its own time.
Bytes fromSpec(const std::function<void(AviSpec&)>& change) {
  AviSpec spec;
  spec.frames = {kAllWhite, {0, 2, 1, 1, 2, 0, 0, 1}, {0, 1}};
  change(spec);
  return buildAvi(spec);
}
// The minimum matters: resize alone would lengthen a shorter file with zeros.
Bytes cut(Bytes bytes, std::size_t size) {
  bytes.resize(std::min(size, bytes.size()));
  return bytes;
}
// Overwrites four bytes where `tag` occurs for the `nth` time.
Bytes patchAfter(Bytes bytes, const std::string& tag, int nth, std::size_t skip, std::uint32_t value) {
  for (std::size_t at = 0; at + tag.size() <= bytes.size(); ++at) {
    // `nth` counts down on matches only, because the comparison before it short-circuits; 0 means
    // the first occurrence. If there are too few, the bytes come back unchanged.
    if (!std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at)) || nth-- > 0) continue;
    // Little-endian, like the sizes in the file. `skip` counts from the start of the tag, and a
    // negative argument wraps around in the unsigned sum: -4 at "hdrl" lands on the size of the
    // list that holds it. The four bytes must lie inside the file.
    for (int i = 0; i < 4; ++i) bytes[at + skip + i] = static_cast<std::uint8_t>(value >> (8 * i));
    break;
  }
  return bytes;
}
std::size_t moviAt(const Bytes& bytes) {
  const std::string movi = "movi";
  // Gives the position of the tag itself, or the file's size if it is not there.
  return static_cast<std::size_t>(std::search(bytes.begin(), bytes.end(), movi.begin(), movi.end()) - bytes.begin());
}

class AviRleFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(AviRleFiles, AreRefusedOrPlayWhatIsThere) {
  const FileCase& c = GetParam();
  const Bytes bytes = c.bytes();
  AviRleClip clip;
  // The exact verdict counts: Foreign is for files that are not this reader's kind, Damaged for
  // its own kind when they cannot be played.
  ASSERT_EQ(readAviRle(bytes, clip), c.verdict);
  if (c.verdict != AviVerdict::Ok) return;
  ASSERT_EQ(clip.frames.size(), c.frames);
  AviRleDecoder decoder(bytes, clip);
  for (std::size_t i = 0; i < decoder.frameCount(); ++i) {
    const RgbaImage& picture = decoder.frameAt(i);
    EXPECT_EQ(picture.width, clip.width);
    EXPECT_EQ(picture.height, clip.height);
    // Decoded rows carry no padding, unlike the rows in the file.
    EXPECT_EQ(picture.pixels.size(), static_cast<std::size_t>(clip.width * clip.height));
  }
  EXPECT_TRUE(decoder.frameAt(decoder.frameCount()).empty()) << "no picture past the last";
  // Each picture gets its own moment, even one that changes nothing.
  EXPECT_EQ(playThrough(decoder, 1).size(), c.frames);
}

// The cuts are exact. 100 bytes end right after the "strl" list's header, before any stream data.
// 24 bytes from "movi" cover that tag (4), the first chunk's header (8) and data (8), and the
// second chunk's tag (4) without its size, so one picture is left. A wrong index or RIFF size
// costs nothing, and an oversized last chunk costs only that picture, but an oversized header list
// refuses the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, AviRleFiles,
    ::testing::Values(
        FileCase{"Whole", [] { return fromSpec([](AviSpec&) {}); }, AviVerdict::Ok, 3},
        FileCase{"NotRiff", [] { return Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}; }, AviVerdict::Foreign},
        FileCase{"Empty", [] { return Bytes{}; }, AviVerdict::Foreign},
        FileCase{"AnotherCodec", [] { return fromSpec([](AviSpec& s) { s.compression = 0x44495658; s.bits = 12; }); },
                 AviVerdict::Foreign},
        FileCase{"CutInTheHeaders", [] { return cut(fromSpec([](AviSpec&) {}), 100); }, AviVerdict::Damaged},
        FileCase{"CutAfterTheHeaders", [] { const Bytes b = fromSpec([](AviSpec&) {}); return cut(b, moviAt(b)); },
                 AviVerdict::Damaged},
        FileCase{"CutInTheSecondPicture", [] { const Bytes b = fromSpec([](AviSpec&) {}); return cut(b, moviAt(b) + 24); },
                 AviVerdict::Ok, 1},
        FileCase{"HugeWidth", [] { return fromSpec([](AviSpec& s) { s.width = 100000; }); }, AviVerdict::Damaged},
        FileCase{"HugeHeight", [] { return fromSpec([](AviSpec& s) { s.height = 5000; }); }, AviVerdict::Damaged},
        FileCase{"NoWidth", [] { return fromSpec([](AviSpec& s) { s.width = 0; }); }, AviVerdict::Damaged},
        FileCase{"TopDownRunLength", [] { return fromSpec([](AviSpec& s) { s.height = -2; }); }, AviVerdict::Damaged},
        FileCase{"ZeroRate",
                 [] { return fromSpec([](AviSpec& s) { s.scale = s.rate = s.microsPerFrame = 0; }); }, AviVerdict::Damaged},
        FileCase{"RateOnlyInTheMainHeader", [] { return fromSpec([](AviSpec& s) { s.rate = 0; }); }, AviVerdict::Ok, 3},
        FileCase{"NoPalette", [] { return fromSpec([](AviSpec& s) { s.paletteEntries = 0; }); }, AviVerdict::Damaged},
        FileCase{"PaletteShorterThanSaid", [] { return fromSpec([](AviSpec& s) { s.coloursUsed = 200; }); },
                 AviVerdict::Ok, 3},
        FileCase{"PictureChunkBeyondTheFile",
                 [] { return patchAfter(fromSpec([](AviSpec&) {}), "00dc", 0, 4, 0xfffffff0u); }, AviVerdict::Damaged},
        FileCase{"LastChunkBeyondTheFile",
                 [] { return patchAfter(fromSpec([](AviSpec& s) { s.index = false; }), "00dc", 2, 4, 0x7fffffffu); },
                 AviVerdict::Ok, 2},
        FileCase{"IndexPointsNowhere", [] { return fromSpec([](AviSpec& s) { s.indexOffsetShift = 3; }); },
                 AviVerdict::Ok, 3},
        FileCase{"NoIndex", [] { return fromSpec([](AviSpec& s) { s.index = false; }); }, AviVerdict::Ok, 3},
        FileCase{"RiffSizeBeyondTheFile", [] { return patchAfter(fromSpec([](AviSpec&) {}), "RIFF", 0, 4, 0xffffffffu); },
                 AviVerdict::Ok, 3},
        FileCase{"ListSizeBeyondTheFile", [] { return patchAfter(fromSpec([](AviSpec&) {}), "hdrl", 0, -4, 0xfffffff0u); },
                 AviVerdict::Damaged},
        FileCase{"WithSound", [] { return fromSpec([](AviSpec& s) { s.sound = true; }); }, AviVerdict::Ok, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Frame times follow the stream's rate, and a run of several passes ends
// after the last picture's time of the last pass.
TEST(AviRleTiming, PicturesAreDueAtTheStreamsRate) {
  AviSpec spec;
  spec.scale = 2;
  spec.rate = 25;  // 12.5 pictures a second: 80 ms each
  spec.frames = {kAllWhite, {0, 1}, {0, 1}};
  const Bytes bytes = buildAvi(spec);
  AviRleClip clip;
  ASSERT_EQ(readAviRle(bytes, clip), AviVerdict::Ok);
  AviRleDecoder decoder(bytes, clip);
  // The main header still says 100000 microseconds, so 80 rather than 100 shows that the stream's
  // own rate goes first.
  EXPECT_EQ(decoder.frameMs(), 80);
  // A pass takes 3 x 80 = 240 ms, so the later passes start at 240 and 480 without a gap or a
  // doubled picture.
  EXPECT_EQ(playThrough(decoder, 3), (std::vector<std::int64_t>{0, 80, 160, 240, 320, 400, 480, 560, 640}));
  EXPECT_EQ(decoder.takeDue(10000).latest, nullptr) << "nothing after the run ended";

  decoder.startRun(1);
  // All three pictures are overdue at 5000 ms; one call skips to the last and reports the end with
  // it.
  const AviDue late = decoder.takeDue(5000);
  EXPECT_NE(late.latest, nullptr) << "the last picture, shown before the end";
  EXPECT_TRUE(late.ended);
  decoder.startRun(1);
  // Stopped before the first call, the run does not even give the picture due at 0.
  decoder.stopRun();
  EXPECT_EQ(decoder.takeDue(0).latest, nullptr);
}

}  // namespace
}  // namespace kd::media
