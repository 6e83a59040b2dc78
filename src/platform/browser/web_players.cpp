/*
 * Plays tunes and the film through the page's own media elements, and the kit's clips by decoding
 * their frames here and sending them to the page. A streamed player waits for a single answer at
 * the end of all its plays. A clip player is driven by run_, which calls back into startRun,
 * frameMs, showDue and stopRun. In both, setFileName stops what was playing and starts the new
 * file by itself.
 */
#include "platform/browser/web_players.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "media/media_files.h"
#include "platform/browser/host_bridge.h"
#include "platform/browser/web_addresses.h"

EM_JS(void, host_media_create, (int id, int film), { kdHost.mediaCreate(id, film != 0); });
EM_JS(void, host_media_play, (int id, const char* address, int count, int ended), {
  kdHost.mediaPlay(id, UTF8ToString(address), count, ended);
});
EM_JS(void, host_media_stop, (int id), { kdHost.mediaStop(id); });
EM_JS(void, host_media_drop, (int id), { kdHost.mediaDrop(id); });
EM_JS(void, host_clip_frame, (int id, int width, int height, const void* pixels), {
  kdHost.clipFrame(id, width, height, pixels);
});

namespace kd::web {

namespace {
// One counter serves streamed and clip players alike, so no two players share an id on the page.
int lastElementId = 0;
}  // namespace

// ---- tunes and the film ----------------------------------------------------

StreamedPlayer::StreamedPlayer(Kind kind) : id_(++lastElementId) { host_media_create(id_, kind == Kind::Film); }

// The stop comes first because the waiting answer holds `this`; it must be forgotten before the
// object goes.
StreamedPlayer::~StreamedPlayer() {
  stop();
  host_media_drop(id_);
}

void StreamedPlayer::setFileName(const std::string& path) {
  stop();
  address_ = path.empty() ? std::string() : streamedAddress(path);
  if (!address_.empty()) start();
}

void StreamedPlayer::play() {
  if (address_.empty()) return;
  stop();
  start();
}

void StreamedPlayer::stop() {
  if (state_ == kStopped) return;
  forgetHost(endedAnswer_);
  state_ = kStopped;
  host_media_stop(id_);
}

// Counts below 1 become 1. The page gets the count at the next start; a file already playing keeps
// its old one.
void StreamedPlayer::setPlayCount(int count) { playCount_ = std::max(count, 1); }

// The page plays the file its number of times and answers once at the end;
// a stop forgets the answer, so a late one never stops a newer start.
void StreamedPlayer::start() {
  state_ = kPlaying;
  endedAnswer_ = awaitHost([this](int, const std::string&) { state_ = kStopped; });
  host_media_play(id_, address_.c_str(), playCount_, endedAnswer_);
}

// ---- the kit's clips -------------------------------------------------------

WebClipPlayer::WebClipPlayer(Clock& clock) : id_(++lastElementId), run_(clock, *this) {}

WebClipPlayer::~WebClipPlayer() { stop(); }

void WebClipPlayer::setFileName(const std::string& path) {
  // The run must stop before the decoder goes, since its callbacks use the decoder. The empty
  // picture then replaces the old clip's last frame, even when the new file cannot be read.
  stop();
  decoder_.reset();
  show(media::RgbaImage());
  FileBytes file = media::readFileFromDisk(path, file_cap::kClip);
  if (!file.ok()) return;
  media::AviRleClip clip;
  if (media::readAviRle(file.bytes, clip) != media::AviVerdict::Ok) return;
  decoder_.emplace(std::move(file.bytes), std::move(clip));
  run_.start(playCount_);
}

void WebClipPlayer::play() {
  if (!decoder_) return;
  run_.stop();
  run_.start(playCount_);
}

void WebClipPlayer::stop() { run_.stop(); }

void WebClipPlayer::setPlayCount(int count) {
  playCount_ = std::max(count, 1);
  // Unlike a streamed player, a clip passes a new count to its present decoder at once.
  if (decoder_) decoder_->setPlayCount(playCount_);
}

// Uses decoder_ unchecked, as frameMs and showDue do: run_ is started only where a decoder exists.
void WebClipPlayer::startRun(int runs) { decoder_->startRun(runs); }

void WebClipPlayer::stopRun() {
  if (decoder_) decoder_->stopRun();
}

std::int64_t WebClipPlayer::frameMs() const { return decoder_->frameMs(); }

media::ClipTick WebClipPlayer::showDue(std::int64_t elapsedMs) {
  const media::AviDue due = decoder_->takeDue(elapsedMs);
  // Draws at most one picture a tick, the latest one due, so a late tick does not replay those it
  // missed.
  if (due.latest) show(*due.latest);
  return {due.ended, due.nextDueMs};
}

// The page takes a canvas's bytes (red, green, blue, alpha) as they are, a
// dozen pictures a second: they are put in that order here.
void WebClipPlayer::show(const media::RgbaImage& picture) {
  // Each pixel holds alpha in its top byte, then red, green and blue: 0xFF102030 goes out as 10 20
  // 30 FF.
  canvasBytes_.resize(picture.pixels.size() * 4);
  std::uint8_t* out = canvasBytes_.data();
  for (const std::uint32_t p : picture.pixels) {
    *out++ = static_cast<std::uint8_t>(p >> 16);
    *out++ = static_cast<std::uint8_t>(p >> 8);
    *out++ = static_cast<std::uint8_t>(p);
    *out++ = static_cast<std::uint8_t>(p >> 24);
  }
  host_clip_frame(id_, picture.width, picture.height, canvasBytes_.data());
}

}  // namespace kd::web
