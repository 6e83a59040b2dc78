#include "platform/qt/screen_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>

#include "platform/qt/clip_player.h"
#include "platform/qt/clip_widget.h"
#include "platform/qt/control_painter.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qt_platform.h"
#include "model/runtime.h"

namespace kd {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The custom pointer (`icon`, null for the arrow) grows with the lesson:
// `scale` window pixels to a design pixel, drawn for `devicePixelRatio`
// device pixels to a window pixel.
QCursor cursorOf(const Picture& icon, double scale, double devicePixelRatio) {
  if (icon) {
    const QImage image = imageOf(icon);
    if (image.isNull()) return QCursor(Qt::ArrowCursor);
    if (scale == 1.0 && devicePixelRatio == 1.0) return QCursor(QPixmap::fromImage(image), icon->hotX, icon->hotY);
    const double device = scale * devicePixelRatio;
    QPixmap pixmap = QPixmap::fromImage(image.scaled(qRound(image.width() * device), qRound(image.height() * device),
                                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // X11 takes the hot spot in the pixmap's own pixels, other platforms in
    // window pixels.
    const double hotScale = QGuiApplication::platformName() == "xcb" ? device : scale;
    return QCursor(pixmap, qRound(icon->hotX * hotScale), qRound(icon->hotY * hotScale));
  }
  return QCursor(Qt::ArrowCursor);
}

// The pointer a control shows.
QCursor cursorOf(const Control& c, double scale, double devicePixelRatio) {
  return cursorOf(c.props().mousePointer == kPointerCustom ? c.mouseIcon() : Picture(), scale, devicePixelRatio);
}

// A list is rebuilt only when its columns or entries changed, so a scrolled
// list keeps its place while the title scrolls.
bool listChanged(const Element& element, QWidget& widget) {
  const QVariant shown = widget.property("listGeneration");
  if (shown.isValid() && shown.toInt() == element.listGeneration) return false;
  widget.setProperty("listGeneration", element.listGeneration);
  return true;
}

void syncListView(const Element& element, QTreeWidget& list, const TwipsMapping& mapping) {
  if (listChanged(element, list)) {
    list.setRootIsDecorated(false);
    list.clear();
    QStringList headers;
    for (const ListColumn& column : element.columns) headers << qs(column.header);
    list.setColumnCount(static_cast<int>(headers.size()));
    list.setHeaderLabels(headers);
    list.header()->setVisible(!headers.isEmpty());
    list.header()->setStretchLastSection(false);  // a column is as wide as it says
    QList<QTreeWidgetItem*> rows;
    for (const ListItem& item : element.rows) rows << new QTreeWidgetItem(QStringList{qs(item.text)});
    list.addTopLevelItems(rows);
  }
  // The columns grow with the lesson, also when the list stays as it was.
  for (int i = 0; i < static_cast<int>(element.columns.size()); ++i)
    list.setColumnWidth(i, mapping.toWindowLength(element.columns[static_cast<size_t>(i)].width));
}

void syncListBox(const Element& element, QListWidget& list) {
  if (!listChanged(element, list)) return;
  list.clear();
  for (const ListItem& item : element.rows) list.addItem(qs(item.text));
}

// Hands mouse moves over a real widget to the model, as its MouseMove.
class MouseMoveForwarder : public QObject {
 public:
  MouseMoveForwarder(QObject* parent, ScreenWindow& window, Screen& screen, Control& control)
      : QObject(parent), window_(window), screen_(screen), control_(control) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) {
      auto* me = static_cast<QMouseEvent*>(event);
      const TwipsMapping& mapping = window_.mapping();
      screen_.mouseMove(control_, mapping.toTwipsLength(me->position().x()),
                        mapping.toTwipsLength(me->position().y()));
    }
    return false;
  }

 private:
  ScreenWindow& window_;
  Screen& screen_;
  Control& control_;
};

// Tells each screen window whether its pupil moves with the keyboard: Tab
// and the arrow keys show the focus frame, a mouse press hides it, as
// browsers do; a screen that opens shows it as the last one did. One filter
// for the whole program, made with the first window.
class KeyboardUseFilter : public QObject {
 public:
  static inline bool inUse = false;

  static void install() {
    static KeyboardUseFilter* filter = [] {
      auto* made = new KeyboardUseFilter;
      QCoreApplication::instance()->installEventFilter(made);
      return made;
    }();
    (void)filter;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* window = widget ? dynamic_cast<ScreenWindow*>(widget->window()) : nullptr;
    if (!window) return false;
    if (type == QEvent::MouseButtonPress) {
      inUse = false;
      window->showFocusFrame(false);
    } else {
      switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
          inUse = true;
          window->showFocusFrame(true);
          break;
        default: break;
      }
    }
    return false;
  }
};

}  // namespace

