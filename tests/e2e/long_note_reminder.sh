#!/usr/bin/env bash
# The longest note the program keeps, one unbroken line of digits, in the reminder: it opens
# at its minute showing the whole note, as a short one does.
. "$(dirname "$0")/lib.sh"

nf_own_prefix
note_key=$(printf 'Hat\xfdrlatma_notu')
long=$(printf '%0*d' 3640 0 | tr 0 7)
nf_write_ini '[Ayarlar]' 'Language=0' "$note_key=$long" 'alarm_ses_dosyasi=' 'Alarm_tekrar=0'
nf_start

nf_arm_next_minute 6
drive wait-window Form3 $(((NF_ALARM_EPOCH - $(date +%s) + 60) * 1000)) >/dev/null ||
  nf_fail "expected the reminder at $NF_ALARM"
seen=$(date +%s.%N)
delay_ms=$(awk -v s="$seen" -v m="$NF_ALARM_EPOCH" 'BEGIN { printf "%d", (s - m) * 1000 }')
nf_log "reminder shown ${delay_ms} ms after $NF_ALARM:00"
# A tick is 450 ms; a short note shows within a few hundred more. The margin is for a busy
# machine: what fails here is a note that holds the reminder back for seconds.
[ "$delay_ms" -le 5000 ] || nf_fail "expected the reminder within seconds, got ${delay_ms} ms"
assert_eq "note" "$long" "$(drive text Form3 "class:Edit")"

nf_xclick Form3 "Tamam"
drive wait-gone Form3 20000 >/dev/null
drive wait-text Form1 "$NF_START" "Başlat" 20000 >/dev/null
nf_close
nf_pass
