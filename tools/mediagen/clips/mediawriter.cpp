/*
 * Encodes drawn pictures, with a mono sound track if wanted, and muxes them into one file through
 * FFmpeg. open() sets up the encoders and writes the header, setSoundTrack() resamples the whole
 * track into memory, addFrame() encodes one picture plus the sound that belongs beside it, and
 * finish() drains the encoders and writes the trailer. That is also the order the calls need. The
 * state sits in Impl, where two counters, framesWritten and soundWritten, supply the timestamps
 * and keep sound and picture in step. Failures return false and leave their text in error().
 */
#include "mediawriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

namespace clips {

namespace {

QString avError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return QString::fromUtf8(text);
}

}  // namespace

// Owns the FFmpeg objects of one file. Pointers start null and the free functions accept null, so
// an open() that stopped halfway can be torn down the same way as a complete one.
struct MediaWriter::Impl {
  AVFormatContext* format = nullptr;
  AVCodecContext* videoCodec = nullptr;
  AVCodecContext* audioCodec = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  SwsContext* scaler = nullptr;
  AVFrame* videoFrame = nullptr;
  AVFrame* audioFrame = nullptr;
  AVPacket* packet = nullptr;
  std::vector<float> sound;  // at the audio stream's rate
  // Index of the next sample to encode, which is also the timestamp of the next audio frame.
  size_t soundWritten = 0;
  // Timestamp of the next picture, counted in ticks of 1/fps second.
  int64_t framesWritten = 0;
  bool headerWritten = false;
  bool finished = false;
  QString error;

  ~Impl() {
    // A writer dropped between header and trailer still gets its trailer. This must happen before
    // the output is closed in the next step, since the trailer is written through it.
    if (format && headerWritten && !finished) av_write_trailer(format);
    if (format && !(format->oformat->flags & AVFMT_NOFILE)) avio_closep(&format->pb);
    avformat_free_context(format);
    avcodec_free_context(&videoCodec);
    avcodec_free_context(&audioCodec);
    sws_freeContext(scaler);
    av_frame_free(&videoFrame);
    av_frame_free(&audioFrame);
    av_packet_free(&packet);
  }

  // Returns false so that callers can record the error and leave in one statement. A code of 0
  // means FFmpeg has no text to add.
  bool fail(const QString& what, int code = 0) {
    error = code ? QStringLiteral("%1: %2").arg(what, avError(code)) : what;
    return false;
  }