// ---- canvas ------------------------------------------------------------------

ScreenCanvas::ScreenCanvas(ScreenWindow& window, Screen& screen)
    : QWidget(&window), window_(window), screen_(screen), focus_(*this) {
  installAccessibility();
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScreenCanvas::paintEvent(QPaintEvent* event) {
  if (window_.dead()) return;
  QPainter p(this);
  paintScene(p, window_.scene(), event->region(), window_.mapping());
  focus_.paint(p);
}

bool ScreenCanvas::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const TwipsPoint at = window_.mapping().toTwips(help->pos());
  const Control* over = window_.dead() ? nullptr : screen_.hitTest(at.x, at.y);
  if (over && !over->props().toolTip.empty())
    QToolTip::showText(help->globalPos(), qs(over->props().toolTip), this);
  else
    QToolTip::hideText();
  return true;
}

void ScreenCanvas::updateCursor(const Control* over) {
  setCursor(over ? cursorOf(*over, window_.mapping().scale(), devicePixelRatioF()) : QCursor(Qt::ArrowCursor));
}

void ScreenCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (window_.dead()) return;
  const auto [x, y] = window_.mapping().toTwips(event->position());
  updateCursor(screen_.hitTest(x, y));
  const int shift = (event->modifiers() & Qt::ShiftModifier ? 1 : 0) |
                    (event->modifiers() & Qt::ControlModifier ? 2 : 0) |
                    (event->modifiers() & Qt::AltModifier ? 4 : 0);
  screen_.mouseMoveAt(x, y, static_cast<int>(event->buttons() & 0x7), shift);
}

// A press and its release make a click only on the screen the press began
// on: the model decides, as the release may come after a handover.
void ScreenCanvas::mousePressEvent(QMouseEvent* event) {
  if (window_.dead() || event->button() != Qt::LeftButton) return;
  const TwipsPoint at = window_.mapping().toTwips(event->position());
  screen_.pressAt(at.x, at.y);
}

void ScreenCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (window_.dead() || event->button() != Qt::LeftButton) return;
  const TwipsPoint at = window_.mapping().toTwips(event->position());
  screen_.releaseAt(at.x, at.y);
}

void ScreenCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  window_.canvasResized();
}

void ScreenCanvas::keyPressEvent(QKeyEvent* event) {
  const bool press = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
  if (!window_.dead() && press && event->modifiers() == Qt::NoModifier && focus_.activate()) return;
  QWidget::keyPressEvent(event);
}

void ScreenCanvas::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update(focus_.focusArea());
}

// ---- window ------------------------------------------------------------------

namespace {
// Enter or Space held down repeats its key press: only the first one may
// click, or holding Enter would click on through the screens it leads to.
class RepeatedPressFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool press = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
    return press && key->isAutoRepeat();
  }
};
}  // namespace

ScreenWindow::ScreenWindow(Screen& screen, ScreenScale scale)
    : screen_(screen),
      canvas_(new ScreenCanvas(*this, screen)),
      repeatedPresses_(new RepeatedPressFilter(this)),
      scale_(scale),
      scene_(screen) {
  setCentralWidget(canvas_);
  canvas_->installEventFilter(repeatedPresses_);
  // The screen's name as the window's role: window managers and desktop
  // checks tell the screens apart by it (the title scrolls).
  setWindowRole(qs(screen.name()));
  setAttribute(Qt::WA_DeleteOnClose, false);
  // A title bar without a system menu or buttons: the pupil leaves a screen
  // only through the program's own controls. (openbox puts its minimise and
  // close buttons on every framed window all the same: see changeEvent and
  // closeEvent.)
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (screen.definition().style == WindowStyle::Splash) {
    // Without a caption and a control box the splash has no title bar at
    // all; as a splash window it is kept out of the task bar, and window
    // managers that put buttons on every framed window (openbox does) put
    // none on it.
    flags = Qt::SplashScreen;
    const Size design = screen.definition().designSize;
    setFixedSize(TwipsMapping::designPixels(design.width), TwipsMapping::designPixels(design.height));
  }
  setWindowFlags(flags);
  KeyboardUseFilter::install();
  showFocusFrame(KeyboardUseFilter::inUse);
  scene_.refresh();
  buildMenuBar(scene().menuBar);
  // The first sync still brings everything in line.
  scene_.forget();
  sync();
}

