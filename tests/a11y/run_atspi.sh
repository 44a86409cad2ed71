#!/bin/sh
# Runs the accessibility-bus check on a private session bus and an X server of
# its own. Skipped (77) where the bus, the X server or the AT-SPI bindings are
# not installed (tools/install-deps.sh installs them).
set -u
program=$1
here=$(dirname "$0")
skip() { echo "skipped: $1"; exit 77; }
command -v dbus-run-session >/dev/null 2>&1 || skip "dbus-run-session missing"
command -v xvfb-run >/dev/null 2>&1 || skip "xvfb-run missing"
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
  >/dev/null 2>&1 || skip "the AT-SPI bindings for Python are missing"
launcher=""
for l in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$l" ] && launcher=$l
done
[ -n "$launcher" ] || skip "at-spi2-core is missing"
# The windows keep their places and the work in folders of their own.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
  XDG_CACHE_HOME="$scratch/cache" NO_AT_BRIDGE=0
dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$python" "$here/atspi_check.py" "$program"
