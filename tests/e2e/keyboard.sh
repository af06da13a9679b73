#!/usr/bin/env bash
# Real keys: Escape closes the language chooser, the options window and the about window as
# their "x" does, the window beneath takes input again; nothing for screen readers is loaded
# before a reader asks.
. "$(dirname "$0")/lib.sh"

# A key pressed in a top-level window of the program (without a window manager the window
# must be given the X focus first).
nf_xkey() {
  local w
  w=$(xdotool search --name "^$1\$" | head -n 1)
  [[ -n $w ]] || nf_fail "no X window named $1"
  xdotool windowfocus --sync "$w" key "$2"
}

nf_workdir
nf_launch
drive wait-window Form4 60000 >/dev/null || nf_fail "expected the language chooser"
nf_xkey Form4 Escape
drive wait-gone Form4 20000 >/dev/null || nf_fail "Escape did not close the language chooser"
drive wait-window Form1 20000 >/dev/null || nf_fail "the main window did not follow the chooser"

if grep -qi 'oleacc' "/proc/$NF_PID/maps"; then
  nf_fail "expected no accessibility library before a reader asks, got it loaded"
fi

nf_xclick Form1 "Seçenekler"
drive wait-window Form2 20000 >/dev/null
nf_xkey Form2 Escape
drive wait-gone Form2 20000 >/dev/null || nf_fail "Escape did not close the options window"
drive enabled Form1 '' 1 >/dev/null

nf_xclick Form1 "Seçenekler"
drive wait-window Form2 20000 >/dev/null
nf_xclick Form2 "                   ABOUT"
drive wait-window Form5 20000 >/dev/null
nf_xkey Form5 Escape
drive wait-gone Form5 20000 >/dev/null || nf_fail "Escape did not close the about window"
drive enabled Form2 '' 1 >/dev/null
drive visible Form2 '' 1 >/dev/null
nf_xkey Form2 Escape
drive wait-gone Form2 20000 >/dev/null
drive enabled Form1 '' 1 >/dev/null

nf_close
nf_pass
