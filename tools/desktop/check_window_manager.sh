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
export DISPLAY=${KLAVERDAK_TEST_DISPLAY:-:47} SDL_AUDIODRIVER=dummy
. "$(cd "$(dirname "$0")" && pwd)/pupil.sh"
trap leave_desktop EXIT
# The clicks below land on the lesson's own pixels: the program shows it at
# its natural size, whatever settings file the machine has.
use_settings "scale = natural"
fail() { echo "FAIL: $*"; status=1; }
status=0

# $1 alone on the screen, within 10 s; a check fails when another shows.
expect() { expect_alone "$@" || { status=1; return 1; }; }
# A double click at $2,$3 on the window of the screen shown, the clicks $1 ms apart.
double_click() {
  xdotool mousemove --window "$window" "$2" "$3" click --repeat 2 --delay "$1" 1
}

desktop 1280x1024
start_program

# The name box: its whole title fits (the window is wider than the title's text).
answer_name_box || exit 1
width=$(xwininfo -id "$box" | awk '/Width:/ {print $2}')
[ "$width" -ge 330 ] || fail "name box only $width px wide"
xdotool key Return

# The first lesson screen, maximised.
expect frmKlaverdak1 "after the name box" || exit 1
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
expect frmKlaverdak1B "a quick double click on Volgende"
double_click 60 $way_x $way_y
expect frmKlaverdak1C "a double click on Volgende, 60 ms apart"
double_click 120 $way_x $way_y
expect frmKlaverdakMenu "a double click on the last Volgende before the menu, 120 ms apart"

# The spyware chapter ("spyware" on the menu: 240,4080 twips), once for
# each double click: on its "Volgende", then on its last "Sluiten".
for apart in 60 120 250; do
  xdotool mousemove --window "$window" 100 310 click 1
  expect frmKlaverdak4 "spyware on the menu" || break
  double_click $apart $way_x $way_y
  expect frmKlaverdak4B "a double click on Volgende, $apart ms apart" || break
  double_click $apart $way_x $way_y
  expect frmKlaverdakMenu "a double click on Sluiten, $apart ms apart" || break
  kill -0 $program 2>/dev/null || { fail "the program ended after a double click on Sluiten"; break; }
done

[ -n "${KLAVERDAK_SCREENSHOT:-}" ] && import -window root "$KLAVERDAK_SCREENSHOT"
[ $status -eq 0 ] && echo "OK: window manager checks passed"
exit $status
