#!/usr/bin/env bash
# The main window's look on the screen, probed pixel by pixel against its layout: at rest,
# with the pointer over the donate button (aqua caption and a raised frame), and armed (red
# digits on black in the time field, the start button unchanged).
. "$(dirname "$0")/lib.sh"

nf_write_ini '[Ayarlar]' 'Language=0'
nf_start

# The colour of one pixel as "r,g,b".
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r+.5)],%[fx:int(255*p{$2,$3}.g+.5)],%[fx:int(255*p{$2,$3}.b+.5)]" info:
}
# How many pixels of the colour (hex RRGGBB) lie in the area "WxH+X+Y".
count_colour() {
  convert "$1" -crop "$2" +repage txt:- | grep -ci "#$3 " || true
}
# Each probe adds a line to $mismatches when it does not hold.
mismatches=""
check() { [ "$2" == "$3" ] || mismatches+="$1: expected $2, got $3"$'\n'; }
check_pixel() { check "$2 at $3,$4" "$5" "$(pixel "$1" "$3" "$4")"; }
# check_more <file> <what> <area> <colour> <min>: more than min pixels of that colour there.
check_more() {
  local n
  n=$(count_colour "$1" "$3" "$4")
  [ "$n" -gt "$5" ] || check "$2" "more than $5 pixels" "$n"
}

# probe <file> <probes>: shoots the main window until every probe holds (the window may still
# be drawing, or a control still hot), for at most 20 s; fails with the last mismatches.
probe() {
  local i
  for ((i = 0; i < 200; i++)); do
    mismatches=""
    nf_screenshot "$NF_WORK/$1" "$NF_MAIN"
    "$2" "$NF_WORK/$1"
    [ -n "$mismatches" ] || return 0
    sleep 0.1
  done
  nf_fail "$1: ${mismatches%$'\n'}"
}

sky=166,202,240
white=255,255,255
donate_area=242x47+0+375 # the part above the bottom strip
at_rest() {
  local name x y colour
  while read -r name x y colour; do
    check_pixel "$1" "$name" "$x" "$y" "$colour"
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
  check_more "$1" "red donate caption" "$donate_area" FF0000 20
  check "aqua in the donate button" 0 "$(count_colour "$1" "$donate_area" 00FFFF)"
}
nf_pointer_away
probe main.png at_rest

# The pointer over the donate button: aqua caption and a frame, no red left.
donate_hot() {
  check_more "$1" "aqua donate caption" "$donate_area" 00FFFF 20
  check "red in the donate button" 0 "$(count_colour "$1" "$donate_area" FF0000)"
  # A raised frame: its shadow line instead of the strip beneath along the bottom row.
  [ "$(pixel "$1" 120 424)" != "$(pixel "$NF_WORK/main.png" 120 424)" ] ||
    check "frame at 120,424" "a shadow line" "the strip"
}
read -r fx fy _ _ <<<"$(drive rect "$NF_MAIN")"
nf_pointer_to $((fx + 120)) $((fy + 400))
probe main-donate.png donate_hot

armed() {
  check_pixel "$1" "armed time field" 18 186 0,0,0
  check_more "$1" "red digits" 209x42+16+184 FF0000 20
  check_pixel "$1" "armed start button" 18 314 "$sky"
}
nf_arm 4 "$(date -d '+2 hours' +%H:%M)"
nf_pointer_away
probe main-armed.png armed
nf_xclick "$NF_MAIN" "İptal"
drive wait-text "$NF_MAIN" "$NF_START" "Başlat" 20000 >/dev/null

nf_close
nf_pass
