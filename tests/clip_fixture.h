/*
 * Encodes caller-painted pictures, and on request a tone, into a finished video file. writeClip
 * opens one encoder per stream through openEncoder, then paints, converts and encodes picture by
 * picture, while drain moves the resulting packets into the container. The order is fixed:
 * encoders, file, header, packets, a flush of each encoder, trailer. A single success flag runs
 * through all of it, so a failure skips the remaining work but still reaches the shared clean-up.
 */
#pragma once
// Writes small video files with FFmpeg for the clip player's tests and
// benchmark: every picture is painted by the caller, so a test can tell
// which one is on the screen.
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <QImage>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace kd::test {

// The defaults give ten pictures at ten a second: a clip of one second with a new picture each 100
// ms, the timing many tests count on.
struct ClipSpec {
  int width = 32, height = 24;
  int frames = 10;
  int fps = 10;
  AVCodecID video = AV_CODEC_ID_MJPEG;
  const char* container = "avi";
  // With a sound codec, the file also carries a 440 Hz tone as long as the pictures.
  AVCodecID sound = AV_CODEC_ID_NONE;
};

namespace detail {

// Feeds one frame to the encoder and writes out whatever packets are ready, which may be none or
// several. A null frame tells the encoder that no more will come and brings out the packets it was
// holding back.
inline bool drain(AVFormatContext* out, AVCodecContext* codec, AVStream* stream,
                  AVFrame* frame) {
  if (avcodec_send_frame(codec, frame) < 0) return false;
  AVPacket* packet = av_packet_alloc();
  int result;
  while ((result = avcodec_receive_packet(codec, packet)) >= 0) {
    // Packets carry times in the encoder's unit, while the container may have chosen another for
    // the stream. From 1/10 to 1/1000 of a second, time 3 becomes 300.
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    // The encoder does not know which stream it serves; left at its default of 0, a sound packet
    // would land among the pictures.
    packet->stream_index = stream->index;
    if (av_interleaved_write_frame(out, packet) < 0) {
      av_packet_free(&packet);
      return false;
    }
  }
  av_packet_free(&packet);
  // EAGAIN means the encoder wants more input and EOF that it has been flushed; both are normal
  // ends of the loop, any other code is a failure.
  return result == AVERROR(EAGAIN) || result == AVERROR_EOF;
}

// `setUp` runs before the encoder is opened, as size, format and time base must be known by then.
// The caller owns the context returned and must free it; the stream belongs to `out`. On failure
// the context is already freed and null comes back.
inline AVCodecContext* openEncoder(AVFormatContext* out, AVCodecID id, AVStream** stream,
                                   const std::function<void(AVCodecContext*)>& setUp) {
  const AVCodec* codec = avcodec_find_encoder(id);
  if (!codec) return nullptr;
  AVCodecContext* context = avcodec_alloc_context3(codec);
  setUp(context);
  // Some containers store the codec's headers once, in the file header. The encoder has to be told
  // before it opens.
  if (out->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  *stream = avformat_new_stream(out, nullptr);
  if (!*stream || avcodec_open2(context, codec, nullptr) < 0 ||
      avcodec_parameters_from_context((*stream)->codecpar, context) < 0) {
    avcodec_free_context(&context);
    return nullptr;
  }
  (*stream)->time_base = context->time_base;
  return context;
}

}  // namespace detail

// Paints picture `index` of the clip into `image` (RGB32, the clip's size).
using PaintFrame = std::function<void(QImage& image, int index)>;

inline bool writeClip(const std::string& path, const ClipSpec& spec, const PaintFrame& paint) {
  AVFormatContext* out = nullptr;
  if (avformat_alloc_output_context2(&out, nullptr, spec.container, path.c_str()) < 0) return false;
  const bool mjpeg = spec.video == AV_CODEC_ID_MJPEG;
  const AVPixelFormat pixels = mjpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
  AVStream* videoStream = nullptr;
  AVCodecContext* video = detail::openEncoder(out, spec.video, &videoStream, [&](AVCodecContext* c) {
    c->width = spec.width;
    c->height = spec.height;
    // One tick per picture, so a picture's index can serve directly as its time stamp.
    c->time_base = {1, spec.fps};
    c->framerate = {spec.fps, 1};
    c->pix_fmt = pixels;
    c->gop_size = 12;
    c->bit_rate = 400000;
    c->strict_std_compliance = FF_COMPLIANCE_UNOFFICIAL;
  });
  AVStream* soundStream = nullptr;
  AVCodecContext* sound = nullptr;
  if (video && spec.sound != AV_CODEC_ID_NONE) {
    sound = detail::openEncoder(out, spec.sound, &soundStream, [](AVCodecContext* c) {
      c->sample_rate = 22050;
      c->sample_fmt = AV_SAMPLE_FMT_FLTP;
      c->ch_layout = AV_CHANNEL_LAYOUT_STEREO;
      c->time_base = {1, 22050};
      c->bit_rate = 64000;
    });
  }
  // Each step relies on the one before, and && stops at the first that fails: no file is opened
  // without its encoders and no header is written without an open file.
  bool ok = video && (spec.sound == AV_CODEC_ID_NONE || sound) &&
            avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 &&
            avformat_write_header(out, nullptr) >= 0;

  AVFrame* frame = av_frame_alloc();
  SwsContext* toYuv = sws_getContext(spec.width, spec.height, AV_PIX_FMT_RGB32, spec.width,
                                     spec.height, pixels, SWS_BILINEAR, nullptr, nullptr, nullptr);
  QImage image(spec.width, spec.height, QImage::Format_RGB32);
  frame->format = pixels;
  frame->width = spec.width;
  frame->height = spec.height;
  ok = ok && toYuv && av_frame_get_buffer(frame, 0) >= 0;
  std::int64_t soundPts = 0;
  for (int i = 0; ok && i < spec.frames; ++i) {
    paint(image, i);
    // The encoder may still hold the previous picture's buffer. This gives the frame a buffer of
    // its own in that case, so painting on cannot alter a picture not yet encoded.
    ok = av_frame_make_writable(frame) >= 0;
    const std::uint8_t* source[4] = {image.constBits(), nullptr, nullptr, nullptr};
    const int stride[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
    sws_scale(toYuv, source, stride, 0, spec.height, frame->data, frame->linesize);
    frame->pts = i;
    ok = ok && detail::drain(out, video, videoStream, frame);
    // The tone keeps pace with the pictures.
    const std::int64_t soundEnd = std::int64_t{i + 1} * (sound ? sound->sample_rate : 0) / spec.fps;
    // Only whole blocks go in. At 22050 samples a second and ten pictures a second, the first
    // picture ends at sample 2205: with blocks of 1024, two fit (2048) and the other 157 samples
    // wait for the next picture.
    while (ok && sound && soundPts + sound->frame_size <= soundEnd) {
      AVFrame* samples = av_frame_alloc();
      samples->format = sound->sample_fmt;
      samples->nb_samples = sound->frame_size;
      samples->sample_rate = sound->sample_rate;
      av_channel_layout_copy(&samples->ch_layout, &sound->ch_layout);
      ok = av_frame_get_buffer(samples, 0) >= 0;
      for (int n = 0; ok && n < samples->nb_samples; ++n) {
        // The phase comes from the sample's number in the whole clip, not in its block, so the
        // wave runs on without a click at block borders.
        const float value = 0.5f * static_cast<float>(std::sin(
                                        2 * M_PI * 440 * double(soundPts + n) / sound->sample_rate));
        for (int ch = 0; ch < 2; ++ch) reinterpret_cast<float*>(samples->data[ch])[n] = value;
      }
      samples->pts = soundPts;
      soundPts += samples->nb_samples;
      ok = ok && detail::drain(out, sound, soundStream, samples);
      av_frame_free(&samples);
    }
  }
  // Flushing has to come before the trailer, or pictures still inside the encoder would be missing
  // from the file.
  ok = ok && detail::drain(out, video, videoStream, nullptr);
  if (ok && sound) ok = detail::drain(out, sound, soundStream, nullptr);
  if (ok) ok = av_write_trailer(out) >= 0;

  // Reached on success and failure alike; the free functions accept what was never allocated.
  sws_freeContext(toYuv);
  av_frame_free(&frame);
  avcodec_free_context(&video);
  avcodec_free_context(&sound);
  if (out->pb) avio_closep(&out->pb);
  avformat_free_context(out);
  return ok;
}

}  // namespace kd::test
