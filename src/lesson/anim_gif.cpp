#include "lesson/anim_gif.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "media/media_paths.h"
#include "model/runtime.h"
#include "model/screen.h"

namespace kd {

namespace {

// The numbers of the failures the splitter reports, as the pupil's message
// has always shown them.
enum class SplitError : int {
  InvalidArgument = 5,   // a frame piece too short to hold its header
  OutOfMemory = 7,
  FileAccess = 75,       // the file could not be opened or read
  InvalidPicture = 481,  // a frame that does not decode
};

struct SplitFailure {
  SplitError error;
};

void reportFailure(Screen& screen, ControlArray& beelden, SplitError error) {
  // Short of memory, the frames this split made go again (element 0 keeps
  // the first one, which is all a screen shows of a failed split); after
  // other failures they stay.
  if (error == SplitError::OutOfMemory) beelden.unloadFrom(1);
  screen.platform().showMessage(
      "Fout Nr. " + std::to_string(static_cast<int>(error)) + " bij het openen van het bestand.", mb::kCritical,
      kProgramTitle, {});
}

constexpr char kSeparator[] = {'\x00', '\x21', '\xF9'};

// What one animation may hold. More frames, or more pixels than this once
// decoded, is no screen's animation but a damaged file: the split stops with
// the out-of-memory number rather than take the machine's memory.
constexpr int kMaxFrames = 1000;
constexpr std::uint64_t kMaxDecodedBytes = 64ull * 1024 * 1024;

// 1-based position of the next separator at or after `from`; 0 when none.
size_t findSeparator(std::string_view buffer, size_t from) {
  if (from < 1) from = 1;
  const size_t pos = buffer.find(std::string_view(kSeparator, 3), from - 1);
  return pos == std::string_view::npos ? 0 : pos + 1;
}

unsigned byteAt(std::string_view piece, size_t oneBased) {
  if (oneBased > piece.size()) throw SplitFailure{SplitError::InvalidArgument};
  return static_cast<unsigned char>(piece[oneBased - 1]);
}

unsigned wordAt(std::string_view piece, size_t oneBased) {
  return byteAt(piece, oneBased) + 256u * byteAt(piece, oneBased + 1);
}

// The part of the file header piece a frame needs to decode: the GIF header,
// the logical screen and its global colour table, then the 0x21 the frame
// piece goes on from. Extensions before the first frame (a comment, the loop
// count) are left out, so a frame costs only its own bytes however much the
// file puts before its first frame.
std::string frameHeader(std::string_view headerPiece) {
  constexpr size_t kScreenDescriptorEnd = 13;
  if (headerPiece.size() <= kScreenDescriptorEnd) return std::string(headerPiece);
  size_t end = kScreenDescriptorEnd;
  const auto packed = static_cast<unsigned char>(headerPiece[10]);
  if (packed & 0x80) end += size_t{3} << ((packed & 7) + 1);
  // No extensions (the separator's 0x00 ends the colour table) or a table
  // cut short: nothing to leave out.
  if (end + 1 >= headerPiece.size()) return std::string(headerPiece);
  return std::string(headerPiece.substr(0, end)) + '\x21';
}

// What a frame takes once decoded: four bytes a pixel of the logical screen
// or of the frame itself, whichever is larger. A decoder holds a frame
// larger than its screen whole while it draws it; a screen of no size takes
// the frame's.
std::uint64_t decodedBytes(std::string_view header, std::string_view piece) {
  const std::uint64_t screen = header.size() >= 10 ? std::uint64_t{wordAt(header, 7)} * wordAt(header, 9) : 0;
  const std::uint64_t frame = piece.size() >= 16 ? std::uint64_t{wordAt(piece, 13)} * wordAt(piece, 15) : 0;
  return std::max(screen, frame) * 4;
}

// One frame as a GIF of its own: the header, the frame's piece and a
// trailer.
std::string frameImage(std::string_view header, std::string_view piece, bool last) {
  if (!last) piece.remove_suffix(1);  // the next separator's extension introducer
  std::string image;
  image.reserve(header.size() + piece.size() + 2);
  image.append(header).append(piece);
  if (last) image += '\x00';  // the image data's terminator, cut off with the file's end
  image += '\x3B';
  return image;
}

// The frame, built only while it is decoded.
Picture decodeFrame(Platform& platform, std::string_view header, std::string_view piece, bool last) {
  const std::string image = frameImage(header, piece, last);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.data());
  Picture picture = platform.decodePicture({bytes, image.size()});
  if (!picture) throw SplitFailure{SplitError::InvalidPicture};
  return picture;
}

// Counts what the frames of one split take and stops it past the caps.
class FrameBudget {
 public:
  void take(std::string_view header, std::string_view piece) {
    decoded_ += decodedBytes(header, piece);
    if (++frames_ > kMaxFrames || decoded_ > kMaxDecodedBytes) throw SplitFailure{SplitError::OutOfMemory};
  }

