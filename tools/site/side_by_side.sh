#!/bin/sh
# The same screens in the desktop and the browser edition, side by side: the
# splash with the name box, the first lesson, the main menu and the first
# screen of each menu chapter, each walked to as a pupil does (a fresh
# program or page per picture, the lessons at their natural size), taken
# SETTLE seconds (2.5) after the screen showed and cropped to the lesson
# area (850 × 580) or the splash, then compared with ImageMagick.
#   tools/site/side_by_side.sh [build] [site] [outdir]
# build: the desktop build (build), site: the browser site (build-web/site),
# outdir (build/side-by-side) gets <picture>-desktop.png, -browser.png,
# -diff.png and the table side_by_side.md. SETTLE=seconds changes the wait.
# Needs: xvfb openbox xdotool x11-utils imagemagick chromium nodejs python3,
# and tests/browser's puppeteer-core (npm ci --prefix tests/browser --ignore-scripts).
set -eu
for tool in Xvfb openbox xdotool xwininfo import compare /usr/bin/chromium node python3; do
  command -v "$tool" >/dev/null ||
    { echo "$tool is missing: apt-get install xvfb openbox xdotool x11-utils imagemagick chromium nodejs python3" >&2; exit 1; }
done
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-build}" && pwd)
SITE=$(cd "${2:-build-web/site}" && pwd)
mkdir -p "${3:-$BUILD/side-by-side}"
OUT=$(cd "${3:-$BUILD/side-by-side}" && pwd)
export DISPLAY=${KLAVERDAK_SIDE_DISPLAY:-:58} SDL_AUDIODRIVER=dummy LANG=${KLAVERDAK_SHOT_LANG:-nl_BE.UTF-8}
. "$ROOT/tools/desktop/pupil.sh"
WORK=$(mktemp -d)
server=""
trap 'leave_desktop; [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$WORK"' EXIT

[ -d "$ROOT/tests/browser/node_modules/puppeteer-core" ] || npm ci --prefix "$ROOT/tests/browser" --ignore-scripts

# The pictures: name, the program's screen and the clicks that lead there
# from the first lesson; the chapters, their first screens and the menu's
# buttons as the program lists them (klaverdak_screen_media).
listing="$WORK/listing.json"
"$BUILD/tools/webmedia/klaverdak_screen_media" "$listing" ||
  { echo "no $BUILD/tools/webmedia/klaverdak_screen_media: build it first" >&2; exit 1; }
SCREENS=$(python3 - "$listing" "$TO_MENU" "$MENU_BAR" <<'PY'
import json, sys
listing, to_menu, menu_bar = json.load(open(sys.argv[1])), sys.argv[2], sys.argv[3]
print("name-box", listing["start"])
print("internet-1", listing["chapters"][0]["first"])
print("main-menu", listing["menu"], to_menu)
for chapter in listing["chapters"]:
    button = chapter["button"]
    if button:
        left, top, width, height = button["twips"]
        print(button["caption"].replace(" ", "-"), chapter["first"], to_menu,
              "%d,%d,%s" % (left + width // 2, top + height // 2, menu_bar))
PY
)

# What differs by design, whatever the program does.
expected() {
  case $1 in
    name-box) echo "the name box is each platform's own dialog (Qt's; the page's <dialog>, which dims the splash)" ;;
    spyware) echo "the facts are what each edition may know of the computer (Linux, the browser)" ;;
  esac
}

# ---- the desktop ---------------------------------------------------------------

