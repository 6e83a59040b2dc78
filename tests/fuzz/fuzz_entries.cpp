#include "fuzz_entries.h"

#include <QApplication>
#include <QImage>
#include <QtGlobal>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "lesson/anim_gif.h"
#include "media/avi_rle_decoder.h"
#include "media/gif_blocks.h"
#include "media/links.h"
#include "model/runtime.h"
#include "model/settings.h"
#include "platform/qt/audio_engine.h"
#include "platform/qt/midi_player.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/wmf_reader.h"
#include "../../tools/gifcheck/quiet_platform.h"

namespace kd::fuzz {

namespace {

// Pictures are decoded on the offscreen platform; one application for all.
void ensureGui() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "klaverdak_fuzz";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);  // widgets may follow in the same process
  (void)app;
}

std::uint16_t le16(Bytes b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

// Inputs whose pictures would be larger than this many pixels are skipped:
// decoding big canvases only makes each run slow, it tests nothing new.
constexpr long kLargestCanvas = 256L * 256;
// Nor is decoding hundreds of frames of one: past this many frames, or this
// many pixels over all of them (the frames counted by the separators the
// splitter cuts at, each the larger of the screen and its own size), the
// input is skipped. Each frame costs a picture decoder of its own, however
// small. The splitter's caps have unit tests.
constexpr long kMostFrames = 16;
constexpr long kMostPixelsDecoded = 4 * kLargestCanvas;

// The pieces the splitter will cut (one more than its separators) and the
// largest width x height their image descriptors give: 00 21 F9, the rest
// of the control extension, then 2C and the frame's place and size.
struct Pieces {
  long count = 1;
  long largestFrame = 0;
};

Pieces piecesIn(Bytes input) {
  static constexpr std::uint8_t kSeparator[] = {0x00, 0x21, 0xF9};
  constexpr std::size_t kDescriptorAfter = 9, kSizeInDescriptor = 5;
  Pieces pieces;
  for (auto at = input.begin(); (at = std::search(at, input.end(), std::begin(kSeparator), std::end(kSeparator))) != input.end(); ++at) {
    ++pieces.count;
    const std::size_t descriptor = static_cast<std::size_t>(at - input.begin()) + kDescriptorAfter;
    if (descriptor + 9 <= input.size() && input[descriptor] == 0x2C)
      pieces.largestFrame = std::max(pieces.largestFrame, static_cast<long>(le16(input, descriptor + kSizeInDescriptor)) *
                                                              le16(input, descriptor + kSizeInDescriptor + 2));
  }
  return pieces;
}

// The splitter reads the animation through the platform; the frames are
// decoded as the program decodes them (lazily), then forced.
class GifPlatform : public tools::QuietPlatform {
 public:
  Bytes input;
  FileBytes readFile(const std::string&, std::size_t maxBytes) override {
    if (input.size() > maxBytes) return {FileBytes::Status::Unreadable, {}};
    return {FileBytes::Status::Ok, {input.begin(), input.end()}};
  }
  Picture decodePicture(Bytes bytes) override { return qt.decodePicture(bytes); }
  QtPlatform qt;
};

}  // namespace

void splitGif(Bytes input) {
  // The media check's walk of the blocks: any size, it decodes no pixels.
  const media::GifWalk walk = media::walkGif(input);
  if (walk.whole && walk.frames < 1) std::abort();
  ensureGui();
  if (input.size() >= 10 && static_cast<long>(le16(input, 6)) * le16(input, 8) > kLargestCanvas) return;
  if (input.size() >= 10 && (le16(input, 6) == 0 || le16(input, 8) == 0)) return;  // frame-sized canvas
  const Pieces pieces = piecesIn(input);
  if (pieces.count > kMostFrames || pieces.largestFrame > kLargestCanvas) return;
  if (input.size() >= 10 &&
      std::max(static_cast<long>(le16(input, 6)) * le16(input, 8), pieces.largestFrame) * pieces.count > kMostPixelsDecoded)
    return;
  static GifPlatform platform;
  platform.input = input;
  platform.messages.clear();
  Runtime runtime{platform};
  ScreenDef def;
  def.name = "fuzz";
  def.controls = animGifControls({0, 0, 1500, 1500});
  Screen screen{runtime, def};
  ControlArray& frames = screen.arr("imgAnimGif");
  int laatsteFrame = -1;
  const bool split = laadGif(screen, "anim.gif", frames, laatsteFrame);
  if (split != platform.messages.empty()) std::abort();  // a failure always says so, success never does
  if (split && laatsteFrame != frames.count() - 1) std::abort();
  for (int k = 0; k < frames.count(); ++k) (void)imageOf(frames[k].picture());
}