 private:
  int frames_ = 0;
  std::uint64_t decoded_ = 0;
};

// A frame's delay, and its offset on the logical screen, from its piece.
struct FramePlace {
  long delayMs, offsetX, offsetY;
};
FramePlace placeOf(std::string_view piece) {
  return {static_cast<long>(wordAt(piece, 4)) * 10L, static_cast<long>(wordAt(piece, 9)),
          static_cast<long>(wordAt(piece, 11))};
}

// Puts frame piece `piece` into element `element` of `beelden`.
void placeFrame(Screen& screen, ControlArray& beelden, int element, std::string_view header,
                std::string_view piece, bool last, FrameBudget& budget) {
  Platform& platform = screen.platform();
  const auto [delayMs, offsetX, offsetY] = placeOf(piece);
  budget.take(header, piece);
  Picture picture = decodeFrame(platform, header, piece, last);
  if (element > 0) {
    Control& frame = beelden.load(element);
    frame.setLeft(static_cast<int>(beelden[0].left() + offsetX * platform.twipsPerPixelX()));
    frame.setTop(static_cast<int>(beelden[0].top() + offsetY * platform.twipsPerPixelY()));
  }
  beelden[element].setTag(std::to_string(delayMs));
  beelden[element].setPicture(std::move(picture));
}

// The Tag of a frame as a whole number.
int tagValue(const Control& c) {
  try {
    return std::stoi(c.tag());
  } catch (...) {
    return 0;
  }
}

// Calls `each(piece, last)` for each frame piece of `buffer`, whose header
// piece ends at separator `headerEnd`: from a frame's 0xF9 through the 0x21
// of the next separator, and the last one up to the file's final
// terminator and trailer. The last frame's delay and offset are read like
// any other frame's, so a long last delay or a far offset splits as well.
template <class Each>
void forEachFramePiece(std::string_view buffer, size_t headerEnd, Each each) {
  size_t i = headerEnd + 3;  // just after the first 0xF9
  size_t j = 0;
  do {
    j = findSeparator(buffer, i) + 3;
    if (j > 3) {
      each(buffer.substr(i - 2, j - i), false);
      i = j;
    }
  } while (j != 3);
  if (i < buffer.size()) each(buffer.substr(i - 2, buffer.size() - i), true);
}

}  // namespace

std::vector<std::string> gifFrameImages(std::string_view gif) {
  std::vector<std::string> images;
  try {
    const size_t p = findSeparator(gif, 1);
    const std::string_view headerPiece = gif.substr(0, p + 1);
    if (!headerPiece.starts_with("GIF")) return {};
    const std::string header = frameHeader(headerPiece);
    FrameBudget budget;
    forEachFramePiece(gif, p, [&](std::string_view piece, bool last) {
      placeOf(piece);  // a piece too short to place does not split
      budget.take(header, piece);
      images.push_back(frameImage(header, piece, last));
    });
  } catch (const SplitFailure&) {
    return {};
  } catch (const std::bad_alloc&) {
    return {};
  }
  return images;
}

