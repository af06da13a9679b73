#!/usr/bin/env bash
# Renders src/app/win32/Nightfold.ico from its drawing Nightfold.svg at the sizes the shell
# asks for at the usual display scales (the notification area, lists, the taskbar, Explorer).
# Needs ImageMagick (Debian: imagemagick).
set -euo pipefail
dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../src/app/win32" && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
frames=()
for size in 16 20 24 28 32 40 48 56 64 256; do
  # Rendered at each size from the drawing itself: no size is a scaled copy of another.
  convert -background none -density $((96 * size / 50)) "$dir/Nightfold.svg" \
    -resize "${size}x${size}!" -strip "PNG32:$tmp/$size.png"
  frames+=("$tmp/$size.png")
done
# The small frames are plain bitmaps; the 256 px one is put in as the PNG itself, which keeps
# the file small (ImageMagick would write it as a bitmap too).
convert "${frames[@]}" "$tmp/bitmaps.ico"
python3 - "$tmp/bitmaps.ico" "$tmp/256.png" "$dir/Nightfold.ico" <<'PY'
import struct, sys
ico = open(sys.argv[1], "rb").read()
png = open(sys.argv[2], "rb").read()
count = struct.unpack_from("<HHH", ico)[2]
entries, images = [], []
for i in range(count):
    w, h, colours, res, planes, bpp, size, offset = struct.unpack_from("<BBBBHHII", ico, 6 + 16 * i)
    entries.append([w, h, colours, res, planes, bpp])
    images.append(png if w == 0 else ico[offset:offset + size])
out = struct.pack("<HHH", 0, 1, count)
offset = 6 + 16 * count
for entry, image in zip(entries, images):
    out += struct.pack("<BBBBHHII", *entry, len(image), offset)
    offset += len(image)
open(sys.argv[3], "wb").write(out + b"".join(images))
PY
identify "$dir/Nightfold.ico"
