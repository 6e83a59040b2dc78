/*
 * Presents painted labels and pictures, which have no widget of their own, to screen readers and
 * the keyboard as if they were separate controls. Qt asks the factory for a canvas's interface,
 * which lists painted controls and real widgets in scene order and hands out a registered
 * interface for a painted one on request. After a scene change, announceChanges compares the scene
 * before with the one now and sends the differences through readerEvents. KeyboardFocus walks the
 * same scene order, keeps the painted control that has the focus, and relies on synced() to drop
 * it once it is gone or unfocusable. Control pointers are checked against the live screen before
 * use, since a scene can outlast its controls.
 */
#include "platform/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <map>
#include <utility>

#include "model/screen.h"
#include "platform/qt/control_painter.h"
#include "platform/qt/twips_mapping.h"

namespace kd {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Events go out through this pointer. Any value other than Qt's own function counts as a listener,
// so events are worked out even when no reader is active.
ReaderEvents readerEvents = &QAccessible::updateAccessibility;

// Changes are worked out only while a reader (or a test) listens.
bool someoneListens() { return QAccessible::isActive() || readerEvents != &QAccessible::updateAccessibility; }

// The live control a scene's element stands for; null when it went since.
Control* live(const PaintedCanvas& canvas, const Control* control) {
  if (canvas.dead()) return nullptr;
  // The pointer is only compared, not followed, so it may belong to a control that has already
  // been destroyed.
  for (Control* c : canvas.screen().zOrder())
    if (c == control) return c;
  return nullptr;
}

bool holds(const PaintedCanvas& canvas, const Control* control) { return live(canvas, control) != nullptr; }

// A painted control as the canvas's scene shows it; null for a control the
// scene does not hold (it came or went since the window's last sync).
const Element* shownAs(const PaintedCanvas& canvas, const Control& c) {
  // Membership comes first, so the scene is not asked about a control that has left the screen.
  if (!holds(canvas, &c)) return nullptr;
  const Element* e = canvas.scene().elementOf(c);
  return e && e->kind == ElementKind::Painted ? e : nullptr;
}

QAccessible::Role roleOf(const Element& e) {
  switch (e.role) {
    case ReaderRole::Picture: return QAccessible::Graphic;
    case ReaderRole::Link: return QAccessible::Link;
    case ReaderRole::Status: return QAccessible::StatusBar;
    default: return QAccessible::StaticText;
  }
}

// The one place that says where a painted control lies on the canvas, in
// the canvas's own pixels.
QRect canvasBounds(const PaintedCanvas& canvas, const Element& e) { return canvas.mapping().toWindow(toQRect(e.bounds)); }

PaintedCanvas* paintedCanvas(QWidget* canvas) { return dynamic_cast<PaintedCanvas*>(canvas); }

// A label or picture that the canvas paints: it has no widget of its own.
class PaintedControlAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // Both pointers may outlive what they point to, so each query goes through shown() first and
  // answers with an empty or invalid value when the control is gone.
  PaintedControlAccessible(QWidget* canvas, Control* control) : canvas_(canvas), control_(control) {}

  Control* control() const { return control_; }

