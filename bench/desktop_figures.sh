#!/bin/bash
# The program's figures as a pupil's computer sees them, on a virtual desktop
# (Xvfb + openbox): the program starts from its build folder, the pupil types
# a name and clicks through chapter 1 to the main menu, and the menu then
# runs for 10 s with its title, animation, clip and music. Prints, per run
# and as the best of the runs:
#   start   exec -> the first window on the screen (the splash), in ms, and
#           the processor time the program used until then (which does not
#           grow when other programs keep the machine busy)
#   memory  resident memory at the end of the 10 s on the menu, in MiB
#   cpu     processor time on the menu, in % of one core, also per thread
#   sound   the sound server's processor time on the menu, in % of one core:
#           a PulseAudio of the script's own with a null sink (when
#           pulseaudio is installed), which the program plays to
#
#   bench/desktop_figures.sh [build-folder]      (default: build)
#   RUNS=3 DISPLAY_NUMBER=16 MENU_SECONDS=10 SETTLE_SECONDS=1 (environment)
#   MEMORY_MAP=file   also writes where the resident memory of the last run
#                     lies: each mapping's resident KiB, largest first
#   PROGRAM_ENV="A=1 B=2"   extra environment for the program only (a
#                     sound font setting's HOME, a profiler's LD_PRELOAD)
#
# Start-up times depend on what else the machine does: on a shared machine
# take the best of several runs, and compare figures taken side by side.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=$(cd "${1:-build}" && pwd)
RUNS=${RUNS:-3}
DISPLAY_NUMBER=${DISPLAY_NUMBER:-16}
MENU_SECONDS=${MENU_SECONDS:-10}
SETTLE_SECONDS=${SETTLE_SECONDS:-1}
SCREEN_SIZE=${SCREEN_SIZE:-1280x1024}
PUPIL_NAME=${PUPIL_NAME:-Lotte}
# The pupil clicks on half a second after each screen shows.
SETTLE=0.5

# ---- what the measurement needs -------------------------------------------
PACKAGES="xvfb openbox xdotool x11-utils"
. tools/install_missing.sh
# shellcheck disable=SC2086  # one word per package
install_missing $PACKAGES
if [ ! -x "$BUILD/klaverdak" ]; then
  echo "no program in $BUILD: build it first (cmake --build $BUILD --target klaverdak)" >&2
  exit 1
fi

WORK=$(mktemp -d)
export DISPLAY=":$DISPLAY_NUMBER"
. tools/desktop/pupil.sh
SPY_PID="" PULSE_PID=""
cleanup() {
  [ -n "$SPY_PID" ] && kill "$SPY_PID" 2>/dev/null
  [ -n "$PULSE_PID" ] && kill "$PULSE_PID" 2>/dev/null
  leave_desktop
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "desktop_figures: $*" >&2
  exit 1
}

# The clicks land on the lesson's own pixels: the lessons show at their
# natural size (PROGRAM_ENV may point XDG_CONFIG_HOME elsewhere).
use_settings "scale = natural"
desktop "${SCREEN_SIZE%x24}" || fail "no virtual desktop"

# The first window the program put up after its exec (openbox may map one
# of its own before): the moment and the program's processor ticks.
first_map() {
  [ -s "$WORK/exec" ] || return 0
  awk -v t0="$(cat "$WORK/exec")" '$1 > t0 && $2 != "" {print; exit}' "$WORK/maps"
}
first_map_seen() { [ -n "$(first_map)" ]; }

# Processor ticks of a thread (user + system); the name may hold blanks.
ticks_of() { sed -E 's/^[0-9]+ \(.*\) //' "$1" 2>/dev/null | awk '{print $12 + $13}'; }
snapshot_threads() {
  local task
  for task in /proc/"$PROGRAM_PID"/task/*; do
    [ -r "$task/stat" ] || continue
    printf '%s\t%s\t%s\n' "${task##*/}" "$(cat "$task/comm" 2>/dev/null)" "$(ticks_of "$task/stat")"
  done
}

HZ=$(getconf CLK_TCK)
: >"$WORK/runs"

# A sound server as a classroom's: PulseAudio with a null sink, private to
# this script (its own socket and home, no cookie), so what it costs is the
# program's alone.
SOUND_ENV=""
if command -v pulseaudio >/dev/null 2>&1; then
  mkdir -p "$WORK/pulse/home" "$WORK/pulse/run"
  HOME="$WORK/pulse/home" XDG_RUNTIME_DIR="$WORK/pulse/run" pulseaudio -n --daemonize=no \
    --exit-idle-time=-1 --use-pid-file=no --log-target=stderr \
    -L "module-null-sink sink_name=figures" \
    -L "module-native-protocol-unix socket=$WORK/pulse/socket auth-anonymous=1" 2>"$WORK/pulse.log" &
  PULSE_PID=$!
  wait_for 10 test -S "$WORK/pulse/socket" || fail "the sound server did not start: $(cat "$WORK/pulse.log")"
  SOUND_ENV="SDL_AUDIODRIVER=pulseaudio PULSE_SERVER=unix:$WORK/pulse/socket"
fi

