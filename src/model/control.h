#pragma once
// The controls of a screen: one record of start values per control
// (ControlDef) and the live control that handlers read and change.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/platform.h"
#include "model/types.h"

namespace kd {

class Screen;

enum class Kind {
  Label, Image, Button, Timer, Shape, Line, TextBox, Frame, ListBox, ListView,
  Menu,           // a menu entry; `parent` names the menu it belongs to
  MediaPlayer,    // a clip player
  FilmPlayer,     // the film player
  WebBrowser,     // hidden link host
};

// The kind's name as the tables write it ("Label", "CommandButton", ...).
const char* kindName(Kind kind);

// Windowed controls are real windows and lie above the windowless ones.
bool isWindowed(Kind kind);
// Whether the kind receives mouse moves and clicks.
bool takesMouse(Kind kind);

inline constexpr int kPointerCustom = 99;

// Where a picture or clip named in a definition comes from. Stored pictures
// are kept with the screen; the others are files of the media kit.
enum class MediaFolder {
  Stored,      // a ":/" resource kept with the screen definitions
  Pictures,    // \Beeld beside the program
  Clips,       // \Beeld2 under the current directory (clips and the film)
};

// A media file a screen uses, by what it is (and so where it is looked for).
struct MediaUse {
  enum class Kind { Picture, Animation, Sound, Tune, Clip };
  Kind kind;
  std::string file;
  friend bool operator==(const MediaUse&, const MediaUse&) = default;
};

enum class Align { Left = 0, Right = 1, Center = 2 };
enum class ShapeKind { Rectangle = 0, Oval = 2, Circle = 3 };

// A column of a list view shown as a report.
struct ListColumn {
  std::string key;
  std::string header;
  int width = 0;  // twips
  friend bool operator==(const ListColumn&, const ListColumn&) = default;
};

// An entry of a list box (only its text) or of a list view.
struct ListItem {
  std::string key;
  std::string text;
  friend bool operator==(const ListItem&, const ListItem&) = default;
};

// All of one control's start values. Builders below set them fluently, so a
// screen definition reads like the table it was made from.
struct ControlDef {
  std::string name;
  int index = -1;  // element of a control array when >= 0
  Kind kind = Kind::Label;
  std::string caption;  // caption of labels, buttons, menus; text of text boxes
  Rect rect;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // lines
  Color foreColor = 0x00000000;
  Color backColor = kButtonFace;
  bool opaque = true;  // BackStyle: false is transparent
  Font font;
  Align alignment = Align::Left;
  bool autoSize = false;
  bool visible = true;
  bool enabled = true;
  std::string file;     // the picture (or a player's clip) file, in `folder`
  MediaFolder folder = MediaFolder::Stored;
  int loadOrder = 0;    // files load in this order (then definition order)
  bool stretch = false;
  bool border = false;
  int mousePointer = 0;
  std::string tag;
  std::string toolTip;
  int interval = 0;
  ShapeKind shape = ShapeKind::Rectangle;
  Color borderColor = 0x00000000;
  int borderWidth = 1;
  Color fillColor = 0x00000000;
  bool filled = false;  // FillStyle 0 (solid)
  bool multiLine = false;
  bool verticalScrollBar = false;
  bool locked = false;
  bool graphical = false;  // button Style 1: shows its BackColor
  std::string downPicture; // a graphical button's picture while pressed (stored resource)
  std::string parent;      // the menu of a menu entry, the frame of a control
  int playCount = 1;       // clip players
  char accessKey = 0;      // Alt + this key presses the button
  // What the screen's info label says while the mouse is over this control,
  // and where the label then lies (it stays where it is without one).
  std::string explanation;
  std::optional<Rect> explanationPlace;
  // For a reader: what it calls the control where its looks say what its
  // words do not (a square's colour), and the control it is read right
  // after, wherever it lies (a square after the link it belongs to).
  std::string readerText;
  std::string readAfterName;
  int readAfterIndex = -1;
  bool statusBar = false;  // a reader hears what it says as it changes

