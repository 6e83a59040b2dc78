// Every media file the screens name lies in the kit under its exact name and
// opens with the loader the program uses for it: pictures with the Qt
// platform's picture loader, animations with the frame splitter, sound
// effects with SDL's WAV reader, tunes with the FluidSynth player, clips and
// the film with FFmpeg. A file that is not there fails the test.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fluidsynth.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "gui_app.h"
#include "lesson/anim_gif.h"
#include "platform/qt/midi_player.h"
#include "platform/qt/qt_platform.h"

namespace kd::test {
namespace {

namespace fs = std::filesystem;

// Picks the check that a list of files goes through. The test at the end walks kKit, switches on
// this value and calls the matching ...Problem function, which answers with a sentence or with ""
// when the file is fine. A new value needs a check, a case in that switch and an entry in kKit.
enum class Loader { Picture, Animation, Clip, Tune, Sound };

// One folder can hold files for two loaders, so "Beeld2" and "Geluid" each appear twice in kKit,
// once per loader.
struct Folder {
  const char* name;
  Loader loader;
  // Written in UTF-8 and in the exact upper and lower case of the file on disk; on a
  // case-sensitive file system "pijld.gif" would not match "pijlD.gif".
  std::vector<const char*> files;
};

const Folder kKit[] = {
    {"Beeld", Loader::Picture,
     {"boeien.gif",      "boekhandel.jpg",  "bloot2.gif",       "bloot3.gif",     "café.gif",
      "carcrash.jpg",    "casino.jpg",      "casino2.gif",      "cd.gif",         "chatkamer.gif",
      "chatkamer2.gif",  "chatten1.gif",    "chatten2.gif",     "computer.gif",   "computer2.gif",
      "computervirus.gif", "dierenleed.jpg", "download1.gif",   "download2.gif",  "download3.gif",
      "drankje.wmf",     "fietser2.gif",    "fietswinkel.jpg",  "geweld.jpg",     "gordijn.gif",
      "hondje.gif",      "hotline.gif",     "illegaal.jpg",     "internet.gif",   "internet2.gif",
      "internet3.jpg",   "internet7.gif",   "kinderen2.gif",    "kleurplaat.gif", "kleurplaat2.gif",
      "kluis.gif",       "monitorA.gif",    "monitorB.gif",     "monitorC.gif",   "naakt1.jpg",
      "naakt4.jpg",      "oorlog.jpg",      "pcmuis.gif",       "pijlD.gif",      "pijlD2.gif",
      "pijlD3.gif",      "pijlD4.gif",      "pijlD5.gif",       "pijlU.gif",      "popup.gif",
      "popup2.gif",      "popup5.gif",      "popup6.gif",       "popup7.gif",     "registreren.gif",
      "rekenweb.gif",    "schoenen.gif",    "schoenmaker.jpg",  "schrik.jpg",     "sluiten.gif",
      "smiley.gif",      "sofieke.gif",     "softFOUT.wmf",     "softOK.wmf",     "spook.wmf",
      "surfen.gif",      "surfen2.gif",     "surfsafe.gif",     "tong.gif",       "vampier.wmf",
      "virus3.gif",      "virus4.gif",      "virus5.jpg",       "volgende.gif",   "vorige.gif",
      "warning.gif",     "webcam1.jpg",     "webcam2.jpg",      "webcam3.gif",    "website.gif",
      "websiteA.gif",    "websiteA2.gif",   "websiteB.gif",     "websiteC.gif",   "zabo8.gif"}},
    {"Beeld2", Loader::Animation,
     {"band.gif", "beer.gif", "book.gif", "copyrights.gif", "cyberhate.gif", "educator.gif",
      "fiezie.gif", "globe.gif", "grappig.gif", "kleuren.gif", "leejoo.gif", "man.gif", "plopogen.gif",
      "PornAlert.gif", "rekenen.gif", "schedel2.gif", "telefoon.gif", "webmaster.gif"}},
    {"Beeld2", Loader::Clip,
     {"copypc-to-pc.avi", "examine certificate.avi", "extract3.avi", "fast clock.avi", "filemove.avi",
      "findcomp.avi", "findfile.avi", "iftwtoweb.avi", "mouse.avi", "search internet.avi",
      "botnetfilm_nl.wmv"}},
    {"Geluid", Loader::Tune,
     {"ballet.mid", "cooleys.mid", "duits.mid", "furelise2.mid", "highreel.mid", "pipeswed.mid",
      "singingrain.mid", "wilucome.mid"}},
    {"Geluid", Loader::Sound,
     {"applaus2.wav", "fout2.wav", "geest.wav", "giddylaugh.wav", "goed.wav", "intro.wav", "kassa.wav",
      "klik.wav", "lachen2.wav", "ohhh.wav", "ohno.wav", "telefoon.wav", "uhoh.wav"}},
};

// Reads in binary mode, so no byte is translated. A file that cannot be opened gives an empty
// string, not an error.
std::string readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each check returns what is wrong with the file, or "" when it is fine.

std::string pictureProblem(QtPlatform& platform, const fs::path& path) {
  const Picture picture = platform.loadPicture(path.string());
  if (!picture) return "the picture loader cannot decode it";
  // A decoded picture without width or height would show nothing, so it counts as a problem too.
  if (picture->width <= 0 || picture->height <= 0) return "it decodes to an empty picture";
  return "";
}

// The frames a GIF decoder shows, one after another, with their delays.
struct ReaderFrame {
  QImage image;
  int delayMs;
};

// Serves as the yardstick for the frame splitter: Qt's own GIF reader goes through the same bytes
// and gives each frame as it looks on top of the frames before it.
std::vector<ReaderFrame> readerFrames(const std::string& bytes) {
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  // The buffer reads from data without owning it, and the reader from the buffer, so both have to
  // outlive the reader.
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  const int count = reader.imageCount();
  std::vector<ReaderFrame> frames;
  for (int k = 0; k < count; ++k) {
    const QImage image = reader.read();
    // Stops at the first frame that does not decode. The list is then shorter than the GIF claims,
    // which the caller can notice as a different number of frames.
    if (image.isNull()) break;
    // The delay is asked after read(), so it belongs to the frame just read. The fixed pixel
    // format matters because QImage treats images of different formats as unequal.
    frames.push_back({image.convertToFormat(QImage::Format_ARGB32), reader.nextImageDelay()});
  }
  return frames;
}

// The splitter must find the decoder's frames and delays, and since the
// program shows every frame on its own, each must look as the decoder shows
// it after the frames before.
std::string animationProblem(const fs::path& path) {
  // A fake platform catches the message the splitter shows on refusal, while the decoder plugged
  // in below is the real one, so the frames hold true pixels.
  FakePlatform platform;
  platform.decoder = [](std::span<const std::uint8_t> bytes) { return decodePictureBytes(bytes, "memory"); };
  Runtime runtime{platform};
  ScreenDef def;
  def.name = "frmKit";
  // The screen holds just the controls that the splitter needs; laadGif fills the array imgAnimGif
  // with one control per frame.
  def.controls = animGifControls({0, 0, 1500, 1500});
  Screen screen{runtime, def};
  ControlArray& frames = screen.arr("imgAnimGif");
  int laatsteFrame = -1;
  if (!laadGif(screen, path.string(), frames, laatsteFrame))
    return "the splitter refuses it: " + (platform.messages.empty() ? "" : platform.messages[0].text);

  const std::vector<ReaderFrame> expected = readerFrames(readWhole(path));
  // A single frame would be a still picture, which does not belong in the animation list.
  if (expected.size() < 2) return "a GIF decoder finds no animation in it";
  // Checked before the loop, which uses one index k for both lists and would run past the end of
  // expected if the splitter had found more frames.
  if (frames.count() != static_cast<int>(expected.size()))
    return "split into " + std::to_string(frames.count()) + " frames, a GIF decoder finds " +
           std::to_string(expected.size());
  for (int k = 0; k < frames.count(); ++k) {
    const std::string frame = "frame " + std::to_string(k);
    // The splitter keeps a frame's delay in its control's tag as decimal text, so a delay of 100
    // ms must read "100".
    if (frames[k].tag() != std::to_string(expected[k].delayMs))
      return frame + " waits " + frames[k].tag() + " ms, a GIF decoder " + std::to_string(expected[k].delayMs);
    // A GIF frame may redraw just a corner and rely on what is already there. The splitter's
    // picture must hold the complete image, as it is shown without the others beneath it.
    if (imageOf(frames[k].picture()).convertToFormat(QImage::Format_ARGB32) != expected[k].image)
      return frame + " on its own looks different from the animation's " + frame;
  }
  return "";
}

std::string soundProblem(const fs::path& path) {
  const std::string bytes = readWhole(path);
  SDL_AudioSpec spec;
  Uint8* samples = nullptr;
  Uint32 length = 0;
  // SDL reads straight from bytes without copying them, so the string must live until the call
  // returns. The 1 tells SDL to close the memory stream itself, also when loading fails.
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec, &samples,
                      &length))
    return std::string("SDL cannot read it: ") + SDL_GetError();
  // SDL allocated the samples, so SDL has to free them. The length was stored separately and can
  // still be checked afterwards.
  SDL_FreeWAV(samples);
  if (length == 0) return "it holds no sound";
  return "";
}