std::vector<ControlDef> animGifControls(Rect imageRect) {
  return {
      textBox("txtAnimGif", "", {0, 0, 1095, 375}).hidden(),
      timer("tmrAnimGif", 0),
      image("imgAnimGif", imageRect).element(0).stretched(),
  };
}

bool laadGif(Screen& screen, const std::string& pad, ControlArray& beelden, int& laatsteFrame) {
  Platform& platform = screen.platform();
  FileBytes file = pad.empty() ? FileBytes{} : platform.readFile(pad, file_cap::kAnimation);
  if (file.status == FileBytes::Status::Missing) {
    platform.showMessage("Het bestand " + pad + " werd niet gevonden.", mb::kCritical, kProgramTitle, {});
    return false;
  }
  try {
    beelden.unloadFrom(1);
    if (!file.ok()) throw SplitFailure{SplitError::FileAccess};
    const std::string_view buffer(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());

    const size_t p = findSeparator(buffer, 1);
    const std::string_view headerPiece = buffer.substr(0, p + 1);
    if (!headerPiece.starts_with("GIF")) {
      platform.showMessage("Dit bestand is geen *.gif bestand.", mb::kCritical, kProgramTitle, {});
      return false;
    }
    const std::string header = frameHeader(headerPiece);
    FrameBudget budget;

    int element = 0;
    forEachFramePiece(buffer, p, [&](std::string_view piece, bool last) {
      placeFrame(screen, beelden, element++, header, piece, last, budget);
    });

    laatsteFrame = beelden.count() - 1;
    return true;
  } catch (const SplitFailure& failure) {
    reportFailure(screen, beelden, failure.error);
  } catch (const std::bad_alloc&) {
    reportFailure(screen, beelden, SplitError::OutOfMemory);
  }
  return false;
}

AnimGif::AnimGif(Screen& screen, Options options)
    : screen_(screen),
      options_(std::move(options)),
      txtAnimGif_(screen.ctl("txtAnimGif")),
      tmrAnimGif_(screen.ctl("tmrAnimGif")),
      imgAnimGif_(screen.arr("imgAnimGif")) {
  screen.on(tmrAnimGif_, Event::Timer, [this](int, const MouseArgs&) { tick(); });
}

void AnimGif::setUp(std::string_view gifFile) {
  txtAnimGif_.setCaption(media::animationPath(screen_.platform(), gifFile));
  if (laadGif(screen_, txtAnimGif_.caption(), imgAnimGif_, laatsteFrame_))
    tmrAnimGif_.setInterval(tagValue(imgAnimGif_[0]));
  frameNr_ = 0;
  for (int k = 1; k < imgAnimGif_.count(); ++k) imgAnimGif_[k].setVisible(false);
}

void AnimGif::tick() {
  // Never past this animation's own last frame.
  const int last = std::min(laatsteFrame_, imgAnimGif_.count() - 1);
  bool shown = false;
  if (frameNr_ < last) {
    imgAnimGif_[frameNr_].setVisible(false);
    ++frameNr_;
    if (options_.showNextAtOnce) {
      imgAnimGif_[frameNr_].setVisible(true);
      tmrAnimGif_.setInterval(tagValue(imgAnimGif_[frameNr_]));
      shown = true;
    }
  } else {
    frameNr_ = 0;
    for (int k = 1; k < imgAnimGif_.count(); ++k) imgAnimGif_[k].setVisible(false);
  }
  if (!shown) {
    imgAnimGif_[frameNr_].setVisible(true);
    tmrAnimGif_.setInterval(tagValue(imgAnimGif_[frameNr_]));
  }
  ++ticks_;
  if (ticks_ == 1 && options_.onFirstTick) options_.onFirstTick();
  if (options_.stopAfterTicks > 0 && ticks_ == options_.stopAfterTicks) tmrAnimGif_.setEnabled(false);
}

}  // namespace kd
