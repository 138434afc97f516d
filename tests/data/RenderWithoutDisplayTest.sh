#!/usr/bin/env bash
# velquora-render needs neither widgets nor a display: RenderWithoutDisplayTest.sh PROGRAM
# checks the libraries it links and that it writes PNG, SVG and BMP with no display at all.
set -euo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# What the program links itself: no widgets, no OpenGL back-end, no X connection of its own.
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || fail "readelf found no libraries in $program"
for library in libQt6Widgets libQt6OpenGL libxcb; do
  if grep -q "^$library\." <<<"$needed"; then fail "$program links $library"; fi
done
# Nor does anything it loads bring widgets or OpenGL in. (libxcb itself does come, through
# libQt6Gui's libX11, but nothing opens a connection with it.)
loaded=$(ldd "$program")
for library in libQt6Widgets libQt6OpenGL; do
  if grep -q "$library\." <<<"$loaded"; then fail "$program loads $library"; fi
done

# No display, and no platform asked for: the program picks the off-screen one itself.
for format in png svg bmp; do
  out=$work/tiling.$format
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$program" -p 7 -q 3 --max-vertices 200 --size 64x48 -o "$out" ||
    fail "no $format without a display"
  [ -s "$out" ] || fail "an empty $format"
  case $format in
    png) [ "$(head -c 4 "$out" | od -An -tx1 | tr -d ' ')" = 89504e47 ] || fail "not a PNG" ;;
    bmp) [ "$(head -c 2 "$out")" = BM ] || fail "not a BMP" ;;
    svg) grep -q '^<svg .* width="64" height="48"' "$out" && tail -n 1 "$out" | grep -qx '</svg>' ||
      fail "not an SVG of 64 x 48" ;;
  esac
done
echo "velquora-render links no widgets and draws PNG, SVG and BMP without a display"