  // Sends one frame (or nullptr to drain) and writes every packet that comes out.
  bool encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
    // A null frame switches the encoder to draining, after which it accepts no more frames and the
    // loop runs until AVERROR_EOF.
    int rc = avcodec_send_frame(codec, frame);
    if (rc < 0) return fail(QStringLiteral("encoding"), rc);
    for (;;) {
      rc = avcodec_receive_packet(codec, packet);
      // EAGAIN means the encoder wants another frame before it gives a packet, which is normal and
      // not a failure.
      if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
      if (rc < 0) return fail(QStringLiteral("encoding"), rc);
      // The muxer may choose its own time base when the header is written. Going from 1/12 to
      // 1/1000 second, a timestamp of 6 becomes 500.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // This call takes over the packet's data and leaves the packet blank, so it can be reused
      // without an unref.
      rc = av_interleaved_write_frame(format, packet);
      if (rc < 0) return fail(QStringLiteral("writing"), rc);
    }
  }

  // Encodes sound up to the given number of samples (or all of it), padding
  // the last frame with silence.
  bool writeSoundUntil(size_t until) {
    if (!audioCodec) return true;
    // A track shorter than the pictures simply runs out here, and later calls write nothing.
    until = std::min(until, sound.size());
    const size_t frameSize = static_cast<size_t>(audioCodec->frame_size);
    // Sound goes out in whole encoder frames, so it may run past the mark. With frames of 2048
    // samples and a mark of 3675, two frames are written and soundWritten stands at 4096.
    while (soundWritten < until) {
      // The encoder may still hold a reference to the previous buffer, and writing into it would
      // change sound already handed over.
      if (av_frame_make_writable(audioFrame) < 0) return fail(QStringLiteral("audio frame"));
      auto* out = reinterpret_cast<float*>(audioFrame->data[0]);
      // The limit is what is left of the track, not `until`, so silence is added just at the very
      // end.
      const size_t n = std::min(frameSize, sound.size() - soundWritten);
      std::copy_n(sound.begin() + static_cast<ptrdiff_t>(soundWritten), n, out);
      std::fill(out + n, out + frameSize, 0.0f);
      audioFrame->pts = static_cast<int64_t>(soundWritten);
      soundWritten += n;
      if (!encode(audioCodec, audioStream, audioFrame)) return false;
    }
    return true;
  }

  // Adds the video stream and prepares its encoder, the reusable YUV frame and the colour
  // converter. It must run before the header is written, because the header describes the stream.
  bool openVideo(const VideoFormat& video) {
    const bool wmv = video.codec == VideoFormat::Codec::Wmv2;
    const AVCodec* codec = avcodec_find_encoder(wmv ? AV_CODEC_ID_WMV2 : AV_CODEC_ID_MPEG4);
    if (!codec) return fail(QStringLiteral("no video encoder"));
    videoStream = avformat_new_stream(format, nullptr);
    videoCodec = avcodec_alloc_context3(codec);
    if (!videoStream || !videoCodec) return fail(QStringLiteral("out of memory"));
    videoCodec->width = video.size.width();
    videoCodec->height = video.size.height();
    // One tick is one picture, which lets addFrame use a plain counter as the timestamp.
    videoCodec->time_base = AVRational{1, video.fps};
    videoCodec->framerate = AVRational{video.fps, 1};
    videoCodec->pix_fmt = AV_PIX_FMT_YUV420P;
    videoCodec->gop_size = video.keyInterval;
    // Without B-frames the packets leave the encoder in display order.
    videoCodec->max_b_frames = 0;
    videoCodec->flags |= AV_CODEC_FLAG_QSCALE;
    // Quality is given in lambda units, 118 for each quantizer step, so a quantizer of 4 becomes
    // 472.
    videoCodec->global_quality = FF_QP2LAMBDA * video.quantizer;
    videoCodec->flags |= AV_CODEC_FLAG_BITEXACT;
    // The XviD tag is the one most AVI players know for MPEG-4 Part 2.
    if (!wmv) videoCodec->codec_tag = MKTAG('X', 'V', 'I', 'D');
    // Some containers keep the codec's setup data in the file header. The encoder has to know this
    // before it is opened.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) videoCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int rc = avcodec_open2(videoCodec, codec, nullptr);
    if (rc < 0) return fail(QStringLiteral("opening the video encoder"), rc);
    // Copied after opening, because the encoder fills in its setup data there.
    avcodec_parameters_from_context(videoStream->codecpar, videoCodec);
    videoStream->time_base = videoCodec->time_base;
    videoStream->avg_frame_rate = videoCodec->framerate;

    videoFrame = av_frame_alloc();
    if (!videoFrame) return fail(QStringLiteral("out of memory"));
    videoFrame->format = AV_PIX_FMT_YUV420P;
    videoFrame->width = video.size.width();
    videoFrame->height = video.size.height();
    // The buffer is sized from the format, width and height set just above.
    rc = av_frame_get_buffer(videoFrame, 0);
    if (rc < 0) return fail(QStringLiteral("video frame"), rc);
    // QImage's RGB32 is a native-endian 0xAARRGGBB word, FFmpeg's RGB32.
    scaler = sws_getContext(video.size.width(), video.size.height(), AV_PIX_FMT_RGB32,
                            video.size.width(), video.size.height(), AV_PIX_FMT_YUV420P,
                            SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr,
                            nullptr);
    if (!scaler) return fail(QStringLiteral("no colour converter"));
    return true;
  }

  bool openAudio(const AudioFormat& audio) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_WMAV2);
    if (!codec) return fail(QStringLiteral("no audio encoder"));
    audioStream = avformat_new_stream(format, nullptr);
    audioCodec = avcodec_alloc_context3(codec);
    if (!audioStream || !audioCodec) return fail(QStringLiteral("out of memory"));
    // With a single channel, planar floats are one plain row of samples, so writeSoundUntil can
    // copy straight into data[0].
    audioCodec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    audioCodec->sample_rate = audio.sampleRate;
    audioCodec->bit_rate = audio.bitRate;
    av_channel_layout_default(&audioCodec->ch_layout, 1);
    audioCodec->time_base = AVRational{1, audio.sampleRate};
    audioCodec->flags |= AV_CODEC_FLAG_BITEXACT;
    if (format->oformat->flags & AVFMT_GLOBALHEADER) audioCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int rc = avcodec_open2(audioCodec, codec, nullptr);
    if (rc < 0) return fail(QStringLiteral("opening the audio encoder"), rc);
    avcodec_parameters_from_context(audioStream->codecpar, audioCodec);
    audioStream->time_base = audioCodec->time_base;

    audioFrame = av_frame_alloc();
    if (!audioFrame) return fail(QStringLiteral("out of memory"));
    audioFrame->format = audioCodec->sample_fmt;
    audioFrame->sample_rate = audio.sampleRate;
    // The encoder decides its frame size while it is opened, so the frame cannot be allocated
    // earlier.
    audioFrame->nb_samples = audioCodec->frame_size;
    av_channel_layout_copy(&audioFrame->ch_layout, &audioCodec->ch_layout);
    rc = av_frame_get_buffer(audioFrame, 0);
    if (rc < 0) return fail(QStringLiteral("audio frame"), rc);
    return true;
  }
};

