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
. "$(cd "$(dirname "$0")" && pwd)/pupil.sh"
trap leave_desktop EXIT
# The lessons at their own size (the default on a large screen is to fit).
use_settings "scale = natural"

shot() { import -window root ${2:+-crop "$2"} "$OUT/$1.png"; echo "$OUT/$1.png"; }
lesson_shot() { shot "$1" 1280x740+0+0; }

# A fresh program, through the name box and chapter "internet" to the main
# menu, taking the picture named on the way (name-box or internet-1).
to_menu() {
  name_box
  [ "${1:-}" = name-box ] && lesson_shot name-box
  past_name_box
  [ "${1:-}" = internet-1 ] && lesson_shot internet-1
  walk "$TO_MENU"
}

desktop 1280x900
to_menu name-box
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
use_settings "scale = fit"
desktop 1920x1080
to_menu
shot main-menu-fit
