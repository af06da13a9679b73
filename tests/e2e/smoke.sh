#!/usr/bin/env bash
# The program starts, shows its main window at its design size in the middle of the
# desktop, and ends when that window is closed.
. "$(dirname "$0")/lib.sh"

# A language is set, so the first-start language chooser stays away.
nf_write_ini '[Ayarlar]' 'Language=0'
nf_start

screen=$(drive screen)
rect=$(drive rect Form1)
read -r screen_w screen_h <<<"$screen"
read -r left top width height <<<"$rect"
assert_eq "main window size" "244x429" "${width}x${height}"
assert_eq "main window position" "$(((screen_w - 244) / 2)),$(((screen_h - 429) / 2))" \
  "$left,$top"

nf_close
nf_pass
