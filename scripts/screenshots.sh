#!/usr/bin/env bash
# Screenshots of the main, options and about windows of a built Nightfold.exe, each cut to
# its window, taken on a private Xvfb in a Wine prefix of their own:
#   scripts/screenshots.sh [build folder (build/win64)] [output folder (build/screenshots)]
# The options window is opened by clicking "Seçenekler", the about window by clicking the
# options window's about button, both with the real pointer. The main window is also taken
# armed and with the pointer over the donate button; its pictures are checked against the
# window's layout with pixel probes, and the script fails when one does not match.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build="$(cd "${1:-$NF_ROOT/build/win64}" && pwd)"
out="${2:-$NF_ROOT/build/screenshots}"
drive_exe="$build/tests/e2e/nfdrive.exe"
for f in "$build/nfwine" "$build/Nightfold.exe" "$drive_exe"; do
  [ -e "$f" ] || nf_die "missing $f: build first (cmake --preset win64 && cmake --build --preset win64)"
done
nf_install "${NF_WINE_PACKAGES[@]}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

work="$build/screenshots-work"
export NF_WINEPREFIX="$build/screenshots-prefix"
app_pid=""
cleanup() {
  [ -z "$app_pid" ] || kill -9 "$app_pid" 2>/dev/null || true
  "$build/nfwine" --stop-server >/dev/null 2>&1 || true
  nf_stop_xvfb
}
trap cleanup EXIT
nf_start_xvfb
"$build/nfwine" --start-server >/dev/null 2>&1 || nf_die "could not start Wine in $NF_WINEPREFIX"

drive() { "$build/nfwine" "$drive_exe" "$@"; }

# Real pointer click at a child window's centre.
click() {
  local x y w h
  read -r x y w h <<<"$(drive rect "$1" "$2")"
  xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click 1
}

# Waits for a top-level window, moves the pointer off it, and saves its rectangle.
shoot() {
  local x y w h
  drive wait-window "$1" 10000 >/dev/null
  xdotool mousemove --sync 1270 790
  sleep 0.5
  read -r x y w h <<<"$(drive rect "$1")"
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$out/$2"
  echo "== $out/$2 (${w}x${h} at $x,$y)"
}

# --- Pixel probes, in the window's own coordinates -----------------------------------------
probe_failures=0
# The colour of one pixel as "r,g,b".
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r+.5)],%[fx:int(255*p{$2,$3}.g+.5)],%[fx:int(255*p{$2,$3}.b+.5)]" info:
}
# How many pixels of the colour (hex RRGGBB) lie in the area "WxH+X+Y".
count_colour() {
  convert "$1" -crop "$2" +repage txt:- | grep -ci "#$3 " || true
}
check() {
  if [ "$2" == "$3" ]; then return 0; fi
  echo "!! $1: expected $2, got $3" >&2
  probe_failures=$((probe_failures + 1))
}
check_pixel() { check "$(basename "$1") $2 at $3,$4" "$5" "$(pixel "$1" "$3" "$4")"; }
# check_more <file> <what> <area> <colour> <min>: more than min pixels of that colour there.
check_more() {
  local n
  n=$(count_colour "$1" "$3" "$4")
  [ "$n" -gt "$5" ] || check "$(basename "$1") $2" "more than $5 pixels" "$n"
}

sky=166,202,240
white=255,255,255
donate_area=242x47+0+375 # the part above the bottom strip
probe_main_at_rest() {
  local f=$1 name x y colour
  while read -r name x y colour; do
    check_pixel "$f" "$name" "$x" "$y" "$colour"
  done <<TABLE
top-strip 3 0 128,0,0
title-header 12 7 0,0,0
clock-header 20 112 $sky
time-header 20 176 $sky
task-header 20 264 $sky
left-strip 0 200 118,134,183
right-strip 243 200 9,61,160
minus-button 154 50 $sky
x-button 186 50 $sky
start-button 18 314 $sky
options-button 18 362 $sky
background 12 300 $white
clock 26 114 $white
donate-at-rest 120 380 $white
TABLE
  check_more "$f" "red donate caption" "$donate_area" FF0000 20
  check "$(basename "$f") aqua in the donate button" 0 "$(count_colour "$f" "$donate_area" 00FFFF)"
}

