#!/bin/sh
# cmake --install into two fresh prefixes (one of them staged with DESTDIR):
# every written path lies under the prefix, bin/quv reaches the program, the
# desktop entry's Exec names the program of that prefix and validates, and
# the desktop's MIME database of the prefix maps client files to the entry.
# Usage: install-prefix.sh CMAKE BUILD_DIR SCRATCH_DIR
set -eu
cmake=$1 build=$2 scratch=$3
rm -rf "$scratch" && mkdir -p "$scratch"
fail() { echo "FAIL: $*" >&2; exit 1; }

check_tree() {  # root (what holds the files), prefix (what the files name)
  root=$1 prefix=$2
  [ -x "$root$prefix/bin/quv" ] || fail "no $prefix/bin/quv that runs"
  [ "$(readlink -f "$root$prefix/bin/quv")" = "$(readlink -f "$root$prefix/lib/quv/quv")" ] ||
    fail "bin/quv does not reach lib/quv/quv"
  desktop=$root$prefix/share/applications/quv.desktop
  grep -qx "Exec=$prefix/lib/quv/quv %F" "$desktop" || fail "Exec line: $(grep ^Exec "$desktop")"
  if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop" || fail "desktop entry"; fi
  [ -f "$root$prefix/share/mime/packages/quv.xml" ] || fail "no MIME type"
}

# 1. A prefix given at install time only.
first=$scratch/first
"$cmake" --install "$build" --prefix "$first" >"$scratch/first.log"
grep -o 'Installing: .*\|Up-to-date: .*' "$scratch/first.log" | sed 's/^[^:]*: //' | while read -r path; do
  case $path in "$first"/*) ;; *) fail "written outside the prefix: $path" ;; esac
done
check_tree "" "$first"
if command -v gio >/dev/null && command -v update-mime-database >/dev/null && command -v update-desktop-database >/dev/null; then
  answer=$(XDG_DATA_DIRS="$first/share" XDG_DATA_HOME="$scratch/nohome" gio mime application/x-quv-client 2>&1 || true)
  echo "$answer" | grep -q "quv.desktop" || fail "gio mime: $answer"
fi

# 2. Staged: DESTDIR holds the tree, the files name the final prefix.
stage=$scratch/stage
DESTDIR=$stage "$cmake" --install "$build" --prefix /opt/quv >"$scratch/stage.log"
grep -o 'Installing: .*' "$scratch/stage.log" | sed 's/^[^:]*: //' | while read -r path; do
  case $path in "$stage"/opt/quv/*) ;; *) fail "staged outside DESTDIR: $path" ;; esac
done
check_tree "$stage" /opt/quv
echo "install into any prefix: ok"