# "WxH+X+Y" of a window's client area on the screen.
client_area() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {printf "%dx%d+%d+%d\n", w, h, x, y}'
}
# The lesson area in a picture ($1) of a lesson screen's client area: below
# the menu bar, whose rows are the ones at the right edge (beyond the lesson
# at natural size) that differ from the window's background at the bottom.
lesson_area() {
  bar=$(convert "$1" -gravity east -crop 1x+0+0 +repage txt:- | awk -F'[ :]+' 'NR > 1 {colour[n++] = $3}
    END {for (i = 0; i < n && colour[i] != colour[n - 1]; i++); print i}')
  echo "850x580+0+$bar"
}
# The screen cropped to the client area of $2 now and a second later; with
# $3 = lesson, to the lesson area in it.
desktop_shot() {
  import -window root -crop "$(client_area "$2")" +repage "$WORK/$1-desktop-whole.png"
  sleep 1
  import -window root -crop "$(client_area "$2")" +repage "$WORK/$1-desktop-later.png"
  if [ "${3:-}" = lesson ]; then
    area=$(lesson_area "$WORK/$1-desktop-whole.png")
    convert "$WORK/$1-desktop-later.png" -crop "$area" +repage "$WORK/$1-desktop-later.png"
    convert "$WORK/$1-desktop-whole.png" -crop "$area" +repage "$OUT/$1-desktop.png"
  else
    mv "$WORK/$1-desktop-whole.png" "$OUT/$1-desktop.png"
  fi
}

# No picture of an earlier run stands in for one this run did not take.
for picture in $(printf '%s\n' "$SCREENS" | cut -d' ' -f1); do
  rm -f "$OUT/$picture-desktop.png" "$OUT/$picture-browser.png" "$OUT/$picture-diff.png"
done

use_settings "scale = natural"
desktop 1280x900
while read -r picture screen path; do
  name_box
  if [ "$screen" = frmIntro ]; then
    desktop_shot "$picture" "$(windows | grep -vx "$box" | widest)"
  else
    past_name_box
    walk "$path"
    desktop_shot "$picture" "$(lesson)" lesson
  fi
  echo "desktop $picture: taken"
done <<EOF
$SCREENS
EOF
leave_desktop

# ---- the browser ---------------------------------------------------------------

# A copy of the site with the lessons at their natural size, served on this
# machine only, on a port the system picks.
mkdir "$WORK/site"
cp -R "$SITE/." "$WORK/site/"
rm -f "$WORK/site/klaverdak.conf"
echo "scale = natural" >"$WORK/site/klaverdak.conf"
: >"$WORK/serve.log"
python3 "$ROOT/tools/site/serve.py" --bind 127.0.0.1 --port 0 "$WORK/site" >"$WORK/serve.log" 2>&1 & server=$!
url=""
for wait in $(seq 50); do
  url=$(sed -n 's/^Klaverdak: \(http:[^ ]*\).*/\1/p' "$WORK/serve.log")
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || { cat "$WORK/serve.log" >&2; exit 1; }
printf '%s\n' "$SCREENS" | node "$ROOT/tools/site/browser_shots.mjs" "$url" "$OUT" "$WORK" "$SETTLE" || true

# ---- the comparison ------------------------------------------------------------

size() { identify -format '%wx%h' "$1"; }
# A mask of where $1 and $2 differ by more than 10 %, white, into $3.
mask() { compare -fuzz 10% -highlight-color white -lowlight-color black -compose src "$1" "$2" "$3" 2>/dev/null || true; }
# Per cent of a mask that is white.
white() { convert "$1" -colorspace gray -format '%[fx:100 * mean]' info: | awk '{printf "%.1f\n", $1}'; }
# The RMSE of all pixels, of 1.
rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/' | awk '{printf "%.3f\n", $1 + 0}'; }

table="$OUT/side_by_side.md"
{
  echo "# The desktop and the browser edition side by side"
  echo
  echo "Each screen walked to as a pupil does and taken $SETTLE s after it showed"
  echo "(the splash when the name is typed), cropped to the lesson area at natural"
  echo "size (850 × 580) or the splash. Differing: the share of pixels that differ"
  echo "by more than 10 %, all of them and those outside the moving parts. Moving:"
  echo "the share that changed in the second after the picture, in each edition"
  echo "(clips, animations, a caret): these differ in any two pictures. RMSE: of"
  echo "all pixels, of 1. Each platform draws its own buttons, text boxes and"
  echo "dialogs, and marks the focused control its own way (Qt after any input,"
  echo "the browser after keyboard input only)."
  echo
  echo "| picture | screen | differing | outside moving parts | RMSE | moving (desktop / browser) | notes |"
  echo "|---|---|---|---|---|---|---|"
} >"$table"
while read -r picture screen path; do
  desktop="$OUT/$picture-desktop.png" browser="$OUT/$picture-browser.png"
  desktop_later="$WORK/$picture-desktop-later.png" browser_later="$WORK/$picture-browser-later.png"
  notes=$(expected "$picture")
  [ -f "$WORK/$picture-browser.note" ] && notes="browser: $(cat "$WORK/$picture-browser.note")${notes:+; $notes}"
  if [ ! -f "$desktop" ] || [ ! -f "$browser" ]; then
    echo "| $picture | $screen | – | – | – | – | no picture${notes:+; $notes} |" >>"$table"
    continue
  fi
  if [ "$(size "$desktop")" != "$(size "$browser")" ]; then
    notes="sizes differ: desktop $(size "$desktop"), browser $(size "$browser"), compared at the top-left${notes:+; $notes}"
    convert "$desktop" -background black -extent "$(size "$browser")" "$WORK/$picture-desktop-extended.png"
    convert "$desktop_later" -background black -extent "$(size "$browser")" "$WORK/$picture-desktop-later-extended.png"
    desktop="$WORK/$picture-desktop-extended.png" desktop_later="$WORK/$picture-desktop-later-extended.png"
  fi
  compare -fuzz 10% "$desktop" "$browser" "$OUT/$picture-diff.png" 2>/dev/null || true
  mask "$desktop" "$browser" "$WORK/differing.png"
  mask "$desktop" "$desktop_later" "$WORK/desktop-moving.png"
  mask "$browser" "$browser_later" "$WORK/browser-moving.png"
  convert "$WORK/differing.png" \( "$WORK/desktop-moving.png" "$WORK/browser-moving.png" -compose lighten -composite -negate \) \
    -compose multiply -composite "$WORK/differing-still.png"
  [ "$(white "$WORK/desktop-moving.png")$(white "$WORK/browser-moving.png")" = 0.00.0 ] ||
    notes="moving parts differ by their timing${notes:+; $notes}"
  echo "| $picture | $screen | $(white "$WORK/differing.png") % | $(white "$WORK/differing-still.png") % | $(rmse "$desktop" "$browser") |" \
    "$(white "$WORK/desktop-moving.png") % / $(white "$WORK/browser-moving.png") % | $notes |" >>"$table"
done <<EOF
$SCREENS
EOF
cat "$table"
