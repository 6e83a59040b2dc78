#!/bin/sh
# `klaverdak --check`, run from the program's folder as a school does after
# replacing media: status 0 on the whole kit; a missing picture is named with
# its screen and the status is 1.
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
cp "$program" "$copy/klaverdak" && cp -R "$folder/Beeld" "$folder/Beeld2" "$folder/Geluid" "$copy/" || exit 1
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
