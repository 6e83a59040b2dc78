/*
 * Turns files into pictures and facts for the contact sheet, by three separate ways in: still
 * images through Qt or the metafile reader, animations through Qt frame by frame, and clips
 * through FFmpeg, with a first and a middle picture. Trouble is reported in the result's error
 * text, and what was decoded before it stays in the result. Pictures from FFmpeg are copied into
 * QImages, so nothing returned depends on a decoder still being open.
 */
#include "decode.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include "platform/qt/wmf_reader.h"

namespace contactsheet {
namespace {

bool isPlaceableMetafile(const QByteArray& bytes) {
  // The Aldus header starts with the key 0x9AC6CDD7, little-endian.
  return bytes.size() >= 4 && static_cast<unsigned char>(bytes[0]) == 0xD7 &&
         static_cast<unsigned char>(bytes[1]) == 0xCD &&
         static_cast<unsigned char>(bytes[2]) == 0xC6 &&
         static_cast<unsigned char>(bytes[3]) == 0x9A;
}

// The hot spot of each image of a .cur file, read from its directory
// (Qt's reader does not hand it out).
std::vector<QString> cursorHotSpots(const QByteArray& bytes) {
  std::vector<QString> spots;
  auto u16 = [&](qsizetype at) {
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) |
           static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
  };
  // The header is a zero word, type 2 for cursors and a count. Icons have type 1 and other data in
  // the hot spot fields, so they give an empty list.
  if (bytes.size() < 6 || u16(0) != 0 || u16(2) != 2) return spots;
  const unsigned count = u16(4);
  for (unsigned i = 0; i < count; ++i) {
    const qsizetype entry = 6 + qsizetype(i) * 16;
    // A directory cut short yields the entries that are whole; entry 1 starts at byte 22, with its
    // hot spot at 26 and 28.
    if (entry + 16 > bytes.size()) break;
    spots.push_back(QStringLiteral("hot spot %1,%2").arg(u16(entry + 4)).arg(u16(entry + 6)));
  }
  return spots;
}

// The deleters let unique_ptr free FFmpeg objects on every return path. avformat_close_input()
// takes the address of a pointer and clears it; here that is only the local parameter.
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

// Converts one decoded picture to a QImage. swscale is given a destination
// with generous alignment of its own and the rows are copied out, so its
// vector code never writes past the end of a QImage row.
QImage toImage(const AVFrame* frame) {
  std::unique_ptr<SwsContext, SwsFree> sws(sws_getContext(
      frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), frame->width,
      frame->height, AV_PIX_FMT_RGB32, SWS_BICUBIC, nullptr, nullptr, nullptr));
  if (!sws) return {};
  std::unique_ptr<AVFrame, FrameFree> rgb(av_frame_alloc());
  rgb->format = AV_PIX_FMT_RGB32;
  rgb->width = frame->width;
  rgb->height = frame->height;
  if (av_frame_get_buffer(rgb.get(), 64) < 0) return {};
  sws_scale(sws.get(), frame->data, frame->linesize, 0, frame->height, rgb->data,
            rgb->linesize);
  QImage image(frame->width, frame->height, QImage::Format_RGB32);
  // Row by row, because linesize includes alignment padding: 100 pixels are 400 bytes, but rows
  // may lie 448 apart.
  for (int y = 0; y < frame->height; ++y)
    std::memcpy(image.scanLine(y), rgb->data[0] + std::ptrdiff_t(y) * rgb->linesize[0],
                std::size_t(frame->width) * 4);
  return image;
}

QString codecName(const AVCodecParameters* par) {
  const AVCodecDescriptor* d = avcodec_descriptor_get(par->codec_id);
  return d ? QString::fromLatin1(d->name) : QStringLiteral("?");
}

}  // namespace

// Fully transparent pixels count as equal whatever colour they carry, so 0x00FFFFFF matches
// 0x00000000. A null image is blank too, so callers that must tell the two apart test for null
// themselves.
bool isBlank(const QImage& image) {
  if (image.isNull()) return true;
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  const QRgb first = argb.pixel(0, 0);
  for (int y = 0; y < argb.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x)
      if (row[x] != first && (qAlpha(row[x]) != 0 || qAlpha(first) != 0)) return false;
  }
  return true;
}

