#include "platform/qt/clip_player.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/macros.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "media/media_files.h"
#include "platform/qt/audio_engine.h"

namespace kd::media {
namespace {

// A few pictures ahead of the screen: enough to ride out a slow frame,
// little enough that a clip never holds much memory.
constexpr std::size_t kQueueCapacity = 4;
// How soon the screen looks again when the decoder has not caught up yet.
constexpr std::int64_t kRetryMs = 10;
constexpr std::int64_t kFallbackFrameMs = 40;
// No clip pauses longer than this between two pictures or sounds.
constexpr std::int64_t kLongestPauseMs = 5000;

constexpr int kChannels = 2;
constexpr std::int64_t kRate = AudioSource::kSampleRate;
// The sound may run this far from the pictures before it is pulled back.
constexpr std::int64_t kSyncToleranceFrames = kRate * 150 / 1000;
// Sound this close to where it should go is written on seamlessly.
constexpr std::int64_t kSeamFrames = kRate * 50 / 1000;
constexpr std::int64_t kSoundBufferFrames = kRate * 2;
constexpr std::int64_t kPaused = std::numeric_limits<std::int64_t>::min();

std::int64_t steadyNowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A missing or broken clip is not the pupil's business: FFmpeg stays quiet.
void silenceFfmpegLog() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

struct FormatCloser {
  void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecCloser {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct SwsFree {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct SwrFree {
  void operator()(SwrContext* s) const { swr_free(&s); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using SwsPtr = std::unique_ptr<SwsContext, SwsFree>;
using SwrPtr = std::unique_ptr<SwrContext, SwrFree>;

CodecPtr openCodec(const AVStream* stream) {
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return nullptr;
  CodecPtr context(avcodec_alloc_context3(codec));
  if (!context || avcodec_parameters_to_context(context.get(), stream->codecpar) < 0)
    return nullptr;
  // Clips are small; one thread each keeps several clips on a screen cheap.
  context->thread_count = 1;
  if (avcodec_open2(context.get(), codec, nullptr) < 0) return nullptr;
  return context;
}

// The film's sound on its way to the mixer: a ring of resampled frames,
// written by the decoder ahead of time and read by the mixer thread, which
// keeps it level with the pictures on the screen.
class FilmSound : public AudioSource {
 public:
  FilmSound() : ring_(static_cast<std::size_t>(kSoundBufferFrames * kChannels)) {}

  bool mixInto(float* out, int frames) override {
    const std::optional<std::int64_t> target = timelineFrame();
    if (!target) return true;
    std::lock_guard lock(mutex_);
    if (readPos_ > *target + kSyncToleranceFrames) return true;  // wait for the pictures
    catchUp(*target);
    const std::int64_t count = std::min<std::int64_t>(frames, writePos_ - readPos_);
    for (std::int64_t i = 0; i < count; ++i) {
      const std::size_t at = ringIndex(readPos_ + i);
      out[2 * i] += ring_[at];
      out[2 * i + 1] += ring_[at + 1];
    }
    readPos_ += count;
    room_.notify_all();
    return true;
  }

  // Empties the ring for a run that starts at timeline zero. Only the
  // decoder calls it, so nothing of an earlier run can land after it.
  void reset() {
    std::lock_guard lock(mutex_);
    readPos_ = writePos_ = 0;
  }

  // Called from the screen: the pictures are at `elapsedMs` of the timeline.
  void follow(std::int64_t elapsedMs) {
    timelineZeroNs_ = steadyNowNs() - elapsedMs * 1'000'000;
  }
  void pause() { timelineZeroNs_ = kPaused; }

  // Puts `frames` stereo frames at timeline frame `at`, padding a gap with
  // silence and dropping what overlaps. Waits for room while the ring is
  // full; gives up (false) once `stale` says the run was called off.
  bool write(const float* samples, std::int64_t frames, std::int64_t at,
             const std::function<bool()>& stale) {
    std::unique_lock lock(mutex_);
    // Close enough, or so far off that the stamp must be damaged: carry on
    // where the sound stands.
    const std::int64_t off = std::abs(at - writePos_);
    if (off <= kSeamFrames || off > kLongestPauseMs * kRate / 1000) at = writePos_;
    if (at < writePos_) {
      const std::int64_t overlap = std::min(frames, writePos_ - at);
      samples += overlap * kChannels;
      frames -= overlap;
    }
    while (writePos_ < at || frames > 0) {
      // Sound the pictures have left behind is of no use any more; without
      // this a mixer that stopped pulling would hold up the pictures too.
      if (const auto target = timelineFrame()) catchUp(*target);
      const std::int64_t room = kSoundBufferFrames - (writePos_ - readPos_);
      if (room <= 0) {
        room_.wait_for(lock, std::chrono::milliseconds(10));
        if (stale()) return false;
        continue;
      }
      if (writePos_ < at) {
        const std::int64_t gap = std::min(room, at - writePos_);
        for (std::int64_t i = 0; i < gap; ++i) {
          const std::size_t index = ringIndex(writePos_ + i);
          ring_[index] = ring_[index + 1] = 0.0f;
        }
        writePos_ += gap;
        continue;
      }
      const std::int64_t n = std::min(room, frames);
      for (std::int64_t i = 0; i < n; ++i) {
        const std::size_t index = ringIndex(writePos_ + i);
        ring_[index] = samples[2 * i];
        ring_[index + 1] = samples[2 * i + 1];
      }
      writePos_ += n;
      samples += n * kChannels;
      frames -= n;
    }
    return true;
  }

  void wake() { room_.notify_all(); }

 private:
  // Where on the timeline the pictures are now, in frames; none while paused.
  std::optional<std::int64_t> timelineFrame() const {
    const std::int64_t zeroNs = timelineZeroNs_.load();
    if (zeroNs == kPaused) return std::nullopt;
    return (steadyNowNs() - zeroNs) * kRate / 1'000'000'000;
  }
  // Skips what lies too far behind the pictures (mutex_ held).
  void catchUp(std::int64_t target) {
    if (readPos_ < target - kSyncToleranceFrames) readPos_ = std::min(target, writePos_);
  }

  static std::size_t ringIndex(std::int64_t pos) {
    return static_cast<std::size_t>(pos % kSoundBufferFrames) * kChannels;
  }

  std::atomic<std::int64_t> timelineZeroNs_{kPaused};
  std::mutex mutex_;
  std::condition_variable room_;
  std::vector<float> ring_;
  std::int64_t readPos_ = 0;
  std::int64_t writePos_ = 0;
};

// A decoded picture and the moment (ms into the run) it is due. The last
// entry of a run is an end marker, due when the last picture's time is up.
struct Queued {
  QImage image;
  std::int64_t dueMs = 0;
  bool end = false;
};

}  // namespace

// One open file and the worker thread that decodes it. The FFmpeg state is
// set up on the UI thread in open() and touched only by the worker after.
struct ClipPlayer::Decoder {
  ~Decoder() {
    aborting = true;
    {
      std::lock_guard lock(mutex);
      quit = true;
      ++generation;
    }
    changed.notify_all();
    if (sound) sound->wake();
    if (worker.joinable()) worker.join();
  }

  static std::unique_ptr<Decoder> open(const std::string& path, bool withSound);

  // --- UI thread ---
  void startRun(int runs) {
    if (sound) sound->pause();
    {
      std::lock_guard lock(mutex);
      ++generation;
      running = true;
      playCount = runs;
      queue.clear();
    }
    changed.notify_all();
  }

  void stopRun() {
    if (sound) sound->pause();
    {
      std::lock_guard lock(mutex);
      ++generation;
      running = false;
      queue.clear();
    }
    changed.notify_all();
    if (sound) sound->wake();
  }

  struct Due {
    QImage latest;  // the newest picture that is due, if any
    bool ended = false;
    std::optional<std::int64_t> nextDueMs;
  };
  Due takeDue(std::int64_t elapsedMs) {
    Due due;
    {
      std::lock_guard lock(mutex);
      while (!queue.empty() && queue.front().dueMs <= elapsedMs) {
        if (queue.front().end) {
          due.ended = true;
          queue.clear();
          break;
        }
        due.latest = std::move(queue.front().image);
        queue.pop_front();
      }
      if (!queue.empty()) due.nextDueMs = queue.front().dueMs;
    }
    changed.notify_all();
    return due;
  }

  bool waitFilled(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, timeout, [&] {
      return quit || !running || doneGeneration == generation ||
             queue.size() >= kQueueCapacity || (!queue.empty() && queue.back().end);
    });
  }

  // --- worker thread ---
  void work();
  void decodeRun(std::uint64_t run);
  bool decodePass(std::uint64_t run, std::int64_t offsetMs, std::int64_t& lengthMs,
                  int& pictures);
  bool handleVideo(const AVPacket* packet, std::uint64_t run, std::int64_t offsetMs,
                   std::int64_t& endMs, int& pictures);
  bool handleAudio(const AVPacket* packet, std::uint64_t run, std::int64_t offsetMs);
  bool push(std::uint64_t run, Queued item);
  bool stale(std::uint64_t run) {
    std::lock_guard lock(mutex);
    return quit || generation != run;
  }
  void rewind();
  QImage toImage(const AVFrame* frame);

  FormatPtr format;
  CodecPtr video;
  CodecPtr audio;
  int videoStream = -1;
  int audioStream = -1;
  std::int64_t frameMs = kFallbackFrameMs;
  std::int64_t zeroMs = 0;  // the file's start time; the run's timeline begins here
  SwsPtr scaler;
  SwrPtr resampler;
  FramePtr frame{av_frame_alloc()};
  std::vector<float> resampled;
  std::shared_ptr<FilmSound> sound;
  std::atomic<bool> aborting{false};

  std::thread worker;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Queued> queue;
  std::uint64_t generation = 0;      // bumped whenever the UI starts or stops a run
  std::uint64_t doneGeneration = 0;  // the run the worker finished last
  bool running = false;
  bool quit = false;
  int playCount = 1;
};

std::unique_ptr<ClipPlayer::Decoder> ClipPlayer::Decoder::open(const std::string& path,
                                                                bool withSound) {
  // FFmpeg would wait on a named pipe and read a device without end: only a
  // regular file of a clip's size goes to it.
  if (!isRegularFileWithin(path, withSound ? file_cap::kFilm : file_cap::kClip)) return nullptr;
  silenceFfmpegLog();
  auto decoder = std::make_unique<Decoder>();
  AVFormatContext* raw = avformat_alloc_context();
  if (!raw) return nullptr;
  // Reading stops as soon as the player goes away.
  raw->interrupt_callback.callback = [](void* opaque) {
    return static_cast<Decoder*>(opaque)->aborting.load() ? 1 : 0;
  };
  raw->interrupt_callback.opaque = decoder.get();
  if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0) return nullptr;
  decoder->format.reset(raw);
  if (avformat_find_stream_info(raw, nullptr) < 0) return nullptr;

  decoder->videoStream = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (decoder->videoStream < 0) return nullptr;
  const AVStream* videoStream = raw->streams[decoder->videoStream];
  decoder->video = openCodec(videoStream);
  if (!decoder->video || !decoder->frame) return nullptr;
  AVRational rate = videoStream->avg_frame_rate;
  if (rate.num <= 0 || rate.den <= 0) rate = videoStream->r_frame_rate;
  if (rate.num > 0 && rate.den > 0)
    decoder->frameMs = std::clamp<std::int64_t>(1000LL * rate.den / rate.num, 1, 1000);
  if (raw->start_time != AV_NOPTS_VALUE) decoder->zeroMs = raw->start_time / 1000;

  if (withSound) {
    const int index = av_find_best_stream(raw, AVMEDIA_TYPE_AUDIO, -1, decoder->videoStream,
                                          nullptr, 0);
    if (index >= 0) {
      CodecPtr audio = openCodec(raw->streams[index]);
      SwrContext* swr = nullptr;
      AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
      if (audio &&
          swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_FLT, kRate, &audio->ch_layout,
                              audio->sample_fmt, audio->sample_rate, 0, nullptr) == 0 &&
          swr_init(swr) == 0) {
        decoder->audioStream = index;
        decoder->audio = std::move(audio);
        decoder->resampler.reset(swr);
        decoder->sound = std::make_shared<FilmSound>();
      } else {
        swr_free(&swr);  // the film plays without its sound
      }
    }
  }
  decoder->worker = std::thread([d = decoder.get()] { d->work(); });
  return decoder;
}

void ClipPlayer::Decoder::work() {
  std::unique_lock lock(mutex);
  for (;;) {
    changed.wait(lock, [&] { return quit || (running && doneGeneration != generation); });
    if (quit) return;
    const std::uint64_t run = generation;
    lock.unlock();
    decodeRun(run);
    lock.lock();
    doneGeneration = run;
    changed.notify_all();
  }
}

void ClipPlayer::Decoder::decodeRun(std::uint64_t run) {
  if (sound) sound->reset();
  rewind();
  std::int64_t offsetMs = 0;
  for (int pass = 1;; ++pass) {
    std::int64_t lengthMs = 0;
    int pictures = 0;
    if (!decodePass(run, offsetMs, lengthMs, pictures)) return;  // called off
    offsetMs += lengthMs;
    int runs;
    {
      std::lock_guard lock(mutex);
      runs = playCount;
    }
    // A pass without a single picture would only repeat itself: end there.
    if (pictures == 0 || pass >= runs) {
      push(run, Queued{QImage(), offsetMs, true});
      return;
    }
    rewind();
  }
}

void ClipPlayer::Decoder::rewind() {
  av_seek_frame(format.get(), -1, format->start_time == AV_NOPTS_VALUE ? 0 : format->start_time,
                AVSEEK_FLAG_BACKWARD);
  avcodec_flush_buffers(video.get());
  if (audio) avcodec_flush_buffers(audio.get());
}

// Decodes the file once, from its start. Returns false when the run was
// called off; `lengthMs` is the pass's playing time.
bool ClipPlayer::Decoder::decodePass(std::uint64_t run, std::int64_t offsetMs,
                                     std::int64_t& lengthMs, int& pictures) {
  PacketPtr packet(av_packet_alloc());
  if (!packet) return false;
  std::int64_t endMs = 0;
  // A read error in the middle of a damaged file ends the pass like the end
  // of the file does: what could be shown has been shown.
  while (av_read_frame(format.get(), packet.get()) >= 0) {
    bool ok = true;
    if (packet->stream_index == videoStream)
      ok = handleVideo(packet.get(), run, offsetMs, endMs, pictures);
    else if (packet->stream_index == audioStream)
      ok = handleAudio(packet.get(), run, offsetMs);
    av_packet_unref(packet.get());
    if (!ok || stale(run)) return false;
  }
  if (!handleVideo(nullptr, run, offsetMs, endMs, pictures)) return false;
  lengthMs = endMs;
  return true;
}

bool ClipPlayer::Decoder::handleVideo(const AVPacket* packet, std::uint64_t run,
                                      std::int64_t offsetMs, std::int64_t& endMs,
                                      int& pictures) {
  if (avcodec_send_packet(video.get(), packet) < 0) return true;  // skip a bad packet
  const AVRational timeBase = format->streams[videoStream]->time_base;
  while (avcodec_receive_frame(video.get(), frame.get()) >= 0) {
    std::int64_t atMs = pictures * frameMs;
    if (frame->best_effort_timestamp != AV_NOPTS_VALUE)
      atMs = av_rescale_q(frame->best_effort_timestamp, timeBase, {1, 1000}) - zeroMs;
    // Pictures never go back in time, and a damaged stamp cannot freeze the
    // clip for longer than a plausible pause.
    atMs = std::clamp(atMs, std::max<std::int64_t>(endMs - frameMs, 0), endMs + kLongestPauseMs);
    QImage image = toImage(frame.get());
    av_frame_unref(frame.get());
    if (image.isNull()) continue;
    ++pictures;
    endMs = atMs + frameMs;
    if (!push(run, Queued{std::move(image), offsetMs + atMs, false})) return false;
  }
  return true;
}

bool ClipPlayer::Decoder::handleAudio(const AVPacket* packet, std::uint64_t run,
                                      std::int64_t offsetMs) {
  if (avcodec_send_packet(audio.get(), packet) < 0) return true;
  const AVRational timeBase = format->streams[audioStream]->time_base;
  while (avcodec_receive_frame(audio.get(), frame.get()) >= 0) {
    const int capacity = swr_get_out_samples(resampler.get(), frame->nb_samples);
    if (capacity <= 0) {
      av_frame_unref(frame.get());
      continue;
    }
    resampled.resize(static_cast<std::size_t>(capacity) * kChannels);
    auto* out = reinterpret_cast<std::uint8_t*>(resampled.data());
    const int got = swr_convert(resampler.get(), &out, capacity,
                                const_cast<const std::uint8_t**>(frame->extended_data),
                                frame->nb_samples);
    std::int64_t atMs = offsetMs;
    if (frame->best_effort_timestamp != AV_NOPTS_VALUE)
      atMs += av_rescale_q(frame->best_effort_timestamp, timeBase, {1, 1000}) - zeroMs;
    av_frame_unref(frame.get());
    if (got <= 0) continue;
    const std::int64_t atFrame = std::max<std::int64_t>(atMs, 0) * kRate / 1000;
    if (!sound->write(resampled.data(), got, atFrame, [&] { return stale(run); }))
      return false;
  }
  return true;
}

// Waits for room in the queue; false when the run was called off meanwhile.
bool ClipPlayer::Decoder::push(std::uint64_t run, Queued item) {
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] {
      return quit || generation != run || queue.size() < kQueueCapacity;
    });
    if (quit || generation != run) return false;
    queue.push_back(std::move(item));
  }
  changed.notify_all();
  return true;
}

