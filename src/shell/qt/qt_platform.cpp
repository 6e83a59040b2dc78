/*
 * Carries out the program's platform services with Qt: pictures, timers, dialogs, text sizes,
 * sound and film players, and the event loop. A picture's bytes are turned into a key and looked
 * up in a cache, and on a miss they are decoded and stored. Timers live in a table by id until
 * they fire or are cancelled. One audio engine, made on first use, serves the sounds, the music
 * player and the film player. The dialogs and font measurements need a running Qt application
 * object.
 */
#include "shell/qt/qt_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QImageReader>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>
#include <cstring>

#include "media/audio_engine.h"
#include "media/clip_player.h"
#include "media/wmf_reader.h"
#include "shell/qt/fonts.h"

// The pictures stored with the screens live in the program library.
static void initEmbeddedResources() { Q_INIT_RESOURCE(embedded); }

namespace kd {

// A null picture, or one that is not a QtPicture, gives a null image of 0 bytes. Copying a QImage
// shares its pixels, so returning it by value is cheap.
QImage imageOf(const Picture& picture) {
  if (auto q = std::dynamic_pointer_cast<const QtPicture>(picture)) return q->image;
  return {};
}

namespace {

constexpr std::uint8_t kWmfKey[] = {0xD7, 0xCD, 0xC6, 0x9A};

// The length is tested first, so memcmp does not read past the end of short input.
bool startsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic) {
  return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// A CUR file keeps the hot spot of its first image in the directory entry.
bool isCursor(std::span<const std::uint8_t> b) {
  // 22 bytes are the 6-byte header plus one 16-byte directory entry, so bytes 10 to 13 can be read
  // for the hot spot once this returns true.
  return b.size() >= 22 && b[0] == 0 && b[1] == 0 && b[2] == 2 && b[3] == 0;
}

}  // namespace

// Returns null when no image comes out, so callers have one test for damaged or unknown data. The
// source text is stored as given and plays no part in the decoding.
Picture decodePictureBytes(std::span<const std::uint8_t> bytes, const std::string& source) {
  auto picture = std::make_shared<QtPicture>();
  picture->source = source;
  if (startsWith(bytes, kWmfKey)) {
    picture->image = media::renderWmf(bytes);
  } else {
    // The buffer reads from this copy, so it has to stay alive until reader.read() is done.
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, isCursor(bytes) ? "cur" : QByteArray());
    // The reader gets no file name, so the content has to settle the format.
    reader.setDecideFormatFromContent(true);
    picture->image = reader.read();  // a GIF gives its first frame
    if (isCursor(bytes)) {
      // The low byte comes first: bytes 5 and 1 give 5 + 256 = 261.
      picture->hotX = bytes[10] | (bytes[11] << 8);
      picture->hotY = bytes[12] | (bytes[13] << 8);
    }
  }
  if (picture->image.isNull()) return nullptr;
  picture->width = picture->image.width();
  picture->height = picture->image.height();
  return picture;
}

// ---- clock -------------------------------------------------------------------

std::int64_t QtClock::nowMs() const {
  // Shared by all clocks and started by the first call, so the value counts from that moment. It
  // serves to measure differences, not the time of day.
  static QElapsedTimer started = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return started.elapsed();
}

// The callback runs from the event loop, not from this call. The lambda keeps the clock's address,
// so the clock must outlive its pending timers.
Clock::TimerId QtClock::startOneShot(int ms, Callback callback) {
  const TimerId id = nextId_++;
  auto* timer = new QTimer;
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, cb = std::move(callback)] {
    // The id is dropped before the callback runs. The callback may then start a new timer, cancel
    // its own id without effect, or open a dialog that runs an event loop of its own.
    timers_.remove(id);
    // Deleted later because the timer is still emitting its signal. Deleting it here would destroy
    // the lambda while it runs.
    timer->deleteLater();
    cb();
  });
  timers_.insert(id, timer);
  // A negative delay counts as 0 and fires when the event loop next gets its turn.
  timer->start(std::max(ms, 0));
  return id;
}

void QtClock::cancel(TimerId id) {
  // take removes the entry and gives null for an unknown id, so cancelling twice, or after the
  // timer has fired, does nothing.
  if (QTimer* timer = timers_.take(id)) {
    timer->stop();
    timer->deleteLater();
  }
}

// ---- platform ----------------------------------------------------------------

QtPlatform::QtPlatform() {
  // Must come before the first ":/" path is opened, since resources linked from a static library
  // are not registered by themselves.
  initEmbeddedResources();
  installFontSubstitutions();
}
// Defined in this file because deleting the audio engine through its unique_ptr needs the complete
// type.
QtPlatform::~QtPlatform() = default;

media::AudioEngine& QtPlatform::audio() {
  // Made at the first sound or player request, so a run without either does not build the engine.
  if (!audio_) audio_ = std::make_unique<media::AudioEngine>();
  return *audio_;
}

