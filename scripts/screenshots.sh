#!/usr/bin/env bash
# Screenshots of the main, options and about windows of a built Nightfold.exe, each cut to
# its window, taken on a private Xvfb in a Wine prefix of their own:
#   scripts/screenshots.sh [build folder (build/win64)] [output folder (build/screenshots)]
# The options window is opened by clicking "Seçenekler", the about window by clicking the
# options window's about button, both with the real pointer.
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

rm -rf "$work"
mkdir -p "$work"
cp "$build/Nightfold.exe" "$work/"
# A language is set, so the first-start language chooser stays away.
printf '[Ayarlar]\r\nLanguage=0\r\n' >"$work/Nightfold.ini"
(cd "$work" && exec "$build/nfwine" ./Nightfold.exe) </dev/null >"$work/app.log" 2>&1 &
app_pid=$!

shoot Form1 main.png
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