ScreenWindow::~ScreenWindow() {
  // The canvas goes first, while this is still a whole window: Qt closes the
  // window while its QWidget part is taken down and moves the focus then,
  // and a canvas still there would ask a window that is no longer one.
  delete canvas_;
}

void ScreenWindow::buildMenuBar(const MenuBar& bar) {
  if (!bar.present) {
    menuBar()->hide();
    return;
  }
  for (const Menu& menu : bar.menus) {
    QMenu* owner = menuBar()->addMenu(qs(menu.caption));
    for (const MenuEntry& entry : menu.entries) {
      if (entry.caption == "-") {
        actions_[entry.key] = owner->addSeparator();
        continue;
      }
      QAction* action = owner->addAction(qs(entry.caption));
      const Control* control = entry.control;
      connect(action, &QAction::triggered, this, [this, control] {
        if (Control* c = dead_ ? nullptr : live(control)) screen_.click(*c);
      });
      actions_[entry.key] = action;
    }
  }
}

Control* ScreenWindow::live(const Control* control) const {
  for (Control* c : screen_.zOrder())
    if (c == control) return c;
  for (Control* c : screen_.menuEntries())
    if (c == control) return c;
  return nullptr;
}

// The menu bar and its menus grow with a fitted lesson. Their scale follows
// the window rather than the canvas, which shrinks as the bar grows.
void ScreenWindow::scaleMenuBar(QSize windowSize) {
  if (!screen_.hasMenuBar()) return;
  const double scale = mappingFor(screen_, scale_, windowSize).scale();
  auto grow = [scale](QWidget* widget) {
    QFont font = QApplication::font(widget);
    font.setPointSizeF(font.pointSizeF() * scale);
    if (widget->font() != font) widget->setFont(font);
  };
  grow(menuBar());
  for (QMenu* menu : menuBar()->findChildren<QMenu*>()) grow(menu);
}

QWidget* ScreenWindow::widgetFor(const Element& element) {
  if (auto it = widgets_.find(element.key); it != widgets_.end()) return it->second;
  Control* c = live(element.control);
  if (!c) return nullptr;
  QWidget* widget = nullptr;
  switch (element.kind) {
    case ElementKind::Button: {
      auto* button = new QPushButton(canvas_);
      button->setAutoDefault(true);  // Enter presses it, as Space does
      button->setProperty("focusFrame", property("focusFrame").toBool());
      connect(button, &QPushButton::clicked, this, [this, c] {
        if (!dead_) screen_.click(*c);
      });
      button->setMouseTracking(true);
      button->installEventFilter(new MouseMoveForwarder(button, *this, screen_, *c));
      button->installEventFilter(repeatedPresses_);
      widget = button;
      break;
    }
    case ElementKind::TextBox: {
      auto* edit = new QPlainTextEdit(canvas_);
      if (!element.multiLine) edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      edit->setTabChangesFocus(true);
      widget = edit;
      break;
    }
    case ElementKind::ListBox: widget = new QListWidget(canvas_); break;
    case ElementKind::ListView: widget = new QTreeWidget(canvas_); break;
    case ElementKind::ClipPlayer:
    case ElementKind::FilmPlayer:
      widget = new ClipWidget(dynamic_cast<media::ClipPlayer*>(element.player), canvas_);
      break;
    case ElementKind::Painted: return nullptr;
  }
  widgets_[element.key] = widget;
  return widget;
}

void ScreenWindow::syncWidget(const Element& e, QWidget* widget) {
  widget->setGeometry(mapping_.toWindow(toQRect(e.place)));
  widget->setVisible(e.visible);
  widget->setEnabled(e.enabled);
  QFont font = toQFont(e.font);
  font.setPointSizeF(font.pointSizeF() * mapping_.scale());
  widget->setFont(font);
  widget->setCursor(cursorOf(e.handPointer ? e.pointer : Picture(), mapping_.scale(), widget->devicePixelRatioF()));
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    button->setText(qs(e.caption));
    // A square without a caption is read by what it stands for.
    button->setAccessibleName(e.caption.empty() ? qs(e.readerName) : QString());
    button->setAccessibleDescription(qs(e.description));
    if (e.accessKey) button->setShortcut(QKeySequence(QString("Alt+%1").arg(QChar(e.accessKey))));
    if (e.graphical)
      // The keyboard focus shows as a dotted frame once the keyboard is used.
      button->setStyleSheet(QString("QPushButton { background-color: %1; border: 2px outset %1; }"
                                    "QPushButton[focusFrame=\"true\"]:focus { border: 2px dotted black; }"
                                    "QPushButton:pressed { border: 2px inset %1; %2}")
                                .arg(toQColor(e.back).name(),
                                     e.pressedPicture.empty() ? QString() : QString("image: url(%1); ").arg(qs(e.pressedPicture))));
  } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
    QString text = qs(e.caption);
    text.replace("\r\n", "\n");
    if (edit->toPlainText() != text) edit->setPlainText(text);
    edit->setReadOnly(e.locked);
    if (e.multiLine)
      edit->setVerticalScrollBarPolicy(e.scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, toQColor(e.back));
    edit->setPalette(palette);
  } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
    syncListView(e, *tree, mapping_);
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    syncListBox(e, *list);
  }
}

