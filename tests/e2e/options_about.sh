#!/usr/bin/env bash
# The options window opens modally from the main window's "Seçenekler" button, centred over
# it; the about window opens modally over the options window from its about button. Each
# window's own button closes it, and the window beneath takes input again.
. "$(dirname "$0")/lib.sh"

nf_write_ini '[Ayarlar]' 'Language=0'
nf_start

nf_xclick Form1 "Seçenekler"
drive wait-window Form2 20000
drive enabled Form1 '' 0
read -r main_left main_top _ _ <<<"$(drive rect Form1)"
read -r left top width height <<<"$(drive rect Form2)"
assert_eq "options window" "$((main_left + (244 - 330) / 2)),$((main_top + (429 - 300) / 2)) 330x300" \
  "$left,$top ${width}x${height}"

nf_xclick Form2 "                 HAKKINDA"
drive wait-window Form5 20000
drive enabled Form2 '' 0
read -r left top width height <<<"$(drive rect Form5)"
assert_eq "about window" "$((main_left + (244 - 380) / 2)),$((main_top + (429 - 296) / 2)) 380x296" \
  "$left,$top ${width}x${height}"

nf_xclick Form5 x
drive wait-gone Form5 20000
drive enabled Form2 '' 1
drive visible Form2 '' 1

nf_xclick Form2 Tamam
drive wait-gone Form2 20000
drive enabled Form1 '' 1

nf_close
nf_pass
