/*
 * Carries the program's platform calls to the page and brings the page's answers back. A question
 * answered later registers a callback with awaitHost and passes the number it gets to a host_
 * function. Pictures are decoded here, handed over under a rising id and kept in one cache that
 * loadPicture and decodePicture share. Background work runs from prefetch through workLater and
 * workNext, one step in an idle moment, and fills that cache ahead of need. The definitions must
 * be set before a screen's media is first asked for, since mediaOf keeps its first result.
 */
#include "platform/browser/web_platform.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

#include "lesson/anim_gif.h"
#include "lesson/screen_check.h"
#include "lesson/text_layout.h"
#include "media/media_files.h"
#include "media/picture_decoder.h"
#include "platform/browser/host_bridge.h"
#include "platform/browser/web_addresses.h"
#include "platform/browser/web_players.h"

// ---- what the program asks of the page (page/host.js) ----------------------

EM_JS(void, host_message, (int id, const char* text, int flags, const char* title), {
  kdHost.message(id, UTF8ToString(text), flags, UTF8ToString(title));
});
// UTF8ToString makes a JavaScript string during the call, so callers may pass the c_str() of a
// string that dies right after.
EM_JS(void, host_ask, (int id, const char* prompt, const char* title, const char* answer), {
  kdHost.ask(id, UTF8ToString(prompt), UTF8ToString(title), UTF8ToString(answer));
});
EM_JS(void, host_add_picture, (int id, int width, int height, const void* pixels), {
  kdHost.addPicture(id, width, height, pixels);
});
EM_JS(void, host_drop_picture, (int id), { kdHost.dropPicture(id); });
EM_JS(int, host_drawn_styles, (const char* family), { return kdHost.drawnStyles(UTF8ToString(family)); });
EM_JS(void, host_play_sound, (int id, const void* bytes, int size), { kdHost.playSound(id, bytes, size); });
EM_JS(int, host_face_ready, (const char* family), { return kdHost.faceReady(UTF8ToString(family)) ? 1 : 0; });
// `files` is the text missingFiles builds, one entry a line; `answer` is the awaitHost number that
// the page calls back.
EM_JS(void, host_fetch_files, (const char* files, int answer), { kdHost.fetchFiles(UTF8ToString(files), answer); });
EM_JS(void, host_prefetch_files, (const char* files, int answer), {
  kdHost.prefetchFiles(UTF8ToString(files), answer);
});
EM_JS(void, host_when_idle, (int answer), { kdHost.whenIdle(answer); });
EM_JS(void, host_open_url, (const char* url), { kdHost.openUrl(UTF8ToString(url)); });
EM_JS(void, host_quit, (), { kdHost.quit(); });
EM_JS(int, host_set_timeout, (int ms, int id), { return kdHost.setTimeout(ms, id); });
EM_JS(void, host_clear_timeout, (int handle), { clearTimeout(handle); });