// The container's length wins when known: 10 and 9 seconds give 5. With neither known the answer
// is 0, which puts the middle at the start.
double middleTime(double containerSeconds, double streamSeconds) {
  const double duration = containerSeconds > 0 ? containerSeconds : streamSeconds;
  return duration > 0 ? duration / 2 : 0;
}

StillFile loadStill(const QString& path) {
  StillFile result;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    result.error = QStringLiteral("cannot open: ") + file.errorString();
    return result;
  }
  const QByteArray bytes = file.readAll();
  if (isPlaceableMetafile(bytes)) {
    Still still;
    still.format = QStringLiteral("wmf");
    still.image = kd::media::renderWmf(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
    // A metafile that fails is still pushed with its null image, unlike a failed picture in the
    // loop below.
    if (still.image.isNull()) result.error = QStringLiteral("metafile reader gives nothing");
    result.images.push_back(std::move(still));
    return result;
  }
  // readAll() left the position at the end, where the reader would find nothing.
  file.seek(0);
  QImageReader reader(&file);
  reader.setDecideFormatFromContent(true);
  const QString format = QString::fromLatin1(reader.format());
  if (format.isEmpty()) {
    result.error = QStringLiteral("unknown format");
    return result;
  }
  const std::vector<QString> spots = format == QLatin1String("cur") || path.endsWith(".cur")
                                         ? cursorHotSpots(bytes)
                                         : std::vector<QString>{};
  // A GIF's later frames belong to the animation sheet; a still GIF shows
  // its one picture. Icons and cursors show every size they hold.
  const bool everyImage = format == QLatin1String("ico") || format == QLatin1String("cur");
  const int count = everyImage ? std::max(1, reader.imageCount()) : 1;
  for (int i = 0; i < count; ++i) {
    if (i > 0 && !reader.jumpToImage(i)) break;
    Still still;
    still.format = format;
    still.image = reader.read();
    if (still.image.isNull()) {
      result.error = QStringLiteral("image %1: %2").arg(i).arg(reader.errorString());
      break;
    }
    QStringList notes;
    if (count > 1) notes << QStringLiteral("image %1 of %2").arg(i + 1).arg(count);
    if (std::size_t(i) < spots.size()) notes << spots[std::size_t(i)];
    still.note = notes.join(QStringLiteral(", "));
    result.images.push_back(std::move(still));
  }
  if (format == QLatin1String("gif") && reader.imageCount() > 1)
    result.images.front().note = QStringLiteral("%1 frames (first shown)").arg(reader.imageCount());
  return result;
}

Animation loadAnimation(const QString& path) {
  Animation result;
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  result.format = QString::fromLatin1(reader.format());
  if (result.format.isEmpty()) {
    result.error = reader.errorString();
    return result;
  }
  result.loopCount = reader.loopCount();
  const int expected = reader.imageCount();
  while (reader.canRead()) {
    GifFrame frame;
    frame.image = reader.read();
    if (frame.image.isNull()) break;
    // Asked after read(), it gives how long the frame just read stays up.
    frame.delayMs = reader.nextImageDelay();
    result.frames.push_back(std::move(frame));
  }
  // No frames at all passes on the reader's message; a count that differs from the announced one
  // is an error beside the frames, as in "9 of 12 frames decoded". An unknown count, 0, is not
  // checked.
  if (result.frames.empty())
    result.error = reader.errorString();
  else if (expected > 0 && int(result.frames.size()) != expected)
    result.error = QStringLiteral("%1 of %2 frames decoded").arg(result.frames.size()).arg(expected);
  return result;
}

