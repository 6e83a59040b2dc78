/*
 * Runs the program under test without a desktop: time moves only when told to, dialogs take
 * scripted answers, and sounds and players leave log entries instead of making noise. Timers wait
 * in a queue ordered by due time, and advancing the clock fires them on the caller's own stack.
 * Dialog answers, sound endings and screen code run either directly inside the call or from that
 * queue, so one test step can set off a chain of callbacks. Tests must fill scripts and file
 * tables before the code that reads them runs.
 */
#include "fake_platform.h"

#include "media/media_files.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "chapters/all_screens.h"

namespace kd::test {

// The key is (due time, id), so timers due at the same moment fire in the order they were started.
// A negative delay counts as 0, and even such a timer waits for the next advance.
Clock::TimerId VirtualClock::startOneShot(int ms, Callback callback) {
  const TimerId id = nextId_++;
  queue_.emplace(std::make_pair(now_ + std::max(ms, 0), id), std::move(callback));
  return id;
}

// The queue is sorted by due time, so finding an id takes a scan of it all. An id that has already
// fired or is unknown removes nothing.
void VirtualClock::cancel(TimerId id) {
  std::erase_if(queue_, [id](const auto& entry) { return entry.first.second == id; });
}

void VirtualClock::advance(std::int64_t ms) {
  const std::int64_t target = now_ + ms;
  while (!queue_.empty() && queue_.begin()->first.first <= target) {
    auto it = queue_.begin();
    // After a skip the clock can be past this due time already; max keeps it from running
    // backwards.
    now_ = std::max(now_, it->first.first);
    Callback callback = std::move(it->second);
    // The entry leaves the queue before its callback runs, so the callback may start or cancel
    // timers freely. One it starts that is due by the target still fires in this advance.
    queue_.erase(it);
    callback();
  }
  // A callback may have skipped beyond the target, for example by playing a sound.
  now_ = std::max(now_, target);
}

void FakeMediaPlayer::setFileName(const std::string& path) {
  file_ = path;
  platform_.log.push_back(kind_ + " file " + path);
  // Naming a file that exists starts it at once, without a call to play.
  state_ = platform_.missingFiles.contains(path) ? kStopped : kPlaying;
}

void FakeMediaPlayer::play() {
  platform_.log.push_back(kind_ + " play");
  if (!file_.empty() && !platform_.missingFiles.contains(file_)) state_ = kPlaying;
}

void FakeMediaPlayer::stop() {
  platform_.log.push_back(kind_ + " stop");
  state_ = kStopped;
}

namespace {
// The next scripted answer, or `otherwise` when the script has run out.
template <class T>
T nextAnswer(std::deque<T>& script, T otherwise) {
  if (script.empty()) return otherwise;
  T answer = std::move(script.front());
  script.pop_front();
  return answer;
}
}  // namespace

void FakePlatform::answer(std::function<void()> answering) {
  if (holdDialogs)
    openDialogs.push_back(std::move(answering));
  else
    answering();
}

void FakePlatform::showMessage(const std::string& text, int flags, const std::string& title, Answer answered) {
  messages.push_back({text, flags, title});
  log.push_back("message " + text);
  // The answer is drawn when the dialog opens, also when it is held open, so scripting one later
  // does not change it.
  const int given = nextAnswer(messageAnswers, (flags & mb::kYesNo) ? mb::kYes : mb::kOk);
  answer([answered = std::move(answered), given] {
    if (answered) answered(given);
  });
}

void FakePlatform::askInput(const std::string& prompt, const std::string& title, const std::string& defaultAnswer,
                            Typed answered) {
  inputs.push_back({prompt, title, defaultAnswer});
  log.push_back("input " + prompt);
  std::string typed = nextAnswer(inputAnswers, defaultAnswer);
  answer([answered = std::move(answered), typed = std::move(typed)] {
    if (answered) answered(typed);
  });
}

FileBytes FakePlatform::readFile(const std::string& path, std::size_t maxBytes) {
  if (auto it = files.find(path); it != files.end()) {
    // A file of exactly maxBytes is still read; one byte more gives Unreadable and no bytes.
    if (it->second.size() > maxBytes) return {FileBytes::Status::Unreadable, {}};
    return {FileBytes::Status::Ok, it->second};
  }
  return media::readFileFromDisk(path, maxBytes);
}

Picture FakePlatform::loadPicture(const std::string& path) {
  if (path.empty() || missingFiles.contains(path)) return nullptr;
  if (picturesFromDisk) {
    const FileBytes file = readFile(path, file_cap::kPicture);
    return file.status == FileBytes::Status::Ok ? decodePicture(file.bytes) : nullptr;
  }
  auto p = std::make_shared<PictureData>();
  p->width = 32;
  p->height = 32;
  p->source = path;
  return p;
}

Picture FakePlatform::decodePicture(std::span<const std::uint8_t> bytes) {
  if (decoder) return decoder(bytes);
  // Other pictures (JPEG, bitmap, metafile) are 32 x 32 when their
  // signature is right.
  const auto startsWith = [&](std::initializer_list<std::uint8_t> signature) {
    // The length is compared first, so that a short input is never read past its end.
    return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
  };
  if (startsWith({0xFF, 0xD8}) || startsWith({'B', 'M'}) || startsWith({0xD7, 0xCD, 0xC6, 0x9A}) ||
      startsWith({0x01, 0x00, 0x09, 0x00})) {
    auto p = std::make_shared<PictureData>();
    p->width = p->height = 32;
    p->source = "memory";
    return p;
  }
  // Enough of a GIF reader for the model: the logical screen size.
  if (bytes.size() < 10 || std::memcmp(bytes.data(), "GIF", 3) != 0) return nullptr;
  auto p = std::make_shared<PictureData>();
  // Low byte first: 0x40, 0x01 gives 64 + 256 = 320.
  p->width = bytes[6] | (bytes[7] << 8);
  p->height = bytes[8] | (bytes[9] << 8);
  p->source = "memory";
  return p;
}

// A rough Arial: half the point size per character, in twips.
Size FakePlatform::measureText(const std::string& text, const Font& font) {
  // Twenty twips to a point: at 8.25 points this is 165, so ten characters measure 825 wide and
  // 189 high.
  const int points20 = static_cast<int>(std::lround(font.size * 20));
  return {static_cast<int>(text.size()) * points20 / 2, points20 * 23 / 20};
}

double FakePlatform::rnd() {
  if (scriptPos_ < randomScript.size()) return randomScript[scriptPos_++];
  return random_.next();
}

void FakePlatform::playSound(std::span<const std::uint8_t> wav, std::function<void()> ended) {
  soundsPlayed.emplace_back(wav.begin(), wav.end());
  log.push_back("sound " + std::to_string(wav.size()));
  std::int64_t length = 0;
  if (wav.size() >= 44 && std::memcmp(wav.data(), "RIFF", 4) == 0) {
    const std::uint32_t byteRate = wav[28] | (wav[29] << 8) | (wav[30] << 16) | (wav[31] << 24);
    const std::uint32_t dataSize = wav[40] | (wav[41] << 8) | (wav[42] << 16) | (wav[43] << 24);
    // Bytes over bytes per second, in milliseconds: 11025 at 22050 gives 500. Without a usable
    // header the length stays 0 and the sound ends at once.
    if (byteRate > 0) length = static_cast<std::int64_t>(dataSize) * 1000 / byteRate;
  }
  if (soundsTakeTime && length > 0) {
    virtualClock.startOneShot(static_cast<int>(length), [ended = std::move(ended)] {
      if (ended) ended();
    });
    return;
  }
  // The clock moves before the ending is told, so a timer started there counts from the end of the
  // sound.
  virtualClock.skip(length);
  if (ended) ended();
}

std::unique_ptr<MediaPlayer> FakePlatform::createMusicPlayer() {
  return std::make_unique<FakeMediaPlayer>(*this, "music");
}
std::unique_ptr<MediaPlayer> FakePlatform::createClipPlayer() {
  return std::make_unique<FakeMediaPlayer>(*this, "clip");
}
std::unique_ptr<MediaPlayer> FakePlatform::createFilmPlayer() {
  return std::make_unique<FakeMediaPlayer>(*this, "film");
}

bool FakePlatform::logged(const std::string& entry) const { return logIndex(entry) >= 0; }

int FakePlatform::logIndex(const std::string& entry) const {
  for (size_t i = 0; i < log.size(); ++i)
    if (log[i] == entry) return static_cast<int>(i);
  return -1;
}

Program::Program() {
  runtime.setObserver(&view);
  chapterOf = registerAllScreens(runtime, SystemFacts{facts, belgianNumbers()});
}

// Throws when no screen is showing, so a test fails with a message instead of using a null
// pointer.
Screen& Program::visible() const {
  Screen* s = runtime.visibleScreen();
  if (!s) throw std::logic_error("no visible screen");
  return *s;
}

}  // namespace kd::test