QImage ClipPlayer::Decoder::toImage(const AVFrame* source) {
  if (source->width <= 0 || source->height <= 0) return {};
  scaler.reset(sws_getCachedContext(scaler.release(), source->width, source->height,
                                    static_cast<AVPixelFormat>(source->format), source->width,
                                    source->height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr,
                                    nullptr, nullptr));
  if (!scaler) return {};
  // AV_PIX_FMT_RGB32 is 0xAARRGGBB in native order, the layout of QImage's
  // RGB32. swscale's vector code writes whole blocks of pixels past the end
  // of a line, so the rows are padded and the buffer has slack at its end.
  const int stride = FFALIGN(source->width * 4, 64);
  auto* pixels = static_cast<std::uint8_t*>(
      av_malloc(static_cast<std::size_t>(stride) * (source->height + 1)));
  if (!pixels) return {};
  QImage image(pixels, source->width, source->height, stride, QImage::Format_RGB32,
               [](void* buffer) { av_free(buffer); }, pixels);
  std::uint8_t* planes[4] = {pixels, nullptr, nullptr, nullptr};
  const int strides[4] = {stride, 0, 0, 0};
  if (sws_scale(scaler.get(), source->data, source->linesize, 0, source->height, planes,
                strides) <= 0)
    return {};
  return image;
}

