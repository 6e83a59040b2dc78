// Renders each of the eight tunes twice, off-line: once with the whole
// sound font in memory (how the program used to load it) and once with the
// program's own music player, which reads only the samples of the
// instruments a tune uses. Compares their length and loudness (RMS), prints
// what each way of loading keeps in memory, and can write both renderings
// as WAV files to listen to.
//
//   tunecheck [--before FONT] [folder for the WAV files]
//
// With the same font both ways the renderings must be the same. With
// --before, the "before" rendering uses another font (the large FluidR3
// the program used to pick): then the tune must keep its length, its
// loudness within 6 dB, and its notes: in each 100 ms step the same pitch
// classes sound (the chroma of the two renderings, compared step by step,
// is on average as alike as given below; two different tunes are far
// less alike, which the check prints beside it).
//
// Exits with 1 when a tune renders differently.
#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lesson/muziek.h"
#include "media/media_files.h"
#include "platform/qt/audio_engine.h"
#include "platform/qt/midi_player.h"

namespace {

using kd::media::AudioSource;
// How alike (0..1) the notes of one tune in two fonts must be at least:
// between the same tune in FluidR3 and TimGM6mb we saw 0.77 to 0.90,
// between two different tunes at most 0.36.
constexpr double kSameNotes = 0.7;
constexpr int kBlock = 512;
constexpr std::size_t kLongestTuneFrames = std::size_t{AudioSource::kSampleRate} * 60 * 10;

long residentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// The whole sound font in memory, with the settings the player had before.
class WholeFontSynth {
 public:
  explicit WholeFontSynth(const std::string& soundfont) {
    settings_ = new_fluid_settings();
    fluid_settings_setnum(settings_, "synth.sample-rate", AudioSource::kSampleRate);
    fluid_settings_setnum(settings_, "synth.gain", 0.5);
    fluid_settings_setint(settings_, "player.reset-synth", 0);
    synth_ = new_fluid_synth(settings_);
    loaded_ = fluid_synth_sfload(synth_, soundfont.c_str(), 1) != FLUID_FAILED;
  }
  ~WholeFontSynth() {
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
  }
  bool loaded() const { return loaded_; }

  // The tune once, up to the moment its last event has been sent.
  std::vector<float> render(const std::vector<std::uint8_t>& tune) {
    fluid_synth_system_reset(synth_);
    fluid_player_t* player = new_fluid_player(synth_);
    fluid_player_add_mem(player, tune.data(), tune.size());
    fluid_player_play(player);
    std::vector<float> out;
    while (out.size() / 2 < kLongestTuneFrames) {
      out.resize(out.size() + kBlock * 2);
      float* block = out.data() + out.size() - kBlock * 2;
      fluid_synth_write_float(synth_, kBlock, block, 0, 2, block, 1, 2);
      if (fluid_player_get_status(player) == FLUID_PLAYER_DONE) break;
      const int length = fluid_player_get_total_ticks(player);
      if (length > 0 && fluid_player_get_current_tick(player) >= length) break;
    }
    delete_fluid_player(player);
    return out;
  }

 private:
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  bool loaded_ = false;
};

// The program's player, playing the tune once until it reports stopped;
// the rendering is kept in `out` when given.
void renderWithPlayer(kd::media::MidiPlayer& player, const std::string& path, std::vector<float>* out = nullptr) {
  player.setPlayCount(1);
  player.setFileName(path);
  std::vector<float> block(kBlock * 2);
  for (std::size_t frames = 0; player.playState() == kd::MediaPlayer::kPlaying && frames < kLongestTuneFrames;
       frames += kBlock) {
    std::fill(block.begin(), block.end(), 0.0f);
    player.render(block.data(), kBlock);
    if (out != nullptr) out->insert(out->end(), block.begin(), block.end());
  }
}

double rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += double{s} * s;
  return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// The loudness of what differs between the two renderings.
double differenceRms(const std::vector<float>& a, const std::vector<float>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += (double{a[i]} - b[i]) * (double{a[i]} - b[i]);
  return n == 0 ? 0 : std::sqrt(sum / static_cast<double>(n));
}

// How strongly each of the twelve pitch classes sounds in each 100 ms step
// of a stereo rendering: Goertzel filters on the notes of five octaves
// (C2 to B6), folded onto one octave and scaled to length 1.
using Chroma = std::array<double, 12>;
std::vector<Chroma> chroma(const std::vector<float>& stereo) {
  constexpr int kRate = AudioSource::kSampleRate / 2;  // mono, every other frame
  constexpr std::size_t kStep = kRate / 10;
  std::vector<float> mono;
  for (std::size_t i = 0; i + 3 < stereo.size(); i += 4) mono.push_back(stereo[i] + stereo[i + 1]);
  std::vector<double> coefficient;
  for (int note = 36; note < 96; ++note)
    coefficient.push_back(2 * std::cos(2 * M_PI * 440.0 * std::pow(2.0, (note - 69) / 12.0) / kRate));
  std::vector<Chroma> steps;
  for (std::size_t at = 0; at + kStep <= mono.size(); at += kStep) {
    Chroma c{};
    for (std::size_t k = 0; k < coefficient.size(); ++k) {
      double s1 = 0, s2 = 0;
      for (std::size_t i = at; i < at + kStep; ++i) {
        const double s0 = mono[i] + coefficient[k] * s1 - s2;
        s2 = s1, s1 = s0;
      }
      c[k % 12] += s1 * s1 + s2 * s2 - coefficient[k] * s1 * s2;
    }
    double length = 0;
    for (double v : c) length += v * v;
    length = std::sqrt(length);
    if (length > 0)
      for (double& v : c) v /= length;
    steps.push_back(c);
  }
  return steps;
}

// The average likeness (cosine) of two chroma runs over the steps where
// both sound.
double likeness(const std::vector<Chroma>& a, const std::vector<Chroma>& b) {
  double sum = 0;
  int counted = 0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    double dot = 0;
    for (int p = 0; p < 12; ++p) dot += a[i][p] * b[i][p];
    if (dot == 0) continue;  // a silent step
    sum += dot;
    ++counted;
  }
  return counted == 0 ? 0 : sum / counted;
}

