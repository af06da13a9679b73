#!/usr/bin/env bash
# A time put into the time field by another program (WM_SETTEXT) is the time Start arms, even
# when no focus leaves the field before the click; while armed the field shows the armed time
# whatever is sent to it.
. "$(dirname "$0")/lib.sh"

nf_own_prefix
nf_moved_clock
nf_write_ini '[Ayarlar]' 'Language=0' 'alarm_ses_dosyasi=' 'Alarm_tekrar=0'
nf_start >/dev/null

# --- Start arms the time shown, with the focus already on the start button (so no focus
# leaves the field before the click): the reminder comes at the time sent from outside.
drive select Form1 "class:ComboBox" 6 >/dev/null
drive click Form1 "$NF_START"
drive wait-text Form1 "$NF_START" "İptal" 20000 >/dev/null
drive click Form1 "$NF_START"
drive wait-text Form1 "$NF_START" "Başlat" 20000 >/dev/null
# A minute well ahead; the program's clock is moved to it once the field has been tried.
alarm_epoch=$((($(nf_clock_s) + 120) / 60 * 60))
alarm=$(date -d "@$alarm_epoch" +%H:%M)
drive set-text Form1 "class:Edit" "$alarm" >/dev/null
drive click Form1 "$NF_START"
drive wait-text Form1 "$NF_START" "İptal" 20000 >/dev/null || nf_fail "not armed"
assert_eq "armed time shown" "$alarm" "$(drive text Form1 "class:Edit")"

# While armed the field shows the armed time, whatever is sent to either of its windows.
for target in "class:Edit" "class:NightfoldTimeEdit"; do
  drive set-text Form1 "$target" "00:01" >/dev/null
  assert_eq "armed field after a time sent to $target" "$alarm" "$(drive text Form1 "class:Edit")"
  assert_eq "armed frame after a time sent to $target" "$alarm" \
    "$(drive text Form1 "class:NightfoldTimeEdit")"
done

nf_set_clock $((alarm_epoch - NF_CLOCK_LEAD_S))
drive wait-window Form3 $(((alarm_epoch - $(nf_clock_s) + 60) * 1000)) >/dev/null ||
  nf_fail "expected the reminder at $alarm"
nf_xclick Form3 "Tamam"
drive wait-gone Form3 20000 >/dev/null
nf_close
nf_pass
