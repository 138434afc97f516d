#!/usr/bin/env bash
# The installed program as a desktop sees it, put in place in two ways:
#   InstallTest.sh install BUILD_DIR VERSION SOURCE_DIR   cmake --install into a temporary DESTDIR
#   InstallTest.sh package BUILD_DIR VERSION SOURCE_DIR   cpack's .deb, checked and unpacked
#                                                         with dpkg --root into a throw-away root
# Both then check the same tree: the programs, the desktop entry, the file type, the
# AppStream data, and that the installed velquora-render tells the version.
set -euo pipefail

mode=$1
build=$(cd "$2" && pwd)
version=$3
source=$(cd "$4" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
app_id=org.velquora.Velquora

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# `dpkg --compare-versions` for one Depends entry such as "libc6 (>= 2.34)".
dependency_met() {
  local entry=$1 name op wanted have
  name=$(sed -E 's/^([^ (]+).*/\1/' <<<"$entry")
  have=$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null) || return 1
  [ -n "$have" ] || return 1
  if [[ $entry =~ \(([<>=]+)\ ([^\)]+)\) ]]; then
    op=${BASH_REMATCH[1]}
    wanted=${BASH_REMATCH[2]}
    case $op in
      '>=') op=ge ;; '<=') op=le ;; '>>') op=gt ;; '<<') op=lt ;; '=') op=eq ;;
    esac
    dpkg --compare-versions "$have" "$op" "$wanted" || return 1
  fi
}

