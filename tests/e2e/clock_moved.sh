#!/usr/bin/env bash
# The system clock moved under an armed reminder, as a user or a time service moves it: set
# forward past the alarm's minute, that day's alarm is skipped, and set back before it, the
# alarm comes when the time does (as on the next day); set forward into the minute, it fires
# at the next tick; re-armed in the minute it fired in, it waits, and set back before the
# alarm it fires again when the time comes round.
. "$(dirname "$0")/lib.sh"

nf_own_prefix
nf_moved_clock
nf_write_ini '[Ayarlar]' 'Language=0' 'alarm_ses_dosyasi=' 'Alarm_tekrar=0'
nf_start

# face_reaches <epoch>: the clock's face shows that second of the program's time, so that the
# ticks up to it have run their alarm check. Under a reminder the face stands still.
face_reaches() {
  drive_ok wait-text Form1 class:NightfoldClock "$(date -d "@$1" +%H:%M:%S)" 20000 >/dev/null &&
    return 0
  drive_ok wait-gone Form3 0 >/dev/null 2>&1 ||
    nf_fail "expected no reminder before $(date -d "@$1" +%T), got one"
  nf_fail "expected the face to reach $(date -d "@$1" +%T)"
}

# no_reminder <what>: nothing showed, and the schedule is still armed.
no_reminder() {
  drive_ok wait-gone Form3 0 >/dev/null 2>&1 || nf_fail "$1: expected no reminder, got one"
  assert_eq "$1: start button" "İptal" "$(drive text Form1 "$NF_START")"
}

# dismiss: "Tamam" on the reminder, which disarms.
dismiss() {
  nf_xclick Form3 "Tamam"
  drive wait-gone Form3 20000 >/dev/null
  drive wait-text Form1 "$NF_START" "Başlat" 20000 >/dev/null || nf_fail "not disarmed"
}

# allowed_after <epoch> <what> [allowance_ms]: the reminder shows within a tick of <epoch>.
allowed_after() {
  drive wait-window Form3 20000 >/dev/null || nf_fail "expected the reminder $2"
  local delay_ms allowance=${3:-$NF_TICK_ALLOWANCE_MS}
  delay_ms=$(nf_ms_since "$1")
  nf_log "reminder shown ${delay_ms} ms after $(date -d "@${1%.*}" +%T), $2"
  [ "$delay_ms" -ge 0 ] && [ "$delay_ms" -le "$allowance" ] ||
    nf_fail "expected the reminder $2 within ${allowance} ms, got ${delay_ms} ms"
}

# --- Forward past the window: skipped, still armed; back before it: it comes at its time.
nf_arm_next_minute 6
first=$NF_ALARM_EPOCH
nf_set_clock $((first + 70))
face_reaches $((first + 72))
no_reminder "clock set from before $NF_ALARM to past its minute"
nf_set_clock $((first - NF_CLOCK_LEAD_S))
allowed_after "$first" "after the clock was set back before its minute"
dismiss

# --- Forward into the window: the next tick fires.
alarm=$((first + 120))
nf_arm 6 "$(date -d "@$alarm" +%H:%M)"
nf_set_clock $((alarm + 20))
# From the moment of the move, on the program's clock: the move keeps the real second's
# fraction. The clock skips the ticks that would find the face as it is, up to just before the
# next second: the next tick it is handed may come up to three periods after the last one.
moved=$(nf_clock_now)
allowed_after "$moved" "after the clock was set into its minute" $((NF_TICK_ALLOWANCE_MS + 900))
dismiss

# --- Re-armed in the minute it fired in: nothing until the clock comes round to it again.
nf_arm 6 "$(date -d "@$alarm" +%H:%M)"
now=$(nf_clock_s)
face_reaches $((now + 2))
no_reminder "re-armed in the minute the reminder fired in"
nf_set_clock $((alarm - NF_CLOCK_LEAD_S))
allowed_after "$alarm" "again, after the clock was set back before its minute"
dismiss

nf_close
nf_pass
