#!/bin/sh
# Walks the program like a pupil under Xvfb and openbox and writes the README's
# screenshots: the name box, the main menu and the first screen of each
# chapter (one run of the program per picture, as a pupil starting anew).
#   tools/desktop/screenshots.sh [build folder] [output folder]
# Needs: xvfb openbox xdotool x11-utils imagemagick
set -eu
BUILD=$(cd "${1:-build}" && pwd)
mkdir -p "${2:-docs/screenshots}"
OUT=$(cd "${2:-docs/screenshots}" && pwd)
export DISPLAY=${KLAVERDAK_SHOT_DISPLAY:-:48} SDL_AUDIODRIVER=dummy LANG=${KLAVERDAK_SHOT_LANG:-nl_BE.UTF-8}
MENU_BAR=24   # pixels of the music menu above a lesson screen's client area

Xvfb "$DISPLAY" -screen 0 1280x900x24 >/dev/null 2>&1 & xvfb=$!
sleep 1
openbox >/dev/null 2>&1 & wm=$!
sleep 1
program=""
trap 'kill -9 $program $wm $xvfb 2>/dev/null || true' EXIT

lesson() { xdotool search --onlyvisible --name 'KLAVERDAK' | head -1; }
# Clicks at a point given in twips of the visible lesson screen; the third
# argument is the height of its menu bar in pixels.
click() { xdotool mousemove --window "$(lesson)" $(($1 / 15)) $(($2 / 15 + ${3:-0})) click 1; sleep 2.5; }
shot() { import -window root -crop 1280x740+0+0 "$OUT/$1.png"; echo "$OUT/$1.png"; }

# A fresh program, through the name box and chapter "internet" to the main menu.
to_menu() {
  [ -n "$program" ] && kill "$program" 2>/dev/null && sleep 1 || true
  (cd "$BUILD" && exec ./klaverdak) >/dev/null 2>&1 & program=$!
  box=""
  for wait in $(seq 40); do
    box=$(xdotool search --onlyvisible --name '^HALLO' 2>/dev/null | head -1)
    [ -n "$box" ] && break
    sleep 0.5
  done
  xdotool windowactivate --sync "$box" type --delay 40 "Lotte"
  [ "${1:-}" = splash ] && shot name-box
  xdotool key Return
  sleep 2.5
  for screen in 1 1B 1C; do
    [ "${1:-}" = "internet-$screen" ] && shot "internet-$screen"
    click 6127 7837
  done
  sleep 1.5
}

to_menu splash
to_menu internet-1
shot main-menu
# The chapter buttons, by the top of each in twips.
for chapter in "foute-links 2400" "pop-ups 3240" "spyware 4080" "cookies 4920" "chatten 1560" "downloaden 5760"; do
  set -- $chapter
  to_menu
  click 1627 $(($2 + 337)) $MENU_BAR
  sleep 2
  shot "$1"
done
