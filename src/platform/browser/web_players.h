#pragma once
// The players of the browser edition. The tunes and the film are streamed by
// the page's own <audio> and <video> elements from their converted files
// (Opus and WebM, made at build time); the kit's clips are read by our own
// AVI reader and shown frame by frame on a canvas of the page.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "media/avi_rle_decoder.h"
#include "media/clip_run.h"
#include "model/platform.h"

namespace kd::web {

class StreamedPlayer final : public MediaPlayer {
 public:
  enum class Kind { Music, Film };
  explicit StreamedPlayer(Kind kind);
  ~StreamedPlayer() override;
  StreamedPlayer(const StreamedPlayer&) = delete;
  StreamedPlayer& operator=(const StreamedPlayer&) = delete;

  void setFileName(const std::string& path) override;
  void play() override;
  void stop() override;
  int playState() const override { return state_; }
  void setPlayCount(int count) override;

  // The page's element for this player (the film shows in it).
  int elementId() const { return id_; }

 private:
  void start();

  int id_;
  std::string address_;
  int playCount_ = 1;
  int state_ = kStopped;
  int endedAnswer_ = 0;  // the page answers it when the last play has ended
};

class WebClipPlayer final : public MediaPlayer, private media::ClipRun::Frames {
 public:
  explicit WebClipPlayer(Clock& clock);
  ~WebClipPlayer() override;
  WebClipPlayer(const WebClipPlayer&) = delete;
  WebClipPlayer& operator=(const WebClipPlayer&) = delete;

  void setFileName(const std::string& path) override;
  void play() override;
  void stop() override;
  int playState() const override { return run_.playState(); }
  void setPlayCount(int count) override;

  // The page's canvases of this player show its pictures.
  int elementId() const { return id_; }

 private:
  void startRun(int runs) override;
  void stopRun() override;
  media::ClipTick showDue(std::int64_t elapsedMs) override;
  std::int64_t frameMs() const override;
  void show(const media::RgbaImage& picture);

  int id_;
  std::optional<media::AviRleDecoder> decoder_;
  media::ClipRun run_;
  int playCount_ = 1;
  std::vector<std::uint8_t> canvasBytes_;  // the picture shown, as the page's canvas takes it
};

}  // namespace kd::web
