#!/usr/bin/env bash
# A folder the user cannot write (an exe under "Program Files" for a normal user) and no
# settings file yet: the first start asks for the language, the close ends the program and
# keeps the settings in the user's application data ("Nightfold\Nightfold.ini" there), and
# the next start reads them from there, without asking again; nothing is ever written beside
# the exe. Run as a user who may not write the folder.
. "$(dirname "$0")/lib.sh"

# The folder as a normal user finds it under "Program Files": the exe alone.
nf_closed_folder
nf_log "running as $NF_RUNNER in a folder it cannot write, with no settings file"

beside_exe() { find "$NF_WORK" -maxdepth 1 -type f ! -name '*.log' -printf '%f\n' | sort | xargs; }
# The close ends the program; an error box instead fails the scenario at once.
close_and_wait_end() {
  drive close "$NF_MAIN"
  for ((i = 0; i < 1200; i++)); do
    nf_running || break
    if drive_ok list-windows 2>/dev/null | grep -q '^#32770'; then
      drive_ok list-windows >&2 || true
      nf_fail "$1: expected the close to end the program, got a message box"
    fi
    sleep 0.05
  done
  nf_running && nf_fail "$1: expected the close to end the program, got it still running"
  nf_wait_exit
}

# First start: the chooser, English, and the close.
nf_launch
drive wait-window Form4 "$NF_START_MS"
drive click Form4 ENGLISH
nf_xclick Form4 "Tamam / OK"
drive wait-gone Form4 20000
drive wait-window "$NF_MAIN" 20000
drive wait-text "$NF_MAIN" "$NF_START" Start 20000 >/dev/null
close_and_wait_end "first start"

assert_eq "files beside the exe after the first close" "Nightfold.exe" "$(beside_exe)"
ini=$(find "$NF_WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Nightfold/Nightfold.ini' \
  -type f | head -n 1)
[ -n "$ini" ] || nf_fail "expected Nightfold\\Nightfold.ini in the user's application data, got none"
assert_eq "language kept in the application data" "Language=1" \
  "$(tr -d '\r' <"$ini" | grep '^Language=')"

# Second start: English at once, no chooser.
nf_launch
drive wait-window "$NF_MAIN" "$NF_START_MS"
drive wait-text "$NF_MAIN" "$NF_START" Start 20000 >/dev/null
windows=$(drive list-windows)
assert_eq "chooser at the second start" "" "$(grep -P '\tForm4$' <<<"$windows" || true)"
close_and_wait_end "second start"
assert_eq "files beside the exe after the second close" "Nightfold.exe" "$(beside_exe)"
assert_eq "language still kept" "Language=1" "$(tr -d '\r' <"$ini" | grep '^Language=')"
nf_pass
