#!/bin/sh
# Starts the built program in odd classroom environments under a virtual X
# display without a window manager and checks each gives a defined result:
# walked from the splash to the main menu the program still runs, and it ends
# on SIGTERM; it never crashes or hangs.
#   tools/odd/odd_environments.sh [build folder] [display number]
# Needs Xvfb and xdotool. Prints one line per environment and exits 1 when
# any failed.
set -u
build="$(cd "${1:-build}" && pwd)"
export DISPLAY=":${2:-15}" SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM
work="$(mktemp -d)"
SETTLE=${SETTLE:-1}
. "$(cd "$(dirname "$0")/../desktop" && pwd)/pupil.sh"
trap 'leave_desktop; chmod -R u+rwX "$work"; rm -rf "$work"' EXIT
desktop 1024x768 bare || exit 1

# A copy of the program with its media, which each case may spoil.
fresh_copy() {
  rm -rf "$work/prog"
  mkdir -p "$work/prog"
  cp "$build/klaverdak" "$work/prog/"
  cp -r "$build/Beeld" "$build/Beeld2" "$build/Geluid" "$work/prog/"
}

failures=0
# run NAME DIR [env assignments...]: the program from DIR with the given
# environment, walked from the splash to the main menu; it must still run
# then and end on SIGTERM.
run() {
  name="$1"; dir="$2"; shift 2
  # shellcheck disable=SC2086
  (cd "$dir" && exec env "$@" ${prefix:-} "$work/prog/klaverdak" >"$work/out.log" 2>&1) &
  pid=$! program=$!
  walked=no
  walk_to_menu 2>/dev/null && walked=yes
  program=""
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"; status=$?
    echo "FAIL  $name: ended by itself (status $status)"; sed 's/^/      /' "$work/out.log" | tail -5
    failures=$((failures + 1)); return
  fi
  kill -TERM "$pid"
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"; echo "FAIL  $name: hung, SIGTERM did not end it"; failures=$((failures + 1)); return
  fi
  wait "$pid"; status=$?
  echo "ok    $name (walked to the menu: $walked; SIGTERM status $status)"
}

fresh_copy
run "started from its own folder" "$work/prog" HOME="$HOME"
run "started from /" / HOME="$HOME"
run "HOME unset, no XDG_RUNTIME_DIR" "$work/prog" -u HOME -u XDG_RUNTIME_DIR
run "HOME unwritable" "$work/prog" HOME=/proc/self/nonexistent XDG_CONFIG_HOME=/proc/self/nonexistent
run "no sound driver that works" "$work/prog" SDL_AUDIODRIVER=nosuchdriver HOME="$HOME"
run "no CUPS server" "$work/prog" CUPS_SERVER=/nonexistent/cups.sock HOME="$HOME"
# No sound font installed: the fonts' folder is seen empty, in a mount
# namespace of the program's own (needs root, as in CI).
mkdir -p "$work/no-fonts"
if unshare -m true 2>/dev/null; then
  printf '#!/bin/sh\nmount --bind "%s" /usr/share/sounds/sf2 && exec "$@"\n' "$work/no-fonts" >"$work/no-fonts.sh"
  chmod +x "$work/no-fonts.sh"
  prefix="unshare -m $work/no-fonts.sh"
  run "no sound font installed" "$work/prog" HOME="$HOME"
  prefix=""
else
  echo "skip  no sound font installed: no mount namespace here"
fi

mkdir -p "$work/readonly"
chmod a-w "$work/prog" "$work/readonly"
run "read-only program folder and working directory" "$work/readonly" HOME="$HOME"
chmod u+w "$work/prog"

# Settings files that are not what a school writes.
conf="$work/config/klaverdak"
mkdir -p "$conf"
head -c 100000 /dev/urandom >"$conf/klaverdak.conf"
run "settings of garbage" "$work/prog" XDG_CONFIG_HOME="$work/config" HOME="$HOME"
{ printf 'info_site = https://a.example/'; head -c 10000000 /dev/zero | tr '\0' a; echo; } >"$conf/klaverdak.conf"
run "settings of one 10 MB line" "$work/prog" XDG_CONFIG_HOME="$work/config" HOME="$HOME"
printf 'info_site = javascript:alert(1)\nmaker_site = file:///etc/passwd\nmaker_mail = a@b.example?cc=c@d.example\n\377\376\n' \
  >"$conf/klaverdak.conf"
run "settings with non-web addresses and invalid UTF-8" "$work/prog" XDG_CONFIG_HOME="$work/config" HOME="$HOME"
rm -f "$conf/klaverdak.conf"; mkfifo "$conf/klaverdak.conf"
run "settings file that is a named pipe" "$work/prog" XDG_CONFIG_HOME="$work/config" HOME="$HOME"
rm -f "$conf/klaverdak.conf"; ln -s /dev/zero "$conf/klaverdak.conf"
run "settings file linked to /dev/zero" "$work/prog" XDG_CONFIG_HOME="$work/config" HOME="$HOME"

# Media that is missing, cut short, garbage or unreadable.
rm -rf "$work/prog/Geluid"
run "sound folder missing" "$work/prog" HOME="$HOME"
fresh_copy; rm -rf "$work/prog/Beeld" "$work/prog/Beeld2"
run "picture folders missing" "$work/prog" HOME="$HOME"
fresh_copy
for f in "$work"/prog/Beeld/*.gif "$work"/prog/Beeld2/*.gif "$work"/prog/Geluid/*.wav; do
  head -c 300 "$f" >"$f.cut" && mv "$f.cut" "$f"
done
run "every picture, animation and sound cut short" "$work/prog" HOME="$HOME"
fresh_copy
for f in "$work"/prog/Beeld/* "$work"/prog/Beeld2/* "$work"/prog/Geluid/*; do
  head -c 2000 /dev/urandom >"$f"
done
run "every media file garbage" "$work/prog" HOME="$HOME"
fresh_copy
rm -f "$work/prog/Beeld/internet2.gif"; mkfifo "$work/prog/Beeld/internet2.gif"
rm -f "$work/prog/Beeld2/plopogen.gif"; mkfifo "$work/prog/Beeld2/plopogen.gif"
run "pictures that are named pipes" "$work/prog" HOME="$HOME"
fresh_copy; chmod 000 "$work"/prog/Beeld/* "$work"/prog/Geluid/*
run "media unreadable (permissions; root reads them anyway)" "$work/prog" HOME="$HOME"

echo "$failures failed"
[ "$failures" -eq 0 ]