// --- the player, on the UI thread ---

ClipPlayer::ClipPlayer(Clock& clock, AudioEngine* audio) : clock_(clock), audio_(audio) {}

ClipPlayer::~ClipPlayer() {
  stop();
  if (decoder_ && decoder_->sound && audio_) audio_->removeSource(decoder_->sound);
}

void ClipPlayer::setFileName(const std::string& path) {
  stop();
  if (decoder_) {
    if (decoder_->sound && audio_) audio_->removeSource(decoder_->sound);
    decoder_.reset();
  }
  if (!current_.isNull()) {
    current_ = QImage();
    emit frameChanged();
  }
  decoder_ = Decoder::open(path, audio_ != nullptr);
  if (!decoder_) return;
  if (decoder_->sound) audio_->addSource(decoder_->sound);
  start();
}

void ClipPlayer::play() {
  if (!decoder_) return;
  stop();
  start();
}

void ClipPlayer::stop() {
  if (timerActive_) clock_.cancel(timer_);
  timerActive_ = false;
  state_ = kStopped;
  if (decoder_) decoder_->stopRun();
}

void ClipPlayer::setPlayCount(int count) {
  playCount_ = std::max(count, 1);
  if (decoder_) {
    std::lock_guard lock(decoder_->mutex);
    decoder_->playCount = playCount_;
  }
}

