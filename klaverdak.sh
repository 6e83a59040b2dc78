#!/bin/sh
# Klaverdak set-up for a fresh Debian 12 machine.
#   ./klaverdak.sh start   install what is needed, build and start the program
#   ./klaverdak.sh test    install what is needed, build and run every test headless
#   ./klaverdak.sh desktop-check   the window checks under Xvfb and openbox, the package
set -eu
cd "$(dirname "$0")"

PACKAGES="cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libsdl2-dev libfluidsynth-dev fluid-soundfont-gm
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  libcups2-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core fonts-urw-base35"

DESKTOP_CHECK_PACKAGES="xvfb openbox xdotool x11-utils wmctrl imagemagick
  dpkg-dev desktop-file-utils appstream"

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
  desktop-check)
    PACKAGES="$PACKAGES $DESKTOP_CHECK_PACKAGES"
    install_packages
    build
    tools/desktop/check_window_manager.sh build
    tools/desktop/check_package.sh build
    ;;
  *)
    echo "usage: $0 start|test|desktop-check" >&2
    exit 2
    ;;
esac
