#include "platform/qt/clip_decoder.h"

#include "media/media_files.h"
#include "platform/qt/rgba_qimage.h"

namespace kd::media {

DueFrames AviRleClipDecoder::takeDue(std::int64_t elapsedMs) {
  const AviDue due = decoder_.takeDue(elapsedMs);
  // A clip's pictures are opaque.
  return {due.latest ? toQImage(*due.latest, QImage::Format_RGB32) : QImage(), due.ended, due.nextDueMs};
}

// The kit's clips never need FFmpeg: its libraries (and their memory) are
// loaded only for a file our own reader leaves alone, such as the film.
std::unique_ptr<ClipDecoder> openClipDecoder(const std::string& path, bool withSound) {
  // Only an AVI file is read whole for our reader; the film and other
  // containers go to FFmpeg, which reads them as it plays.
  const FileBytes start = readFileStartFromDisk(path, file_cap::kClip, kAviSignatureBytes);
  if (start.status == FileBytes::Status::Missing) return nullptr;
  if (!start.ok() || !isAviFile(start.bytes)) return openFfmpegClipDecoder(path, withSound);
  FileBytes file = readFileFromDisk(path, file_cap::kClip);
  if (file.status == FileBytes::Status::Missing) return nullptr;
  if (file.ok()) {
    AviRleClip clip;
    const AviVerdict verdict = readAviRle(file.bytes, clip);
    if (verdict == AviVerdict::Damaged) return nullptr;  // ours, but nothing to show: black
    // FFmpeg plays a clip's sound; without it our reader does.
    if (verdict == AviVerdict::Ok && !(withSound && clip.hasSound))
      return std::make_unique<AviRleClipDecoder>(AviRleDecoder(std::move(file.bytes), std::move(clip)));
  }
  return openFfmpegClipDecoder(path, withSound);
}

}  // namespace kd::media
