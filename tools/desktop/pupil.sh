# Sourced by every script that drives the desktop program as a pupil does
# (the window, screen reader and odd-environment checks, the screenshots,
# the side-by-side pictures, the figures): a virtual X desktop, the program
# started from its build folder, the name box answered, clicks at points of
# a lesson screen, and the screens shown, known by their names.
# The caller sets BUILD (the build folder) and DISPLAY, and calls
# `leave_desktop` when done (a trap on EXIT). Optional: `use_settings` before
# starting the program, PUPIL_NAME (Lotte), SETTLE (seconds, 2.5).
# Needs: xvfb openbox xdotool x11-utils

MENU_BAR=24   # pixels of the music menu above a lesson screen's client area
# Seconds a screen is given after it shows before the pupil looks at it or
# clicks on: its timers have run, its clips and animations have moved on.
SETTLE=${SETTLE:-2.5}
PUPIL_NAME=${PUPIL_NAME:-Lotte}
# From the first lesson to the main menu: Volgende on the three introduction
# screens, as points "x,y,menu bar" in twips and pixels (see click).
TO_MENU="6127,7837,0 6127,7837,0 6127,7837,0"

xvfb="" wm="" program="" CONFIG="" FIT=0 WINDOW_MANAGER=""

# The program reads its settings from a folder of the script's own, so a
# settings file of the person running it changes no picture and no click.
use_settings() {
  [ -n "$CONFIG" ] || CONFIG=$(mktemp -d)
  export XDG_CONFIG_HOME="$CONFIG"
  mkdir -p "$CONFIG/klaverdak"
  printf '%s\n' "$1" >"$CONFIG/klaverdak/klaverdak.conf"
  case $1 in *fit*) FIT=1 ;; *) FIT=0 ;; esac
}

stop_program() {
  if [ -n "$program" ] && kill "$program" 2>/dev/null; then sleep 1; fi
  program=""
}
leave_desktop() {
  # shellcheck disable=SC2086  # the ones that run
  kill $program $wm $xvfb 2>/dev/null || true
  program="" wm="" xvfb=""
  [ -z "$CONFIG" ] || rm -rf "$CONFIG"
  CONFIG=""
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  _until=$(($(date +%s) + $1)); shift
  until "$@" >/dev/null 2>&1; do
    [ "$(date +%s)" -lt "$_until" ] || return 1
    sleep 0.1
  done
}
wm_runs() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# A fresh X server of the given size ("1280x900") on $DISPLAY with openbox
# on it, or with no window manager when the second argument is "bare".
desktop() {
  stop_program
  [ -z "$wm" ] || kill "$wm" 2>/dev/null || true
  if [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; then sleep 1; fi
  wm=""
  # Another X server on the display (another script's) would answer for
  # ours and end under the program.
  _lock="/tmp/.X$(echo "${DISPLAY#:}" | cut -d. -f1)-lock"
  if [ -e "$_lock" ] && kill -0 "$(tr -d ' ' <"$_lock")" 2>/dev/null; then
    echo "the display $DISPLAY is taken by another X server" >&2
    return 1
  fi
  Xvfb "$DISPLAY" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 & xvfb=$!
  wait_for 10 xdpyinfo && kill -0 "$xvfb" 2>/dev/null ||
    { echo "Xvfb did not start on $DISPLAY" >&2; return 1; }
  WINDOW_MANAGER=""
  [ "${2:-}" = bare ] && return 0
  openbox >/dev/null 2>&1 & wm=$!
  WINDOW_MANAGER=openbox
  wait_for 10 wm_runs || { echo "openbox did not start" >&2; return 1; }
}

# Starts the program from its build folder, the arguments being more of its
# environment ("A=1 B=2"); the program's process is $program.
start_program() {
  stop_program
  (cd "$BUILD" && exec env "$@" ./klaverdak) </dev/null >/dev/null 2>&1 & program=$!
}

# The program's visible windows, one a line.
windows() { xdotool search --onlyvisible --pid "$program" 2>/dev/null || true; }
# The widest of the windows read from stdin.
widest() {
  while read -r window; do
    echo "$(xwininfo -id "$window" 2>/dev/null | awk '/Width:/ {print $2}') $window"
  done | sort -n | tail -1 | cut -d' ' -f2
}
# The visible lesson screen: the program's widest window.
lesson() { windows | widest; }

# The program's visible windows that show a screen, one a line: the window,
# a blank, the screen's name (each screen window's role; the titles scroll).
screen_windows() {
  for w in $(windows); do
    xprop -id "$w" WM_WINDOW_ROLE 2>/dev/null | sed -n "s/.*= \"\(frm.*\)\"\$/$w \1/p"
  done
}
shown() { screen_windows | cut -d' ' -f2; }
# Waits up to 10 s until $1 is the only screen shown, and a moment longer in
# case another click still acts; its window is then $window.
expect_alone() {
  for _ in $(seq 1 50); do
    if [ "$(shown)" = "$1" ]; then
      sleep 0.5
      [ "$(shown)" = "$1" ] || break
      window=$(screen_windows | cut -d' ' -f1)
      return 0
    fi
    sleep 0.2
  done
  echo "${2:-}: $(shown | tr '\n' ' ')shown instead of $1 alone" >&2
  return 1
}

# Waits until a screen shows that is none of the windows in $1 (the ones
# visible before the pupil acted), at most SHOWS_WITHIN seconds (10), then
# SETTLE seconds.
settle() {
  _tries=$((${SHOWS_WITHIN:-10} * 10))
  for wait in $(seq "$_tries"); do
    now=$(lesson)
    [ -n "$now" ] && ! printf '%s\n' "$1" | grep -qx "$now" && break
    [ "$wait" = "$_tries" ] && echo "no new screen showed within ${SHOWS_WITHIN:-10} s" >&2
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

# Gives the window $1 the keyboard: through the window manager when one
# runs, directly otherwise.
focus() {
  if [ -n "$WINDOW_MANAGER" ]; then
    xdotool windowactivate --sync "$1"
  else
    xdotool windowfocus --sync "$1" 2>/dev/null || true
  fi
}

# The running program's name box (up to 30 s after it started), the pupil's
# name typed in it; $box is its window. Returns 1 when it does not come.
answer_name_box() {
  box=""
  for _ in $(seq 60); do
    # The dialog, not a screen window whose title may read the same a moment.
    for w in $(xdotool search --onlyvisible --pid "$program" --name '^HALLO' 2>/dev/null); do
      xprop -id "$w" WM_WINDOW_ROLE 2>/dev/null | grep -q '"frm' || box=$w
    done
    [ -n "$box" ] && break
    sleep 0.5
  done
  [ -n "$box" ] || { echo "the name box did not open" >&2; return 1; }
  focus "$box"
  xdotool type --delay 40 "$PUPIL_NAME"
}
# A fresh program up to its name box, the pupil's name typed in it.
name_box() {
  start_program
  answer_name_box
}
# Enter in the name box, and the first lesson shows.
past_name_box() {
  before=$(windows)
  xdotool key Return
  settle "$before"
}
# From the running program's splash to the main menu: the name, then the
# introduction. Returns 1 when the name box does not come or the walk ends
# elsewhere.
walk_to_menu() {
  answer_name_box || return 1
  past_name_box
  walk "$TO_MENU"
  shown | grep -qx frmKlaverdakMenu
}