  // Fluent setters.
  ControlDef& at(int left, int top) { rect.left = left; rect.top = top; return *this; }
  ControlDef& size(int width, int height) { rect.width = width; rect.height = height; return *this; }
  ControlDef& color(Color c) { foreColor = c; return *this; }
  ControlDef& back(Color c) { backColor = c; opaque = true; return *this; }
  ControlDef& transparent() { opaque = false; return *this; }
  ControlDef& arial(double points, bool isBold = true) { font = {"Arial", points, isBold, false, false}; return *this; }
  ControlDef& face(std::string f) { font.face = std::move(f); return *this; }
  ControlDef& bold(bool b = true) { font.bold = b; return *this; }
  ControlDef& italic(bool b = true) { font.italic = b; return *this; }
  ControlDef& underline(bool b = true) { font.underline = b; return *this; }
  ControlDef& align(Align a) { alignment = a; return *this; }
  ControlDef& centred() { alignment = Align::Center; return *this; }
  ControlDef& autosized() { autoSize = true; return *this; }
  ControlDef& hidden() { visible = false; return *this; }
  ControlDef& disabled() { enabled = false; return *this; }
  ControlDef& stretched() { stretch = true; return *this; }
  ControlDef& framed() { border = true; return *this; }
  ControlDef& handPointer() { mousePointer = kPointerCustom; return *this; }
  ControlDef& in(std::string container) { parent = std::move(container); return *this; }
  // A picture stored with the screen; it is there from the moment the screen loads.
  ControlDef& withPicture(std::string resource) { file = std::move(resource); folder = MediaFolder::Stored; return *this; }
  // A file of the media kit that the screen's standard Load puts in.
  ControlDef& picture(std::string file) { this->file = std::move(file); folder = MediaFolder::Pictures; return *this; }
  ControlDef& clip(std::string file) { this->file = std::move(file); folder = MediaFolder::Clips; return *this; }
  ControlDef& loadsAt(int order) { loadOrder = order; return *this; }
  ControlDef& outline(Color c, int width = 1) { borderColor = c; borderWidth = width; return *this; }
  ControlDef& fill(Color c) { fillColor = c; filled = true; return *this; }
  // A graphical button: it shows its BackColor.
  ControlDef& coloured(Color back) { graphical = true; backColor = back; return *this; }
  ControlDef& explains(std::string text, std::optional<Rect> place = {}) {
    explanation = std::move(text); explanationPlace = place; return *this;
  }
  ControlDef& pressedPicture(std::string resource) { downPicture = std::move(resource); return *this; }
  ControlDef& tip(std::string t) { toolTip = std::move(t); return *this; }
  ControlDef& readsAs(std::string text) { readerText = std::move(text); return *this; }
  ControlDef& status() { statusBar = true; return *this; }
  ControlDef& readAfter(std::string control, int elementIndex = -1) {
    readAfterName = std::move(control); readAfterIndex = elementIndex; return *this;
  }
  ControlDef& plays(int count) { playCount = count; return *this; }
  ControlDef& element(int i) { index = i; return *this; }
  ControlDef& key(char k) { accessKey = k; return *this; }
  ControlDef& textStyle(bool isMultiLine, bool scrollBar, bool isLocked) {
    multiLine = isMultiLine; verticalScrollBar = scrollBar; locked = isLocked; return *this;
  }

  // The view compares a control with how it last showed it.
  friend bool operator==(const ControlDef&, const ControlDef&) = default;
};

// Builders, one per kind. Rectangles are left, top, width, height in twips.
ControlDef label(std::string name, std::string caption, Rect rect = {});
ControlDef image(std::string name, Rect rect = {});
ControlDef button(std::string name, std::string caption, Rect rect = {});
ControlDef timer(std::string name, int interval, bool enabled = true);
ControlDef shape(std::string name, ShapeKind kind, Rect rect);
ControlDef line(std::string name, int x1, int y1, int x2, int y2);
ControlDef textBox(std::string name, std::string text, Rect rect = {});
ControlDef frame(std::string name, Rect rect);
ControlDef listBox(std::string name, Rect rect = {});
ControlDef listView(std::string name, Rect rect = {});
ControlDef menu(std::string name, std::string caption, std::string parent = "");
ControlDef clipPlayer(std::string name, Rect rect, int playCount);
ControlDef filmPlayer(std::string name, Rect rect);
ControlDef webBrowser(std::string name);

// A live control. Reading is free; every change goes through a setter so the
// view can repaint and timers can be rescheduled.
class Control {
 public:
  Control(Screen& owner, ControlDef def);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  ~Control();

