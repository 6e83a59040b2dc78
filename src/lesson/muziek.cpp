#include "lesson/muziek.h"

#include <cmath>
#include <string>

#include "media/media_paths.h"
#include "model/runtime.h"
#include "model/screen.h"

namespace kd {

namespace {

constexpr const char* kTunes[] = {
    "wilucome.mid", "ballet.mid", "highreel.mid", "furelise2.mid",
    "duits.mid",    "singingrain.mid", "pipeswed.mid", "cooleys.mid",
};

ScreenDef musicHostDefinition() {
  ScreenDef def;
  def.name = "frmMuziek";
  def.caption = "MUZIEK";
  def.style = WindowStyle::Hidden;
  def.picture.clear();
  def.controls = {
      clipPlayer("MediaPlayer1", {480, 4560, 1092, 972}, 1),
      textBox("txtMuziek", "7", {1800, 720, 375, 375}),
      textBox("txtMuziek2", "7", {1800, 240, 375, 375}),
  };
  for (const char* tune : kTunes) def.media.push_back({MediaUse::Kind::Tune, tune});
  return def;
}

class FrmMuziek : public Screen {
 public:
  explicit FrmMuziek(Runtime& runtime) : Screen(runtime, musicHostDefinition()) {
    // Idle until first used: the hidden copies the main menu leaves behind
    // need no synthesiser.
    ctl("MediaPlayer1").setPlayer(std::make_unique<IdleMediaPlayer>());
  }

  // The host plays MIDI: on first use it gets the music player, play count 1.
  MediaPlayer& musicPlayer() {
    Control& control = ctl("MediaPlayer1");
    if (!realPlayer_) {
      control.setPlayer(platform().createMusicPlayer());
      control.player()->setPlayCount(1);
      realPlayer_ = true;
    }
    return *control.player();
  }

 private:
  bool realPlayer_ = false;

 protected:
  // The start tune begins, then the music is switched off and on again: the
  // tune is stopped and played anew from its beginning, so the pair changes
  // nothing that is heard. A tune that could not be opened leaves the player
  // neither playing nor stopped, and then both switches do nothing.
  void onLoad() override {
    startMuziek(runtime());
    muziekAanUit(runtime());
    muziekAanUit(runtime());
  }
};

// The shared host, loaded on first use.
Screen& host(Runtime& runtime) {
  Screen& h = runtime.shared("frmMuziek");
  runtime.load(h);
  return h;
}

MediaPlayer& player(Runtime& runtime) { return static_cast<FrmMuziek&>(host(runtime)).musicPlayer(); }

// The number a text box holds, as the old Val() read it: leading digits.
int textToNumber(const std::string& text) {
  try {
    return std::stoi(text);
  } catch (...) {
    return 0;
  }
}

}  // namespace

const char* tuneFile(int number) {
  if (number < 1 || number > 8) return "";
  return kTunes[number - 1];
}

ScreenEntry musicHostScreen() { return screenClass<FrmMuziek>(musicHostDefinition); }

void startMuziek(Runtime& runtime) {
  MediaPlayer& p = player(runtime);
  p.setPlayCount(1);  // the start tune plays once, whatever was chosen before
  p.setFileName(media::tunePath(runtime.platform(), kStartTune));
  p.play();
}

void muziekAanUit(Runtime& runtime) {
  MediaPlayer& p = player(runtime);
  if (p.playState() == MediaPlayer::kPlaying) {
    p.stop();
  } else if (p.playState() == MediaPlayer::kStopped) {
    p.play();
  }
}

bool muziekSpeelt(Runtime& runtime) { return player(runtime).playState() == MediaPlayer::kPlaying; }

void speelMuziek(Runtime& runtime) {
  Screen& h = host(runtime);
  MediaPlayer& p = player(runtime);
  p.stop();
  const int number = textToNumber(h.ctl("txtMuziek").caption());
  if (number >= 1 && number <= 8) p.setFileName(media::tunePath(runtime.platform(), tuneFile(number)));
  p.setPlayCount(kChosenTunePlayCount);
  p.play();
}

void andereMuziek(Runtime& runtime) {
  Screen& h = host(runtime);
  Control& chosen = h.ctl("txtMuziek");
  Control& previous = h.ctl("txtMuziek2");
  previous.setCaption(chosen.caption());
  do {
    const int number = static_cast<int>(std::floor(runtime.platform().rnd() * 7 + 1));
    chosen.setCaption(std::to_string(number));
  } while (chosen.caption() == previous.caption());
  speelMuziek(runtime);
}

}  // namespace kd
