#!/bin/sh
# Klaverdak set-up for a fresh Debian 12 machine.
#   ./klaverdak.sh start   install what is needed, build and start the program
#   ./klaverdak.sh test    install what is needed, build and run every test headless
#   ./klaverdak.sh desktop-check   the window checks under Xvfb and openbox, a screen
#                                  reader on the first lesson (AT-SPI), the package
#   ./klaverdak.sh sanitize  the same under AddressSanitizer and UndefinedBehaviorSanitizer
#                            (build-sanitize), with leak detection
#   ./klaverdak.sh glyph-table  the glyph widths the shared text layout reads, measured
#                            again with the installed fonts into
#                            src/lesson/glyph_metrics_table.cpp (after a font package,
#                            a stand-in face or a screen's font changed)
#   ./klaverdak.sh web-test  the shared layers and their screen tests compiled to
#                            WebAssembly (build-web) and run under node
#   ./klaverdak.sh web-build the browser edition as a static site, build-web/site:
#                            the page, the program, the media kit converted for the
#                            browser (by the native klaverdak_webmedia) and packed by
#                            chapter (klaverdak_screen_media), the web fonts
#   ./klaverdak.sh web       web-build, then serve the site at http://127.0.0.1:8080/
#   ./klaverdak.sh web-walk  web-build, then a pupil's walk through every chapter in
#                            headless Chromium, Firefox ESR and WebKitGTK (under Xvfb)
#                            (tests/browser/walk.mjs), screenshots in build-web/walk,
#                            build-web/walk-firefox and build-web/walk-webkit
#   ./klaverdak.sh scorm     web-build, then the site as a SCORM 1.2 package for a
#                            school's learning platform, build-web/klaverdak-scorm.zip
#   ./klaverdak.sh scorm-check  scorm, then the package's manifest checked
#                            (tests/browser/scorm_package_test.py), the page's link
#                            to a platform under node (tests/browser/lms_test.mjs),
#                            and a pupil in Chromium in a test platform's frame with
#                            scorm-again as its run-time (tests/browser/scorm_walk.mjs),
#                            screenshots in build-web/scorm
#   ./klaverdak.sh web-check web-build, then the site as a school serves it: Debian's
#                            nginx with hosting/nginx.conf (run by the check on
#                            127.0.0.1, not as the system's service) and Chromium, its
#                            Content-Security-Policy, that it is installable, and
#                            every chapter offline after one visit
#                            (tests/browser/csp_check.mjs), then the same in WebKitGTK but
#                            for Chromium's own installability check, screenshots in
#                            build-web/check and build-web/check-webkit
#   ./klaverdak.sh odd-check the program in odd classroom settings (no window manager,
#                            no HOME, no sound, spoilt settings and media) and a walk
#                            under strace that writes no file and starts no program
#                            (tools/odd)
# clang and its libFuzzer are for tools/fuzz.sh.
set -eu
cd "$(dirname "$0")"
# The build folders; two people building side by side in one checkout each
# set their own.
BUILD_DIR=${KLAVERDAK_BUILD:-build}
WEB_BUILD_DIR=${KLAVERDAK_WEB_BUILD:-build-web}

PACKAGES="cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libsdl2-dev libfluidsynth-dev timgm6mb-soundfont fluid-soundfont-gm
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev ffmpeg
  libcups2-dev libgtest-dev libgmock-dev libbenchmark-dev libstb-dev
  fonts-liberation fonts-dejavu-core fonts-dejavu-extra fonts-lobstertwo fonts-dancingscript fonts-linuxlibertine
  fonts-comic-neue fonts-breip fonts-yanone-kaffeesatz fonts-urw-base35"

DESKTOP_CHECK_PACKAGES="xvfb openbox xdotool x11-utils wmctrl imagemagick
  dpkg-dev desktop-file-utils appstream
  dbus-daemon at-spi2-core python3-pyatspi"

# The sanitizer build and the fuzz targets (tools/fuzz.sh) use clang and its runtimes.
SANITIZE_PACKAGES="clang libclang-rt-14-dev"

# The browser build: emscripten (with its prebuilt C and C++ libraries), the
# acorn its optimizer loads, node to run the tests, GoogleTest's sources, the
# stb_image header the pictures are decoded with.
WEB_TEST_PACKAGES="cmake make emscripten node-acorn nodejs googletest libstb-dev"