// Only what changed is redone: the title when it moved on, the widgets
// whose element changed, and the canvas where the scene's painted items
// changed.
void ScreenWindow::sync() {
  syncPending_ = false;
  if (dead_) return;
  const int had = focusedKey();
  syncing_ = true;
  const SceneChanges changes = scene_.refresh();
  const Scene& now = scene();
  // An empty title would show the program's name instead.
  const QString title = now.title.empty() ? QStringLiteral(" ") : qs(now.title);
  if (windowTitle() != title) setWindowTitle(title);
  if (changes.menuBar && now.menuBar.present) {
    menuBar()->setVisible(now.menuBar.visible);
    for (const Menu& menu : now.menuBar.menus)
      for (const MenuEntry& entry : menu.entries)
        if (auto it = actions_.find(entry.key); it != actions_.end()) it->second->setVisible(entry.visible);
  }
  for (int key : changes.removed) {
    if (auto it = widgets_.find(key); it != widgets_.end()) {
      it->second->deleteLater();
      widgets_.erase(it);
    }
  }
  auto listed = [](const std::vector<int>& keys, int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
  std::vector<const Element*> windowed;
  for (const Element& e : now.elements) {
    if (e.kind == ElementKind::Painted) continue;
    const bool known = widgets_.contains(e.key);
    QWidget* widget = widgetFor(e);
    if (!widget) continue;
    windowed.push_back(&e);
    if (!known || listed(changes.added, e.key) || listed(changes.changed, e.key)) syncWidget(e, widget);
  }
  // Raised in z-order, so the last one lies on top.
  std::sort(windowed.begin(), windowed.end(), [](const Element* a, const Element* b) { return a->z < b->z; });
  std::vector<int> order;
  for (const Element* e : windowed) order.push_back(e->key);
  if (order != windowedOrder_) {
    for (int key : order) widgets_[key]->raise();
    windowedOrder_ = std::move(order);
  }
  if (changes.everything) {
    canvas_->update();
  } else {
    QRegion area;
    for (const Rect& r : changes.painted) area += windowBounds(mapping_, toQRect(r));
    if (!area.isEmpty()) canvas_->update(area);
  }
  canvas_->focus().synced();
  syncing_ = false;
  followFocus(changes, had);
  announceChanges(*canvas_, scene_.previous(), changes);
}

int ScreenWindow::focusedKey() const {
  if (const Control* painted = canvas_->focus().current()) {
    const Element* e = scene().elementOf(*painted);
    return e ? e->key : 0;
  }
  const QWidget* focused = focusWidget();
  for (const auto& [key, widget] : widgets_)
    if (focused && (widget == focused || widget->isAncestorOf(focused))) return key;
  return 0;
}

void ScreenWindow::followFocus(const SceneChanges& changes, int had) {
  const int from = had ? had : lostFocus_;
  if (!from) return;
  for (const FocusMove& move : changes.focusMoves) {
    if (move.from != from) continue;
    // The pupil moved the focus elsewhere while it waited.
    if (!had && focusedKey()) {
      lostFocus_ = 0;
      return;
    }
    const Control* gone = nullptr;
    for (const Element& e : scene_.previous().elements)
      if (e.key == from) gone = live(e.control);
    Control* to = nullptr;
    for (const Element& e : scene().elements)
      if (e.key == move.to) to = live(e.control);
    lostFocus_ = to ? 0 : from;
    canvas_->focus().follow(to, to ? widgetOf(*to) : nullptr, gone);
    return;
  }
}

QWidget* ScreenWindow::widgetOf(const Control& control) const {
  const Element* element = scene().elementOf(control);
  if (!element) return nullptr;
  auto it = widgets_.find(element->key);
  return it == widgets_.end() ? nullptr : it->second;
}

void ScreenWindow::showFocusFrame(bool shown) {
  const QVariant was = property("focusFrame");
  setAttribute(Qt::WA_KeyboardFocusChange, shown);
  if (was.isValid() && was.toBool() == shown) return;
  setProperty("focusFrame", shown);
  canvas_->update(canvas_->focus().focusArea());
  for (const auto& [key, widget] : widgets_) {
    auto* button = qobject_cast<QPushButton*>(widget);
    if (!button) continue;
    button->setProperty("focusFrame", shown);
    // A style sheet reads a property only when the button is polished anew.
    button->style()->unpolish(button);
    button->style()->polish(button);
    button->update();
  }
}

bool ScreenWindow::focusNextPrevChild(bool next) {
  // A widget that hides or is disabled in a sync asks for the next one: the
  // sync decides where the focus goes (followFocus).
  if (syncing_) return true;
  canvas_->focus().move(next);
  return true;
}

void ScreenWindow::canvasResized() {
  if (dead_) return;
  const TwipsMapping now = mappingFor(screen_, scale_, canvas_->size());
  if (now == mapping_) return;
  mapping_ = now;
  // Every widget is placed anew and the whole canvas is painted again.
  scene_.forget();
  sync();
  canvas_->update();
}

void ScreenWindow::scheduleSync() {
  if (syncPending_ || dead_) return;
  syncPending_ = true;
  QTimer::singleShot(0, this, [this] { sync(); });
}

void ScreenWindow::markDead() {
  dead_ = true;
}

void ScreenWindow::present() {
  if (screen_.definition().style == WindowStyle::Splash) {
    if (QScreen* s = QGuiApplication::primaryScreen())
      move(s->availableGeometry().center() - rect().center());
    show();
  } else {
    // Without a window manager nobody maximises: the window covers the
    // screen by itself then, instead of showing at Qt's default size.
    if (QScreen* s = QGuiApplication::primaryScreen()) setGeometry(s->availableGeometry());
    showMaximized();
    fitToWorkArea();
  }
  raise();
  activateWindow();
}

// No screen is ever closed from the window system: only the program's own
// controls lead away from a screen.
void ScreenWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

// A lesson screen fills the work area, its frame on the screen: the title
// bar, where the title scrolls, is in view. Its size is then fixed, so no
// window manager offers to resize or maximise it (openbox takes a fixed
// window out of its maximised state: the window keeps the place it is
// given). The frame is known only once a window manager has taken the
// window, and changes as it leaves the maximised state: look again shortly,
// a few times. Without a window manager there is no frame, and the window
// covers the work area as it is.
void ScreenWindow::fitToWorkArea() {
  // An X11 window manager frames the window from outside; elsewhere (a
  // compositor's own decorations, the tests' offscreen screens) the window
  // stays as shown.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  fitLooksLeft_ = kFitLooks;
  if (!fitLookPending_) lookAtFrame();
}

void ScreenWindow::lookAtFrame() {
  fitLookPending_ = true;  // a change of state while this look runs starts no second one
  if (dead_ || screen_.definition().style == WindowStyle::Splash || --fitLooksLeft_ < 0) {
    fitLookPending_ = false;
    return;
  }
  const QScreen* s = QMainWindow::screen();
  const QRect frame = frameGeometry(), client = geometry();
  const bool framed = s && frame != client;
  if (framed && (!sizeLocked_ || frame != s->availableGeometry())) {
    const QRect area = s->availableGeometry();
    sizeLocked_ = true;
    setFixedSize(area.size() - (frame.size() - client.size()));
    move(area.topLeft());
  }
  QTimer::singleShot(kFitLookMs, this, [this] { lookAtFrame(); });
}

// A window manager that minimises a screen anyway (openbox offers that for
// every window with a title bar) sees it come straight back, in its place.
void ScreenWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || dead_ || !screen_.isVisible()) return;
  if (windowState() & Qt::WindowMinimized) {
    QTimer::singleShot(0, this, [this] {
      if (!dead_ && screen_.isVisible()) showNormal();
    });
  }
  fitToWorkArea();
}

void ScreenWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  scaleMenuBar(event->size());
}

void ScreenWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) {
    event->ignore();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

TwipsMapping mappingFor(const Screen& screen, ScreenScale scale, QSize size) {
  const bool fullScreen = screen.definition().style == WindowStyle::Lesson ||
                          screen.definition().style == WindowStyle::Maximised;
  if (fullScreen && scale == ScreenScale::Fit) return TwipsMapping::fit(size);
  return {};
}

}  // namespace kd
