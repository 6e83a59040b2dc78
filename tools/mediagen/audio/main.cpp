// gen_audio: writes the tunes (MIDI) and sound effects (WAV) of the media kit.
//   gen_audio <output folder> [file names...]   (no names: all of them)
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <exception>
#include <set>
#include <string>

#include "effects.h"
#include "midi.h"
#include "tunes.h"
#include "wav.h"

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
      std::printf("%-16s %6.1f s  %zu tracks\n", tune.fileName.c_str(), song.seconds(), song.tracks.size());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", tune.fileName.c_str(), e.what());
      ++failures;
    }
  }
  for (const audio::Effect& effect : audio::allEffects()) {
    if (!selected(effect.fileName)) continue;
    try {
      audio::Signal signal = effect.build();
      audio::normalizePeak(signal, audio::kEffectPeakDb);
      if (!audio::writeWav(pathOf(effect.fileName), audio::toPcm(signal))) throw std::runtime_error("cannot write the file");
      std::printf("%-16s %6.2f s\n", effect.fileName.c_str(), double(signal.size()) / audio::kRate);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", effect.fileName.c_str(), e.what());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