void writeWav(const std::filesystem::path& file, const std::vector<float>& samples) {
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16), u16(1), u16(2), u32(AudioSource::kSampleRate), u32(AudioSource::kSampleRate * 4), u16(4), u16(16);
  out.write("data", 4);
  u32(bytes);
  for (float s : samples) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::filesystem::path tunes = std::filesystem::path(KLAVERDAK_ASSETS) / "Geluid";
  const std::string soundfont = kd::media::findSoundfont();
  if (soundfont.empty()) {
    std::fprintf(stderr, "no General MIDI sound font found\n");
    return 2;
  }
  std::string beforeFont = soundfont;
  std::string wavFolder;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--before" && i + 1 < argc)
      beforeFont = argv[++i];
    else
      wavFolder = argv[i];
  }
  const bool sameFont = beforeFont == soundfont;
  std::printf("sound font %s, before: %s\n", soundfont.c_str(), beforeFont.c_str());

  // What a player keeps once it has played every tune.
  long perInstrument = 0;
  {
    const long atStart = residentKiB();
    kd::media::MidiPlayer player(nullptr, soundfont);
    if (!player.hasSoundfont()) return 2;
    for (int number = 1; number <= 8; ++number)
      renderWithPlayer(player, (tunes / kd::tuneFile(number)).string());
    perInstrument = residentKiB() - atStart;
  }
  // A fresh player for the comparison, so both synths start alike.
  kd::media::MidiPlayer player(nullptr, soundfont);
  if (!player.hasSoundfont()) return 2;

  const long beforeWhole = residentKiB();
  WholeFontSynth whole(beforeFont);
  if (!whole.loaded()) return 2;
  const long wholeFont = residentKiB() - beforeWhole;

  std::printf("%-16s %12s %12s %10s %10s %10s %8s\n", "tune", "frames", "(before)", "rms", "(before)", "diff rms",
              "notes");
  bool same = true;
  std::vector<Chroma> previousNotes;
  double otherTunes = 0;  // the most alike two different tunes are
  for (int number = 1; number <= 8; ++number) {
    const char* name = kd::tuneFile(number);
    const std::vector<float> before = whole.render(kd::media::readFileFromDisk((tunes / name).string(), kd::file_cap::kTune).bytes);
    std::vector<float> now;
    renderWithPlayer(player, (tunes / name).string(), &now);
    const double difference = differenceRms(before, now);
    const std::vector<Chroma> nowNotes = chroma(now);
    const double notes = likeness(chroma(before), nowNotes);
    if (!previousNotes.empty()) otherTunes = std::max(otherTunes, likeness(previousNotes, nowNotes));
    previousNotes = nowNotes;
    const double loudness = rms(before) > 0 ? rms(now) / rms(before) : 0;
    const bool tuneSame = before.size() == now.size() &&
                          (sameFont ? std::abs(loudness - 1) <= 0.01 && difference <= 0.01 * rms(before)
                                    : loudness >= 0.5 && loudness <= 2 && notes >= kSameNotes);
    same = same && tuneSame;
    std::printf("%-16s %12zu %12zu %10.6f %10.6f %10.6f %8.3f%s\n", name, now.size() / 2, before.size() / 2,
                rms(now), rms(before), difference, notes, tuneSame ? "" : "  DIFFERS");
    if (!wavFolder.empty()) {
      const std::filesystem::path folder = wavFolder;
      std::filesystem::create_directories(folder);
      const std::string stem = std::filesystem::path(name).stem().string();
      writeWav(folder / (stem + "-whole.wav"), before);
      writeWav(folder / (stem + ".wav"), now);
    }
  }
  std::printf("notes alike: %.2f at least for the same tune, %.2f at most for two different tunes\n", kSameNotes,
              otherTunes);
  std::printf("memory: %ld MiB for the player with the eight tunes' instruments, %ld MiB for the whole font\n",
              perInstrument / 1024, wholeFont / 1024);
  return same ? 0 : 1;
}
