#!/bin/sh
# Checks, under Xvfb and openbox as on a pupil's desktop, that a lesson
# screen stays maximised and in place: the window manager offers neither
# resizing nor maximising, a minimise brings it straight back, a close request
# is refused, a double click on a way on (the two clicks 60, 120 or 250 ms
# apart) hands over once, a double click on a chapter's last "Sluiten"
# leaves the pupil on the main menu with the program running, and the name
# box shows its whole title.
#   tools/desktop/check_window_manager.sh [build folder]
# Needs: xvfb openbox xdotool x11-utils wmctrl
set -eu
BUILD=$(cd "${1:-build}" && pwd)
DISPLAY_NR=${KLAVERDAK_TEST_DISPLAY:-:47}
export DISPLAY=$DISPLAY_NR SDL_AUDIODRIVER=dummy
# The clicks below land on the lesson's own pixels: the program shows it at
# its natural size, whatever settings file the machine has.
CONFIG=$(mktemp -d)
mkdir -p "$CONFIG/klaverdak"
echo "scale = natural" >"$CONFIG/klaverdak/klaverdak.conf"
export XDG_CONFIG_HOME="$CONFIG"
fail() { echo "FAIL: $*"; status=1; }
status=0

# The program's visible windows that show a screen, one a line: the window,
# a space, the screen's name (each screen window's role; the titles scroll).
screen_windows() {
  for w in $(xdotool search --onlyvisible --class '^klaverdak$' 2>/dev/null); do
    xprop -id "$w" WM_WINDOW_ROLE | sed -n "s/.*= \"\(frm.*\)\"\$/$w \1/p"
  done
}
shown() { screen_windows | cut -d' ' -f2; }
# Waits up to 10 s until $1 is the only screen shown, and a moment longer
# in case another click still acts; its window is then $window.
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
  fail "${2:-}: $(shown | tr '\n' ' ')shown instead of $1 alone"
  return 1
}
# A double click at $2,$3 on the window of the screen shown, the clicks $1 ms apart.
double_click() {
  xdotool mousemove --window "$window" "$2" "$3" click --repeat 2 --delay "$1" 1
}

Xvfb "$DISPLAY" -screen 0 1280x1024x24 >/dev/null 2>&1 & xvfb=$!
sleep 1
openbox >/dev/null 2>&1 & wm=$!
sleep 1
(cd "$BUILD" && exec ./klaverdak) >/dev/null 2>&1 & program=$!
trap 'kill -9 $program $wm $xvfb 2>/dev/null || true; rm -rf "$CONFIG"' EXIT

# The name box: its whole title fits (the window is wider than the title's text).
box=$(xdotool search --sync --onlyvisible --name '^HALLO' | head -1)
width=$(xwininfo -id "$box" | awk '/Width:/ {print $2}')
[ "$width" -ge 330 ] || fail "name box only $width px wide"
xdotool windowactivate --sync "$box" key Return

# The first lesson screen, maximised.
expect_alone frmKlaverdak1 "after the name box" || exit 1
lesson=$window
actions=$(xprop -id "$lesson" _NET_WM_ALLOWED_ACTIONS)
for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
  echo "$actions" | grep -q "_NET_WM_ACTION_$action" && fail "window manager offers $action"
done
lesson_width=$(xwininfo -id "$lesson" | awk '/Width:/ {print $2}')
[ "$lesson_width" -ge 1200 ] || fail "lesson screen not maximised ($lesson_width px wide)"

# Minimise: it comes straight back. Close: refused.
xdotool windowminimize "$lesson"; sleep 1
xprop -id "$lesson" WM_STATE | grep -q 'Normal' || fail "minimised lesson screen stayed hidden"
wmctrl -i -c "$lesson"; sleep 1
xwininfo -id "$lesson" | grep -q IsViewable || fail "close request closed the lesson screen"

# The ways on of the first lessons (5040,7440 twips: 336,496 px in the client
# area), of the spyware chapter and its "Sluiten", and
# the main menu's own "Sluiten", which ends the program, all lie under
# 410,530. A second click that acted would go on one screen too far.
way_x=410 way_y=530
double_click 3 $way_x $way_y
expect_alone frmKlaverdak1B "a quick double click on Volgende"
double_click 60 $way_x $way_y
expect_alone frmKlaverdak1C "a double click on Volgende, 60 ms apart"
double_click 120 $way_x $way_y
expect_alone frmKlaverdakMenu "a double click on the last Volgende before the menu, 120 ms apart"

# The spyware chapter ("spyware" on the menu: 240,4080 twips), once for
# each double click: on its "Volgende", then on its last "Sluiten".
for apart in 60 120 250; do
  xdotool mousemove --window "$window" 100 310 click 1
  expect_alone frmKlaverdak4 "spyware on the menu" || break
  double_click $apart $way_x $way_y
  expect_alone frmKlaverdak4B "a double click on Volgende, $apart ms apart" || break
  double_click $apart $way_x $way_y
  expect_alone frmKlaverdakMenu "a double click on Sluiten, $apart ms apart" || break
  kill -0 $program 2>/dev/null || { fail "the program ended after a double click on Sluiten"; break; }
done

[ -n "${KLAVERDAK_SCREENSHOT:-}" ] && import -window root "$KLAVERDAK_SCREENSHOT"
[ $status -eq 0 ] && echo "OK: window manager checks passed"
exit $status
