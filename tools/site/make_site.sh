#!/bin/sh
# Builds the browser edition's site folder in steps that the build runs
# apart (tools/site/CMakeLists.txt), so that converting the kit (about half a
# minute) runs only when the kit changed:
#
#   make_site.sh convert WEBMEDIA ASSETS CONVERTED
#     converts the media kit with the native klaverdak_webmedia into the
#     folder CONVERTED, beside the site.
#
#   make_site.sh kit LISTING CONVERTED SITE
#     packs what the program reads from its in-memory file system
#     (pictures, sound effects, animations, clips) by chapter, as the
#     listing the native klaverdak_screen_media wrote gives each screen's
#     chapter and files (pack_kit.py): the
#     packs and what the browser streams from a URL (the tunes' .opus, the
#     film's .webm) under SITE/kit/, their list in SITE/kit.<hash>.js. Apart
#     from converting so that a change of the screens packs again in a
#     moment.
#
#   make_site.sh fonts LISTING SITE
#     copies the free Debian fonts that stand in for the screens' faces
#     (the program's table of stand-ins, in the listing, names each with its
#     package; the largest cut to the letters of Western European
#     languages) into SITE/fonts/ as WOFF2 (when woff2_compress is there, else
#     as they are), writes SITE/fonts/fonts.css, SITE/credits.html and
#     SITE/licences/; all but credits.html named with a hash of their
#     content.
#
#   make_site.sh copy SITE [FILE...]
#     puts the page and the program into SITE under names with a hash of
#     their content, draws the icons, writes the manifest and the service
#     worker's list of files, and puts compressed copies beside the files
#     that compress well (finish_site.py).
set -eu

usage() {
  echo "usage: $0 convert WEBMEDIA ASSETS CONVERTED | kit LISTING CONVERTED SITE | fonts LISTING SITE | copy SITE [FILE...]" >&2
  exit 2
}

tools=$(cd "$(dirname "$0")" && pwd)

# Renames FILE to its name with a hash of its content and prints the new
# name: browsers may keep such a file for ever.
hashed() { basename "$(python3 "$tools/content_names.py" "$1")"; }

html() { sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g; s/"/\&quot;/g'; }

convert_kit() {
  webmedia=$1 assets=$2 converted=$3
  rm -rf "$converted.new"
  "$webmedia" "$assets" "$converted.new"
  rm -rf "$converted"
  mv "$converted.new" "$converted"
}

make_kit() {
  listing=$1 converted=$2 site=$3
  work=$(mktemp -d "${TMPDIR:-/tmp}/klaverdak-site-XXXXXX")
  trap 'rm -rf "$work"' EXIT
  python3 "$tools/pack_kit.py" "$converted" "$listing" "$work/site"
  mkdir -p "$site"
  # kit.data held the whole kit before it came in packs.
  rm -rf "$site/kit" "$site/kit.js" "$site/kit.data" "$site"/kit.*.js
  mv "$work/site/kit" "$work/site"/kit.*.js "$site/"
}

# "stand-in|package|face" for each face of the program's table of stand-ins.
stand_ins() {
  python3 -c 'import json, sys
for f in json.load(open(sys.argv[1]))["faces"]:
    print("%s|%s|%s" % (f["family"], f["package"], f["face"]))' "$1"
}

# CSS's weight for fontconfig's (the points of FcWeightToOpenType).
css_weight() {
  awk -v w="$1" 'BEGIN {
    n = split("0 40 50 55 75 80 100 180 200 205 210", fc, " ")
    split("100 200 300 350 380 400 500 600 700 800 900", ot, " ")
    if (w <= fc[1]) { print ot[1]; exit }
    for (i = 2; i <= n; i++)
      if (w <= fc[i]) { printf "%d\n", ot[i-1] + (ot[i] - ot[i-1]) * (w - fc[i-1]) / (fc[i] - fc[i-1]) + 0.5; exit }
    print ot[n]
  }'
}

# What the copyright file of a package says about its files: lines
# "source URL", "licence NAME", "copyright LINE". A machine-readable file
# gives them from its "Files: *" paragraph; an older free-form one its
# "Copyright:" lines and where it was downloaded from.
copyright_facts() {
  awk '
    NR == 1 { dep5 = /^Format:/ }
    !dep5 && /^It was downloaded from / { print "source " $NF }
    !dep5 && /^Copyright:/ { sub(/^Copyright: */, ""); sub(/[ \t]+$/, ""); print "copyright " $0; incopy = 1; next }
    !dep5 && incopy && /^[ \t]/ { sub(/^[ \t]+/, ""); sub(/[ \t]+$/, ""); print "copyright " $0; next }
    !dep5 { incopy = 0; next }
    /^$/ { para++; field = ""; wanted = 0; next }
    para == 0 && /^Source:/ { print "source " $2 }
    /^Files:/ { wanted = ($0 ~ /^Files: *\*$/) && !done; if (wanted) done = 1 }
    !wanted { next }
    /^[A-Za-z-]+:/ { field = $1; sub(/^[A-Za-z-]+: */, "") }
    /^[ \t]/ { sub(/^[ \t]+/, "") }
    field == "Copyright:" && $0 != "" { sub(/[ \t]+$/, ""); print "copyright " $0 }
    field == "License:" && !licensed { print "licence " $0; licensed = 1 }
  ' "$1"
}

