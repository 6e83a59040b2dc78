#!/bin/sh
# Checks, under Xvfb and openbox with the accessibility bus, that a screen
# reader can follow the first lesson: the program starts, the name box is
# answered, and the first lesson screen's texts, picture and button are read
# back through AT-SPI; pressing "Volgende" through AT-SPI goes on to the next
# screen, whose text is read too. Then the link quiz: its links and squares
# in the order a reader reads them.
#   tools/desktop/check_screen_reader.sh [build folder]
# Needs: xvfb openbox xdotool dbus at-spi2-core python3-pyatspi
set -eu
BUILD=$(cd "${1:-build}" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)

# A session bus of our own, so the accessibility bus is ours too.
if [ -z "${KLAVERDAK_OWN_BUS:-}" ]; then
  KLAVERDAK_OWN_BUS=1 exec dbus-run-session -- "$0" "$BUILD"
fi

export DISPLAY=${KLAVERDAK_A11Y_DISPLAY:-:48} SDL_AUDIODRIVER=dummy
# Qt speaks AT-SPI even when no screen reader has asked for it yet.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
. "$HERE/pupil.sh"
WORK=$(mktemp -d)
fail() { echo "FAIL: $*"; status=1; }
status=0

desktop 1280x1024
# The lessons at their own size, so the clicks on the way to the quiz land
# where they are meant to.
use_settings "scale = natural"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & bus=$!
sleep 1
start_program
# The bus launcher's own bus goes with it.
trap 'kill -9 $(pgrep -P $bus) $bus 2>/dev/null; leave_desktop; rm -rf "$WORK"' EXIT

read_screen() { /usr/bin/python3 "$HERE/read_screen.py" klaverdak "$@"; }
# Waits up to 20 s until the program's windows read the text $1; the lines
# read stay in $WORK/read.
wait_to_read() {
  for _ in $(seq 1 40); do
    read_screen >"$WORK/read" 2>/dev/null || true
    grep -qF "$1" "$WORK/read" && return 0
    sleep 0.5
  done
  return 1
}
expect_read() {
  grep -qF "$(printf '%s\t%s' "$1" "$2")" "$WORK/read" || fail "no $1 \"$2\" read"
}

answer_name_box || exit 1
xdotool key Return

if wait_to_read "Surfen op het internet"; then
  expect_read label "Surfen op het internet : we doen het graag en we leren ervan bij."
  expect_read label "Door het internet wordt de grote wereld opeens een heel stuk kleiner."
  expect_read image "Een kind dat op een golf over het internet surft"
  expect_read "push button" "Volgende"
  # Top to bottom: the title before the danger, the danger before the button.
  first=$(grep -nF "Surfen op het internet" "$WORK/read" | head -1 | cut -d: -f1)
  danger=$(grep -nF "Maar : in die grote wereld" "$WORK/read" | head -1 | cut -d: -f1)
  button=$(grep -nF "Volgende" "$WORK/read" | head -1 | cut -d: -f1)
  [ "$first" -lt "$danger" ] && [ "$danger" -lt "$button" ] || fail "not read top to bottom"
  read_screen --press Volgende || fail "could not press \"Volgende\""
  wait_to_read "Eerst even proberen uit te leggen" || fail "the next screen was not read after \"Volgende\""
  # On to the link quiz: each square is read right after its link, by its
  # address and its state, the right column after the left one.
  settle ""
  walk "6127,7837,0 6127,7837,0"
  chapter 2400
  walk "1447,1027,$MENU_BAR 1447,1027,$MENU_BAR"
  if wait_to_read "Controleer de onderstaande links eens."; then
    line_of() { grep -nF "$(printf '%s\t%s' "$1" "$2")" "$WORK/read" | head -1 | cut -d: -f1; }
    previous=0
    for pair in "link|Speelzolder" "push button|http://www.speelzolder.example: niet aangeklikt" \
                "link|Snoepwinkel" "push button|http://www.leerlingen.example: niet aangeklikt" \
                "link|Kleurplaten" "push button|http://www.kleurplaten.example: niet aangeklikt" \
                "link|Bibliotheek" "push button|http://www.bibliotheek.example: niet aangeklikt"; do
      at=$(line_of "${pair%%|*}" "${pair#*|}")
      if [ -z "$at" ]; then
        fail "no ${pair%%|*} \"${pair#*|}\" read on the link quiz"
      elif [ "$at" -le "$previous" ]; then
        fail "\"${pair#*|}\" read out of order on the link quiz"
      else
        previous=$at
      fi
    done
  else
    fail "the link quiz was not read"
    cat "$WORK/read"
  fi
else
  fail "the first lesson screen was not read"
  cat "$WORK/read"
fi

[ $status -eq 0 ] && echo "OK: a screen reader reads the first lesson screen and the link quiz"
exit $status
