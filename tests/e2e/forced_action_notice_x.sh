#!/usr/bin/env bash
# A shut-down armed two minutes ahead, the program's clock moved to just before each minute in
# turn: its notice appears a minute before, its "x" closes only the notice, and at the minute
# the shut-down ends the Wine session.
. "$(dirname "$0")/lib.sh"

# Ending the session ends every process of the prefix: this one is the scenario's own.
nf_own_prefix
nf_moved_clock
nf_write_ini '[Ayarlar]' 'Language=1' 'alarm_ses_dosyasi=' 'Alarm_tekrar=0'
nf_start

alarm_epoch=$((($(nf_clock_s) + 120 + 59) / 60 * 60))
notice_epoch=$((alarm_epoch - 60))
alarm=$(date -d "@$alarm_epoch" +%H:%M)
drive set-text Form1 "class:Edit" "$alarm" >/dev/null
assert_eq "task" "Shutdown Computer" "$(drive text Form1 "class:ComboBox")"
nf_xclick Form1 "Start"
drive wait-text Form1 "$NF_START" "Abort" 20000 >/dev/null || nf_fail "not armed"
[ "$(nf_clock_s)" -lt "$notice_epoch" ] || nf_fail "armed too late for the notice"
nf_log "armed for $alarm"
nf_set_clock $((notice_epoch - NF_CLOCK_LEAD_S))

drive wait-window Form6 $(((alarm_epoch - $(nf_clock_s)) * 1000)) >/dev/null ||
  nf_fail "expected the notice before $alarm"
assert_eq "cancel button" "Cancel" "$(drive text Form6 "class:Button#1")"
nf_xclick Form6 "x"
drive wait-gone Form6 20000 >/dev/null || nf_fail "the notice stayed after its x"
assert_eq "still armed" "Abort" "$(drive text Form1 "$NF_START")"

nf_set_clock $((alarm_epoch - NF_CLOCK_LEAD_S))
nf_wait_exit 60
ended=$(date -d "@$(nf_clock_s)" +%H:%M)
assert_eq "minute the session ended" "$alarm" "$ended"
nf_pass
