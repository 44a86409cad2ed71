#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing ProbLab need.
# Does nothing when everything is present; says what it installs otherwise.
set -euo pipefail

packages=(
  build-essential cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libgl-dev
  qt6-translations-l10n qt6-qpa-plugins
  libgtest-dev googletest libbenchmark-dev
  clang libclang-rt-dev
  fonts-dejavu-core
  xvfb xauth
  desktop-file-utils appstream dpkg-dev file lintian man-db
  qt6-svg-dev qt6-tools-dev qt6-l10n-tools poppler-utils
  libgmp-dev clang-format libqpdf-dev zlib1g-dev libpoppler-qt6-dev
  # Fonts besides DejaVu, which the report must not take (the report's
  # tests under a configuration that prefers them).
  fonts-liberation
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi dbus
)
# The Debian source package's test (ctest debian_package) builds it with
# dpkg-buildpackage: debhelper, only when asked for.
if [ "${PROBLAB_DEPS_PACKAGE:-}" = "1" ]; then
  packages+=(debhelper)
fi
# emscripten, for `make wasm` (and the ctest wasm_model): only when asked for. It brings
# Debian's node and the JavaScript modules its tools run on.
if [ "${PROBLAB_DEPS_WASM:-}" = "1" ]; then
  packages+=(emscripten nodejs)
fi
if [ "${PROBLAB_DEPS_EXTRA:-}" != "" ]; then
  read -r -a extra <<<"$PROBLAB_DEPS_EXTRA"
  packages+=("${extra[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
