#!/usr/bin/env bash
# A shut-down armed two minutes ahead, the program hidden in the notification area, the user
# typing in another program, the program's clock moved to just before each minute in turn: a
# minute before, the notice window appears at the screen's
# bottom-right corner on top, the keys keep going to the other program, "İptal" on the notice
# disarms, the notice goes, and the Wine session goes on past the minute.
. "$(dirname "$0")/lib.sh"

# Should the shut-down come after all, it ends every process of the prefix: this one is the
# scenario's own.
nf_own_prefix
nf_moved_clock
nf_write_ini '[Ayarlar]' 'Language=0' 'alarm_ses_dosyasi=' 'Alarm_tekrar=0'
nf_start
tray_wait_icon

# Two whole minutes ahead at least, so that the program is armed well before the notice.
alarm_epoch=$((($(nf_clock_s) + 120 + 59) / 60 * 60))
notice_epoch=$((alarm_epoch - 60))
alarm=$(date -d "@$alarm_epoch" +%H:%M)
drive set-text Form1 "class:Edit" "$alarm" >/dev/null
assert_eq "task" "Bilgisayarı Kapat" "$(drive text Form1 "class:ComboBox")"
nf_xclick Form1 "Başlat"
drive wait-text Form1 "$NF_START" "İptal" 20000 >/dev/null || nf_fail "not armed"
[ "$(nf_clock_s)" -lt "$notice_epoch" ] || nf_fail "armed too late for the notice"
nf_xclick Form1 "-"
drive wait-gone Form1 20000 >/dev/null || nf_fail "expected \"-\" to hide the program"
nf_log "armed for $alarm, hidden"

# Another program in front with the keyboard: Wine's notepad, in this prefix.
"$NF_WINE" notepad >/dev/null 2>&1 &
drive wait-window "class:Notepad" 60000 >/dev/null || nf_fail "notepad did not start"
notepad_x=$(xdotool search --sync --name 'Notepad' | head -n 1)
xdotool windowfocus --sync "$notepad_x"
xdotool type --delay 40 "abc"
drive wait-text "class:Notepad" "class:Edit" "abc" 20000 >/dev/null ||
  nf_fail "notepad did not take the keys"
nf_set_clock $((notice_epoch - NF_CLOCK_LEAD_S))

drive wait-window Form6 $(((alarm_epoch - $(nf_clock_s)) * 1000)) >/dev/null ||
  nf_fail "expected the notice before $alarm"
shown=$(nf_clock_s)
nf_log "notice shown at $(date -d "@$shown" +%T)"
[ "$shown" -ge "$notice_epoch" ] || nf_fail "notice at $(date -d "@$shown" +%T), before the minute"
[ "$shown" -lt $((notice_epoch + 30)) ] || nf_fail "notice at $(date -d "@$shown" +%T), late"
# Typed on as the notice is there: the keys still reach notepad, which keeps the focus.
xdotool type --delay 40 "def"
drive wait-text "class:Notepad" "class:Edit" "abcdef" 20000 >/dev/null ||
  nf_fail "the keys typed after the notice did not reach notepad: $(drive text "class:Notepad" "class:Edit")"
assert_eq "focus in notepad" "abcdef" "$(drive focus "class:Notepad")"
drive visible Form1 '' 0 >/dev/null || nf_fail "the notice brought the program back by itself"
nf_screenshot "$NF_WORK/notice.png"

# Flush with the bottom-right corner of the screen (Wine's work area under Xvfb), at its size.
read -r sw sh <<<"$(drive screen)"
assert_eq "notice rectangle" "$((sw - 320)) $((sh - 134)) 320 134" "$(drive rect Form6)"

# "İptal" on the notice, with the pointer: disarmed as the start button disarms.
nf_xclick Form6 "İptal"
drive wait-gone Form6 20000 >/dev/null || nf_fail "the notice stayed after İptal"
drive wait-text Form1 "$NF_START" "Başlat" 20000 >/dev/null || nf_fail "İptal did not disarm"

# The minute comes and goes; the program, and with it the session, is still there.
nf_set_clock $((alarm_epoch - NF_CLOCK_LEAD_S))
while [ "$(nf_clock_s)" -lt $((alarm_epoch + 5)) ]; do
  nf_running || nf_fail "the session ended at $(date -d "@$(nf_clock_s)" +%T)"
  sleep 0.5
done
nf_close
nf_pass
