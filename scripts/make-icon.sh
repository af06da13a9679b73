#!/usr/bin/env bash
# Renders src/app/win32/Nightfold.ico from its drawing Nightfold.svg at the sizes the shell
# asks for at the usual display scales (the notification area, lists, the taskbar, Explorer).
# Needs ImageMagick (Debian: imagemagick).
set -euo pipefail
dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../src/app/win32" && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
frames=()
for size in 16 20 24 32 40 48 64 256; do
  # Rendered at each size from the drawing itself: no size is a scaled copy of another.
  convert -background none -density $((96 * size / 50)) "$dir/Nightfold.svg" \
    -resize "${size}x${size}!" -strip "PNG32:$tmp/$size.png"
  frames+=("$tmp/$size.png")
done
# The 256 px frame stays PNG-compressed inside the file, the small ones are plain bitmaps.
convert "${frames[@]}" "$dir/Nightfold.ico"
identify "$dir/Nightfold.ico"
