/*
 * Reads a media file back through FFmpeg and sums up its container, codecs, size, rate, length,
 * decoded frame count and loudness. probeMedia opens the file, sets up a Decoder for the best
 * video stream and for the best audio stream if there is one, then feeds them packets in file
 * order and collects the frames after each packet. Pictures are counted and, on request, kept as
 * grey copies, while sound goes into a running sum of squares. meanDifference compares two such
 * grey copies. A file without video is an error, one without sound is not.
 */
#include "mediaprobe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

#include <QFileInfo>

#include <cmath>
#include <cstdlib>

namespace clips {

namespace {

// Owns its codec context. An audio Decoder that was not opened keeps a null codec, which
// probeMedia uses as its sign that there is no sound; freeing a null context does nothing.
struct Decoder {
  AVCodecContext* codec = nullptr;
  ~Decoder() { avcodec_free_context(&codec); }
  bool open(const AVStream* stream) {
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder) return false;
    codec = avcodec_alloc_context3(decoder);
    // The stream's parameters, such as picture size and extradata, must be in the context before
    // it is opened. If a step fails, the destructor frees the half-made context.
    return codec && avcodec_parameters_to_context(codec, stream->codecpar) >= 0 &&
           avcodec_open2(codec, decoder, nullptr) >= 0;
  }
};

// The result has its own pixels, so it stays valid after the caller unreferences the frame.
QImage greyCopy(const AVFrame* frame) {
  QImage grey(frame->width, frame->height, QImage::Format_Grayscale8);
  // A palette picture: each index's colour as Qt makes it grey.
  if (frame->format == AV_PIX_FMT_PAL8) {
    // FFmpeg keeps the palette in the second plane as native-endian 0xAARRGGBB words, the layout
    // of QRgb. qGray weighs the channels 11:16:5 over 32, so pure red becomes 2805 / 32 = 87.
    const auto* palette = reinterpret_cast<const uint32_t*>(frame->data[1]);
    for (int y = 0; y < frame->height; ++y) {
      // Rows are linesize bytes apart, which can be more than the width because of padding.
      const uint8_t* in = frame->data[0] + static_cast<ptrdiff_t>(y) * frame->linesize[0];
      uchar* out = grey.scanLine(y);
      for (int x = 0; x < frame->width; ++x) out[x] = uchar(qGray(palette[in[x]]));
    }
    return grey;
  }
  // Otherwise the luma plane is the grey picture: the other formats here are planar YUV.
  for (int y = 0; y < frame->height; ++y)
    std::copy_n(frame->data[0] + static_cast<ptrdiff_t>(y) * frame->linesize[0], frame->width,
                grey.scanLine(y));
  return grey;
}

void addLoudness(const AVFrame* frame, double& sumSquares, qint64& count) {
  // The WMA decoder gives planar floats.
  if (frame->format != AV_SAMPLE_FMT_FLTP) return;
  // In a planar format data[0] holds the first channel, so that channel alone is measured.
  const auto* samples = reinterpret_cast<const float*>(frame->data[0]);
  for (int i = 0; i < frame->nb_samples; ++i) sumSquares += double(samples[i]) * samples[i];
  count += frame->nb_samples;
}

}  // namespace

double meanDifference(const QImage& a, const QImage& b) {
  // Pictures that cannot be compared count as the greatest difference. The null test also prevents
  // a division by zero, as two null images have equal sizes.
  if (a.size() != b.size() || a.isNull()) return 255.0;
  qint64 total = 0;
  for (int y = 0; y < a.height(); ++y) {
    const uchar* p = a.constScanLine(y);
    const uchar* q = b.constScanLine(y);
    for (int x = 0; x < a.width(); ++x) total += std::abs(int(p[x]) - int(q[x]));
  }
  // In a 4x2 picture where one pixel differs by 40, the result is 40 / 8 = 5.
  return double(total) / (double(a.width()) * a.height());
}

