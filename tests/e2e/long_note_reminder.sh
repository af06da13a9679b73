#!/usr/bin/env bash
# The longest note the program keeps, sent into the note field by another program as one
# unbroken line of digits, holds the reminder back by less than one tick of the clock (450 ms):
# it opens at its minute showing the whole note, as an empty one does.
. "$(dirname "$0")/lib.sh"

limit=2047
note_key=$(printf 'Hat\xfdrlatma_notu')

nf_own_prefix
nf_moved_clock

# remind_with <characters sent>: one start, the note sent from outside, the reminder at the
# next minute; sets delay_ms (after the minute, on the program's clock) and cpu_ms (processor
# time, nf_cpu_ms, from just before the minute until the reminder shows).
remind_with() {
  nf_write_ini '[Ayarlar]' 'Language=0' "$note_key=" 'alarm_ses_dosyasi=' 'Alarm_tekrar=0'
  nf_start >/dev/null
  nf_xclick Form1 "Seçenekler"
  drive wait-window Form2 20000 >/dev/null
  if [ "$1" -gt 0 ]; then
    drive set-long-text Form2 "class:Edit#0" "$1" 7 20000 >/dev/null
  fi
  note=$(drive text Form2 "class:Edit#0")
  nf_xclick Form2 Tamam
  drive wait-gone Form2 20000 >/dev/null

  nf_arm_next_minute 6
  # Measured from the clock's face two seconds before the minute, so that the idle wait,
  # longer or shorter from one run to the next, weighs nothing.
  drive wait-text Form1 class:NightfoldClock "$(date -d "@$((NF_ALARM_EPOCH - 2))" +%H:%M:%S)" \
    120000 >/dev/null
  local c0
  c0=$(nf_cpu_ms)
  drive wait-window Form3 $(((NF_ALARM_EPOCH - $(nf_clock_s) + 60) * 1000)) >/dev/null ||
    nf_fail "expected the reminder at $NF_ALARM"
  delay_ms=$(nf_ms_since "$NF_ALARM_EPOCH")
  cpu_ms=$(($(nf_cpu_ms) - c0))
  nf_log "note of ${#note} characters: reminder shown ${delay_ms} ms after $NF_ALARM:00" \
    "(${cpu_ms} ms of processor time from 2 s before)"
  assert_eq "note in the reminder" "$note" "$(drive text Form3 "class:Edit")"

  nf_xclick Form3 "Tamam"
  drive wait-gone Form3 20000 >/dev/null
  drive wait-text Form1 "$NF_START" "Başlat" 20000 >/dev/null
  nf_close
}

# 100 000 digits sent, the limit kept.
remind_with 100000
assert_eq "note length" "$limit" "${#note}"
long_cpu=$cpu_ms long_delay=$delay_ms
remind_with 0
# The processor time is what the note adds, however busy the machine.
[ "$long_cpu" -le $((cpu_ms + 450)) ] ||
  nf_fail "the note took the reminder ${long_cpu} ms of processor time, ${cpu_ms} ms without one"
# Either way the reminder comes with the first tick of its minute.
for delay in "$long_delay" "$delay_ms"; do
  [ "$delay" -ge 0 ] && [ "$delay" -le "$NF_TICK_ALLOWANCE_MS" ] ||
    nf_fail "expected the reminder within ${NF_TICK_ALLOWANCE_MS} ms of its minute," \
      "got ${delay} ms (${long_delay} ms with the note, ${delay_ms} ms without)"
done
nf_pass