check_package() {
  local deb=$1 field value entry
  [ "$(basename "$deb")" = "velquora_${version}_amd64.deb" ] || fail "package named $(basename "$deb")"
  for field in Package:velquora Version:"$version" Architecture:amd64 Section:graphics; do
    value=$(dpkg-deb --field "$deb" "${field%%:*}")
    [ "$value" = "${field#*:}" ] || fail "${field%%:*} is '$value', not '${field#*:}'"
  done
  [[ $(dpkg-deb --field "$deb" Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
    fail "Maintainer is not 'name <address>'"
  # dpkg-shlibdeps found the Qt libraries, and each entry is met by this Debian.
  local depends names=" "
  depends=$(dpkg-deb --field "$deb" Depends)
  IFS=',' read -ra entries <<<"$depends"
  for entry in "${entries[@]}"; do
    entry=$(sed -E 's/^ +| +$//g' <<<"$entry")
    dependency_met "$entry" || fail "dependency '$entry' is not met here"
    names+="${entry%% *} "
  done
  for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6opengl6; do
    [[ $names == *" $lib "* ]] || fail "Depends lacks $lib: $depends"
  done
  # The font file the labels are read from, named in the renderer, and the package that
  # holds it here, which must be among the dependencies.
  dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/velquora-render >"$work/velquora-render"
  local font owner
  font=$(grep -aoE '/usr/share/fonts/[A-Za-z0-9/._-]+\.ttf' "$work/velquora-render" | sort -u || true)
  [ "$(wc -l <<<"$font")" -eq 1 ] && [ -n "$font" ] || fail "velquora-render names font files '$font'"
  owner=$(dpkg-query -S "$font" 2>/dev/null | sed 's/:.*//' || true)
  [ "$owner" = fonts-dejavu-core ] || fail "$font belongs to '$owner', not fonts-dejavu-core"
  [[ $names == *" $owner "* ]] || fail "Depends lacks $owner, which holds $font: $depends"
  # Debian's own checker finds no error and nothing to warn of.
  lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.out" 2>&1 ||
    { cat "$work/lintian.out" >&2; fail "lintian"; }
  dpkg-deb --contents "$deb" >"$work/contents"
  grep -q ' \./usr/bin/velquora-render$' "$work/contents" || fail "no velquora-render in the package"
}

case $mode in
  install)
    root=$work/destdir
    DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
    ;;
  package)
    cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.out" 2>&1 ||
      { cat "$work/cpack.out" >&2; fail "cpack"; }
    debs=("$work"/package/*.deb)
    [ ${#debs[@]} -eq 1 ] || fail "cpack made ${#debs[@]} packages"
    check_package "${debs[0]}"
    # A root with an empty package database; the libraries are the host's, so the
    # dependencies are checked above and not installed here.
    root=$work/root
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
    dpkg --root="$root" --force-depends -i "${debs[0]}" >/dev/null 2>"$work/dpkg.err" ||
      { cat "$work/dpkg.err" >&2; fail "dpkg -i"; }
    [ "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status} ${Version}' velquora)" = \
      "install ok installed $version" ] || fail "dpkg does not list velquora $version as installed"
    ;;
  *)
    fail "unknown mode $mode"
    ;;
esac

usr=$root/usr
for program in velquora velquora-render; do
  [ -x "$usr/bin/$program" ] || fail "no executable bin/$program"
done

# Hints (such as several main categories) are allowed; errors and warnings are not.
desktop=$usr/share/applications/$app_id.desktop
[ -f "$desktop" ] || fail "no desktop entry"
desktop-file-validate "$desktop" >"$work/desktop.out" 2>&1 || { cat "$work/desktop.out" >&2; fail "desktop-file-validate"; }
if grep -E ': (error|warning):' "$work/desktop.out" >&2; then fail "desktop-file-validate complains"; fi
grep -qx 'Exec=velquora %F' "$desktop" || fail "desktop entry does not start 'velquora %F'"
grep -qx 'Categories=Graphics;Education;Math;Science;' "$desktop" || fail "desktop entry categories"

metainfo=$usr/share/metainfo/$app_id.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.out" 2>&1 ||
  { cat "$work/appstream.out" >&2; fail "appstreamcli validate"; }
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release $version"

# The icon of the desktop entry at every size, each file the size its folder says.
for size in 16 32 48 64 128 256; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  file -b "$icon" | grep -q "^PNG image data, $size x $size," || fail "$icon: $(file -b "$icon")"
done
if [ -f "$source/data/icons/velquora.svg" ]; then
  icon=$usr/share/icons/hicolor/scalable/apps/$app_id.svg
  [ -f "$icon" ] || fail "no scalable icon"
  file -b "$icon" | grep -q "^SVG Scalable Vector Graphics image" || fail "$icon: $(file -b "$icon")"
fi
grep -qx "Icon=$app_id" "$desktop" || fail "desktop entry names another icon"

# The file type: a private MIME database built from the installed package file.
mkdir -p "$work/mime/packages"
cp "$usr/share/mime/packages/$app_id.xml" "$work/mime/packages/"
update-mime-database "$work/mime" >/dev/null 2>&1 || fail "update-mime-database"
grep -qx 'application/x-velquora:\*\.velquora' "$work/mime/globs" || fail "no *.velquora glob"
grep -qx 'MimeType=application/x-velquora;' "$desktop" || fail "desktop entry does not claim the file type"

# The package's documents: the copyright, and a changelog whose newest entry is this
# version, signed by the package's maintainer.
docs=$usr/share/doc/velquora
[ -f "$docs/copyright" ] || fail "no copyright file"
zcat "$docs/changelog.gz" >"$work/changelog" || fail "no changelog.gz"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
  fail "the changelog's newest entry is not $version"
if [ "$mode" = package ]; then
  [ "$(dpkg-parsechangelog -l "$work/changelog" -S Maintainer)" = "$(dpkg-deb --field "${debs[0]}" Maintainer)" ] ||
    fail "the changelog is signed by another maintainer than the package's"
fi

# The installed programs run and tell the version of the build, without a display.
[ "$(env -u DISPLAY "$usr/bin/velquora-render" --version)" = "velquora-render $version" ] ||
  fail "installed velquora-render --version does not print $version"
[ "$(env -u DISPLAY QT_QPA_PLATFORM=xcb "$usr/bin/velquora" --version)" = "velquora $version" ] ||
  fail "installed velquora --version does not print $version"

# The manual page renders without a warning and lists exactly the options of --help, in
# the same order: the first word of each option line of both texts.
page=$usr/share/man/man1/velquora-render.1.gz
[ -f "$page" ] || fail "no manual page velquora-render.1.gz"
LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -l "$page" >"$work/man.txt" 2>"$work/man.err" ||
  { cat "$work/man.err" >&2; fail "man -l"; }
[ ! -s "$work/man.err" ] || { cat "$work/man.err" >&2; fail "man -l warns"; }
grep -q "^VELQUORA-RENDER(1) " "$work/man.txt" || fail "man -l rendered no page header"
sed -n '/^OPTIONS$/,/^[A-Z]/p' "$work/man.txt" | grep -E '^ {7}-' | awk '{print $1}' >"$work/man.options"
"$usr/bin/velquora-render" --help | grep -E '^  -' | awk '{print $1}' >"$work/help.options"
[ "$(wc -l <"$work/help.options")" -gt 30 ] || fail "--help lists too few options"
diff -u "$work/help.options" "$work/man.options" >&2 || fail "the manual page and --help list different options"

# The window program's page renders too, with the version and the one option it has.
LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -l "$usr/share/man/man1/velquora.1.gz" >"$work/velquora.txt" \
  2>"$work/velquora.err" || { cat "$work/velquora.err" >&2; fail "man -l velquora.1"; }
[ ! -s "$work/velquora.err" ] || { cat "$work/velquora.err" >&2; fail "man -l velquora.1 warns"; }
grep -q "Velquora $version" "$work/velquora.txt" || fail "velquora.1 does not tell version $version"
grep -qE '^ {7}--version$' "$work/velquora.txt" || fail "velquora.1 lists no --version"
grep -qE '^ {7}-h, --help$' "$work/velquora.txt" || fail "velquora.1 lists no --help"

echo "ok: $mode"
