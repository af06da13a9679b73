#!/usr/bin/env bash
# A shut-down armed for a minute ahead really ends the Wine session at that minute (the
# program's clock moved to just before it), and the settings the program had then (changed
# during the run) are in the settings file.
. "$(dirname "$0")/lib.sh"

# Ending the session ends every process of the prefix: this one is the scenario's own.
nf_own_prefix
nf_moved_clock
nf_write_ini '[Ayarlar]' 'Language=0' 'alarm_ses_dosyasi=' 'Alarm_tekrar=0'
nf_start

# A minute well ahead, with room for the steps before the clock is moved to it.
alarm_epoch=$((($(nf_clock_s) + 120) / 60 * 60))
alarm=$(date -d "@$alarm_epoch" +%H:%M)
drive set-text Form1 "class:Edit" "$alarm" >/dev/null
assert_eq "task" "Bilgisayarı Kapat" "$(drive text Form1 "class:ComboBox")"
nf_xclick Form1 "Başlat"
drive wait-text Form1 "$NF_START" "İptal" 20000 >/dev/null || nf_fail "not armed"

# A setting changed while the program runs, as a user does it: the options window's language
# list, which puts English on at once; closing the window saves nothing.
nf_xclick Form1 "Seçenekler"
drive wait-window Form2 20000 >/dev/null
drive select Form2 "class:ComboBox" 1 >/dev/null
drive wait-text Form1 "$NF_START" "Abort" 20000 >/dev/null || nf_fail "no English, or disarmed"
assert_eq "task" "Shutdown Computer" "$(drive text Form1 "class:ComboBox")"
nf_xclick Form2 OK
drive wait-gone Form2 20000 >/dev/null
nf_log "armed for $alarm"

nf_set_clock $((alarm_epoch - NF_CLOCK_LEAD_S))
nf_wait_exit 60
ended=$(date -d "@$(nf_clock_s)" +%H:%M)
assert_eq "minute the session ended" "$alarm" "$ended"
assert_eq "language written before the shut-down" "1" "$(nf_ini_get Language)"
nf_pass
