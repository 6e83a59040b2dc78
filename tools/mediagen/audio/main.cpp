// gen_audio: writes the tunes (MIDI) and sound effects (WAV) of the media kit.
//   gen_audio <output folder> [file names...]   (no names: all of them)
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <optional>
#include <cmath>
#include <cstdio>
#include <exception>
#include <set>
#include <string>

#include "effects.h"
#include "midi.h"
#include "tunes.h"
#include "wav.h"

namespace {

// The soundfonts the program's music player looks for, best first.
const char* const kSoundfonts[] = {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                   "/usr/share/sounds/sf2/TimGM6mb.sf2"};

// How loud a tune sounds in the program: rendered by FluidSynth at the
// player's gain and measured like the effects. Nothing when FluidSynth or a
// soundfont is missing: the tunes are written all the same.
std::optional<double> tuneLoudness(const std::string& midiPath) {
  QString soundfont;
  for (const char* candidate : kSoundfonts)
    if (QFileInfo::exists(candidate)) {
      soundfont = candidate;
      break;
    }
  QTemporaryDir dir;
  if (soundfont.isEmpty() || !dir.isValid()) return std::nullopt;
  const QString wavPath = dir.filePath("tune.wav");
  QProcess synth;
  synth.start("fluidsynth", {"-n", "-i", "-q", "-g", "0.5", "-r", QString::number(audio::kRate), "-O", "s16", "-T",
                             "wav", "-F", wavPath, soundfont, QString::fromStdString(midiPath)});
  if (!synth.waitForFinished(120000) || synth.exitStatus() != QProcess::NormalExit || synth.exitCode() != 0)
    return std::nullopt;
  const std::optional<audio::PcmSound> pcm = audio::readWav(wavPath.toStdString());
  if (!pcm || pcm->sampleRate != audio::kRate || pcm->samples.empty()) return std::nullopt;
  std::vector<audio::Signal> channels(size_t(pcm->channels));
  for (size_t i = 0; i < pcm->samples.size(); ++i)
    channels[i % channels.size()].push_back(float(pcm->samples[i]) / 32768.0f);
  return audio::integratedLoudness(channels);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: gen_audio <output folder> [file names...]\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.mkpath(".")) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  const std::set<std::string> wanted(argv + 2, argv + argc);
  auto selected = [&](const std::string& name) { return wanted.empty() || wanted.count(name) > 0; };
  auto pathOf = [&](const std::string& name) { return out.filePath(QString::fromStdString(name)).toStdString(); };

  int failures = 0;
  for (const audio::Tune& tune : audio::allTunes()) {
    if (!selected(tune.fileName)) continue;
    try {
      const audio::MidiSong song = tune.build();
      if (!audio::writeMidi(pathOf(tune.fileName), song)) throw std::runtime_error("cannot write the file");
      std::printf("%-16s %6.1f s  %zu tracks", tune.fileName.c_str(), song.seconds(), song.tracks.size());
      if (const std::optional<double> lufs = tuneLoudness(pathOf(tune.fileName))) {
        // The tunes are levelled by hand in tunes.cpp; say when one drifts from the effects.
        const bool inLine = std::abs(*lufs - audio::kEffectLoudnessLufs) <= 2.0;
        std::printf("  %6.1f LUFS played%s", *lufs, inLine ? "" : "  (not in line with the effects)");
      }
      std::printf("\n");
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", tune.fileName.c_str(), e.what());
      ++failures;
    }
  }
  for (const audio::Effect& effect : audio::allEffects()) {
    if (!selected(effect.fileName)) continue;
    try {
      audio::Signal signal = effect.build();
      audio::normalizeLoudness(signal, audio::kEffectLoudnessLufs, audio::kEffectCeilingDb);
      if (!audio::writeWav(pathOf(effect.fileName), audio::toPcm(signal))) throw std::runtime_error("cannot write the file");
      std::printf("%-16s %6.2f s  %6.1f LUFS  peak %5.1f dBFS\n", effect.fileName.c_str(),
                  double(signal.size()) / audio::kRate, audio::effectLoudness(signal), audio::peakDb(signal));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", effect.fileName.c_str(), e.what());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
