#!/bin/sh
# Klaverdak set-up for a fresh Debian 12 machine.
#   ./klaverdak.sh start   install what is needed, build and start the program
#   ./klaverdak.sh test    install what is needed, build and run every test headless
#   ./klaverdak.sh sanitize  the same under AddressSanitizer and UndefinedBehaviorSanitizer
#                            (build-sanitize), with leak detection
# clang and its libFuzzer are for tools/fuzz.sh; tools/odd/*.sh need xvfb,
# xdotool and strace besides.
set -eu
cd "$(dirname "$0")"

PACKAGES="cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libsdl2-dev libfluidsynth-dev fluid-soundfont-gm
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  libcups2-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core fonts-urw-base35
  clang libclang-rt-14-dev"

install_packages() {
  missing=""
  for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
}

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j"$(nproc)"
}

case "${1:-}" in
  start)
    install_packages
    build
    cd build && exec ./klaverdak
    ;;
  test)
    install_packages
    build
    export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    ;;
  sanitize)
    install_packages
    # Only what the tests need: the program, its tests and the fuzz regressions.
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKLAVERDAK_SANITIZE=ON
    cmake --build build-sanitize -j"$(nproc)" --target klaverdak klaverdak_tests
    export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
    ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" --timeout 900
    ;;
  *)
    echo "usage: $0 start|test|sanitize" >&2
    exit 2
    ;;
esac
