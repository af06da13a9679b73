#!/usr/bin/env bash
# The tray menu's "Çıkış" is the exit command: while armed it asks the question of "x", No
# keeps the program running and armed, Yes ends it with the settings written; disarmed it
# ends the program at once.
. "$(dirname "$0")/lib.sh"

# "Çıkış": the eighth entry of the menu, separators counted.
EXIT_ENTRY=7

nf_write_ini '[Ayarlar]' 'Language=0'
nf_start
tray_wait_icon
alarm=$(date -d '+2 hours' +%H:%M)
drive set-text Form1 "class:Edit" "$alarm" >/dev/null
drive click Form1 "$NF_START" >/dev/null
drive wait-text Form1 "$NF_START" "İptal" 20000 >/dev/null || nf_fail "not armed"

tray_open_menu
tray_pick $EXIT_ENTRY
assert_eq "question" "Programı kapatırsanız işlem iptal olacak, emin misiniz?" \
  "$(drive msgbox-text "Çıkış Onay" 20000)"
drive click-msgbox "Çıkış Onay" No >/dev/null
sleep 0.5
nf_running || nf_fail "No ended the program"
assert_eq "start button" "İptal" "$(drive text Form1 "$NF_START")"

tray_open_menu
tray_pick $EXIT_ENTRY
drive click-msgbox "Çıkış Onay" Yes 20000 >/dev/null
nf_wait_exit 60 || nf_fail "Yes did not end the program"
assert_eq "repeat written at the close" "0" "$(nf_ini_get Alarm_tekrar)"

# Disarmed: no question.
nf_write_ini '[Ayarlar]' 'Language=0'
nf_start
tray_wait_icon
tray_open_menu
tray_pick $EXIT_ENTRY
nf_wait_exit 60 || nf_fail "\"Çıkış\" did not end the disarmed program"
assert_eq "repeat written at the close" "0" "$(nf_ini_get Alarm_tekrar)"
nf_pass
