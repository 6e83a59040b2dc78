// The decoder linked in (tests, benchmarks, tools).
#include "platform/qt/clip_decoder.h"

namespace kd::media {

std::unique_ptr<ClipDecoder> openFfmpegClipDecoder(const std::string& path, bool withSound) {
  return std::unique_ptr<ClipDecoder>(klaverdakOpenClipDecoder(path.c_str(), withSound));
}

}  // namespace kd::media
