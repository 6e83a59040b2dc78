#!/bin/sh
# Shows that a walk through the program writes no file and starts no program:
# it runs under strace on a virtual X display, the pupil types a name and
# goes through the introduction to the main menu, then the program is ended.
# Then every chapter is walked the same way on the virtual clock (the soak
# test's hundred walks from the main menu, every link page and
# demonstration, on the kit's media) under strace too.
# Every file opened for writing, created, renamed or removed, and every
# program started, is listed; the exit status is 1 when there is any.
#   tools/odd/nothing_written.sh [build folder] [display number]
set -u
BUILD="$(cd "${1:-build}" && pwd)"
export DISPLAY=":${2:-15}" SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM
log="$(mktemp)"
SETTLE=${SETTLE:-1}
# Under strace the program takes longer to show each screen.
SHOWS_WITHIN=30
. "$(cd "$(dirname "$0")/../desktop" && pwd)/pupil.sh"
trap 'leave_desktop; rm -f "$log"' EXIT
# No window manager: the program as the bare X server shows it.
desktop 1024x768 bare || exit 1

cd "$BUILD"
strace -f -qq -o "$log" -e trace=creat,open,openat,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat,execve \
  ./klaverdak >/dev/null 2>&1 &
tracer=$!
wait_for 10 pgrep -P "$tracer" -x klaverdak
program="$(pgrep -P "$tracer" -x klaverdak || true)"
walk_to_menu || echo "The walk did not reach the main menu."
sleep 5
[ -n "${SHOT:-}" ] && import -window root "$SHOT"
[ -n "$program" ] && kill -TERM "$program"
program=""
wait "$tracer"

# The chapters, walked from the main menu: everything the screens do
# themselves, with the platform's windows left out.
if [ -x tests/klaverdak_tests ]; then
  QT_QPA_PLATFORM=offscreen strace -f -qq -o "$log.walks" \
    -e trace=creat,open,openat,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat,execve \
    tests/klaverdak_tests --gtest_filter='Soak.HundredWalks*' >/dev/null 2>&1 || echo "The walks failed."
  cat "$log.walks" >>"$log"
  rm -f "$log.walks"
else
  echo "No tests/klaverdak_tests in $build: the chapters' walks are left out."
fi

# Opens for reading only are fine; everything else is listed.
found="$(grep -E 'creat\(|O_WRONLY|O_RDWR|O_CREAT|rename|unlink|mkdir|execve\(' "$log" \
         | grep -v ' = -1 ' | grep -v 'execve("./klaverdak"' | grep -v 'execve("tests/klaverdak_tests"' \
         | grep -v '"/dev/null"')"
if [ -n "$found" ]; then
  echo "Written, removed or started:"
  echo "$found" | sed -E 's/^[0-9]+ +//' | sort | uniq -c | sort -rn
  exit 1
fi
echo "Nothing written and nothing started."