rm -rf "$work"
mkdir -p "$work"
cp "$build/Nightfold.exe" "$work/"
# A language is set, so the first-start language chooser stays away.
printf '[Ayarlar]\r\nLanguage=0\r\n' >"$work/Nightfold.ini"
(cd "$work" && exec "$build/nfwine" ./Nightfold.exe) </dev/null >"$work/app.log" 2>&1 &
app_pid=$!

shoot Form1 main.png
probe_main_at_rest "$out/main.png"

# The pointer over the donate button: aqua caption and a frame, no red left. Taken as soon
# as the button shows it, before a balloon can cover the button.
read -r fx fy _ _ <<<"$(drive rect Form1)"
xdotool mousemove --sync $((fx + 120)) $((fy + 400))
for ((i = 0; i < 100; i++)); do
  import -window root -crop "244x429+${fx}+${fy}" +repage "$out/main-donate.png"
  [ "$(count_colour "$out/main-donate.png" "$donate_area" 00FFFF)" -gt 20 ] && break
  sleep 0.05
done
echo "== $out/main-donate.png"
check_more "$out/main-donate.png" "aqua donate caption" "$donate_area" 00FFFF 20
check "main-donate.png red in the donate button" 0 \
  "$(count_colour "$out/main-donate.png" "$donate_area" FF0000)"
# A raised frame: its shadow line instead of the strip beneath along the bottom row.
[ "$(pixel "$out/main-donate.png" 120 424)" != "$(pixel "$out/main.png" 120 424)" ] ||
  check "main-donate.png frame at 120,424" "a shadow line" "the strip"

# Armed: the time field shows red digits on black; the start button stays sky blue.
drive select Form1 "class:ComboBox" 4 >/dev/null
click Form1 "Başlat"
drive wait-text Form1 "class:Button#2" "İptal" 10000 >/dev/null
shoot Form1 main-armed.png
check_pixel "$out/main-armed.png" "armed time field" 18 186 0,0,0
check_more "$out/main-armed.png" "red digits" 209x42+16+184 FF0000 20
check_pixel "$out/main-armed.png" "armed start button" 18 314 "$sky"
click Form1 "İptal"
drive wait-text Form1 "class:Button#2" "Başlat" 10000 >/dev/null

click Form1 "Seçenekler"
shoot Form2 options.png
click Form2 "                 HAKKINDA"
shoot Form5 about.png

# The reminder shows only at its alarm: a fresh start with a two-line note, the reminder row
# armed for the next whole minute (up to a minute's wait).
kill -9 "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
printf '%s\r\n' '[Ayarlar]' 'Language=0' 'Alarm_tekrar=0' \
  "$(printf 'Hat\xfdrlatma_notu')={utf8}Toplant%C4%B1 saat 15:00%0D%0ASunum dosyas%C4%B1n%C4%B1 unutma" \
  >"$work/Nightfold.ini"
(cd "$work" && exec "$build/nfwine" ./Nightfold.exe) </dev/null >"$work/app.log" 2>&1 &
app_pid=$!
drive wait-window Form1 10000 >/dev/null
lead=60
[ "$(date +%-S)" -lt 50 ] || lead=120
alarm_epoch=$((($(date +%s) + lead) / 60 * 60))
drive select Form1 "class:ComboBox" 6 >/dev/null
drive set-text Form1 "class:Edit" "$(date -d "@$alarm_epoch" +%H:%M)" >/dev/null
click Form1 "Başlat"
drive wait-window Form3 $(((alarm_epoch - $(date +%s) + 10) * 1000)) >/dev/null
shoot Form3 reminder.png
click Form3 "Tamam"
[ "$probe_failures" -eq 0 ] || nf_die "$probe_failures pixel probes did not match"
