#!/usr/bin/env bash
# Real keys in the three text fields. Ctrl+A selects the whole text in the time field, the
# reminder note and the sound path (the classic EDIT has no such key of its own), and the
# clipboard keys work on. The time field makes a time of typed digits after a click anywhere
# in it, and refuses a key that makes none and a paste that is no whole time.
. "$(dirname "$0")/lib.sh"

nf_write_ini '[Ayarlar]' 'Language=0'
nf_start >/dev/null

# Keys go to the X window that has the input focus; a click does not give it one here.
focus() { xdotool windowfocus --sync "$(xdotool search --name "^$1\$" | head -n 1)"; }
# EM_GETSEL: the selection's start and end.
selection() {
  local r
  r=$(drive send "$1" "$2" 0xB0 0 0)
  echo "$((r & 0xFFFF)) $((r >> 16))"
}
click_at() {
  nf_pointer_to "$1" "$2"
  xdotool click 1
}

read -r ex ey ew eh <<<"$(drive rect Form1 "class:Edit")"
read -r cx cy cw ch <<<"$(drive rect Form1 "class:NightfoldTimeEdit")"

# --- the time field: a click anywhere, then a time typed with or without its colon
points=(
  "$((ex + 2)) $((ey + eh / 2)) start"
  "$((ex + ew / 2)) $((ey + eh / 2)) middle"
  "$((ex + ew - 2)) $((ey + eh / 2)) end"
  "$((cx + cw / 2)) $((cy + 1)) frame"
)
typed=(1030 10:30 10:30 1030)
for i in "${!points[@]}"; do
  read -r px py where <<<"${points[i]}"
  drive set-text Form1 "class:Edit" "13:57" >/dev/null
  click_at "$px" "$py"
  focus Form1
  xdotool type --delay 40 "${typed[i]}"
  assert_eq "time field after a click at its $where and typing ${typed[i]}" "10:30" \
    "$(drive text Form1 "class:Edit")"
done

# A key that makes no time is refused; the text stays a time.
drive set-text Form1 "class:Edit" "13:57" >/dev/null
click_at "$((ex + 2))" "$((ey + eh / 2))"
focus Form1
xdotool type --delay 40 "2x5"
assert_eq "time field after 2, x, 5" "02:57" "$(drive text Form1 "class:Edit")"
xdotool key --delay 40 BackSpace Delete
assert_eq "time field after Backspace and Delete" "13:57" "$(drive text Form1 "class:Edit")"

# Ctrl+A, then the digits replace the whole time.
xdotool key ctrl+a
assert_eq "time field selection after Ctrl+A" "0 5" "$(selection Form1 "class:Edit")"
xdotool type --delay 40 "2345"
assert_eq "time field after Ctrl+A and 2345" "23:45" "$(drive text Form1 "class:Edit")"
# Copy and paste keep working: copied, changed, pasted back.
xdotool key ctrl+a ctrl+c
xdotool type --delay 40 "0615"
xdotool key ctrl+v
assert_eq "time field after pasting the copied time" "23:45" "$(drive text Form1 "class:Edit")"
# A paste is a whole time or nothing: the start of one, copied, is refused, not typed.
xdotool key Home shift+Right shift+Right shift+Right shift+Right ctrl+c
xdotool type --delay 40 "0615"
xdotool key ctrl+v
assert_eq "time field after pasting the copied 23:4" "06:15" "$(drive text Form1 "class:Edit")"
xdotool key ctrl+a
xdotool type --delay 40 "2345"

# The typed time is what the start button arms, and the field then shows it.
nf_xclick Form1 "Başlat"
drive wait-text Form1 "$NF_START" "İptal" 20000 >/dev/null
assert_eq "armed time shown" "23:45" "$(drive text Form1 "class:Edit")"
nf_xclick Form1 "İptal"
drive wait-text Form1 "$NF_START" "Başlat" 20000 >/dev/null

# --- the note and the sound path in the options window
nf_xclick Form1 "Seçenekler"
drive wait-window Form2 20000 >/dev/null
nf_xclick Form2 "class:Edit#0"
focus Form2
xdotool type --delay 20 "hello world"
xdotool key ctrl+a
assert_eq "note selection after Ctrl+A" "0 11" "$(selection Form2 "class:Edit#0")"
xdotool key ctrl+c
xdotool type --delay 20 "z"
assert_eq "note after Ctrl+A and z" "z" "$(drive text Form2 "class:Edit#0")"
# Shift+Home selects back to the start of the line as before.
xdotool key End shift+Home
assert_eq "note selection after Shift+Home" "0 1" "$(selection Form2 "class:Edit#0")"

nf_xclick Form2 "class:Edit#1"
focus Form2
xdotool key ctrl+v
assert_eq "sound path after Ctrl+V" "hello world" "$(drive text Form2 "class:Edit#1")"
xdotool key ctrl+a
assert_eq "sound path selection after Ctrl+A" "0 11" "$(selection Form2 "class:Edit#1")"
xdotool type --delay 20 "q"
assert_eq "sound path after Ctrl+A and q" "q" "$(drive text Form2 "class:Edit#1")"
xdotool key ctrl+z
assert_eq "sound path after Ctrl+Z" "hello world" "$(drive text Form2 "class:Edit#1")"

nf_xclick Form2 "Tamam"
drive wait-gone Form2 20000 >/dev/null
nf_close
nf_pass
