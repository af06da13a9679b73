#!/usr/bin/env bash
# "-" hides the program to the notification area with the schedule armed; at its minute the
# armed task still runs (here the reminder, which shows over the hidden program), and the
# icon brings the program back disarmed.
. "$(dirname "$0")/lib.sh"

nf_write_ini '[Ayarlar]' 'Language=0' 'alarm_ses_dosyasi=' 'Alarm_tekrar=0'
nf_start
tray_wait_icon

nf_arm_next_minute 6
nf_xclick Form1 "-"
drive wait-gone Form1 20000 || nf_fail "expected \"-\" to hide the program"
drive visible Nightfold '' 0 >/dev/null || nf_fail "the taskbar button stayed"

drive wait-window Form3 $(((NF_ALARM_EPOCH - $(date +%s) + 60) * 1000)) >/dev/null ||
  nf_fail "expected the reminder at $NF_ALARM while hidden"
nf_log "reminder shown at $(date +%T.%N) for $NF_ALARM"
nf_xclick Form3 "Tamam"
drive wait-gone Form3 20000 >/dev/null

tray_click 1
drive wait-window Form1 20000 || nf_fail "a click on the icon did not bring the program back"
drive wait-text Form1 "$NF_START" "Başlat" 20000 >/dev/null || nf_fail "still armed after the reminder"
nf_close
nf_pass
