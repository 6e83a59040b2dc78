#!/bin/sh
# `klaverdak --check`, run from the program's folder as a school does after
# replacing media: status 0 on the whole kit; a missing picture, or a film
# that does not play, is named with its screen and the status is 1.
#   check_media.sh path/to/klaverdak
set -u
program="$1"
folder=$(dirname "$program")

output=$(cd "$folder" && "$program" --check 2>/dev/null)
status=$?
if [ "$status" -ne 0 ]; then
  echo "$output"
  echo "--check ended with status $status on the whole kit"
  exit 1
fi
echo "whole kit: $(echo "$output" | tail -n 1)"

# The program looks for pictures beside itself: a copy of it with a copy of
# the kit, one picture taken away.
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
# The clip decoder module plays the film.
cp "$program" "$copy/klaverdak" && cp "$folder/libklaverdak_clips.so" "$copy/" &&
  cp -R "$folder/Beeld" "$folder/Beeld2" "$folder/Geluid" "$copy/" || exit 1
rm "$copy/Beeld/surfen.gif"
output=$(cd "$copy" && ./klaverdak --check 2>/dev/null)
status=$?
if [ "$status" -eq 0 ]; then
  echo "$output"
  echo "--check ended with status 0 without Beeld/surfen.gif"
  exit 1
fi
if ! echo "$output" | grep -q "^frmKlaverdak1: .*Beeld/surfen.gif"; then
  echo "$output"
  echo "--check did not name frmKlaverdak1 and Beeld/surfen.gif"
  exit 1
fi
echo "without Beeld/surfen.gif (status $status):"
echo "$output"

# The film zeroed: present and of a film's size, but its player shows
# nothing of it.
cp "$folder/Beeld/surfen.gif" "$copy/Beeld/" && head -c 65536 /dev/zero >"$copy/Beeld2/botnetfilm_nl.wmv" || exit 1
output=$(cd "$copy" && ./klaverdak --check 2>/dev/null)
status=$?
if [ "$status" -eq 0 ] || ! echo "$output" | grep -q "^frmKlaverdak7C4: film Beeld2/botnetfilm_nl.wmv damaged$"; then
  echo "$output"
  echo "--check (status $status) did not name the zeroed film"
  exit 1
fi
echo "with a zeroed film (status $status):"
echo "$output"