namespace kd::web {

namespace {
// Counts up and is never reset, so a canvas dropped late cannot be mistaken for a newer picture's.
int lastPictureId = 0;


// The canvas keeps every decoded pixel, while width and height are the size the program lays out
// with: 200 pixels at scale 2 count as 100.
Picture toPagePicture(const media::DecodedPicture& decoded, const std::string& source, int scale) {
  auto picture = std::make_shared<WebPicture>();
  picture->id = ++lastPictureId;
  picture->pixelWidth = decoded.image.width;
  picture->pixelHeight = decoded.image.height;
  picture->width = decoded.image.width / scale;
  picture->height = decoded.image.height / scale;
  picture->hotX = decoded.hotX;
  picture->hotY = decoded.hotY;
  picture->source = source;
  host_add_picture(picture->id, decoded.image.width, decoded.image.height, decoded.image.pixels.data());
  return picture;
}
}  // namespace

// Runs when the last shared Picture lets go, so the canvas lives as long as anyone in the program
// still holds the picture.
WebPicture::~WebPicture() { host_drop_picture(id); }

// ---- clock -----------------------------------------------------------------

namespace {
// `handle` is the page's own timeout number, needed to clear it; the map's key is the awaitHost
// number, which doubles as the TimerId.
struct PendingTimer {
  int handle = 0;
  Clock::Callback callback;
};
std::map<Clock::TimerId, PendingTimer>& pendingTimers() {
  static std::map<Clock::TimerId, PendingTimer> timers;
  return timers;
}
}  // namespace

std::int64_t BrowserClock::nowMs() const { return static_cast<std::int64_t>(std::floor(emscripten_get_now())); }

Clock::TimerId BrowserClock::startOneShot(int ms, Callback callback) {
  const int id = awaitHost([](int timer, const std::string&) {
    auto& timers = pendingTimers();
    auto it = timers.find(static_cast<TimerId>(timer));
    if (it == timers.end()) return;
    // The callback is moved out and its entry erased before it runs, so it may start new timers,
    // and cancelling its own id finds nothing and does no harm.
    Callback due = std::move(it->second.callback);
    timers.erase(it);
    due();
  });
  // The entry is stored only after the page has been asked, which relies on the timeout firing
  // after this call returns: an earlier answer would find no entry and be lost. A negative delay
  // counts as 0.
  pendingTimers()[static_cast<TimerId>(id)] = {host_set_timeout(ms < 0 ? 0 : ms, id), std::move(callback)};
  return static_cast<TimerId>(id);
}

// An id that has already fired or was cancelled before has no entry and is ignored. Otherwise both
// sides are undone: the page's timeout and the waiting answer.
void BrowserClock::cancel(TimerId id) {
  auto& timers = pendingTimers();
  auto it = timers.find(id);
  if (it == timers.end()) return;
  host_clear_timeout(it->second.handle);
  timers.erase(it);
  forgetHost(static_cast<int>(id));
}

// ---- the platform ----------------------------------------------------------

void WebPlatform::quit() { host_quit(); }

void WebPlatform::showMessage(const std::string& text, int flags, const std::string& title, Answer answered) {
  const int id = awaitHost([answered = std::move(answered)](int value, const std::string&) {
    if (answered) answered(value);
  });
  host_message(id, text.c_str(), flags, title.c_str());
}

void WebPlatform::askInput(const std::string& prompt, const std::string& title, const std::string& defaultAnswer,
                           Typed answered) {
  const int id = awaitHost([answered = std::move(answered)](int, const std::string& text) {
    if (answered) answered(text);
  });
  host_ask(id, prompt.c_str(), title.c_str(), defaultAnswer.c_str());
}

// The kit's files never change once the page has them: a picture is known
// by its path.
Picture WebPlatform::loadPicture(const std::string& path) {
  // Only successes are stored. A picture whose file is not there yet gives null now and is tried
  // afresh at the next call.
  if (Picture known = pictures_.find(path)) return known;
  const KitPicture kit = kitPictureFor(path);
  const FileBytes file = media::readFileFromDisk(kit.path, file_cap::kPicture);
  if (!file.ok()) return nullptr;
  const std::optional<media::DecodedPicture> decoded = media::decodeRasterPicture(file.bytes);
  if (!decoded) return nullptr;
  Picture picture = toPagePicture(*decoded, path, kit.scale);
  pictures_.store(path, picture);
  return picture;
}

// An animation's frames, cut anew each time its screen loads, are known by
// their bytes.
Picture WebPlatform::decodePicture(std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (std::uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  // The prefix keeps frames apart from the paths that loadPicture stores in the same cache; the
  // byte count joins the hash so that two frames must agree in both to be taken for one.
  const std::string key = "frame:" + std::to_string(hash) + ":" + std::to_string(bytes.size());
  if (Picture known = pictures_.find(key)) return known;
  const std::optional<media::DecodedPicture> decoded = media::decodeRasterPicture(bytes);
  if (!decoded) return nullptr;
  Picture picture = toPagePicture(*decoded, "memory", 1);
  pictures_.store(key, picture);
  return picture;
}

Size WebPlatform::measureText(const std::string& text, const Font& font) {
  return measuredTextSize(text, font, twipsPerPixelX(), twipsPerPixelY());
}

FileBytes WebPlatform::readFile(const std::string& path, std::size_t maxBytes) {
  return media::readFileFromDisk(path, maxBytes);
}

// Worked out at the first call for a name, then kept. The reference stays good while other screens
// are added, because a std::map does not move its entries.
const WebPlatform::ScreenMedia& WebPlatform::mediaOf(std::string_view name) {
  auto it = media_.find(name);
  if (it == media_.end()) {
    ScreenMedia media;
    if (definitions_) {
      const ScreenDef definition = definitions_(name);
      media.files = mediaPathsOf(*this, definition);
      media.pictures = picturePathsOf(*this, definition);
      media.animations = animationPathsOf(*this, definition);
      for (const ControlDef& control : definition.controls) {
        const std::string family = familyFor(control.font.face);
        if (std::find(media.families.begin(), media.families.end(), family) == media.families.end())
          media.families.push_back(family);
      }
    }
    it = media_.emplace(std::string(name), std::move(media)).first;
  }
  return it->second;
}

// Only a yes is remembered; a file still missing is looked for again each time. With the error
// code, a failed lookup counts as missing instead of throwing.
bool WebPlatform::fetched(const std::string& file) {
  if (fetched_.contains(file)) return true;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return false;
  fetched_.insert(file);
  return true;
}

// Streamed files have no file to wait for and are left out. The rest give lines such as
// "/klaverdak/a.bmp", followed by the "face:" lines; an empty result means the screen can open
// now.
std::string WebPlatform::missingFiles(std::string_view name) {
  std::string missing;
  for (const std::string& path : mediaOf(name).files) {
    const std::optional<std::string> file = fetchedFileFor(path);
    if (file && !fetched(*file)) missing += *file + "\n";
  }
  // The page fetches a face when a screen that shows it may come next.
  for (const std::string& family : mediaOf(name).families)
    if (!host_face_ready(family.c_str())) missing += "face:" + family + "\n";
  return missing;
}

// The screen's files, and the lessons' web fonts its texts are laid out in.
void WebPlatform::whenScreenReady(std::string_view name, std::function<void()> ready) {
  // With nothing missing, `ready` runs inside this call, so the caller must be prepared for that.
  // Otherwise it runs at the page's answer, without a second look at which files came.
  const std::string missing = missingFiles(name);
  if (missing.empty()) {
    ready();
    return;
  }
  const int id = awaitHost([ready = std::move(ready)](int, const std::string&) { ready(); });
  host_fetch_files(missing.c_str(), id);
}

// Asked while a screen shows (the menu asks for every chapter), the
// fetching starts in the page's next idle moment, not in the click that
// showed the screen.
void WebPlatform::prefetch(std::string_view name) {
  queueOnce(nextScreens_, std::string(name));
  workLater();
}

void WebPlatform::startFetching(const std::string& name) {
  const std::string missing = missingFiles(name);
  if (missing.empty()) {
    warmPictures(name);
    return;
  }
  // The name is captured by value, since the caller's string is gone by the time the page answers.
  const int id = awaitHost([this, name](int, const std::string&) { warmPictures(name); });
  host_prefetch_files(missing.c_str(), id);
}

// One picture or animation frame at a time, each in a moment the page is
// idle: a click or a clip's next picture never waits behind them. One
// already decoded, or whose file has not come, is passed over.
void WebPlatform::warmPictures(std::string_view name) {
  const ScreenMedia& media = mediaOf(name);
  for (const std::string& path : media.pictures) queueOnce(coldPictures_, path);
  for (const std::string& path : media.animations) queueOnce(coldAnimations_, path);
  workLater();
}

// Refuses only what is still waiting. An item already taken out can be queued again, and workNext
// then passes over work that is done.
void WebPlatform::queueOnce(std::deque<std::string>& queue, std::string item) {
  if (std::find(queue.begin(), queue.end(), item) == queue.end()) queue.push_back(std::move(item));
}

// working_ is true while an idle moment has been asked for and not yet come, so at most one
// request is open however many items are queued.
void WebPlatform::workLater() {
  if (working_ ||
      (nextScreens_.empty() && coldPictures_.empty() && coldAnimations_.empty() && coldFrames_.empty()))
    return;
  working_ = true;
  host_when_idle(awaitHost([this](int, const std::string&) { workNext(); }));
}

bool WebPlatform::present(const std::string& path) {
  const std::optional<std::string> file = fetchedFileFor(path);
  return file && fetched(*file);
}

// Takes the first item that needs real work: next screens, then frames already split, then
// pictures, then animations to split. Frames come before the next split, so the raw frames of
// several animations do not pile up in memory.
void WebPlatform::workNext() {
  // Cleared first, so that startFetching can ask for the next idle moment through warmPictures;
  // the workLater at the end then finds it asked for and does nothing.
  working_ = false;
  for (bool done = false; !done;) {
    if (!nextScreens_.empty()) {
      const std::string name = std::move(nextScreens_.front());
      nextScreens_.pop_front();
      startFetching(name);
      done = true;
    } else if (!coldFrames_.empty()) {
      const std::string frame = std::move(coldFrames_.front());
      coldFrames_.pop_front();
      // The result is dropped on purpose: decodePicture has put it in the cache, where the same
      // bytes find it when the screen loads.
      decodePicture({reinterpret_cast<const std::uint8_t*>(frame.data()), frame.size()});
      done = true;
    } else if (!coldPictures_.empty()) {
      const std::string path = std::move(coldPictures_.front());
      coldPictures_.pop_front();
      // `continue` goes on to the next item within the same idle moment, as skipping costs next to
      // nothing. A skipped path is not put back.
      if (pictures_.find(path) || !present(path)) continue;
      loadPicture(path);
      done = true;
    } else if (!coldAnimations_.empty()) {
      const std::string path = std::move(coldAnimations_.front());
      coldAnimations_.pop_front();
      if (splitAnimations_.contains(path) || !present(path)) continue;
      // Marked before the file is read, so an animation that cannot be read is not tried again.
      splitAnimations_.insert(path);
      const FileBytes file = media::readFileFromDisk(path, file_cap::kAnimation);
      if (!file.ok()) continue;
      for (std::string& frame : gifFrameImages({reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()}))
        coldFrames_.push_back(std::move(frame));
      done = true;
    } else {
      done = true;
    }
  }
  workLater();
}

void WebPlatform::playSound(std::span<const std::uint8_t> wav, std::function<void()> ended) {
  // An empty sound ends at once: `ended` runs before this returns, and the page is not asked.
  if (wav.empty()) {
    if (ended) ended();
    return;
  }
  const int id = awaitHost([ended = std::move(ended)](int, const std::string&) {
    if (ended) ended();
  });
  // The page copies the bytes before this returns.
  host_play_sound(id, wav.data(), static_cast<int>(wav.size()));
}

std::unique_ptr<MediaPlayer> WebPlatform::createMusicPlayer() {
  return std::make_unique<StreamedPlayer>(StreamedPlayer::Kind::Music);
}
std::unique_ptr<MediaPlayer> WebPlatform::createClipPlayer() { return std::make_unique<WebClipPlayer>(clock_); }
std::unique_ptr<MediaPlayer> WebPlatform::createFilmPlayer() {
  return std::make_unique<StreamedPlayer>(StreamedPlayer::Kind::Film);
}

std::string pageFont(const Font& font) {
  static std::map<std::string, unsigned> drawn;
  const std::string family = familyFor(font.face);
  auto it = drawn.find(family);
  if (it == drawn.end()) it = drawn.emplace(family, static_cast<unsigned>(host_drawn_styles(family.c_str()))).first;
  return cssFont(font, it->second);
}

void WebPlatform::openUrl(const std::string& url) { host_open_url(url.c_str()); }


}  // namespace kd::web