// The tune must be a MIDI file that the music player takes and that sounds
// within its first seconds.
std::string tuneProblem(const fs::path& path) {
  if (!fluid_is_midifile(path.c_str())) return "FluidSynth does not take it for a MIDI file";
  media::MidiPlayer player(nullptr);
  // Without a soundfont no tune can sound, so this reports the machine's setup and does not blame
  // the file.
  if (!player.hasSoundfont()) return "no General MIDI soundfont installed";
  // Setting the file name is enough to start playing: there is no separate play call before the
  // state is checked.
  player.setFileName(path.string());
  if (player.playState() != MediaPlayer::kPlaying) return "the music player does not play it";
  // Room for 1024 stereo frames, two floats each.
  std::vector<float> block(2 * 1024);
  // Four seconds at 44100 frames per second are 176400 frames, so at most 173 blocks of 1024 are
  // rendered; the function returns at the first audible sample.
  for (int rendered = 0; rendered < 44100 * 4; rendered += 1024) {
    // Cleared before each block, so that nothing left from the last one can pass for sound.
    std::fill(block.begin(), block.end(), 0.0f);
    player.render(block.data(), 1024);
    // Anything above 1e-4 counts as sound, about 80 dB below full scale; tiny rounding noise stays
    // under it.
    for (float sample : block)
      if (std::fabs(sample) > 1e-4f) return "";
  }
  return "it stays silent for four seconds";
}