# The browser site besides: the desktop's PACKAGES for the native tool that
# converts the kit (Qt, FluidSynth, the sound fonts, ffmpeg) and the fonts,
# woff2 to compress the web fonts, fonttools to cut the largest to the
# letters the lessons use, fontconfig to find their files, brotli for the
# compressed copies, librsvg2-bin to draw the installed program's icons,
# python3 to pack the kit and serve the site.
WEB_SITE_PACKAGES="woff2 fonttools fontconfig brotli librsvg2-bin python3"

# The pupil's walk in a browser: Debian's Chromium and Firefox ESR, driven by
# puppeteer-core from the npm registry (Firefox over WebDriver BiDi, with a
# PulseAudio null sink the walk starts, as it fails every tune without a
# sound device); node and npm from Debian when the machine has no npm.
# WebKitGTK's MiniBrowser through WebKitWebDriver (selenium-webdriver from
# npm) on an Xvfb display, with GStreamer's players for its media and glibc's
# locales for the language it is given.
WEBKIT_PACKAGES="webkit2gtk-driver xvfb locales
  gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-libav gstreamer1.0-gl"
WEB_WALK_PACKAGES="chromium firefox-esr pulseaudio $WEBKIT_PACKAGES"

# The odd classroom settings: a bare X server, the pupil's clicks, strace.
ODD_CHECK_PACKAGES="xvfb xdotool x11-utils strace"

# The site behind the web server a school may use, with its headers, in
# Chromium and WebKitGTK.
WEB_CHECK_PACKAGES="nginx chromium $WEBKIT_PACKAGES"

. tools/install_missing.sh
install_packages() {
  # shellcheck disable=SC2086  # one word per package
  install_missing $PACKAGES
}

# build [TARGET]: everything, or the one target.
build() {
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$BUILD_DIR" -j"$(nproc)" ${1:+--target "$1"}
}

configure_web() {
  # Emscripten's optimizer needs Debian's acorn, also under a node from elsewhere.
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  emcmake cmake -S . -B "$WEB_BUILD_DIR" -DCMAKE_BUILD_TYPE=Release "$@"
}

web_build() {
  PACKAGES="$PACKAGES $WEB_TEST_PACKAGES $WEB_SITE_PACKAGES"
  install_packages
  build klaverdak_webmedia
  build klaverdak_screen_media
  build klaverdak_first_screen
  configure_web -DKLAVERDAK_WEBMEDIA="$PWD/$BUILD_DIR/tools/webmedia/klaverdak_webmedia" \
    -DKLAVERDAK_SCREEN_MEDIA="$PWD/$BUILD_DIR/tools/webmedia/klaverdak_screen_media" \
    -DKLAVERDAK_FIRST_SCREEN="$PWD/$BUILD_DIR/tools/webmedia/klaverdak_first_screen"
  cmake --build "$WEB_BUILD_DIR" -j"$(nproc)" --target klaverdak_site
  echo "The site: $PWD/$WEB_BUILD_DIR/site"
}

# The browser tests' npm packages, as the lock file names them; installed
# again only when it changed, so a check running beside another keeps its
# packages.
npm_packages() {
  if ! cmp -s tests/browser/package-lock.json tests/browser/node_modules/.installed-lock.json; then
    npm ci --prefix tests/browser --ignore-scripts --no-audit --no-fund
    cp tests/browser/package-lock.json tests/browser/node_modules/.installed-lock.json
  fi
}

# The site in headless Chromium: tests/browser/SCRIPT, its screenshots and notes
# in $WEB_BUILD_DIR/FOLDER.
browser_check() {
  command -v npm >/dev/null 2>&1 || PACKAGES="$PACKAGES nodejs npm"
  web_build
  npm_packages
  rm -rf "$WEB_BUILD_DIR/$2"
  node "tests/browser/$1" "$WEB_BUILD_DIR/site" "$WEB_BUILD_DIR/$2"
}

# The site as a SCORM 1.2 package, its chapters as the program lists them
# (the listing the site's build wrote).
scorm_package() {
  web_build
  python3 tools/site/scorm_package.py "$WEB_BUILD_DIR/site" "$WEB_BUILD_DIR/program_listing.json" \
    "$WEB_BUILD_DIR/klaverdak-scorm.zip"
}

