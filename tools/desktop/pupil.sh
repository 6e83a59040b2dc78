# Sourced by tools/desktop/screenshots.sh and tools/site/side_by_side.sh: a
# pupil's way through the desktop program under Xvfb and openbox, with
# xdotool. The caller sets BUILD (the build folder) and DISPLAY, calls
# `use_settings` before starting the program and `leave_desktop` when done.
# Needs: xvfb openbox xdotool x11-utils

MENU_BAR=24   # pixels of the music menu above a lesson screen's client area
# Seconds a screen is given after it shows before the pupil looks at it or
# clicks on: its timers have run, its clips and animations have moved on.
SETTLE=${SETTLE:-2.5}
# From the first lesson to the main menu: Volgende on the three introduction
# screens, as points "x,y,menu bar" in twips and pixels (see click).
TO_MENU="6127,7837,0 6127,7837,0 6127,7837,0"

xvfb="" wm="" program=""

# The program reads its settings from here only, so a settings file of the
# person running the script changes no picture.
CONFIG=$(mktemp -d)
export XDG_CONFIG_HOME="$CONFIG"
mkdir -p "$CONFIG/klaverdak"
FIT=0
use_settings() {
  printf '%s\n' "$1" >"$CONFIG/klaverdak/klaverdak.conf"
  case $1 in *fit*) FIT=1 ;; *) FIT=0 ;; esac
}
leave_desktop() {
  kill -9 $program $wm $xvfb 2>/dev/null || true
  program="" wm="" xvfb=""
  rm -rf "$CONFIG"
}

# A fresh X server of the given size with openbox on it.
desktop() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && sleep 1 || true
  program=""
  Xvfb "$DISPLAY" -screen 0 "$1x24" >/dev/null 2>&1 & xvfb=$!
  sleep 1
  openbox >/dev/null 2>&1 & wm=$!
  sleep 1
}

# The program's visible windows, one a line.
windows() { xdotool search --onlyvisible --pid "$program" 2>/dev/null || true; }
# The widest of the windows read from stdin.
widest() {
  while read -r window; do
    echo "$(xwininfo -id "$window" 2>/dev/null | awk '/Width:/ {print $2}') $window"
  done | sort -n | tail -1 | cut -d' ' -f2
}
# The visible lesson screen: the program's widest window (its caption
# scrolls, so it is not found by name).
lesson() { windows | widest; }

# Waits until a screen shows that is none of the windows in $1 (the ones
# visible before the pupil acted), at most ten seconds, then SETTLE seconds.
settle() {
  for wait in $(seq 100); do
    now=$(lesson)
    [ -n "$now" ] && ! printf '%s\n' "$1" | grep -qx "$now" && break
    [ "$wait" = 100 ] && echo "no new screen showed within 10 s" >&2
    sleep 0.1
  done
  sleep "$SETTLE"
}

# Clicks at a point given in twips of the visible lesson screen, the third
# argument being the height of its menu bar in pixels, and settles on the
# screen the click leads to. At natural size 15 twips make a pixel; with
# `scale = fit` the lesson area (850 × 580 pixels) fills the window below
# the menu bar, centred.
click() {
  before=$(windows)
  window=$(lesson)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  set -- $(awk -v x="$1" -v y="$2" -v bar="${3:-0}" -v w="$WIDTH" -v h="$HEIGHT" -v fit="$FIT" 'BEGIN {
    s = 1; left = 0; top = 0
    if (fit) {
      h -= bar; s = w / 850; if (h / 580 < s) s = h / 580
      left = int((w - 850 * s) / 2); top = int((h - 580 * s) / 2)
    }
    printf "%d %d\n", left + x / 15 * s, bar + top + y / 15 * s
  }')
  xdotool mousemove --window "$window" "$1" "$2" click 1
  settle "$before"
}
# Clicks the points of a path ("x,y,bar x,y,bar ..."), each on the screen
# the one before led to.
walk() {
  for step in $1; do
    click $(echo "$step" | tr , ' ')
  done
}
# The point of the main menu's chapter button whose top is $1 twips.
chapter_button() { echo "1627,$(($1 + 337)),$MENU_BAR"; }
chapter() { walk "$(chapter_button "$1")"; }

# A fresh program up to its name box, the pupil's name typed in it; $box is
# the name box's window.
name_box() {
  [ -n "$program" ] && kill "$program" 2>/dev/null && sleep 1 || true
  (cd "$BUILD" && exec ./klaverdak) </dev/null >/dev/null 2>&1 & program=$!
  box=""
  for wait in $(seq 40); do
    box=$(xdotool search --onlyvisible --name '^HALLO' 2>/dev/null | head -1)
    [ -n "$box" ] && break
    sleep 0.5
  done
  xdotool windowactivate --sync "$box" type --delay 40 "Lotte"
}
# Enter in the name box, and the first lesson shows.
past_name_box() {
  before=$(windows)
  xdotool key Return
  settle "$before"
}
