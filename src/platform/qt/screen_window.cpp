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
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

#include "platform/qt/clip_player.h"
#include "platform/qt/clip_widget.h"
#include "platform/qt/control_painter.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qt_platform.h"
#include "model/runtime.h"

namespace kd {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The custom pointer grows with the lesson: `scale` window pixels to a
// design pixel, drawn for `devicePixelRatio` device pixels to a window pixel.
QCursor cursorOf(const Control& c, double scale, double devicePixelRatio) {
  if (c.props().mousePointer == kPointerCustom && c.mouseIcon()) {
    const QImage image = imageOf(c.mouseIcon());
    if (image.isNull()) return QCursor(Qt::ArrowCursor);
    const Picture& icon = c.mouseIcon();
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

// A list is rebuilt only when its columns or entries changed, so a scrolled
// list keeps its place while the title scrolls.
bool listChanged(const Control& control, QWidget& widget) {
  const QVariant shown = widget.property("listGeneration");
  if (shown.isValid() && shown.toInt() == control.listGeneration()) return false;
  widget.setProperty("listGeneration", control.listGeneration());
  return true;
}

void syncListView(const Control& control, QTreeWidget& list, const TwipsMapping& mapping) {
  if (listChanged(control, list)) {
    list.setRootIsDecorated(false);
    list.clear();
    QStringList headers;
    for (const ListColumn& column : control.columns()) headers << qs(column.header);
    list.setColumnCount(static_cast<int>(headers.size()));
    list.setHeaderLabels(headers);
    list.header()->setVisible(!headers.isEmpty());
    list.header()->setStretchLastSection(false);  // a column is as wide as it says
    QList<QTreeWidgetItem*> rows;
    for (const ListItem& item : control.items()) rows << new QTreeWidgetItem(QStringList{qs(item.text)});
    list.addTopLevelItems(rows);
  }
  // The columns grow with the lesson, also when the list stays as it was.
  for (int i = 0; i < static_cast<int>(control.columns().size()); ++i)
    list.setColumnWidth(i, mapping.toWindowLength(control.columns()[static_cast<size_t>(i)].width));
}

void syncListBox(const Control& control, QListWidget& list) {
  if (!listChanged(control, list)) return;
  list.clear();
  for (const ListItem& item : control.items()) list.addItem(qs(item.text));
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
  paintClientArea(p, screen_, event->region(), window_.mapping());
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
      scale_(scale) {
  setCentralWidget(canvas_);
  canvas_->installEventFilter(repeatedPresses_);
  // The screen's name as the window's role: window managers and desktop
  // checks tell the screens apart by it (the title scrolls).
  setWindowRole(qs(screen.name()));
  setAttribute(Qt::WA_DeleteOnClose, false);
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (screen.definition().style == WindowStyle::Splash) {
    flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    const Size design = screen.definition().designSize;
    setFixedSize(TwipsMapping::designPixels(design.width), TwipsMapping::designPixels(design.height));
  }
  setWindowFlags(flags);
  buildMenuBar();
  sync();
}

ScreenWindow::~ScreenWindow() {
  // The canvas goes first, while this is still a whole window: Qt closes the
  // window while its QWidget part is taken down and moves the focus then,
  // and a canvas still there would ask a window that is no longer one.
  delete canvas_;
}

void ScreenWindow::buildMenuBar() {
  if (!screen_.hasMenuBar()) {
    menuBar()->hide();
    return;
  }
  std::map<std::string, QMenu*> menus;
  for (Control* entry : screen_.menuEntries()) {
    const std::string& parent = entry->props().parent;
    if (parent.empty()) {
      menus[entry->name()] = menuBar()->addMenu(qs(entry->caption()));
      continue;
    }
    QMenu* owner = menus.count(parent) ? menus[parent] : nullptr;
    if (!owner) continue;
    if (entry->caption() == "-") {
      actions_[entry] = owner->addSeparator();
      continue;
    }
    QAction* action = owner->addAction(qs(entry->caption()));
    Control* control = entry;
    connect(action, &QAction::triggered, this, [this, control] {
      if (!dead_) screen_.click(*control);
    });
    actions_[entry] = action;
  }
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

QWidget* ScreenWindow::widgetFor(Control& control) {
  if (auto it = widgets_.find(&control); it != widgets_.end()) return it->second;
  QWidget* widget = nullptr;
  Control* c = &control;
  switch (control.kind()) {
    case Kind::Button: {
      auto* button = new QPushButton(canvas_);
      button->setAutoDefault(true);  // Enter presses it, as Space does
      connect(button, &QPushButton::clicked, this, [this, c] {
        if (!dead_) screen_.click(*c);
      });
      button->setMouseTracking(true);
      button->installEventFilter(new MouseMoveForwarder(button, *this, screen_, control));
      button->installEventFilter(repeatedPresses_);
      widget = button;
      break;
    }
    case Kind::TextBox: {
      auto* edit = new QPlainTextEdit(canvas_);
      if (!control.props().multiLine) edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      edit->setTabChangesFocus(true);
      widget = edit;
      break;
    }
    case Kind::ListBox: widget = new QListWidget(canvas_); break;
    case Kind::ListView: widget = new QTreeWidget(canvas_); break;
    case Kind::MediaPlayer:
    case Kind::FilmPlayer:
      widget = new ClipWidget(dynamic_cast<media::ClipPlayer*>(control.player()), canvas_);
      break;
    default: return nullptr;
  }
  widgets_[&control] = widget;
  return widget;
}

void ScreenWindow::syncWidget(Control& control, QWidget* widget) {
  const ControlDef& d = control.props();
  widget->setGeometry(mapping_.toWindow(control.windowRect()));
  widget->setVisible(d.visible);
  widget->setEnabled(d.enabled);
  QFont font = toQFont(d.font);
  font.setPointSizeF(font.pointSizeF() * mapping_.scale());
  widget->setFont(font);
  widget->setCursor(cursorOf(control, mapping_.scale(), widget->devicePixelRatioF()));
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    button->setText(qs(d.caption));
    // A square without a caption is read by what it stands for.
    button->setAccessibleName(d.caption.empty() ? qs(standInName(control)) : QString());
    button->setAccessibleDescription(qs(d.explanation));
    if (d.accessKey) button->setShortcut(QKeySequence(QString("Alt+%1").arg(QChar(d.accessKey))));
    if (d.graphical)
      // The keyboard focus shows as a dotted frame.
      button->setStyleSheet(QString("QPushButton { background-color: %1; border: 2px outset %1; }"
                                    "QPushButton:focus { border: 2px dotted black; }"
                                    "QPushButton:pressed { border: 2px inset %1; %2}")
                                .arg(toQColor(d.backColor).name(),
                                     d.downPicture.empty() ? QString() : QString("image: url(%1); ").arg(qs(d.downPicture))));
  } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
    QString text = qs(d.caption);
    text.replace("\r\n", "\n");
    if (edit->toPlainText() != text) edit->setPlainText(text);
    edit->setReadOnly(d.locked);
    if (d.multiLine)
      edit->setVerticalScrollBarPolicy(d.verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, toQColor(d.backColor));
    edit->setPalette(palette);
  } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
    syncListView(control, *tree, mapping_);
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    syncListBox(control, *list);
  }
}

namespace {
ControlLook lookOf(const Control& c) { return {c.props(), c.windowRect(), c.picture(), c.mouseIcon()}; }
}  // namespace

QRegion ScreenWindow::changedArea() {
  QRegion area;
  std::map<const Control*, PaintedLook> now;
  for (const Control* c : screen_.zOrder()) {
    if (isWindowed(c->kind())) continue;
    PaintedLook look{lookOf(*c), c->visible() ? windowBounds(mapping_, paintedBounds(*c)) : QRect()};
    auto before = painted_.find(c);
    if (before == painted_.end()) {
      area += look.bounds;
    } else if (!(before->second.look == look.look)) {
      area += before->second.bounds;
      area += look.bounds;
    }
    now.emplace(c, std::move(look));
  }
  // Controls that went (array elements unloaded) leave their place behind.
  for (const auto& [control, look] : painted_)
    if (!now.contains(control)) area += look.bounds;
  painted_ = std::move(now);
  return area;
}

// Only what changed is redone: the title when it moved on, the widgets
// whose control changed, and the canvas where a painted control changed.
void ScreenWindow::sync() {
  syncPending_ = false;
  if (dead_) return;
  // An empty title would show the program's name instead.
  const QString title = screen_.caption().empty() ? QStringLiteral(" ") : qs(screen_.caption());
  if (windowTitle() != title) setWindowTitle(title);
  if (screen_.hasMenuBar()) menuBar()->setVisible(screen_.menuBarVisible());
  for (auto& [control, action] : actions_) action->setVisible(control->visible());
  std::vector<Control*> windowed;
  for (Control* control : screen_.zOrder())
    if (isWindowed(control->kind()) && widgetFor(*control)) windowed.push_back(control);
  for (Control* control : windowed) {
    ControlLook look = lookOf(*control);
    auto it = synced_.find(control);
    if (it != synced_.end() && it->second == look) continue;
    syncWidget(*control, widgets_[control]);
    synced_[control] = std::move(look);
  }
  // Raised in z-order, so the last one lies on top.
  if (windowed != windowedOrder_) {
    for (Control* control : windowed) widgets_[control]->raise();
    windowedOrder_ = std::move(windowed);
  }
  if (screen_.backColor() != shownBackColor_ || screen_.picture() != shownPicture_) {
    shownBackColor_ = screen_.backColor();
    shownPicture_ = screen_.picture();
    changedArea();
    canvas_->update();
  } else if (const QRegion area = changedArea(); !area.isEmpty()) {
    canvas_->update(area);
  }
  canvas_->focus().synced();
  announceChanges(*canvas_);
}

QWidget* ScreenWindow::widgetOf(const Control& control) const {
  auto it = widgets_.find(const_cast<Control*>(&control));
  return it == widgets_.end() ? nullptr : it->second;
}

bool ScreenWindow::focusNextPrevChild(bool next) {
  canvas_->focus().move(next);
  return true;
}

void ScreenWindow::canvasResized() {
  if (dead_) return;
  const TwipsMapping now = mappingFor(screen_, scale_, canvas_->size());
  if (now == mapping_) return;
  mapping_ = now;
  // Every widget is placed anew and the whole canvas is painted again.
  synced_.clear();
  painted_.clear();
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
  }
  raise();
  activateWindow();
}

// No screen is ever closed from the window system: only the program's own
// controls lead away from a screen.
void ScreenWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

// A lesson screen stays maximised. Once the window manager has maximised it,
// its size is fixed, so no window manager offers to resize or un-maximise it;
// a window manager that still minimises it (some offer that for every window
// with a title bar) sees it come straight back.
void ScreenWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || dead_) return;
  if (screen_.definition().style == WindowStyle::Splash || !screen_.isVisible()) return;
  if (windowState() & Qt::WindowMinimized) {
    QTimer::singleShot(0, this, [this] {
      if (!dead_ && screen_.isVisible()) showNormal();
    });
  }
}

void ScreenWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  scaleMenuBar(event->size());
  // The window manager's maximised size spans the screen's width (less its
  // border); sizes on the way there are not locked.
  const QScreen* s = QMainWindow::screen();
  if (isMaximized() && !sizeLocked_ && screen_.definition().style != WindowStyle::Splash && s &&
      event->size().width() >= s->availableGeometry().width() - 32) {
    sizeLocked_ = true;
    setFixedSize(event->size());
  }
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
