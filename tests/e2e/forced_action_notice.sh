#!/usr/bin/env bash
# A shut-down armed two minutes ahead, the program hidden in the notification area and its
# clock moved to just before each minute in turn: a minute before, the icon's balloon names
# the task and its time; a click on it brings the program back
# with the focus on "İptal", Enter disarms, and the Wine session goes on past the minute.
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
nf_set_clock $((notice_epoch - NF_CLOCK_LEAD_S))

# The balloon: Wine's notification area shows it as a balloon tooltip of its own.
drive wait-window "class:tooltips_class32" $(((alarm_epoch - $(nf_clock_s)) * 1000)) >/dev/null ||
  nf_fail "expected the balloon before $alarm"
shown=$(nf_clock_s)
nf_log "balloon shown at $(date -d "@$shown" +%T)"
[ "$shown" -ge "$notice_epoch" ] || nf_fail "balloon at $(date -d "@$shown" +%T), before the minute"
[ "$shown" -lt $((notice_epoch + 30)) ] || nf_fail "balloon at $(date -d "@$shown" +%T), late"
nf_screenshot "$NF_WORK/balloon.png"
# The time as the prefix's regional settings write it: 24-hour or with AM/PM.
text=$(drive text "class:tooltips_class32")
clock12=$(date -d "@$alarm_epoch" '+%-I:%M %p')
tail=" olduğunda kapatacak. Nightfold'u açıp iptal etmek için buraya tıklayın."
if [ "$text" != "Nightfold bu bilgisayarı saat $alarm$tail" ]; then
  assert_eq "balloon text" "Nightfold bu bilgisayarı saat $clock12$tail" "$text"
fi
drive visible Form1 '' 0 >/dev/null || nf_fail "the notice brought the program back by itself"

# A real click on the balloon. Wine's notification area does not report the click to the
# icon's owner, so the report the shell sends is delivered as well, to the icon's window.
nf_xclick "class:tooltips_class32" ""
drive post "class:NightfoldTray" '' 0x8028 1 0x405 >/dev/null
drive wait-window Form1 20000 >/dev/null || nf_fail "the click did not bring the program back"
assert_eq "start button" "İptal" "$(drive text Form1 "$NF_START")"
assert_eq "focused" "İptal" "$(drive focus Form1)"

# Enter, as the user presses it: the focused start button disarms.
xdotool windowfocus --sync "$(xdotool search --name '^Form1$' | head -n 1)" key Return
drive wait-text Form1 "$NF_START" "Başlat" 20000 >/dev/null || nf_fail "Enter did not disarm"

# The minute comes and goes; the program, and with it the session, is still there.
nf_set_clock $((alarm_epoch - NF_CLOCK_LEAD_S))
while [ "$(nf_clock_s)" -lt $((alarm_epoch + 5)) ]; do
  nf_running || nf_fail "the session ended at $(date -d "@$(nf_clock_s)" +%T)"
  sleep 0.5
done
nf_close
nf_pass
