#!/usr/bin/env bash
# The chooser closed with its "x" applies no language: the main window shows its design texts
# and the seven design task rows, and the close stores Language=-1.
. "$(dirname "$0")/lib.sh"

nf_launch
drive wait-window Form4 "$NF_START_MS"
nf_xclick Form4 x
drive wait-gone Form4 20000
drive wait-window Form1 20000

# Waited for: just after its first show the main window puts its icon in the notification
# area, and may not answer another program for a moment.
drive wait-text Form1 "Başlat" "Başlat" 20000 >/dev/null
drive wait-text Form1 "Seçenekler" "Seçenekler" 20000 >/dev/null
# Only the design rows say "Kilitle"; the Turkish rows of either family do not.
drive select Form1 class:ComboBox 4 >/dev/null
assert_eq "design row 4" "Oturumu Kilitle" "$(drive text Form1 class:ComboBox)"
drive select Form1 class:ComboBox 0 >/dev/null

nf_close 10
assert_eq "stored language" "-1" "$(nf_ini_get Language)"
nf_pass
