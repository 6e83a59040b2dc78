#include "platform/qt/qt_platform.h"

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
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "media/media_files.h"
#include "media/picture_decoder.h"
#include "model/settings.h"
#include "platform/qt/audio_engine.h"
#include "platform/qt/midi_player.h"
#include "platform/qt/clip_player.h"
#include "platform/qt/wmf_reader.h"
#include "platform/qt/fonts.h"
#include "platform/qt/screen_window.h"

// The pictures stored with the screens live in the program library.
static void initEmbeddedResources() { Q_INIT_RESOURCE(embedded); }

namespace kd {

QImage imageOf(const Picture& picture) {
  if (auto q = std::dynamic_pointer_cast<const QtPicture>(picture)) return q->decoded();
  return {};
}

QImage imageAt(const Picture& picture, double deviceScale) {
  auto q = std::dynamic_pointer_cast<const QtPicture>(picture);
  if (!q) return {};
  // Larger than the largest scale a screen asks for is wasted memory.
  constexpr double kLargestScale = 8.0;
  deviceScale = std::min(deviceScale, kLargestScale);
  if (q->metafile.isEmpty() || deviceScale <= 1.0) return q->decoded();
  if (q->sharper.isNull() || q->sharperScale != deviceScale) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(q->metafile.constData());
    q->sharper = media::renderWmf({bytes, static_cast<std::size_t>(q->metafile.size())}, deviceScale);
    q->sharperScale = deviceScale;
  }
  return q->sharper.isNull() ? q->decoded() : q->sharper;
}

const QImage& QtPicture::decoded() const {
  if (image.isNull() && !undecodedGif.isEmpty()) {
    image = QImage::fromData(undecodedGif, "GIF");
    undecodedGif.clear();
  }
  return image;
}

namespace {

constexpr std::uint8_t kWmfKey[] = {0xD7, 0xCD, 0xC6, 0x9A};

bool startsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic) {
  return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// A CUR file keeps the hot spot of its first image in the directory entry.
bool isCursor(std::span<const std::uint8_t> b) {
  return b.size() >= 22 && b[0] == 0 && b[1] == 0 && b[2] == 2 && b[3] == 0;
}

}  // namespace

Picture decodePictureBytes(std::span<const std::uint8_t> bytes, const std::string& source) {
  auto picture = std::make_shared<QtPicture>();
  picture->source = source;
  if (startsWith(bytes, kWmfKey)) {
    picture->image = media::renderWmf(bytes);
    picture->metafile = QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  } else {
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, isCursor(bytes) ? "cur" : QByteArray());
    reader.setDecideFormatFromContent(true);
    picture->image = reader.read();  // a GIF gives its first frame
    if (isCursor(bytes)) {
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
  static QElapsedTimer started = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return started.elapsed();
}

Clock::TimerId QtClock::startOneShot(int ms, Callback callback) {
  const TimerId id = nextId_++;
  auto* timer = new QTimer;
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, cb = std::move(callback)] {
    timers_.remove(id);
    timer->deleteLater();
    cb();
  });
  timers_.insert(id, timer);
  timer->start(std::max(ms, 0));
  return id;
}

void QtClock::cancel(TimerId id) {
  if (QTimer* timer = timers_.take(id)) {
    timer->stop();
    timer->deleteLater();
  }
}

// ---- platform ----------------------------------------------------------------

QtPlatform::QtPlatform() {
  initEmbeddedResources();
  installFontSubstitutions();
}

media::AudioEngine& QtPlatform::audio() {
  if (preparing_.valid()) {
    PreparedAudio prepared = preparing_.get();
    audio_ = std::move(prepared.engine);
    preparedMusic_ = std::move(prepared.music);
  }
  if (!audio_) audio_ = std::make_unique<media::AudioEngine>();
  return *audio_;
}

QtPlatform::~QtPlatform() {
  // A box still open answers nobody: the screens waiting for it are gone.
  for (const QPointer<QDialog>& box : openBoxes_) delete box.data();
}

void QtPlatform::openBox(QDialog* box, std::function<void()> answer) {
  box->setWindowModality(Qt::ApplicationModal);
  std::erase_if(openBoxes_, [](const QPointer<QDialog>& gone) { return gone.isNull(); });
  openBoxes_.emplace_back(box);
  QObject::connect(box, &QDialog::finished, box, [box, answer = std::move(answer)] {
    box->deleteLater();
    answer();
  });
  box->show();
}

namespace {
// How large the shown lessons are drawn: the largest scale of a visible
// screen's window, natural size at least. A box over a lesson fitted to a
// projector is as legible as the lesson.
double lessonScale() {
  double scale = 1;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = dynamic_cast<ScreenWindow*>(widget); window && window->isVisible() && !window->dead())
      scale = std::max(scale, window->mapping().scale());
  return scale;
}

