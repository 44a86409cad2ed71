#!/usr/bin/env bash
# Refreshes the English catalogue from the sources and lists what still needs
# English. Usage: i18n/update.sh [BUILD_DIR] [--accept]
#   BUILD_DIR  a configured build folder (build/ by default)
#   --accept   afterwards, mark every carried-over translation as reviewed
#              (lupdate marks "unfinished" the English it copies from a text
#              of another context; accept once you have read them)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
accept=no
for a in "$@"; do
  case "$a" in
    --accept) accept=yes ;;
    *) build=$a ;;
  esac
done
ts=i18n/problab_en.ts

cmake --build "$build" --target update_translations

if [ "$accept" = yes ]; then
  sed -i 's|<translation type="unfinished">\([^<]\)|<translation>\1|' "$ts"
fi

# Every message whose English is missing or not yet reviewed, with its context.
awk '
  /<name>/ { sub(/.*<name>/, ""); sub(/<\/name>.*/, ""); context = $0 }
  /<message/ { block = ""; inside = 1 }
  inside { block = block $0 "\n" }
  /<\/message>/ {
    inside = 0
    if (block ~ /type="unfinished"/) {
      src = block; sub(/.*<source>/, "", src); sub(/<\/source>.*/, "", src)
      state = (block ~ /type="unfinished"><\/translation>/ || block ~ /type="unfinished"\/>/) ? "no English" : "to review"
      printf "%-12s %-22s %s\n", state, context, substr(src, 1, 70)
      count++
    }
  }
  END {
    if (count) printf "%d text(s) to translate or review in %s\n", count, FILENAME
    else printf "every text of %s has its English\n", FILENAME
  }' "$ts"