for run in $(seq 1 "$RUNS"); do
  # Every window the window manager puts on the screen, with the moment it did.
  rm -f "$WORK/events" && mkfifo "$WORK/events"
  stdbuf -oL xev -root -event substructure >"$WORK/events" 2>/dev/null &
  SPY_PID=$!
  while IFS= read -r line; do
    case "$line" in
      MapNotify*) echo "$EPOCHREALTIME $(ticks_of "/proc/$(cat "$WORK/pid" 2>/dev/null)/stat")" ;;
    esac
  done <"$WORK/events" >"$WORK/maps" &
  sleep 0.3

  (cd "$BUILD" && echo "$EPOCHREALTIME" >"$WORK/exec" && exec env $SOUND_ENV ${PROGRAM_ENV:-} ./klaverdak) >"$WORK/program.log" 2>&1 &
  PROGRAM_PID=$!
  program=$PROGRAM_PID
  echo "$PROGRAM_PID" >"$WORK/pid"
  wait_for "${START_TIMEOUT:-10}" first_map_seen || fail "no window appeared"
  start_ms=$(first_map | awk -v t0="$(cat "$WORK/exec")" '{printf "%.0f", ($1 - t0) * 1000}')
  start_cpu_ms=$(first_map | awk -v hz="$HZ" '{printf "%.0f", $2 * 1000 / hz}')
  kill "$SPY_PID" 2>/dev/null || true
  wait "$SPY_PID" 2>/dev/null || true
  SPY_PID=""

  # The splash asks the name; then chapter 1's three screens to the menu.
  answer_name_box || fail "the name box did not open"
  past_name_box
  walk "$TO_MENU"
  expect_alone frmKlaverdakMenu "chapter 1" || fail "the main menu did not open"
  sleep "$SETTLE_SECONDS"

  snapshot_threads >"$WORK/before"
  before_ticks=$(ticks_of "/proc/$PROGRAM_PID/stat")
  [ -z "$PULSE_PID" ] || pulse_before=$(ticks_of "/proc/$PULSE_PID/stat")
  sleep "$MENU_SECONDS"
  after_ticks=$(ticks_of "/proc/$PROGRAM_PID/stat")
  sound="none"
  if [ -n "$PULSE_PID" ]; then
    sound=$(awk -v a="$pulse_before" -v b="$(ticks_of "/proc/$PULSE_PID/stat")" -v hz="$HZ" -v s="$MENU_SECONDS" \
      'BEGIN {printf "%.1f", (b - a) / hz / s * 100}')
  fi
  snapshot_threads >"$WORK/after"
  rss_kib=$(awk '/^VmRSS:/ {print $2}' "/proc/$PROGRAM_PID/status")
  anon_kib=$(awk '/^RssAnon:/ {print $2}' "/proc/$PROGRAM_PID/status")
  file_kib=$(awk '/^RssFile:/ {print $2}' "/proc/$PROGRAM_PID/status")
  if [ -n "${MEMORY_MAP:-}" ]; then
    awk '/^[0-9a-f]+-[0-9a-f]+ / {name = ($6 == "" ? "[anon]" : $6)}
         /^Rss:/ {rss[name] += $2}
         /^Anonymous:/ {anon[name] += $2}
         END {for (n in rss) if (rss[n] > 0) printf "%8d KiB  (anon %6d)  %s\n", rss[n], anon[n], n}' \
      "/proc/$PROGRAM_PID/smaps" | sort -rn >"$MEMORY_MAP"
  fi

  cpu=$(awk -v a="$before_ticks" -v b="$after_ticks" -v hz="$HZ" -v s="$MENU_SECONDS" \
    'BEGIN {printf "%.1f", (b - a) / hz / s * 100}')
  rss=$(awk -v k="$rss_kib" 'BEGIN {printf "%.1f", k / 1024}')
  # Per thread: ticks on the menu, by thread name (threads that came and
  # went in the 10 s are left out of this split, not out of the total).
  threads=$(awk -F'\t' -v hz="$HZ" -v s="$MENU_SECONDS" '
    NR == FNR {start[$1] = $3; next}
    {used = $3 - ($1 in start ? start[$1] : 0); pct[$2] += used / hz / s * 100}
    END {for (n in pct) if (pct[n] >= 0.05) printf "%s %.1f%%, ", n, pct[n]}' \
    "$WORK/before" "$WORK/after" | sed 's/, $//')

  echo "run $run: start ${start_ms} ms (processor ${start_cpu_ms} ms), memory ${rss} MiB (anon $((anon_kib / 1024)) MiB, file $((file_kib / 1024)) MiB), cpu ${cpu} % [${threads}], sound server ${sound} %"
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$start_ms" "$rss" "$cpu" "$threads" "$start_cpu_ms" "$sound" >>"$WORK/runs"

  kill "$PROGRAM_PID" 2>/dev/null || true
  for _ in $(seq 1 50); do kill -0 "$PROGRAM_PID" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$PROGRAM_PID" 2>/dev/null || true
  wait "$PROGRAM_PID" 2>/dev/null || true
  PROGRAM_PID="" program=""
  sleep 0.5
done

best_start=$(cut -f1 "$WORK/runs" | sort -n | head -1)
best_start_cpu=$(cut -f5 "$WORK/runs" | sort -n | head -1)
best_rss=$(cut -f2 "$WORK/runs" | sort -n | head -1)
best_cpu_line=$(sort -t$'\t' -k3,3n "$WORK/runs" | head -1)
echo "best of $RUNS: start ${best_start} ms (processor ${best_start_cpu} ms), memory ${best_rss} MiB, cpu $(cut -f3 <<<"$best_cpu_line") % of one core"
echo "  threads in that run: $(cut -f4 <<<"$best_cpu_line")"
[ -z "$PULSE_PID" ] || echo "  sound server (PulseAudio, null sink): best $(cut -f6 "$WORK/runs" | sort -n | head -1) % of one core"
