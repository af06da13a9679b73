#!/usr/bin/env bash
# Screenshots of the windows of a built Nightfold.exe, each cut to its window, taken on a
# private Xvfb in a Wine prefix of their own:
#   scripts/screenshots.sh [build folder (build/win64)] [output folder (build/screenshots)]
# The options window is opened by clicking "Seçenekler", the about window by clicking the
# options window's about button, both with the real pointer. The main window is also taken
# armed and with the pointer over the donate button; the reminder at its alarm. What the
# pictures must show is checked by the end-to-end scenario main_window_look.sh.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build="$(cd "${1:-$NF_ROOT/build/win64}" && pwd)"
out="${2:-$NF_ROOT/build/screenshots}"
export NF_WINE="$build/nfwine" NF_EXE="$build/Nightfold.exe"
export NF_DRIVE="$build/tests/e2e/nfdrive.exe" NF_WORK_ROOT="$build/screenshots-work"
for f in "$NF_WINE" "$NF_EXE" "$NF_DRIVE"; do
  [ -e "$f" ] || nf_die "missing $f: build first (cmake --preset win64 && cmake --build --preset win64)"
done
nf_install "${NF_WINE_PACKAGES[@]}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
NF_SCENARIO=screenshots
. "$NF_ROOT/tests/e2e/driving.sh"

export NF_WINEPREFIX="$build/screenshots-prefix"
nf_private_session

# shoot <top> <file>: waits for the window, moves the pointer off it, and saves its rectangle
# once the picture holds still.
shoot() {
  drive wait-window "$1" 10000 >/dev/null
  nf_pointer_away
  local i
  nf_screenshot "$out/$2" "$1"
  for ((i = 0; i < 50; i++)); do
    nf_screenshot "$NF_WORK/again.png" "$1"
    cmp -s "$out/$2" "$NF_WORK/again.png" && break
    mv "$NF_WORK/again.png" "$out/$2"
    sleep 0.1
  done
  echo "== $out/$2"
}

# A language is set, so the first-start language chooser stays away.
nf_write_ini '[Ayarlar]' 'Language=0'
nf_start
shoot Form1 main.png

# The pointer over the donate button, taken as soon as the button shows it, before a balloon
# can cover the button.
read -r fx fy _ _ <<<"$(drive rect Form1)"
nf_pointer_to $((fx + 120)) $((fy + 400))
for ((i = 0; i < 100; i++)); do
  nf_screenshot "$out/main-donate.png" Form1
  cmp -s "$out/main-donate.png" "$out/main.png" || break
  sleep 0.05
done
echo "== $out/main-donate.png"

nf_arm 4 "$(date -d '+2 hours' +%H:%M)"
shoot Form1 main-armed.png
nf_xclick Form1 "İptal"
drive wait-text Form1 "$NF_START" "Başlat" 10000 >/dev/null

nf_xclick Form1 "Seçenekler"
shoot Form2 options.png
nf_xclick Form2 "                 HAKKINDA"
shoot Form5 about.png

# The reminder shows only at its alarm: a fresh start with a two-line note, the reminder row
# armed for the next whole minute (up to a minute's wait).
nf_kill
nf_write_ini '[Ayarlar]' 'Language=0' 'Alarm_tekrar=0' \
  "$(printf 'Hat\xfdrlatma_notu')={utf8}Toplant%C4%B1 saat 15:00%0D%0ASunum dosyas%C4%B1n%C4%B1 unutma"
nf_start
nf_arm_next_minute 6
drive wait-window Form3 $(((NF_ALARM_EPOCH - $(date +%s) + 10) * 1000)) >/dev/null
shoot Form3 reminder.png
nf_xclick Form3 "Tamam"