std::optional<MediaInfo> probeMedia(const QString& path, bool keepFrames, QString* error) {
  auto fail = [&](const QString& why) -> std::optional<MediaInfo> {
    if (error) *error = QStringLiteral("%1: %2").arg(path, why);
    return std::nullopt;
  };
  const QByteArray name = path.toUtf8();
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, name.constData(), nullptr, nullptr) < 0)
    return fail(QStringLiteral("cannot be opened"));
  // Closes the file on each return below. It is declared before the decoders, so they are
  // destroyed first.
  struct Closer {
    AVFormatContext** f;
    ~Closer() { avformat_close_input(f); }
  } closer{&format};
  if (avformat_find_stream_info(format, nullptr) < 0) return fail(QStringLiteral("no stream info"));

  MediaInfo info;
  info.container = QString::fromUtf8(format->iformat->name);
  info.fileBytes = QFileInfo(path).size();
  // The duration counts microseconds, so 3000000 gives 3 seconds. An unknown duration is negative
  // and becomes 0.
  info.seconds = format->duration > 0 ? double(format->duration) / AV_TIME_BASE : 0;

  const int videoIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  const int audioIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (videoIndex < 0) return fail(QStringLiteral("no video stream"));
  Decoder video, audio;
  const AVStream* videoStream = format->streams[videoIndex];
  if (!video.open(videoStream)) return fail(QStringLiteral("video cannot be decoded"));
  info.videoCodec = QString::fromUtf8(avcodec_get_name(videoStream->codecpar->codec_id));
  info.size = QSize(videoStream->codecpar->width, videoStream->codecpar->height);
  const char* pixelFormat = av_get_pix_fmt_name(AVPixelFormat(videoStream->codecpar->format));
  info.pixelFormat = QString::fromUtf8(pixelFormat ? pixelFormat : "?");
  // The average rate is 0/0 or 0/1 when unknown, so a zero numerator selects the stream's base
  // rate instead.
  info.fps = av_q2d(videoStream->avg_frame_rate.num ? videoStream->avg_frame_rate
                                                    : videoStream->r_frame_rate);
  if (audioIndex >= 0) {
    const AVStream* audioStream = format->streams[audioIndex];
    if (!audio.open(audioStream)) return fail(QStringLiteral("audio cannot be decoded"));
    info.audioCodec = QString::fromUtf8(avcodec_get_name(audioStream->codecpar->codec_id));
    info.audioRate = audioStream->codecpar->sample_rate;
  }

  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  double sumSquares = 0;
  qint64 sampleCount = 0;
  auto drain = [&](Decoder& decoder, bool isVideo) {
    // The decoder stops giving frames when it needs another packet or has been flushed, and one
    // packet may give none or several.
    while (avcodec_receive_frame(decoder.codec, frame) >= 0) {
      if (isVideo) {
        ++info.frameCount;
        if (keepFrames) info.frames.push_back(greyCopy(frame));
      } else {
        addLoudness(frame, sumSquares, sampleCount);
      }
      av_frame_unref(frame);
    }
  };
  bool decodeError = false;
  while (av_read_frame(format, packet) >= 0) {
    Decoder* decoder = packet->stream_index == videoIndex ? &video
                       : packet->stream_index == audioIndex ? &audio
                                                            : nullptr;
    // A refused packet is remembered while reading goes on, so the packet and frame are freed
    // below before the failure is returned.
    if (decoder && avcodec_send_packet(decoder->codec, packet) < 0) decodeError = true;
    if (decoder) drain(*decoder, decoder == &video);
    av_packet_unref(packet);
  }
  // A null packet flushes the frames a decoder still holds back; without it the count could fall
  // short.
  avcodec_send_packet(video.codec, nullptr);
  drain(video, true);
  if (audio.codec) {
    avcodec_send_packet(audio.codec, nullptr);
    drain(audio, false);
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  if (decodeError) return fail(QStringLiteral("damaged packets"));
  // Samples 0.5 and -0.5 give a sum of 0.5, a mean of 0.25 and an rms of 0.5.
  info.audioRms = sampleCount ? std::sqrt(sumSquares / double(sampleCount)) : 0;
  return info;
}

}  // namespace clips
