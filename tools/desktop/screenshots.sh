#!/bin/sh
# Walks the program like a pupil under Xvfb and openbox and writes the README's
# screenshots: the name box, the main menu, the first screen of each chapter
# (the spyware chapter's is its facts page), a destination page of the link
# page, and the main menu with `scale = fit` on a 1920 × 1080 screen (one run
# of the program per picture, as a pupil starting anew).
#   tools/desktop/screenshots.sh [build folder] [output folder]
# Needs: xvfb openbox xdotool x11-utils imagemagick
set -eu
BUILD=$(cd "${1:-build}" && pwd)
mkdir -p "${2:-docs/screenshots}"
OUT=$(cd "${2:-docs/screenshots}" && pwd)
export DISPLAY=${KLAVERDAK_SHOT_DISPLAY:-:48} SDL_AUDIODRIVER=dummy LANG=${KLAVERDAK_SHOT_LANG:-nl_BE.UTF-8}
MENU_BAR=24   # pixels of the music menu above a lesson screen's client area
# The program reads its settings from here only, so a settings file of the
# person running the script changes no picture.
CONFIG=$(mktemp -d)
export XDG_CONFIG_HOME="$CONFIG"
# The lessons at their own size (the default on a large screen is to fit).
mkdir -p "$CONFIG/klaverdak"
echo "scale = natural" >"$CONFIG/klaverdak/klaverdak.conf"
FIT=0

xvfb="" wm="" program=""
trap 'kill -9 $program $wm $xvfb 2>/dev/null || true; rm -rf "$CONFIG"' EXIT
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

# The visible lesson screen: the program's widest window (its caption
# scrolls, so it is not found by name).
lesson() {
  for window in $(xdotool search --onlyvisible --pid "$program"); do
    echo "$(xwininfo -id "$window" | awk '/Width:/ {print $2}') $window"
  done | sort -n | tail -1 | cut -d' ' -f2
}
# Clicks at a point given in twips of the visible lesson screen; the third
# argument is the height of its menu bar in pixels. At natural size 15 twips
# make a pixel; with `scale = fit` the lesson area (850 × 580 pixels) fills
# the window below the menu bar, centred.
click() {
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
  sleep 2.5
}
shot() { import -window root ${2:+-crop "$2"} "$OUT/$1.png"; echo "$OUT/$1.png"; }
lesson_shot() { shot "$1" 1280x740+0+0; }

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
  [ "${1:-}" = splash ] && lesson_shot name-box
  xdotool key Return
  sleep 2.5
  for screen in 1 1B 1C; do
    [ "${1:-}" = "internet-$screen" ] && lesson_shot "internet-$screen"
    click 6127 7837
  done
  sleep 1.5
}
# The chapter buttons of the main menu, by the top of each in twips.
chapter() { click 1627 $(($1 + 337)) $MENU_BAR; sleep 2; }

desktop 1280x900
to_menu splash
to_menu internet-1
lesson_shot main-menu
for each in "foute-links 2400" "pop-ups 3240" "spyware 4080" "cookies 4920" "chatten 1560" "downloaden 5760"; do
  set -- $each
  to_menu
  chapter "$2"
  lesson_shot "$1"
done

# A destination page: past the browser's parts and the quiz (the mock
# forward button) to the link page, then its link "Leuke software".
to_menu
chapter 2400
for screen in 2 2B 2C; do click 1447 1027 $MENU_BAR; done
click 2100 6660 $MENU_BAR
lesson_shot destination-page

# A classroom projector: the lesson fills a 1920 × 1080 screen.
echo "scale = fit" >"$CONFIG/klaverdak/klaverdak.conf"
FIT=1
desktop 1920x1080
to_menu
shot main-menu-fit