  bool isValid() const override { return shown() != nullptr; }
  // With no QObject behind it, Qt cannot find this interface by object. It is reached by its
  // registered id, and CanvasAccessible::indexOfChild recognises it by its type.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return canvas_ ? canvas_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(canvas_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    const Element* e = shown();
    if (!e) return {};
    if (t == QAccessible::Name) return qs(e->readerName);
    if (t == QAccessible::Description) return qs(e->description);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const Element* e = shown();
    if (!e) return {};
    // A non-null element means that shown() found the canvas, so canvas_ needs no second check
    // here.
    const QRect bounds = canvasBounds(*paintedCanvas(canvas_), *e);
    return {canvas_->mapToGlobal(bounds.topLeft()), bounds.size()};
  }
  QAccessible::Role role() const override {
    const Element* e = shown();
    return e ? roleOf(*e) : QAccessible::NoRole;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    const Element* e = shown();
    if (!e) {
      s.invalid = true;
      return s;
    }
    s.invisible = !e->visible;
    s.disabled = !e->enabled;
    s.focusable = e->focusable;
    // current() is null while the window's focus is on another widget, so a remembered control
    // does not report itself as focused then.
    s.focused = paintedCanvas(canvas_)->focus().current() == control_;
    s.linked = roleOf(*e) == QAccessible::Link;
    return s;
  }

  // Qt reaches the actions only through this cast; without it a reader would be offered none.
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override {
    const Element* e = shown();
    // A control that cannot take the focus offers no action, even if it is clickable. One that is
    // both lists press first, then set focus.
    if (!e || !e->focusable) return {};
    QStringList names{setFocusAction()};
    if (e->clickable) names.prepend(pressAction());
    return names;
  }
  void doAction(const QString& action) override {
    // The list is empty once the control has gone, so this test also guarantees that the canvas
    // and control used below still exist.
    if (!actionNames().contains(action)) return;
    PaintedCanvas* canvas = paintedCanvas(canvas_);
    if (action == pressAction())
      canvas->screen().click(*control_);
    else
      canvas->focus().focusOn(control_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  const Element* shown() const {
    const PaintedCanvas* canvas = paintedCanvas(canvas_);
    return canvas ? shownAs(*canvas, *control_) : nullptr;
  }

  // Becomes null by itself when the widget is destroyed. control_ has no such guard and may be
  // followed only after shown() has found it.
  QPointer<QWidget> canvas_;
  Control* control_;
};

// The canvas: its children are the painted labels and pictures and the real
// widgets, all in reading order.
class CanvasAccessible : public QAccessibleWidget {
 public:
  explicit CanvasAccessible(QWidget* canvas) : QAccessibleWidget(canvas, QAccessible::Client) {
    // Starting from the present mapping keeps the first announcement from reporting a move that
    // did not happen.
    if (const PaintedCanvas* painted = paintedCanvas(canvas)) shownMapping_ = painted->mapping();
    ++made;
  }
  ~CanvasAccessible() override {
    // Registered interfaces belong to Qt's cache, so they are released by id and not with delete.
    for (const auto& [control, id] : painted_) QAccessible::deleteAccessibleInterface(id);
  }

  bool isValid() const override {
    const PaintedCanvas* canvas = paintedCanvas(widget());
    return QAccessibleWidget::isValid() && canvas && !canvas->dead();
  }
  // The list is built afresh for each call, so an index holds only until the scene changes.
  int childCount() const override { return static_cast<int>(entries().size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<Entry> all = entries();
    if (index < 0 || index >= static_cast<int>(all.size())) return nullptr;
    const Entry& e = all[static_cast<size_t>(index)];
    return e.widget ? QAccessible::queryAccessibleInterface(e.widget) : interfaceFor(e.control);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    const auto* paintedChild = dynamic_cast<const PaintedControlAccessible*>(child);
    const std::vector<Entry> all = entries();
    for (size_t i = 0; i < all.size(); ++i) {
      // Painted children match by control, others by widget. The test for a null widget keeps an
      // interface without an object from matching a painted entry.
      if (paintedChild ? all[i].control == paintedChild->control() : all[i].widget && all[i].widget == child->object())
        return static_cast<int>(i);
    }
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    PaintedCanvas* canvas = paintedCanvas(widget());
    // While a painted control has the focus, Qt sees it on the canvas itself, so the base class
    // could not name the child.
    if (canvas && !canvas->dead())
      if (const Control* focused = canvas->focus().current())
        return interfaceFor(const_cast<Control*>(focused));
    return QAccessibleWidget::focusChild();
  }

  QAccessibleInterface* interfaceFor(Control* control) const {
    // The same control keeps the same interface, so a reader can follow it from one event to the
    // next. If Qt no longer knows the id, a new interface is made and registered in its place.
    if (auto it = painted_.find(control); it != painted_.end())
      if (QAccessibleInterface* known = QAccessible::accessibleInterface(it->second)) return known;
    auto* made = new PaintedControlAccessible(widget(), control);
    painted_[control] = QAccessible::registerAccessibleInterface(made);
    return made;
  }

  // What the scene's changes since `before` mean to a reader: the painted
  // controls that came, changed their name, place or visibility, or went.
  void announceChanges(const Scene& before, const SceneChanges& changes) {
    const PaintedCanvas* canvas = paintedCanvas(widget());
    if (!canvas || canvas->dead()) return;
    // A canvas that scaled anew moved everything on it.
    const bool moved = !(canvas->mapping() == shownMapping_);
    shownMapping_ = canvas->mapping();
    // Elements are paired by key. The pointers lead into `before` and are used only during this
    // call.
    std::map<int, const Element*> shown;
    for (const Element& e : before.elements) shown.emplace(e.key, &e);
    const auto changed = [&](int key) {
      return std::find(changes.changed.begin(), changes.changed.end(), key) != changes.changed.end();
    };
    const Scene& now = canvas->scene();
    for (const Element& e : now.elements) {
      // Real widgets are left out here, because Qt's widgets send their own events.
      Control* c = e.kind == ElementKind::Painted ? live(*canvas, e.control) : nullptr;
      if (!c) continue;
      const auto was = shown.find(e.key);
      if (was == shown.end()) {
        send(interfaceFor(c), QAccessible::ObjectCreated);
        continue;
      }
      const Element& b = *was->second;
      // An element the sync left alone can still have shifted on the screen if the canvas scaled,
      // and that is all there is to tell about it.
      if (!changed(e.key)) {
        if (moved) send(interfaceFor(c), QAccessible::LocationChanged);
        continue;
      }
      if (b.readerName != e.readerName) send(interfaceFor(c), QAccessible::NameChanged);
      if (moved || !(b.bounds == e.bounds)) send(interfaceFor(c), QAccessible::LocationChanged);
      // Animation frames come and go many times a second: only texts and
      // what a pupil can reach are announced when they appear or hide.
      if (b.visible != e.visible && (c->kind() == Kind::Label || e.focusable)) {
        QAccessible::State state;
        // The event's state names what changed, not the new value, so invisible is set both for
        // showing and for hiding.
        state.invisible = true;
        QAccessibleStateChangeEvent event(interfaceFor(c), state);
        readerEvents(&event);
        send(interfaceFor(c), e.visible ? QAccessible::ObjectShow : QAccessible::ObjectHide);
      }
    }
    for (auto it = painted_.begin(); it != painted_.end();) {
      // painted_ holds only controls whose interface was asked for at some time, so only those are
      // reported as destroyed.
      if (now.elementOf(*it->first)) {
        ++it;
        continue;
      }
      // The event goes out before the interface is deleted, because it needs the interface to say
      // who went.
      if (QAccessibleInterface* gone = QAccessible::accessibleInterface(it->second))
        send(gone, QAccessible::ObjectDestroyed);
      QAccessible::deleteAccessibleInterface(it->second);
      it = painted_.erase(it);
    }
  }

  // How many canvases a reader has met: one met just now has nothing to
  // hear yet.
  static inline int made = 0;

 private:
  struct Entry {
    Control* control;
    QWidget* widget;  // null for a painted control
  };

  std::vector<Entry> entries() const {
    std::vector<Entry> all;
    const PaintedCanvas* canvas = paintedCanvas(widget());
    if (!canvas || canvas->dead()) return all;
    for (const Element& e : canvas->scene().elements) {
      Control* c = live(*canvas, e.control);
      if (!c) continue;
      if (e.kind == ElementKind::Painted)
        all.push_back({c, nullptr});
      else if (QWidget* w = canvas->widgetOf(*c))
        all.push_back({c, w});
    }
    return all;
  }

  static void send(QAccessibleInterface* iface, QAccessible::Event type) {
    QAccessibleEvent event(iface, type);
    readerEvents(&event);
  }

  // Filled on demand by interfaceFor, which const queries call, hence mutable.
  mutable std::map<const Control*, QAccessible::Id> painted_;
  TwipsMapping shownMapping_;
};

QAccessibleInterface* canvasFactory(const QString&, QObject* object) {
  auto* canvas = dynamic_cast<PaintedCanvas*>(object);
  // Null for any other object lets Qt go on to its other factories.
  return canvas ? new CanvasAccessible(&canvas->widget()) : nullptr;
}

// Where the keyboard can go: a painted control, or a real widget.
struct Stop {
  Control* control;
  QWidget* widget;  // null for a painted control
};

std::vector<Stop> stopsOf(PaintedCanvas& canvas) {
  std::vector<Stop> stops;
  for (const Element& e : canvas.scene().elements) {
    Control* c = live(canvas, e.control);
    if (!c) continue;
    if (e.kind == ElementKind::Painted) {
      if (e.focusable) stops.push_back({c, nullptr});
    } else if (QWidget* w = canvas.widgetOf(*c)) {
      // isVisibleTo the window, unlike isVisible, also holds before the window itself is shown, so
      // a first stop can be chosen that early. Widgets that take the focus only by a click are
      // passed over.
      if (w->isVisibleTo(canvas.widget().window()) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) stops.push_back({c, w});
    }
  }
  return stops;
}

}  // namespace

// ---- keyboard ----------------------------------------------------------------

KeyboardFocus::KeyboardFocus(PaintedCanvas& canvas) : canvas_(canvas) {}

const Control* KeyboardFocus::current() const {
  QWidget& canvas = canvas_.widget();
  // A window remembers its focus widget while inactive, so the control stays current when the user
  // switches to another window and back.
  if (!current_ || canvas.window()->focusWidget() != &canvas || !holds(canvas_, current_)) return nullptr;
  return current_;
}

QRect KeyboardFocus::focusArea() const {
  // Uses current_ and not current(), so the old frame can still be repainted after the focus has
  // moved to a real widget. An empty area makes update() do nothing.
  const Element* e = current_ ? shownAs(canvas_, *current_) : nullptr;
  return e ? canvasBounds(canvas_, *e) : QRect();
}

void KeyboardFocus::move(bool forward) {
  if (canvas_.dead()) return;
  const std::vector<Stop> stops = stopsOf(canvas_);
  if (stops.empty()) return;
  const int count = static_cast<int>(stops.size());
  QWidget& canvas = canvas_.widget();
  const QWidget* focused = canvas.window()->focusWidget();
  int at = -1;
  for (int i = 0; i < count; ++i) {
    const Stop& s = stops[static_cast<size_t>(i)];
    // A widget built of several parts may have the focus on an inner one, so an ancestor of the
    // focused widget counts as the stop.
    const bool here = s.widget ? focused && (s.widget == focused || s.widget->isAncestorOf(focused))
                               : focused == &canvas && s.control == current_;
    if (here) at = i;
  }
  // Wraps at both ends: with 5 stops, forward from 4 gives (4 + 1) % 5 = 0 and backward from 0
  // gives (0 + 4) % 5 = 4. Adding count - 1 avoids the negative remainder that subtracting 1 could
  // give.
  int next = at < 0 ? (forward ? 0 : count - 1) : (at + (forward ? 1 : count - 1)) % count;
  // The focused control went or hid: go on from where it was.
  if (at < 0 && place_) {
    // Takes the nearest stop beyond the remembered place. If that place were 3 and the stops lay
    // at 1, 2, 4 and 5, forward would reach 4 and backward 2. With none beyond it, the wrapped
    // choice above stands.
    for (int i = 0; i < count; ++i) {
      const Stop& s = stops[static_cast<size_t>(forward ? i : count - 1 - i)];
      if (forward ? readingPlace(*s.control) > *place_ : readingPlace(*s.control) < *place_) {
        next = forward ? i : count - 1 - i;
        break;
      }
    }
  }
  const Stop& stop = stops[static_cast<size_t>(next)];
  // Kept even after the control goes, so that a later move can resume from here.
  place_ = readingPlace(*stop.control);
  if (stop.widget) {
    // Clears the painted focus and its frame first; the widget then takes Qt's focus.
    focusOn(nullptr);
    stop.widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  } else {
    focusOn(stop.control);
  }
}

void KeyboardFocus::first() {
  if (canvas_.dead()) return;
  const std::vector<Stop> stops = stopsOf(canvas_);
  if (stops.empty()) return;
  const Stop& stop = stops.front();
  place_ = readingPlace(*stop.control);
  // Calls take() and not focusOn(), so the first stop gets the focus without its mouse-move
  // handler being run.
  take(stop.widget ? nullptr : stop.control);
  if (stop.widget) stop.widget->setFocus(Qt::OtherFocusReason);
}

void KeyboardFocus::take(Control* control) {
  QWidget* canvas = &canvas_.widget();
  // The old area must be marked before current_ changes, since focusArea() is worked out from it;
  // the new area is marked afterwards.
  canvas->update(focusArea());
  current_ = control;
  if (!control) return;
  // The canvas must have Qt's focus or current() would answer null. It is set before the event
  // goes out, so a reader that asks back finds the control focused.
  canvas->setFocus(Qt::TabFocusReason);
  canvas->update(focusArea());
  if (someoneListens()) {
    auto* iface = dynamic_cast<CanvasAccessible*>(QAccessible::queryAccessibleInterface(canvas));
    if (iface) {
      QAccessibleEvent event(iface->interfaceFor(control), QAccessible::Focus);
      readerEvents(&event);
    }
  }
}

void KeyboardFocus::focusOn(Control* control) {
  take(control);
  if (!control) return;
  QWidget* canvas = &canvas_.widget();
  // Reaching a control is pointing at it: what it shows under the mouse, it
  // shows under the focus. Later, so no handler runs inside a sync.
  if (control->owner().handles(*control, Event::MouseMove)) {
    QPointer<QWidget> guard(canvas);
    QTimer::singleShot(0, canvas, [guard, this, control] {
      // By the time the timer fires, the control may have gone or the focus moved on, so both are
      // checked again.
      if (guard && holds(canvas_, control) && current() == control) canvas_.screen().mouseMove(*control);
    });
  }
}

void KeyboardFocus::follow(Control* control, QWidget* widget, const Control* gone) {
  if (canvas_.dead()) return;
  if (!control) {
    // The place can be read only while the leaving control is still on the screen; otherwise the
    // earlier place stands.
    if (gone && holds(canvas_, gone)) place_ = readingPlace(*gone);
    take(nullptr);
    // The canvas keeps the keyboard although no control has the focus, so the next move can start
    // from place_.
    canvas_.widget().setFocus(Qt::OtherFocusReason);
    return;
  }
  place_ = readingPlace(*control);
  if (widget) {
    take(nullptr);
    widget->setFocus(Qt::OtherFocusReason);
  } else {
    focusOn(control);
  }
}

bool KeyboardFocus::frameShown() const {
  // The window says so (ScreenWindow::showFocusFrame): Qt's own sign of a
  // keyboard focus change is cleared as a window shows.
  return canvas_.widget().window()->property("focusFrame").toBool();
}

bool KeyboardFocus::activate() {
  const Control* focused = current();
  // False tells the caller that nothing was clicked because no painted control has the focus.
  if (!focused) return false;
  canvas_.screen().click(*current_);
  return true;
}

void KeyboardFocus::synced() {
  if (!current_) return;
  const Element* e = shownAs(canvas_, *current_);
  // A control that has left the screen has no area to look up, so it is only forgotten. One that
  // is still there but cannot take the focus has its frame repainted away first. place_ stays in
  // both cases, for the next move.
  if (!holds(canvas_, current_)) {
    current_ = nullptr;
  } else if (!e || !e->focusable) {
    canvas_.widget().update(focusArea());
    current_ = nullptr;
  }
}

void KeyboardFocus::paint(QPainter& p) const {
  if (!current() || !frameShown()) return;
  // A pen 2 wide reaches 1 pixel to each side of its line. On an area from 0 to 100 the lines run
  // at 1 and 99 and cover 0 to 2 and 98 to 100, so the frame stays within the area that take()
  // repaints.
  const QRect r = focusArea().adjusted(1, 1, -1, -1);
  p.save();
  p.resetTransform();  // drawn in the canvas's pixels, whatever the painter was left with
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::white, 2));
  p.drawRect(r);
  // Black dots over the white line leave both colours showing, so the frame stands out on light
  // and dark pictures alike.
  p.setPen(QPen(Qt::black, 2, Qt::DotLine));
  p.drawRect(r);
  p.restore();
}

// ---- screen readers ----------------------------------------------------------

void installAccessibility() {
  // The static runs its initialiser once, so repeated calls do not install the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(canvasFactory);
    return true;
  }();
  (void)installed;
}

ReaderEvents setReaderEvents(ReaderEvents events) {
  // Hands back the previous receiver so that the caller can restore it.
  return std::exchange(readerEvents, events);
}

void announceChanges(QWidget& canvas, const Scene& before, const SceneChanges& changes) {
  if (!someoneListens()) return;
  // The count is read before the query because the query itself may create the interface. If the
  // count has risen, the interface was built from the scene as it is now, and the changes are not
  // sent.
  const int met = CanvasAccessible::made;
  auto* iface = dynamic_cast<CanvasAccessible*>(QAccessible::queryAccessibleInterface(&canvas));
  if (iface && CanvasAccessible::made == met) iface->announceChanges(before, changes);
}

}  // namespace kd