// The flags hold two choices in separate bits: 0x70 selects the icon and 0x7 the buttons. A value
// of 0x24 splits into 0x20 and 0x4.
int QtPlatform::messageBox(const std::string& text, int flags, const std::string& title) {
  QMessageBox box;
  box.setWindowTitle(QString::fromStdString(title));
  box.setText(QString::fromStdString(text));
  switch (flags & 0x70) {
    case mb::kCritical: box.setIcon(QMessageBox::Critical); break;
    case mb::kQuestion: box.setIcon(QMessageBox::Question); break;
    case mb::kExclamation: box.setIcon(QMessageBox::Warning); break;
    case mb::kInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  if ((flags & 0x7) == mb::kYesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText("&Ja");
    box.button(QMessageBox::No)->setText("&Neen");
    // Anything but Yes, closing the box included, counts as No.
    return box.exec() == QMessageBox::Yes ? mb::kYes : mb::kNo;
  }
  // Every other button choice ends up as a single OK button, and the result is kOk however the box
  // is closed.
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return mb::kOk;
}

std::string QtPlatform::inputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultAnswer) {
  QInputDialog dialog;
  dialog.setWindowTitle(QString::fromStdString(title));
  dialog.setLabelText(QString::fromStdString(prompt));
  dialog.setTextValue(QString::fromStdString(defaultAnswer));
  dialog.setOkButtonText("OK");
  dialog.setCancelButtonText("Annuleren");
  dialog.setMinimumWidth(460);  // the whole title stays readable
  // Cancelling and confirming an empty text both give "", so the caller cannot tell them apart.
  if (dialog.exec() != QDialog::Accepted) return "";
  return dialog.textValue().toStdString();
}

Picture PictureCache::find(const std::string& key) const {
  return pictures_.value(QString::fromStdString(key));
}

// The caller looks the key up first. Storing a key that is already present would count its bytes
// twice.
void PictureCache::store(const std::string& key, const Picture& picture) {
  if (!picture) return;
  const qsizetype size = imageOf(picture).sizeInBytes();
  // The whole cache is emptied instead of single entries. With a budget of 100, 90 in use and a
  // picture of 20, it is cleared and ends at 20. Pictures still in use elsewhere survive, being
  // shared pointers, and one larger than the budget is stored all the same.
  if (bytes_ + size > kBudgetBytes) {
    pictures_.clear();
    bytes_ = 0;
  }
  pictures_.insert(QString::fromStdString(key), picture);
  bytes_ += size;
}

namespace {
// The bytes themselves identify a picture: a hash of them and their length.
std::string contentKey(std::span<const std::uint8_t> bytes) {
  const QByteArray hash = QCryptographicHash::hash(
      QByteArrayView(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
      QCryptographicHash::Md5);
  // The result is 32 hex digits, a colon and the length, such as ":1024" at the end for 1024
  // bytes.
  return hash.toHex().toStdString() + ":" + std::to_string(bytes.size());
}
}  // namespace

Picture QtPlatform::loadPicture(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return nullptr;
  const QByteArray data = file.readAll();
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                            static_cast<size_t>(data.size()));
  // The file is read on each call and the cache saves just the decoding. A file changed on disk
  // therefore gets a new key and shows its new content. The path is part of the key because the
  // picture remembers its source.
  const std::string key = path + "|" + contentKey(bytes);
  if (Picture cached = pictures_.find(key)) return cached;
  Picture picture = decodePictureBytes(bytes, path);
  // A failed decode is null, which store ignores, so the next call tries again.
  pictures_.store(key, picture);
  return picture;
}

Picture QtPlatform::decodePicture(std::span<const std::uint8_t> bytes) {
  // Without a path and "|" in front, this key does not match the ones made by loadPicture.
  const std::string key = contentKey(bytes);
  if (Picture cached = pictures_.find(key)) return cached;
  Picture picture = decodePictureBytes(bytes, "memory");
  pictures_.store(key, picture);
  return picture;
}

Size QtPlatform::measureText(const std::string& text, const Font& font) {
  const QFontMetrics metrics(toQFont(font));
  const QString s = QString::fromStdString(text);
  // Converts pixels to twips and adds one pixel on each side of the text. At 15 twips per pixel, a
  // width of 100 pixels gives 1500 + 30 = 1530.
  return {metrics.horizontalAdvance(s) * twipsPerPixelX() + 2 * twipsPerPixelX(),
          metrics.height() * twipsPerPixelY()};
}

std::string QtPlatform::programFolder() const {
  return QCoreApplication::applicationDirPath().toStdString();
}

std::string QtPlatform::currentDirectory() const { return QDir::currentPath().toStdString(); }

void QtPlatform::playSoundSync(std::span<const std::uint8_t> wav) { audio().playWavSync(wav); }

std::unique_ptr<MediaPlayer> QtPlatform::createMusicPlayer() { return audio().createMidiPlayer(); }

std::unique_ptr<MediaPlayer> QtPlatform::createClipPlayer() {
  // The player is given this platform's clock, so the platform should outlive it. The film player
  // below also gets the audio engine.
  return std::make_unique<media::ClipPlayer>(clock_);
}

std::unique_ptr<MediaPlayer> QtPlatform::createFilmPlayer() {
  return std::make_unique<media::ClipPlayer>(clock_, &audio());
}

// The address goes to the desktop as a URL, never through a shell.
void QtPlatform::openUrl(const std::string& url) {
  QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::TolerantMode));
}

// Event handlers can run inside this call, so the caller's state may have changed when it returns.
void QtPlatform::processPendingEvents() { QCoreApplication::processEvents(); }

// Tells the event loop to end and returns at once, so the statements after the call still run.
void QtPlatform::quit() { QCoreApplication::exit(0); }

}  // namespace kd
