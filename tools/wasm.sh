#!/usr/bin/env bash
# The layers without Qt (ratcalc, model) built with Debian's emscripten into WebAssembly, in
# build-wasm/ or the folder given, and their own unit tests run there under node.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/build-wasm}
jobs=${JOBS:-4}
# Debian's emscripten runs JavaScript tools of its own that need Debian's node modules (acorn),
# which a node installed from elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S "$top/wasm" -B "$out"
cmake --build "$out" -j "$jobs"
cd "$out"
ctest --output-on-failure --no-tests=error -j "$jobs"
