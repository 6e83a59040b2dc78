#!/bin/sh
# The program ends at once on SIGTERM (a teacher's kill, the session manager
# at logout), SIGINT (Ctrl+C) and SIGHUP, also once its sound has started.
#   quit_on_signals.sh path/to/klaverdak
set -u
program="$1"
for signal in TERM INT HUP; do
  # A background job starts with SIGINT ignored; a program started from a
  # terminal has it, so it is given back.
  env --default-signal=INT,HUP "$program" >/dev/null 2>&1 &
  pid=$!
  sleep 4  # the splash screen shows and the sound engine runs
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "the program did not start"
    exit 1
  fi
  kill -"$signal" "$pid"
  waited=0
  while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 50 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "SIG$signal did not end the program"
    kill -KILL "$pid"
    exit 1
  fi
  wait "$pid"
  echo "SIG$signal ended the program (status $?) within $((waited * 100)) ms"
done
