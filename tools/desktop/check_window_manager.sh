#!/bin/sh
# Checks, under Xvfb and openbox as on a pupil's desktop, that the splash
# has no title bar buttons and stays through a minimise or a close request;
# that a lesson screen fills the screen with its frame on it, the title
# scrolling in its title bar, and stays maximised and in place: the window
# manager offers neither resizing nor maximising, a minimise brings it
# straight back, a close request is refused; that a double click on a way on
# (the two clicks 60, 120 or 250 ms apart) hands over once, a double click on
# a chapter's last "Sluiten" leaves the pupil on the main menu with the
# program running, a double click on the download example's first "Verder"
# moves on one step and one on a web link opens it once, and the name box
# shows its whole title.
#   tools/desktop/check_window_manager.sh [build folder]
# Needs: xvfb openbox xdotool x11-utils wmctrl imagemagick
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

# The edges of the window manager's frame of window $1 ($frame_left,
# $frame_top, $frame_right, $frame_bottom) and the height of its title bar
# ($title); true when the frame lies on the 1280 x 1024 screen with a title
# bar.
frame_fits() {
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "x=" $4} /Absolute upper-left Y/ {print "y=" $4}
                                  /Width:/ {print "w=" $2} /Height:/ {print "h=" $2}')"
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
  set -- ${extents:-0 0 0 0}  # left, right, top, bottom
  frame_left=$((x - $1)) frame_top=$((y - $3)) frame_right=$((x + w + $2)) frame_bottom=$((y + h + $4)) title=$3
  [ $frame_left -ge 0 ] && [ $frame_top -ge 0 ] && [ $frame_right -le 1280 ] && [ $frame_bottom -le 1024 ] &&
    [ "$title" -ge 10 ]
}
# Window $1, the screen $2's, settles with its frame on the screen and a
# title bar: the window manager frames it first, then the program places it.
frame_on_screen() {
  wait_for 5 frame_fits "$1" && return 0
  fail "$2: frame at $frame_left,$frame_top to $frame_right,$frame_bottom, title bar $title px: not on the screen"
  return 1
}
# The title of window $1 (the screen $2's) scrolls where the pupil sees it:
# its title bar on the screen looks different a tick later.
title_scrolls() {
  frame_on_screen "$1" "$2" || return 1
  shots=$(mktemp -d)
  bar="$((frame_right - frame_left))x$title+$frame_left+$frame_top"
  import -window root -crop "$bar" "$shots/before.png"
  sleep 1.3
  import -window root -crop "$bar" "$shots/after.png"
  differing=$(compare -metric AE "$shots/before.png" "$shots/after.png" null: 2>&1) || true
  rm -rf "$shots"
  [ "${differing%% *}" -gt 0 ] 2>/dev/null || fail "$2: the title bar looks the same a tick later"
}

desktop 1280x1024
# Web links open through xdg-open: one of the check's own notes each address.
opened=$(mktemp -d)
printf '#!/bin/sh\necho "$1" >>"%s/addresses"\n' "$opened" >"$opened/xdg-open"
chmod +x "$opened/xdg-open"
trap 'leave_desktop; rm -rf "$opened"' EXIT
start_program "PATH=$opened:$PATH"

# The splash: a window of its own, without title bar buttons, that neither a
# minimise nor a close request takes away before it hands over.
for _ in $(seq 50); do [ "$(shown)" = frmIntro ] && break; sleep 0.1; done
splash=$(screen_windows | sed -n 's/ frmIntro$//p')
if [ -z "$splash" ]; then
  fail "the splash did not show"
else
  offered=$(xprop -id "$splash" _NET_WM_ALLOWED_ACTIONS)
  for action in CLOSE MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
    echo "$offered" | grep -q "_NET_WM_ACTION_$action\b" && fail "window manager offers $action on the splash"
  done
  xdotool windowminimize "$splash"; sleep 0.5
  wmctrl -i -c "$splash"; sleep 0.5
  xwininfo -id "$splash" | grep -q IsViewable || fail "a minimise or close request took the splash away"
fi

# The name box: its whole title fits (the window is wider than the title's text).
answer_name_box || exit 1
width=$(xwininfo -id "$box" | awk '/Width:/ {print $2}')
[ "$width" -ge 330 ] || fail "name box only $width px wide"
xdotool key Return