std::shared_ptr<AudioSource> ClipPlayer::soundSource() const {
  return decoder_ ? decoder_->sound : nullptr;
}

bool ClipPlayer::waitForDecoder(std::chrono::milliseconds timeout) {
  return !decoder_ || decoder_->waitFilled(timeout);
}

void ClipPlayer::start() {
  state_ = kPlaying;
  startMs_ = clock_.nowMs();
  decoder_->startRun(playCount_);
  scheduleTick(0);
}

void ClipPlayer::scheduleTick(std::int64_t delayMs) {
  timerActive_ = true;
  timer_ = clock_.startOneShot(static_cast<int>(delayMs), [this] { tick(); });
}

void ClipPlayer::tick() {
  timerActive_ = false;
  if (state_ != kPlaying || !decoder_) return;
  const std::int64_t elapsed = clock_.nowMs() - startMs_;
  Decoder::Due due = decoder_->takeDue(elapsed);
  if (!due.latest.isNull()) {
    current_ = std::move(due.latest);
    emit frameChanged();
  }
  if (due.ended) {
    finish();
    return;
  }
  if (decoder_->sound) decoder_->sound->follow(elapsed);
  scheduleTick(due.nextDueMs ? *due.nextDueMs - elapsed : kRetryMs);
}

// The last pass is over: the player stands still on its last picture.
void ClipPlayer::finish() {
  state_ = kStopped;
  decoder_->stopRun();
}

}  // namespace kd::media