// A message box that keeps the lines the screens give it: each line whole
// (Qt's own box wraps every line longer than about half the screen, and a
// break in a run of blanks drops them), breaking only where a line is wider
// than the screen; its text and icon at the lessons' scale.
class LinesMessageBox : public QMessageBox {
 public:
  explicit LinesMessageBox(double scale) : scale_(scale) {
    QFont font = this->font();
    font.setPointSizeF(font.pointSizeF() * scale_);
    setFont(font);
    // The screens' text as it is: blanks kept, nothing read as markup.
    setTextFormat(Qt::PlainText);
  }

  // The icon drawn at the scaled size (setIcon draws it at natural size).
  void scaleIcon() {
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    QStyle::StandardPixmap drawn;
    switch (icon()) {
      case QMessageBox::Information: drawn = QStyle::SP_MessageBoxInformation; break;
      case QMessageBox::Warning: drawn = QStyle::SP_MessageBoxWarning; break;
      case QMessageBox::Critical: drawn = QStyle::SP_MessageBoxCritical; break;
      case QMessageBox::Question: drawn = QStyle::SP_MessageBoxQuestion; break;
      default: return;
    }
    const QPixmap natural = iconPixmap();
    if (!label || scale_ == 1 || natural.isNull()) return;
    const QSize size = (natural.deviceIndependentSize() * scale_).toSize();
    const double ratio = natural.devicePixelRatio();
    QPixmap pixmap = style()->standardIcon(drawn, nullptr, this).pixmap(size, ratio);
    // An icon drawn no larger than its natural size is enlarged smoothly.
    if (pixmap.deviceIndependentSize().width() < size.width()) {
      pixmap = natural.scaled(size * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
      pixmap.setDevicePixelRatio(ratio);
    }
    label->setPixmap(pixmap);
  }

 protected:
  // Qt sizes the box anew when it shows and on a layout request. The kind
  // is read first: the box may be gone once its own handler ran (a deferred
  // delete), and then nothing of it may be touched.
  bool event(QEvent* event) override {
    const QEvent::Type type = event->type();
    const bool handled = QMessageBox::event(event);
    if ((type == QEvent::Show || type == QEvent::LayoutRequest) && !fitting_) keepLines();
    return handled;
  }

 private:
  void keepLines() {
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label || !screen()) return;
    fitting_ = true;
    layout()->activate();
    const QFontMetrics metrics(label->font());
    int longest = 0;
    for (const QString& line : label->text().split(QChar('\n')))
      longest = std::max(longest, metrics.horizontalAdvance(QString(line).remove(QChar('\r'))));
    const QRect room = screen()->availableGeometry();
    const int frame = frameGeometry().width() - geometry().width();
    // A pixel to spare, so the label's own wrapping never meets a line's end.
    const int needed = width() - label->contentsRect().width() + longest + 2;
    const int wanted = std::min(std::max(width(), needed), room.width() - frame);
    // A layout without a height for a width (a label that does not wrap)
    // answers -1: its own height then, or the box never maps.
    int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(wanted) : -1;
    if (height <= 0) height = layout()->totalSizeHint().height();
    if (wanted != width() || height != this->height()) {
      setFixedSize(wanted, height);
      move(room.center() - rect().center());
    }
    fitting_ = false;
  }

  double scale_;
  bool fitting_ = false;
};
}  // namespace

void QtPlatform::showMessage(const std::string& text, int flags, const std::string& title, Answer answered) {
  auto* box = new LinesMessageBox(lessonScale());
  box->setWindowTitle(QString::fromStdString(title));
  box->setText(QString::fromStdString(text));
  // A reader names the box by its title (by its message when it has none)
  // and reads the message as what it says.
  box->setAccessibleName(QString::fromStdString(title.empty() ? text : title));
  box->setAccessibleDescription(QString::fromStdString(text));
  switch (flags & 0x70) {
    case mb::kCritical: box->setIcon(QMessageBox::Critical); break;
    case mb::kQuestion: box->setIcon(QMessageBox::Question); break;
    case mb::kExclamation: box->setIcon(QMessageBox::Warning); break;
    case mb::kInformation: box->setIcon(QMessageBox::Information); break;
    default: break;
  }
  box->scaleIcon();
  const bool yesNo = (flags & 0x7) == mb::kYesNo;
  if (yesNo) {
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->button(QMessageBox::Yes)->setText("&Ja");
    box->button(QMessageBox::No)->setText("&Nee");
  } else {
    box->setStandardButtons(QMessageBox::Ok);
  }
  openBox(box, [box, yesNo, answered = std::move(answered)] {
    // Escape or the window's close button on a Yes/No box is No.
    const int answer = !yesNo ? mb::kOk : box->clickedButton() == box->button(QMessageBox::Yes) ? mb::kYes : mb::kNo;
    if (answered) answered(answer);
  });
}