void playWav(Bytes input) {
  auto effect = media::decodeEffect(input);
  if (!effect) return;
  std::vector<std::shared_ptr<media::AudioSource>> sources{effect};
  std::vector<float> out(2 * 512);
  for (int buffers = 0; buffers < 4 && !sources.empty(); ++buffers)
    media::mixSources(sources, out.data(), 512);
}

void drawWmf(Bytes input) {
  ensureGui();
  constexpr std::size_t kBoxAt = 6, kUnitsAt = 14;
  if (input.size() >= 16) {
    const auto side = [&](std::size_t from, std::size_t to) {
      const long units = static_cast<std::int16_t>(le16(input, to)) - static_cast<long>(static_cast<std::int16_t>(le16(input, from)));
      const long perInch = le16(input, kUnitsAt);
      return perInch == 0 ? 0L : units * 96 / perInch;
    };
    if (side(kBoxAt, kBoxAt + 4) * side(kBoxAt + 2, kBoxAt + 6) > kLargestCanvas) return;
  }
  // Painting a few canvases is enough to reach every record's drawing; past
  // that the reader's budget check is what runs, as on the big budget.
  const QImage image = media::renderWmf(input, 1.0, 16.0 * kLargestCanvas);
  if (!image.isNull() && (image.width() < 1 || image.height() < 1)) std::abort();
}

void loadMidi(Bytes input) {
  // One player without a soundfont (the notes are silent, the file is read
  // and played all the same), fed through a file as the music host feeds it.
  static media::MidiPlayer player(nullptr, "");
  static const std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/klaverdak-fuzz-" + std::to_string(::getpid()) + ".mid";
  }();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
  player.setFileName(path);
  // The media check's look at the same file: its own walk of the tracks,
  // then FluidSynth's reading of them.
  (void)media::tuneReads(path);
  // The first tenth of a second: the player reads the whole file when it
  // starts, and the events the fuzzer moves to the start are played.
  std::vector<float> out(2 * 1024);
  for (int buffers = 0; buffers < 4; ++buffers) player.render(out.data(), 1024);
  player.stop();
}

void readAvi(Bytes input) {
  media::AviRleClip clip;
  if (media::readAviRle(input, clip) != media::AviVerdict::Ok) return;
  if (clip.frames.empty() || clip.width < 1 || clip.width > media::kAviMaxWidth || clip.height < 1 ||
      clip.height > media::kAviMaxHeight)
    std::abort();
  for (const media::AviFrameChunk& frame : clip.frames)
    if (frame.offset > input.size() || frame.size > input.size() - frame.offset) std::abort();
  // Drawing thousands of big pictures only makes each run slow.
  if (static_cast<long>(clip.width) * clip.height * static_cast<long>(clip.frames.size()) > 64 * kLargestCanvas) return;
  media::AviRleDecoder decoder({input.begin(), input.end()}, clip);
  const std::size_t count = decoder.frameCount();
  for (std::size_t i = 0; i < count; ++i)
    if (const media::RgbaImage& picture = decoder.frameAt(i);
        picture.width != clip.width || picture.height != clip.height ||
        picture.pixels.size() != static_cast<std::size_t>(clip.width) * static_cast<std::size_t>(clip.height))
      std::abort();
  // Backwards too: each step starts again from a whole picture.
  if (count > 1) (void)decoder.frameAt(0);
  decoder.startRun(2);
  std::int64_t now = 0;
  for (std::size_t step = 0; step <= 2 * count + 1; ++step) {
    const media::AviDue due = decoder.takeDue(now);
    if (due.ended) return;
    if (!due.nextDueMs || *due.nextDueMs <= now) std::abort();  // time always moves on
    now = *due.nextDueMs;
  }
  std::abort();  // two passes end after every picture was due
}

namespace {
bool opensAWebPage(const std::string& site) {
  std::string scheme = site.substr(0, 8);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme.starts_with("http://") || scheme == "https://";
}
}  // namespace

void parseSettings(Bytes input) {
  const Settings s = kd::parseSettings({reinterpret_cast<const char*>(input.data()), input.size()}, Settings{});
  for (const std::string* site : {&s.infoSite, &s.dictionarySite, &s.makerSite})
    if (!opensAWebPage(*site)) std::abort();
  // One address and the subject: never a second header.
  const std::string mail = media::mailtoUrl(s.makerMail, "x");
  if (mail.find('?') != mail.rfind('?') || mail.find('&') != std::string::npos) std::abort();
}

Target targetNamed(std::string_view name) {
  if (name == "gif") return splitGif;
  if (name == "wav") return playWav;
  if (name == "wmf") return drawWmf;
  if (name == "midi") return loadMidi;
  if (name == "avi") return readAvi;
  if (name == "settings") return parseSettings;
  return nullptr;
}

}  // namespace kd::fuzz