MediaWriter::MediaWriter() : d(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can delete Impl only where the type is complete.
MediaWriter::~MediaWriter() = default;

QString MediaWriter::error() const { return d->error; }

bool MediaWriter::open(const QString& path, const VideoFormat& video,
                       const std::optional<AudioFormat>& audio) {
  const QByteArray name = path.toUtf8();
  // The container is guessed from the extension of the path.
  int rc = avformat_alloc_output_context2(&d->format, nullptr, nullptr, name.constData());
  if (rc < 0) return d->fail(QStringLiteral("no container for %1").arg(path), rc);
  d->packet = av_packet_alloc();
  if (!d->packet) return d->fail(QStringLiteral("out of memory"));
  if (!d->openVideo(video)) return false;
  if (audio && !d->openAudio(*audio)) return false;
  // The file is created after both encoders have opened, so a missing encoder does not leave an
  // empty file behind.
  rc = avio_open(&d->format->pb, name.constData(), AVIO_FLAG_WRITE);
  if (rc < 0) return d->fail(QStringLiteral("cannot write %1").arg(path), rc);
  // Leave out the encoder's version string so that the files only change
  // when their pictures do.
  d->format->flags |= AVFMT_FLAG_BITEXACT;
  rc = avformat_write_header(d->format, nullptr);
  if (rc < 0) return d->fail(QStringLiteral("writing the header"), rc);
  d->headerWritten = true;
  return true;
}

bool MediaWriter::setSoundTrack(const std::vector<float>& samples, int sampleRate) {
  if (!d->audioCodec) return d->fail(QStringLiteral("the file has no audio stream"));
  AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
  SwrContext* resampler = nullptr;
  // The input counts as interleaved and the output as planar, but for mono both are a single row,
  // so one pointer for each is enough.
  int rc = swr_alloc_set_opts2(&resampler, &mono, AV_SAMPLE_FMT_FLTP, d->audioCodec->sample_rate,
                               &mono, AV_SAMPLE_FMT_FLT, sampleRate, 0, nullptr);
  if (rc < 0 || swr_init(resampler) < 0) {
    swr_free(&resampler);
    return d->fail(QStringLiteral("no resampler"), rc);
  }
  const int inCount = static_cast<int>(samples.size());
  // Upper estimate of the output with 1024 samples to spare. 1000 samples at 22050 Hz come to
  // about 2000 at 44100 Hz.
  const int outCapacity = swr_get_out_samples(resampler, inCount) + 1024;
  d->sound.assign(static_cast<size_t>(outCapacity), 0.0f);
  auto* out = reinterpret_cast<uint8_t*>(d->sound.data());
  const auto* in = reinterpret_cast<const uint8_t*>(samples.data());
  const int converted = swr_convert(resampler, &out, outCapacity, &in, inCount);
  int total = std::max(converted, 0);
  if (converted >= 0) {
    uint8_t* rest = reinterpret_cast<uint8_t*>(d->sound.data() + total);
    // A resampler holds back some samples for its filter. Calling it without input brings them
    // out, placed directly behind the first part.
    const int tail = swr_convert(resampler, &rest, outCapacity - total, nullptr, 0);
    total += std::max(tail, 0);
  }
  swr_free(&resampler);
  if (converted < 0) return d->fail(QStringLiteral("resampling"), converted);
  // Cuts off the unused capacity, which would otherwise be encoded as silence.
  d->sound.resize(static_cast<size_t>(total));
  return true;
}

bool MediaWriter::addFrame(const QImage& frame) {
  if (!d->headerWritten) return d->fail(QStringLiteral("not open"));
  // The colour converter was set up for this pixel layout, so other formats are converted first.
  const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
  if (rgb.width() != d->videoCodec->width || rgb.height() != d->videoCodec->height)
    return d->fail(QStringLiteral("frame of the wrong size"));
  if (av_frame_make_writable(d->videoFrame) < 0) return d->fail(QStringLiteral("video frame"));
  const uint8_t* src[1] = {rgb.constBits()};
  const int srcStride[1] = {static_cast<int>(rgb.bytesPerLine())};
  sws_scale(d->scaler, src, srcStride, 0, rgb.height(), d->videoFrame->data,
            d->videoFrame->linesize);
  d->videoFrame->pts = d->framesWritten++;
  // With a fixed quantizer the encoder takes the quality from each frame.
  d->videoFrame->quality = d->videoCodec->global_quality;
  if (!d->encode(d->videoCodec, d->videoStream, d->videoFrame)) return false;
  if (!d->audioCodec) return true;
  // Keep the sound level with the pictures so the muxer can interleave.
  const auto until = av_rescale_q(d->framesWritten, d->videoCodec->time_base, d->audioCodec->time_base);
  return d->writeSoundUntil(static_cast<size_t>(until));
}

bool MediaWriter::finish() {
  if (!d->headerWritten || d->finished) return d->fail(QStringLiteral("not open"));
  if (!d->encode(d->videoCodec, d->videoStream, nullptr)) return false;
  if (d->audioCodec) {
    // Sound that outlasts the last picture is still written in full, before the audio encoder is
    // drained.
    if (!d->writeSoundUntil(d->sound.size())) return false;
    if (!d->encode(d->audioCodec, d->audioStream, nullptr)) return false;
  }
  // Set before the trailer is written, so the destructor does not try a second time if that fails.
  d->finished = true;
  const int rc = av_write_trailer(d->format);
  if (rc < 0) return d->fail(QStringLiteral("writing the trailer"), rc);
  return true;
}

}  // namespace clips
