#!/bin/sh
# Builds the Debian package from a configured build folder and checks what a
# school installs: the program, its media, the launcher, the desktop entry,
# the icon and the AppStream metainfo, with both validators content.
#   tools/desktop/check_package.sh [build folder]
# Needs: dpkg-dev desktop-file-utils appstream
set -eu
BUILD=$(cd "${1:-build}" && pwd)
status=0
fail() { echo "FAIL: $*"; status=1; }

desktop-file-validate packaging/be.koldam.Klaverdak.desktop || fail "desktop entry"
appstreamcli validate --no-net packaging/be.koldam.Klaverdak.metainfo.xml || fail "metainfo"

(cd "$BUILD" && cpack -G DEB >/dev/null 2>&1) || fail "cpack"
deb=$(ls -t "$BUILD"/klaverdak_*.deb | head -1)
contents=$(dpkg-deb -c "$deb")
for file in ./usr/lib/klaverdak/klaverdak ./usr/lib/klaverdak/Beeld/surfen.gif ./usr/lib/klaverdak/Beeld2/globe.gif \
            ./usr/lib/klaverdak/Geluid/klik.wav ./usr/bin/klaverdak \
            ./usr/share/applications/be.koldam.Klaverdak.desktop \
            ./usr/share/icons/hicolor/32x32/apps/klaverdak.png \
            ./usr/share/metainfo/be.koldam.Klaverdak.metainfo.xml; do
  echo "$contents" | grep -q " $file\$" || fail "package lacks $file"
done
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6widgets6 libsdl2 libfluidsynth libavformat libcups2 timgm6mb-soundfont fonts-liberation; do
  echo "$depends" | grep -q "$need" || fail "Depends lacks $need"
done
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "section is not education"
[ $status -eq 0 ] && echo "OK: $(basename "$deb") holds the program, media, launcher, desktop entry, icon and metainfo"
exit $status