void QtPlatform::askInput(const std::string& prompt, const std::string& title, const std::string& defaultAnswer,
                          Typed answered) {
  auto* box = new QInputDialog;
  box->setWindowTitle(QString::fromStdString(title));
  box->setLabelText(QString::fromStdString(prompt));
  box->setTextValue(QString::fromStdString(defaultAnswer));
  box->setOkButtonText("OK");
  box->setCancelButtonText("Annuleren");
  // The box is made wide enough for its whole title: the window manager
  // cuts a title that does not fit, and the dialog's own layout ignores a
  // minimum width set on the dialog itself.
  QFont titleFont = QApplication::font();
  titleFont.setBold(true);
  const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(box->windowTitle());
  constexpr int kTitleBarButtons = 160;  // icon and the window manager's buttons
  if (auto* line = box->findChild<QLineEdit*>()) line->setMinimumWidth(titleWidth + kTitleBarButtons);
  openBox(box, [box, answered = std::move(answered)] {
    if (answered) answered(box->result() == QDialog::Accepted ? box->textValue().toStdString() : "");
  });
}

namespace {
// The bytes themselves identify a picture: a hash of them and their length.
std::string contentKey(std::span<const std::uint8_t> bytes) {
  const QByteArray hash = QCryptographicHash::hash(
      QByteArrayView(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
      QCryptographicHash::Md5);
  return hash.toHex().toStdString() + ":" + std::to_string(bytes.size());
}
}  // namespace

namespace {
// A picture file's bytes: a stored resource (":/...") from the program
// itself, anything else only when it is a regular file of a picture's size.
std::vector<std::uint8_t> pictureBytes(const std::string& path) {
  if (path.starts_with(":/")) {
    QFile resource(QString::fromStdString(path));
    if (!resource.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = resource.readAll();
    return {data.begin(), data.end()};
  }
  return media::readFileFromDisk(path, file_cap::kPicture).bytes;
}
}  // namespace

Picture QtPlatform::loadPicture(const std::string& path) {
  const std::vector<std::uint8_t> bytes = pictureBytes(path);
  if (bytes.empty()) return nullptr;
  const std::string key = path + "|" + contentKey(bytes);
  if (Picture cached = pictures_.find(key)) return cached;
  Picture picture = decodePictureBytes(bytes, path);
  pictures_.store(key, picture);
  return picture;
}

// Frames of animations: a GIF whose blocks are whole is decoded when it is
// first shown; anything else is decoded now.
Picture QtPlatform::decodePicture(std::span<const std::uint8_t> bytes) {
  int width = 0, height = 0;
  if (!media::isWholeGif(bytes, width, height)) return decodePictureBytes(bytes, "memory");
  auto picture = std::make_shared<QtPicture>();
  picture->source = "memory";
  picture->width = width;
  picture->height = height;
  picture->undecodedGif = QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  return picture;
}

Size QtPlatform::measureText(const std::string& text, const Font& font) {
  return measuredTextSize(text, font, twipsPerPixelX(), twipsPerPixelY());
}

FileBytes QtPlatform::readFile(const std::string& path, std::size_t maxBytes) {
  return media::readFileFromDisk(path, maxBytes);
}

std::string QtPlatform::programFolder() const {
  return QCoreApplication::applicationDirPath().toStdString();
}

std::string QtPlatform::currentDirectory() const { return QDir::currentPath().toStdString(); }

void QtPlatform::playSound(std::span<const std::uint8_t> wav, std::function<void()> ended) {
  audio().playEffect(wav, std::move(ended));
}

void QtPlatform::prepareMusic() {
  if (audio_ || preparing_.valid()) return;
  preparing_ = std::async(std::launch::async, [soundFont = settings().soundFont] {
    PreparedAudio prepared;
    prepared.engine = std::make_unique<media::AudioEngine>();
    prepared.music = media::makeMusicPlayer(*prepared.engine, soundFont);
    return prepared;
  });
}

std::unique_ptr<MediaPlayer> QtPlatform::createMusicPlayer() {
  media::AudioEngine& engine = audio();
  if (preparedMusic_) return std::move(preparedMusic_);
  return media::makeMusicPlayer(engine, settings().soundFont);
}

std::unique_ptr<MediaPlayer> QtPlatform::createClipPlayer() {
  return std::make_unique<media::ClipPlayer>(clock_);
}

std::unique_ptr<MediaPlayer> QtPlatform::createFilmPlayer() {
  return std::make_unique<media::ClipPlayer>(clock_, &audio());
}

// The address goes to the desktop as a URL, never through a shell.
void QtPlatform::openUrl(const std::string& url) {
  QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::TolerantMode));
}

// The desktop's own setting, so the pupil's double click is one here too.
int QtPlatform::doubleClickIntervalMs() const { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

void QtPlatform::quit() { QCoreApplication::exit(0); }

}  // namespace kd
