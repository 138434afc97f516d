#!/usr/bin/env bash
# Labels are drawn in the font read from its file, whatever fonts the machine offers:
# LabelsWithoutSystemFontsTest.sh PROGRAM draws labelled pictures once with this machine's
# fonts and once with a fontconfig that knows no font at all, and wants the same bytes.
set -euo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# No font directory, no rules: neither "DejaVu Sans" nor any hinting setting is found.
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$work/cache</cachedir></fontconfig>
CONF

for labels in --label-vertices --label-segments; do
  args=(-p 7 -q 3 --max-vertices 300 --size 240x200 "$labels")
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" "${args[@]}" -o "$work/system.png" 2>"$work/system.err" ||
    fail "no picture with the system's fonts"
  env -u DISPLAY -u WAYLAND_DISPLAY FONTCONFIG_FILE="$work/fonts.conf" \
    "$program" "${args[@]}" -o "$work/none.png" 2>"$work/none.err" || fail "no picture without fonts"
  for run in system none; do
    [ ! -s "$work/$run.err" ] || { cat "$work/$run.err" >&2; fail "$labels: $run fonts: a note on stderr"; }
  done
  cmp -s "$work/system.png" "$work/none.png" || fail "$labels: other pixels without the system's fonts"
done
echo "labels are the same pixels with and without the system's fonts"