# The largest family holds the letters of many scripts: the site keeps
# those of Western European languages (Latin-1 and Latin Extended-A, for a
# pupil's name too), the punctuation and the euro sign. Its licence allows
# changed copies under its own name.
SUBSET_FAMILIES="DejaVu Sans Condensed"
SUBSET_UNICODES="U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+2044,U+20AC,U+2122"
is_subset() {
  case ",$SUBSET_FAMILIES," in *",$1,"*) return 0 ;; *) return 1 ;; esac
}

make_fonts() {
  listing=$1 site=$2
  work=$(mktemp -d "${TMPDIR:-/tmp}/klaverdak-fonts-XXXXXX")
  trap 'rm -rf "$work"' EXIT
  stand_ins "$listing" >"$work/table"
  if [ ! -s "$work/table" ]; then
    echo "$listing names no faces" >&2
    exit 1
  fi
  compress=yes
  command -v woff2_compress >/dev/null || compress=no
  [ $compress = no ] && echo "woff2_compress not found (Debian package woff2): the fonts are served as they are" >&2

  fonts=$work/site/fonts licences=$work/site/licences
  mkdir -p "$fonts" "$licences"
  css=$fonts/fonts.css
  echo "/* The free fonts that stand in for the screens' faces, as the desktop maps them. */" >"$css"
  : >"$work/sections"
  cut -d'|' -f1,2 "$work/table" | awk '!seen[$0]++' | while IFS='|' read -r family package; do
    faces=$(awk -F'|' -v f="$family" '$1 == f { printf "%s%s", (n++ ? " en " : ""), $3 }' "$work/table")
    dpkg -L "$package" >"$work/files" || { echo "the font package $package is not installed" >&2; exit 1; }
    : >"$work/styles"
    found=0
    # The screens ask for plain or bold: of a family drawn in more weights
    # (Light, Medium, SemiBold ...) the site takes its regular and bold only,
    # the ones the desktop draws too.
    regular=no
    for file in $(grep -E '\.(ttf|otf)$' "$work/files"); do
      [ -f "$file" ] || continue
      scan=$(fc-scan --format '%{family}|%{weight}\n' "$file" | head -n 1)
      case ",${scan%%|*}," in *",$family,"*) ;; *) continue ;; esac
      [ "$(css_weight "${scan##*|}")" = 400 ] && regular=yes
    done
    # Browsers take TrueType and OpenType, not Type 1.
    for file in $(grep -E '\.(ttf|otf)$' "$work/files" | LC_ALL=C sort); do
      [ -f "$file" ] || continue
      scan=$(fc-scan --format '%{family}|%{weight}|%{slant}\n' "$file" | head -n 1)
      case ",${scan%%|*}," in *",$family,"*) ;; *) continue ;; esac
      weight=$(css_weight "$(echo "$scan" | cut -d'|' -f2)")
      case $weight in 400 | 700) ;; *) [ $regular = yes ] && continue ;; esac
      case $(echo "$scan" | cut -d'|' -f3) in 0) style=normal ;; 110) style=oblique ;; *) style=italic ;; esac
      # One file a style: a package may hold the same face twice.
      grep -qx "$weight $style" "$work/styles" && continue
      echo "$weight $style" >>"$work/styles"
      name=$(basename "$file")
      if is_subset "$family"; then
        pyftsubset "$file" --unicodes="$SUBSET_UNICODES" --output-file="$fonts/$name" >"$work/subset.log" 2>&1 ||
          { cat "$work/subset.log" >&2; exit 1; }
      else
        cp "$file" "$fonts/$name"
      fi
      case $name in *.otf) format=opentype ;; *) format=truetype ;; esac
      if [ $compress = yes ]; then
        woff2_compress "$fonts/$name" >"$work/woff2.log" 2>&1 || { cat "$work/woff2.log" >&2; exit 1; }
        rm "$fonts/$name"
        name="${name%.*}.woff2" format=woff2
      fi
      cat >>"$css" <<EOF

