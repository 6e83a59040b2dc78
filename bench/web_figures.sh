#!/bin/bash
# The browser edition's figures as a pupil's browser sees them: Debian's
# Chromium, headless, with a fresh profile and the network held to 20 Mbit/s
# and 40 ms round trip (or a weaker line), loads the site from this machine (127.0.0.1), gets
# the name, clicks through chapter 1 to the main menu and on through the
# next chapters. Prints per run, and as the median and spread of the runs
# with the goals beside them (bench/web_figures.mjs says how each is taken):
#   load      navigation start -> the name box, in ms, and the bytes before it
#   cpu       all the browser's processes while the menu runs, % of one core,
#             beside a bare page playing the menu's tune, alone and with
#             the menu's visible work
#   memory    the tab's renderer on the menu (private and PSS), in MiB
#   handover  main-thread script time of a click that shows the next screen
#
#   bench/web_figures.sh [site-folder]      (default: build-web/site, made by
#                                           ./klaverdak.sh web-build)
#   RUNS=3 MENU_SECONDS=20 SETTLE_SECONDS=1 HANDOVERS=10 (environment)
#   PROFILE=folder   also profiles the menu and the handovers and says where
#                    their time goes (the figures of such a run run slower)
#   NETWORK=weak     a weak school line (1.6 Mbit/s, 150 ms) instead
#   CPU_SLOWDOWN=4   the page's processor 4 times slower (a cheap Chromebook)
#
# The site is copied first, so a build during the runs does not mix two
# sites. Load times depend on what else the machine does; the processor
# time and the bytes much less.
set -euo pipefail
cd "$(dirname "$0")/.."

SITE=$(cd "${1:-build-web/site}" && pwd)

# ---- what the measurement needs -------------------------------------------
PACKAGES="chromium nodejs python3"
command -v npm >/dev/null 2>&1 || PACKAGES="$PACKAGES npm"
. tools/install_missing.sh
# shellcheck disable=SC2086  # one word per package
install_missing $PACKAGES
if [ ! -f "$SITE/index.html" ]; then
  echo "no site in $SITE: build it first (./klaverdak.sh web-build)" >&2
  exit 1
fi
# puppeteer-core, as the walk has it (tests/browser/package-lock.json).
[ -d tests/browser/node_modules/puppeteer-core ] || npm ci --prefix tests/browser --ignore-scripts --no-audit --no-fund

WORK=$(mktemp -d)
SERVER_PID=""
cleanup() {
  [ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

cp -r "$SITE" "$WORK/site"
# On this machine only, on a port the system picks; the server says which.
python3 tools/site/serve.py --bind 127.0.0.1 --port 0 "$WORK/site" >"$WORK/serve.log" 2>&1 &
SERVER_PID=$!
address=""
for _ in $(seq 1 100); do
  address=$(grep -o 'http://127\.0\.0\.1:[0-9]*/' "$WORK/serve.log" || true)
  [ -n "$address" ] && break
  sleep 0.1
done
if [ -z "$address" ]; then
  echo "web_figures: the site's server did not start: $(cat "$WORK/serve.log")" >&2
  exit 1
fi

# The chapters' menu buttons as the program lists them, beside the site.
KLAVERDAK_LISTING=${KLAVERDAK_LISTING:-$(dirname "$SITE")/program_listing.json} node bench/web_figures.mjs "$address"
