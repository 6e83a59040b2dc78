#include "platform/qt/player_probe.h"

#include <chrono>

#include "media/media_files.h"
#include "platform/qt/clip_decoder.h"
#include "platform/qt/midi_player.h"

namespace kd {

bool DesktopPlayerProbe::tunePlays(const std::string& path) { return media::tuneReads(path); }

// Opened as the player opens it (the film with its sound), and run until
// its first picture is due.
bool DesktopPlayerProbe::showsFirstPicture(const std::string& path, bool film) {
  using namespace std::chrono_literals;
  if (!media::isRegularFileWithin(path, film ? file_cap::kFilm : file_cap::kClip)) return false;
  const std::unique_ptr<media::ClipDecoder> decoder = media::openClipDecoder(path, film);
  if (!decoder) return false;
  decoder->startRun(1);
  std::int64_t at = 0;
  // A few pictures in: a stream may start a little after its zero.
  for (int look = 0; look < 8; ++look) {
    if (!decoder->waitFilled(5s)) break;
    const media::DueFrames due = decoder->takeDue(at);
    if (!due.latest.isNull()) {
      decoder->stopRun();
      return true;
    }
    if (due.ended || !due.nextDueMs) break;
    at = *due.nextDueMs;
  }
  decoder->stopRun();
  return false;
}

}  // namespace kd
