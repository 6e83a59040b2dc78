# Sourced by the scripts beside it. walk_to_menu PID: drives the program as a
# pupil does on a display without a window manager: types a name when the
# splash asks for it, then clicks Volgende on the three introduction screens.
# Returns 1 when a step does not come.

# The newest visible window of PID whose width is below/above $2 ("lt"/"gt" 600).
window_of() {
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    WIDTH=""
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"  # the window may be gone already
    [ -n "$WIDTH" ] || continue
    if { [ "$2" = lt ] && [ "$WIDTH" -lt 600 ]; } || { [ "$2" = gt ] && [ "$WIDTH" -ge 600 ]; }; then
      echo "$w"
    fi
  done | tail -1
}

wait_for_window() {
  for _ in $(seq 60); do
    w="$(window_of "$1" "$2")"
    [ -n "$w" ] && [ "$w" != "${3:-}" ] && { echo "$w"; return 0; }
    sleep 0.5
  done
  return 1
}

walk_to_menu() {
  splash="$(wait_for_window "$1" lt)" || return 1
  sleep 4  # the name is asked after three seconds
  dialog="$(wait_for_window "$1" lt "$splash")" || return 1
  xdotool mousemove --window "$dialog" 100 40
  xdotool windowfocus --sync "$dialog" 2>/dev/null
  xdotool type --delay 40 "Jan"
  xdotool key Return
  screen=""
  for _ in 1 2 3; do
    screen="$(wait_for_window "$1" gt "$screen")" || return 1
    sleep 2
    eval "$(xdotool getwindowgeometry --shell "$screen")"
    # Volgende lies at (5040, 7440) twips on each introduction screen.
    xdotool mousemove $((X + 5040 / 15 + 20)) $((Y + 7440 / 15 + 10)) click 1
  done
  sleep 3
}
