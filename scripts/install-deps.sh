#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need.  Idempotent: when
# every package is present it does nothing (and never touches the network).
set -euo pipefail

PACKAGES=(
  # build
  cmake g++ pkg-config ninja-build
  libwxgtk3.2-dev libgsf-1-dev duktape-dev libpugixml-dev
  libcurl4-openssl-dev libssl-dev libre2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # the report renderer quv-report: PDF through cairo and pango
  libcairo2-dev libpango1.0-dev
  # fonts metric-compatible with the ones the forms were measured with
  fonts-liberation2
  # tests: display server, independent readers of our binary formats, fuzzing
  xvfb xauth icoutils binutils-mingw-w64-i686 libgsf-bin python3-olefile clang
  # tests: the renderer's PDF and printed pages read back (pdftotext, pdftoppm)
  poppler-utils
  # tests: the automation server on a private session bus (dbus-daemon,
  # dbus-run-session; gdbus comes with GLib)
  dbus dbus-daemon libglib2.0-bin
  # tests: what the screen shows read back (xwd, convert), the installed
  # desktop entry checked (desktop-file-validate, update-desktop-database)
  x11-apps imagemagick desktop-file-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
# Refresh the package lists when they are missing or older than a day.
if [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*Packages*' -mmin -1440 2>/dev/null | head -n 1)" ]; then
  $SUDO apt-get update -q
fi
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