# The first lesson screen, maximised.
expect frmKlaverdak1 "after the name box" || exit 1
lesson=$window
# The window manager frames it first; then the program fixes its size.
fixed() { ! xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_RESIZE; }
wait_for 5 fixed "$lesson" || true
actions=$(xprop -id "$lesson" _NET_WM_ALLOWED_ACTIONS)
for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
  echo "$actions" | grep -q "_NET_WM_ACTION_$action" && fail "window manager offers $action"
done
lesson_width=$(xwininfo -id "$lesson" | awk '/Width:/ {print $2}')
[ "$lesson_width" -ge 1200 ] || fail "lesson screen not maximised ($lesson_width px wide)"
title_scrolls "$lesson" frmKlaverdak1 || true

# Minimise: it comes straight back. Close: refused.
xdotool windowminimize "$lesson"; sleep 1
xprop -id "$lesson" WM_STATE | grep -q 'Normal' || fail "minimised lesson screen stayed hidden"
wmctrl -i -c "$lesson"; sleep 1
xwininfo -id "$lesson" | grep -q IsViewable || fail "close request closed the lesson screen"
frame_on_screen "$lesson" "frmKlaverdak1, minimised and back" || true

# The ways on of the first lessons (5040,7440 twips: 336,496 px in the client
# area), of the spyware chapter and its "Sluiten", and
# the main menu's own "Sluiten", which ends the program, all lie under
# 410,530. A second click that acted would go on one screen too far.
way_x=410 way_y=530
double_click 3 $way_x $way_y
expect frmKlaverdak1B "a quick double click on Volgende" && frame_on_screen "$window" frmKlaverdak1B || true
double_click 60 $way_x $way_y
expect frmKlaverdak1C "a double click on Volgende, 60 ms apart" && frame_on_screen "$window" frmKlaverdak1C || true
double_click 120 $way_x $way_y
expect frmKlaverdakMenu "a double click on the last Volgende before the menu, 120 ms apart" &&
  title_scrolls "$window" frmKlaverdakMenu || true

# The spyware chapter ("spyware" on the menu: 240,4080 twips), once for
# each double click: on its "Volgende", then on its last "Sluiten".
for apart in 60 120 250; do
  xdotool mousemove --window "$window" 100 310 click 1
  expect frmKlaverdak4 "spyware on the menu" || break
  frame_on_screen "$window" frmKlaverdak4 || true
  double_click $apart $way_x $way_y
  expect frmKlaverdak4B "a double click on Volgende, $apart ms apart" || break
  double_click $apart $way_x $way_y
  expect frmKlaverdakMenu "a double click on Sluiten, $apart ms apart" || break
  kill -0 $program 2>/dev/null || { fail "the program ended after a double click on Sluiten"; break; }
done

# The menu's web link (9120,6660 twips), double-clicked: one address opens.
if expect frmKlaverdakMenu "back on the menu"; then
  double_click 60 608 468; sleep 1.5
  count=$(wc -l <"$opened/addresses" 2>/dev/null || echo 0)
  [ "$count" -eq 1 ] || fail "a double click on the menu's link opened $count addresses"
fi

# The download example moves on a step with each "Verder" (all at
# 6127,7690 twips, as its last step's "Volgende"): a double click on the
# first one shows the second step, so the third click after it shows
# "Volgende" and only the fourth goes on. A second click that acted would
# go on a click early.
way_x=408 way_y=536
step() { xdotool mousemove --window "$window" "$@" click 1; sleep 0.8; }
xdotool mousemove --window "$window" 100 430 click 1  # "downloaden" on the menu
if expect frmKlaverdak7 "downloaden on the menu"; then
  step $way_x $way_y
  expect frmKlaverdak7B "Volgende on the chapter's first screen" && step $way_x $way_y
  if expect frmKlaverdak7B2 "Volgende on the file sharing screen"; then
    step 216 123  # the link "Kosmoliet": the first step
    double_click 60 $way_x $way_y; sleep 0.8
    step $way_x $way_y
    step $way_x $way_y
    expect frmKlaverdak7B2 "a double click on the first Verder, then two clicks" &&
      { step $way_x $way_y; expect frmKlaverdak7C "Volgende after the last step" || true; }
  fi
fi

[ -n "${KLAVERDAK_SCREENSHOT:-}" ] && import -window root "$KLAVERDAK_SCREENSHOT"
[ $status -eq 0 ] && echo "OK: window manager checks passed"
exit $status
