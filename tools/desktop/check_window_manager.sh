#!/bin/sh
# Checks, under Xvfb and openbox as on a pupil's desktop, that a lesson
# screen stays maximised and in place: the window manager offers neither
# resizing nor maximising, a minimise brings it straight back, a close request
# is refused, a double click on "Volgende" hands over once, and the name box
# shows its whole title.
#   tools/desktop/check_window_manager.sh [build folder]
# Needs: xvfb openbox xdotool x11-utils wmctrl
set -eu
BUILD=$(cd "${1:-build}" && pwd)
DISPLAY_NR=${KLAVERDAK_TEST_DISPLAY:-:47}
export DISPLAY=$DISPLAY_NR SDL_AUDIODRIVER=dummy
fail() { echo "FAIL: $*"; status=1; }
status=0

Xvfb "$DISPLAY" -screen 0 1280x1024x24 >/dev/null 2>&1 & xvfb=$!
sleep 1
openbox >/dev/null 2>&1 & wm=$!
sleep 1
(cd "$BUILD" && exec ./klaverdak) >/dev/null 2>&1 & program=$!
trap 'kill -9 $program $wm $xvfb 2>/dev/null || true' EXIT

# The name box: its whole title fits (the window is wider than the title's text).
box=$(xdotool search --sync --onlyvisible --name '^HALLO' | head -1)
width=$(xwininfo -id "$box" | awk '/Width:/ {print $2}')
[ "$width" -ge 330 ] || fail "name box only $width px wide"
xdotool windowactivate --sync "$box" key Return

# The first lesson screen, maximised.
sleep 1.5
lesson=$(xdotool search --onlyvisible --name 'KLAVERDAK' | head -1)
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

# A quick double click on "Volgende" (5040,7440 twips: 336,496 px in the client area).
xdotool mousemove --window "$lesson" 400 530 click --repeat 2 --delay 3 1
sleep 3
count=$(xdotool search --onlyvisible --name 'KLAVERDAK' | wc -l)
[ "$count" -eq 1 ] || fail "$count lesson windows after a double click"

[ -n "${KLAVERDAK_SCREENSHOT:-}" ] && import -window root "$KLAVERDAK_SCREENSHOT"
[ $status -eq 0 ] && echo "OK: window manager checks passed"
exit $status