case "${1:-}" in
  start)
    install_packages
    build
    cd "$BUILD_DIR" && exec ./klaverdak
    ;;
  test)
    install_packages
    build
    export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)"
    ;;
  desktop-check)
    PACKAGES="$PACKAGES $DESKTOP_CHECK_PACKAGES"
    install_packages
    build
    tools/desktop/check_window_manager.sh "$BUILD_DIR"
    tools/desktop/check_screen_reader.sh "$BUILD_DIR"
    tools/desktop/check_package.sh "$BUILD_DIR"
    ;;
  odd-check)
    PACKAGES="$PACKAGES $ODD_CHECK_PACKAGES"
    install_packages
    build
    tools/odd/nothing_written.sh "$BUILD_DIR"
    tools/odd/odd_environments.sh "$BUILD_DIR"
    ;;
  sanitize)
    PACKAGES="$PACKAGES $SANITIZE_PACKAGES"
    install_packages
    # Only what the tests need: the program, its tests and the fuzz regressions.
    # -O1 with line tables: quicker to build than the normal build, fast
    # enough to run, and reports still name the lines.
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKLAVERDAK_SANITIZE=ON \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1"
    cmake --build build-sanitize -j"$(nproc)" --target klaverdak klaverdak_tests klaverdak_screen_media
    export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
    ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" --timeout 900
    ;;
  glyph-table)
    install_packages
    build klaverdak_glyph_metrics
    QT_QPA_PLATFORM=offscreen "$BUILD_DIR/tools/glyph_metrics/klaverdak_glyph_metrics" \
      >src/lesson/glyph_metrics_table.cpp.new
    mv src/lesson/glyph_metrics_table.cpp.new src/lesson/glyph_metrics_table.cpp
    ;;
  web-test)
    PACKAGES="$WEB_TEST_PACKAGES"
    install_packages
    configure_web
    cmake --build "$WEB_BUILD_DIR" -j"$(nproc)"
    ctest --test-dir "$WEB_BUILD_DIR" --output-on-failure
    ;;
  web-build)
    web_build
    ;;
  web)
    web_build
    exec python3 tools/site/serve.py --bind 127.0.0.1 --port 8080 "$WEB_BUILD_DIR/site"
    ;;
  web-walk)
    PACKAGES="$PACKAGES $WEB_WALK_PACKAGES"
    browser_check walk.mjs walk
    rm -rf "$WEB_BUILD_DIR/walk-firefox"
    node tests/browser/walk.mjs "$WEB_BUILD_DIR/site" "$WEB_BUILD_DIR/walk-firefox" --engine=firefox
    node --test tests/browser/webkit_engine_test.mjs
    rm -rf "$WEB_BUILD_DIR/walk-webkit"
    node tests/browser/walk.mjs "$WEB_BUILD_DIR/site" "$WEB_BUILD_DIR/walk-webkit" --engine=webkit
    ;;
  scorm)
    scorm_package
    ;;
  scorm-check)
    PACKAGES="$PACKAGES $WEB_WALK_PACKAGES"
    command -v npm >/dev/null 2>&1 || PACKAGES="$PACKAGES nodejs npm"
    scorm_package
    npm_packages
    python3 tests/browser/scorm_package_test.py "$WEB_BUILD_DIR/klaverdak-scorm.zip" "$WEB_BUILD_DIR/program_listing.json"
    node --test tests/browser/lms_test.mjs
    rm -rf "$WEB_BUILD_DIR/scorm"
    node tests/browser/scorm_walk.mjs "$WEB_BUILD_DIR/klaverdak-scorm.zip" "$WEB_BUILD_DIR/scorm"
    ;;
  web-check)
    PACKAGES="$PACKAGES $WEB_CHECK_PACKAGES"
    browser_check csp_check.mjs check
    rm -rf "$WEB_BUILD_DIR/check-webkit"
    node tests/browser/csp_check.mjs "$WEB_BUILD_DIR/site" "$WEB_BUILD_DIR/check-webkit" --engine=webkit
    ;;
  *)
    echo "usage: $0 start|test|desktop-check|odd-check|sanitize|glyph-table|web-test|web-build|web|web-walk|web-check|scorm|scorm-check" >&2
    exit 2
    ;;
esac