// Opens the file with FFmpeg and decodes its first video picture.
std::string clipProblem(const fs::path& path) {
  AVFormatContext* rawFormat = nullptr;
  if (avformat_open_input(&rawFormat, path.c_str(), nullptr, nullptr) < 0) return "FFmpeg cannot open it";
  // Holds the address of rawFormat, because avformat_close_input takes a pointer to the pointer.
  // It is created after the open succeeds; a failed open leaves nothing to close.
  std::unique_ptr<AVFormatContext*, void (*)(AVFormatContext**)> format(&rawFormat, avformat_close_input);
  if (avformat_find_stream_info(rawFormat, nullptr) < 0) return "FFmpeg finds no streams";
  const AVCodec* codec = nullptr;
  const int stream = av_find_best_stream(rawFormat, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (stream < 0 || !codec) return "it has no video stream FFmpeg can decode";

  // FFmpeg's free functions want the address of a pointer, so each lambda passes that of its own
  // parameter. These objects go in reverse order, before the format context they were set up from.
  std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> decoder(
      avcodec_alloc_context3(codec), [](AVCodecContext* c) { avcodec_free_context(&c); });
  std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(av_packet_alloc(), [](AVPacket* p) { av_packet_free(&p); });
  std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); });
  // The stream's parameters have to be in the context before the codec is opened, since many
  // codecs need their size or extra data at that point.
  if (avcodec_parameters_to_context(decoder.get(), rawFormat->streams[stream]->codecpar) < 0 ||
      avcodec_open2(decoder.get(), codec, nullptr) < 0)
    return "its video codec does not open";
  while (av_read_frame(rawFormat, packet.get()) >= 0) {
    // Remembered now, because av_packet_unref resets the packet's fields, stream_index among them.
    const bool ours = packet->stream_index == stream;
    if (ours) avcodec_send_packet(decoder.get(), packet.get());
    // Runs for packets of other streams too, since av_read_frame hands over a new reference each
    // time. The decoder keeps its own reference to what it was sent.
    av_packet_unref(packet.get());
    // A decoder may want several packets before it gives a picture; a failure here just moves on
    // to the next packet.
    if (ours && avcodec_receive_frame(decoder.get(), frame.get()) == 0)
      return frame->width > 0 && frame->height > 0 ? "" : "its first picture is empty";
  }
  // An empty packet tells the decoder that the input has ended, so it hands out pictures it was
  // still holding back. A very short clip may give its first one only here.
  avcodec_send_packet(decoder.get(), nullptr);
  if (avcodec_receive_frame(decoder.get(), frame.get()) == 0) return "";
  return "no video picture decodes";
}

TEST(MediaKit, EveryNamedFileIsThereAndOpensWithTheProgramsLoader) {
  // Has to come before QtPlatform is constructed, as Qt needs its application object before fonts
  // can be used.
  ensureGuiApp();  // the Qt platform sets up its fonts
  QtPlatform qt;
  // Missing files are gathered and reported together at the end, so one run names them all instead
  // of stopping at the first.
  std::vector<std::string> missing;
  for (const Folder& folder : kKit) {
    for (const char* name : folder.files) {
      // u8path reads the name as UTF-8, which "café.gif" needs.
      const fs::path path = fs::path(KLAVERDAK_ASSETS) / folder.name / fs::u8path(name);
      SCOPED_TRACE(path.string());
      if (!fs::is_regular_file(path)) {
        missing.push_back(std::string(folder.name) + "/" + name);
        continue;
      }
      std::string problem;
      switch (folder.loader) {
        case Loader::Picture: problem = pictureProblem(qt, path); break;
        case Loader::Animation: problem = animationProblem(path); break;
        case Loader::Clip: problem = clipProblem(path); break;
        case Loader::Tune: problem = tuneProblem(path); break;
        case Loader::Sound: problem = soundProblem(path); break;
      }
      // EXPECT and not ASSERT, so one bad file does not keep the rest from being checked; the
      // trace above adds its path to the message.
      EXPECT_EQ(problem, "");
    }
  }
  std::string list;
  for (const std::string& name : missing) list += "\n  " + name;
  EXPECT_TRUE(missing.empty()) << missing.size() << " files of the kit are missing:" << list;
}

}  // namespace
}  // namespace kd::test