  Screen& owner() const { return owner_; }
  const ControlDef& props() const { return p_; }
  const std::string& name() const { return p_.name; }
  int index() const { return p_.index; }
  Kind kind() const { return p_.kind; }

  // A label's or button's caption, a text box's text.
  const std::string& caption() const { return p_.caption; }
  Rect rect() const { return p_.rect; }
  int left() const { return p_.rect.left; }
  int top() const { return p_.rect.top; }
  int width() const { return p_.rect.width; }
  int height() const { return p_.rect.height; }
  bool visible() const { return p_.visible; }
  bool enabled() const { return p_.enabled; }
  Color foreColor() const { return p_.foreColor; }
  Color backColor() const { return p_.backColor; }
  const std::string& tag() const { return p_.tag; }
  const Font& font() const { return p_.font; }
  int interval() const { return p_.interval; }
  const Picture& picture() const { return picture_; }
  const Picture& mouseIcon() const { return mouseIcon_; }

  void setCaption(std::string caption);
  void setVisible(bool visible);
  void setEnabled(bool enabled);
  void setForeColor(Color c);
  void setBackColor(Color c);
  void setLeft(int v);
  void setTop(int v);
  void setWidth(int v);
  void setHeight(int v);
  void setTag(std::string tag);
  // What a reader calls the control from now on (see ControlDef::readerText).
  void setReaderText(std::string text);
  void setFontSize(double points);
  void setInterval(int ms);
  void setPicture(Picture picture);
  void setMouseIcon(Picture icon);

  // List boxes and list views: the columns (list views only) and the entries.
  const std::vector<ListColumn>& columns() const { return columns_; }
  const std::vector<ListItem>& items() const { return items_; }
  void setColumns(std::vector<ListColumn> columns);
  void setItems(std::vector<ListItem> items);
  // Goes up with every change of the columns or entries, so a view rebuilds
  // its list only then.
  int listGeneration() const { return listGeneration_; }

  // Clip and film players: the player the platform made for this control.
  MediaPlayer* player() const { return player_.get(); }
  void setPlayer(std::unique_ptr<MediaPlayer> player) { player_ = std::move(player); }

  // Position on the window, with the container's offset added.
  Rect windowRect() const;
  bool takesMouseInput() const;

 private:
  friend class Screen;
  friend class ControlArray;
  void changed();
  void applyAutoSize();

  Screen& owner_;
  ControlDef p_;
  Picture picture_;
  Picture mouseIcon_;
  std::vector<ListColumn> columns_;
  std::vector<ListItem> items_;
  int listGeneration_ = 0;
  std::unique_ptr<MediaPlayer> player_;
};

// A control of a known kind: a screen looks its controls up once, by name,
// and the row's kind is checked then (see Screen::get), so a handler never
// works on a label it takes for a timer.
template <Kind K>
class Handle {
 public:
  static constexpr Kind kind = K;
  explicit Handle(Control& control) : control_(&control) {}

  Control* operator->() const { return control_; }
  Control& operator*() const { return *control_; }
  operator Control&() const { return *control_; }

 private:
  Control* control_;
};

using Label = Handle<Kind::Label>;
using Image = Handle<Kind::Image>;
using Button = Handle<Kind::Button>;
using Timer = Handle<Kind::Timer>;
using ShapeControl = Handle<Kind::Shape>;
using TextBox = Handle<Kind::TextBox>;
using ListBox = Handle<Kind::ListBox>;
using ListView = Handle<Kind::ListView>;

}  // namespace kd