@font-face {
  font-family: "$family";
  src: url("$(hashed "$fonts/$name")") format("$format");
  font-weight: $weight;
  font-style: $style;
  font-display: block;
}
EOF
      case "$weight $style" in
        [6-9]??\ normal) shown="vet" ;;
        [6-9]??\ *) shown="vet cursief" ;;
        *\ normal) shown="normaal" ;;
        *) shown="cursief" ;;
      esac
      echo "$name ($shown)" >>"$work/shown"
      found=$((found + 1))
    done
    if [ $found -eq 0 ]; then
      echo "no TrueType or OpenType file of \"$family\" in $package" >&2
      exit 1
    fi
    section "$family" "$faces" "$package" >>"$work/sections"
    rm -f "$work/shown"
  done

  woff_note="ongewijzigd, zoals Debian ze levert"
  [ $compress = yes ] && woff_note="ongewijzigd, alleen zonder verlies samengeperst tot WOFF2 zodat de browser ze sneller laadt"
  woff_note="$woff_note (behalve waar hieronder staat dat een lettertype verkleind is)"
  {
    cat <<EOF
<!DOCTYPE html>
<html lang="nl">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Klaverdak: met dank aan</title>
</head>
<body>
<h1>Klaverdak: met dank aan</h1>
<p>Klaverdak toont de teksten van zijn schermen in vrije lettertypen uit
Debian GNU/Linux. Hieronder staat welk lettertype uit welk pakket komt, voor
welk lettertype van de schermen het in de plaats komt, wie het auteursrecht
heeft en onder welke licentie je het mag gebruiken. De bestanden zijn
$woff_note.</p>
EOF
    cat "$work/sections"
    cat <<EOF
<p><a href="index.html">Terug naar Klaverdak</a></p>
</body>
</html>
EOF
  } >"$work/site/credits.html"

  hashed "$css" >/dev/null
  mkdir -p "$site"
  rm -rf "$site/fonts" "$site/licences"
  mv "$fonts" "$licences" "$work/site/credits.html" "$site/"
}

# One family's part of the credits page; copies the package's copyright
# file, and the common licences it points to, into the licences folder.
section() {
  family=$1 faces=$2 package=$3
  copyright=/usr/share/doc/$package/copyright
  cp "$copyright" "$licences/$package.txt"
  text=$(hashed "$licences/$package.txt")
  copyright_facts "$copyright" >"$work/facts"
  version=$(dpkg-query -W -f='${Version}' "$package")
  source=$(sed -n 's/^source //p' "$work/facts" | head -n 1)
  licence=$(sed -n 's/^licence //p' "$work/facts")
  # This package's copyright file is free-form and names its licence only in its text.
  [ -z "$licence" ] && [ "$package" = fonts-liberation ] && licence="GPL-2 met uitzonderingen van Red Hat"
  [ -z "$licence" ] && licence="zie de volledige tekst"
  echo "<h2>$(echo "$family" | html)</h2>"
  echo "<p>In de plaats van $(echo "$faces" | html). Uit het Debian-pakket <code>$package</code>, versie $(echo "$version" | html)."
  [ -n "$source" ] && echo "Bron: <a href=\"$(echo "$source" | html)\">$(echo "$source" | html)</a>."
  echo "</p>"
  echo "<p>Bestanden: $(paste -sd, "$work/shown" | sed 's/,/, /g' | html).</p>"
  is_subset "$family" && echo "<p>Verkleind tot de letters en tekens van West-Europese talen: de rest van het lettertype gebruikt Klaverdak niet.</p>"
  echo "<p>Auteursrecht:</p>"
  echo "<ul>"
  sed -n 's/^copyright //p' "$work/facts" | html | sed 's|.*|<li>&</li>|'
  echo "</ul>"
  printf '<p>Licentie: %s (<a href="licences/%s">volledige tekst</a>' "$(echo "$licence" | html)" "$text"
  # The common licences the font's licence names (not those of the
  # packaging alone); a free-form file's are all the font's.
  for common in $(grep -o '/usr/share/common-licenses/[A-Za-z0-9.+-]*' "$copyright" | sort -u); do
    name=$(basename "$common")
    [ -f "$common" ] || continue
    grep -q '^licence ' "$work/facts" && case $licence in *"$name"*) ;; *) continue ;; esac
    cp "$common" "$licences/$name.txt"
    printf ', <a href="licences/%s">%s</a>' "$(hashed "$licences/$name.txt")" "$name"
  done
  echo ").</p>"
}

case "${1:-}" in
  convert) [ $# -eq 4 ] || usage; convert_kit "$2" "$3" "$4" ;;
  kit) [ $# -eq 4 ] || usage; make_kit "$2" "$3" "$4" ;;
  fonts) [ $# -eq 3 ] || usage; make_fonts "$2" "$3" ;;
  copy)
    [ $# -ge 2 ] || usage
    shift
    exec python3 "$tools/finish_site.py" "$@"
    ;;
  *) usage ;;
esac