ClipFrames loadClip(const QString& path) {
  ClipFrames clip;
  av_log_set_level(AV_LOG_ERROR);
  AVFormatContext* raw = nullptr;
  const QByteArray local = QFile::encodeName(path);
  if (avformat_open_input(&raw, local.constData(), nullptr, nullptr) < 0) {
    clip.error = QStringLiteral("FFmpeg cannot open it");
    return clip;
  }
  // Owned only after a successful open; avformat_open_input() frees the context itself when it
  // fails.
  std::unique_ptr<AVFormatContext, FormatCloser> format(raw);
  if (avformat_find_stream_info(format.get(), nullptr) < 0) {
    clip.error = QStringLiteral("no stream information");
    return clip;
  }
  clip.container = QString::fromLatin1(format->iformat->name);
  const int videoIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  const int audioIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (audioIndex >= 0) clip.audioCodec = codecName(format->streams[audioIndex]->codecpar);
  if (videoIndex < 0) {
    clip.error = QStringLiteral("no video stream");
    return clip;
  }
  AVStream* stream = format->streams[videoIndex];
  clip.videoCodec = codecName(stream->codecpar);
  clip.width = stream->codecpar->width;
  clip.height = stream->codecpar->height;
  // An unknown rate is 0/0, which must not be divided; 30000/1001 gives 29.97.
  if (stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0)
    clip.fps = av_q2d(stream->avg_frame_rate);
  clip.frameCount = stream->nb_frames;
  // Container time is in microseconds, stream time in units of time_base: 450000 at 1/90000 is 5
  // seconds. An unknown duration is negative and becomes 0.
  const double containerSeconds =
      format->duration > 0 ? double(format->duration) / AV_TIME_BASE : 0;
  const double streamSeconds =
      stream->duration > 0 ? double(stream->duration) * av_q2d(stream->time_base) : 0;
  clip.durationSeconds = containerSeconds > 0 ? containerSeconds : streamSeconds;

  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) {
    clip.error = QStringLiteral("no decoder for ") + clip.videoCodec;
    return clip;
  }
  std::unique_ptr<AVCodecContext, CodecCloser> context(avcodec_alloc_context3(codec));
  if (avcodec_parameters_to_context(context.get(), stream->codecpar) < 0 ||
      avcodec_open2(context.get(), codec, nullptr) < 0) {
    clip.error = QStringLiteral("decoder does not open");
    return clip;
  }
  std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
  std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());

  // Time stamps need not begin at 0, so both targets below count from this start.
  const double startSeconds =
      stream->start_time != AV_NOPTS_VALUE ? double(stream->start_time) * av_q2d(stream->time_base)
                                           : 0;
  // Decodes until a picture at or after `fromSeconds` comes out; returns
  // its time stamp through `at`.
  auto decodeFrom = [&](double fromSeconds, double& at) -> QImage {
    bool draining = false;
    for (;;) {
      // Pictures are fetched before input is sent, as one packet can yield none or several; more
      // is read only when the decoder asks with EAGAIN.
      const int got = avcodec_receive_frame(context.get(), frame.get());
      if (got == 0) {
        const std::int64_t pts = frame->best_effort_timestamp;
        // A picture without a time stamp is taken to be at the target, so it is accepted at once.
        at = pts != AV_NOPTS_VALUE ? double(pts) * av_q2d(stream->time_base) : fromSeconds;
        // The millisecond of slack absorbs rounding between time base units and seconds.
        if (at + 1e-3 >= fromSeconds) return toImage(frame.get());
        continue;
      }
      if (got == AVERROR_EOF) return {};
      if (got != AVERROR(EAGAIN)) return {};
      if (draining) return {};
      const int read = av_read_frame(format.get(), packet.get());
      if (read < 0) {
        // An empty packet tells the decoder that input has ended, so pictures it held back for
        // reordering still come out.
        avcodec_send_packet(context.get(), nullptr);
        draining = true;
        continue;
      }
      if (packet->stream_index == videoIndex) avcodec_send_packet(context.get(), packet.get());
      av_packet_unref(packet.get());
    }
  };

  double at = 0;
  clip.first = decodeFrom(startSeconds, at);
  if (clip.first.isNull()) {
    clip.error = QStringLiteral("first frame does not decode");
    return clip;
  }
  const double middle = startSeconds + middleTime(containerSeconds, streamSeconds);
  // Back into stream units: start 1.5 and length 10 put the middle at 6.5 seconds, about 585000 at
  // 1/90000.
  const std::int64_t target = std::int64_t(middle / av_q2d(stream->time_base));
  // Backward lands on a key frame at or before the target, where decoding can start; decodeFrom()
  // then passes over pictures until the middle.
  if (av_seek_frame(format.get(), videoIndex, target, AVSEEK_FLAG_BACKWARD) < 0) {
    clip.error = QStringLiteral("cannot seek to the middle");
    return clip;
  }
  // Drops pictures left from the old position and ends any draining, so the decoder takes packets
  // again.
  avcodec_flush_buffers(context.get());
  clip.middle = decodeFrom(middle, clip.middleSeconds);
  if (clip.middle.isNull()) clip.error = QStringLiteral("middle frame does not decode");
  return clip;
}

}  // namespace contactsheet
