#!/usr/bin/env bash
# Arming by a real click locks the time field and the task list; the exit command asks
# while armed and "No" keeps the program running; disarmed, "x" ends it at once.
. "$(dirname "$0")/lib.sh"

nf_write_ini '[Ayarlar]' 'Language=0'
nf_start

time_text=$(drive text Form1 "class:Edit")
assert_match "time field shows HH:MM" '^[0-2][0-9]:[0-5][0-9]$' "$time_text"

nf_xclick Form1 "Başlat"
drive wait-text Form1 "$NF_START" "İptal" 20000 >/dev/null ||
  nf_fail "start button did not turn into İptal"
assert_eq "time field enabled while armed" "0" "$(nf_child_field Form1 "class:Edit" 4)"
assert_eq "task list enabled while armed" "0" "$(nf_child_field Form1 "class:ComboBox" 4)"

nf_xclick Form1 "x"
drive wait-window "Çıkış Onay" 20000 >/dev/null
drive click-msgbox "Çıkış Onay" "&No"
drive wait-gone "Çıkış Onay" 20000 >/dev/null
nf_running || nf_fail "answering No ended the program"
assert_eq "still armed" "0" "$(nf_child_field Form1 "class:Edit" 4)"

nf_xclick Form1 "İptal"
drive wait-text Form1 "$NF_START" "Başlat" 20000 >/dev/null ||
  nf_fail "start button did not go back to Başlat"
assert_eq "time field enabled again" "1" "$(nf_child_field Form1 "class:Edit" 4)"

nf_xclick Form1 "x"
nf_wait_exit
nf_pass
