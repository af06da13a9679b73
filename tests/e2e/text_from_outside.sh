#!/usr/bin/env bash
# Text put into the fields by another program, as accessibility and voice-control tools do
# (WM_SETTEXT). The time field takes a time and nothing else, whichever of its two windows it
# is sent to. No text, however long, holds the program up: the note and the sound path are
# cut to their limits before the field lays them out.
. "$(dirname "$0")/lib.sh"

nf_own_prefix
note_key=$(printf 'Hat\xfdrlatma_notu')
nf_write_ini '[Ayarlar]' 'Language=0' "$note_key=" 'alarm_ses_dosyasi=' 'Alarm_tekrar=0'
nf_start >/dev/null

# set_long <top> <child> <length> <pattern> <limit_ms>: prints the answer; fails on a slow one.
set_long() {
  local answer ms
  read -r answer ms <<<"$(drive set-long-text "$1" "$2" "$3" "$4" 120000)"
  nf_log "WM_SETTEXT of $3 characters (\"$4\" repeated) into $1 $2: answer $answer, $ms ms"
  [ "$ms" -le "$5" ] || nf_fail "expected an answer within $5 ms, got one after $ms ms"
  echo "$answer"
}

# --- the time field: only a time gets in, whichever of its two windows it is sent to
for target in "class:Edit" "class:NightfoldTimeEdit"; do
  drive set-text Form1 "$target" "12:34" >/dev/null
  assert_eq "time field after 12:34 sent to $target" "12:34" "$(drive text Form1 "class:Edit")"
  for text in "25:00" "abc" "12:34x" ""; do
    drive set-text Form1 "$target" "$text" >/dev/null
    assert_eq "time field after \"$text\" sent to $target" "12:34" "$(drive text Form1 "class:Edit")"
  done
  # Refused unread: a few milliseconds (the margin is for a busy machine).
  assert_eq "answer to 100000 digits sent to $target" 0 "$(set_long Form1 "$target" 100000 7 3000)"
  assert_eq "time field after 100000 digits" "12:34" "$(drive text Form1 "class:Edit")"
  assert_eq "frame text after 100000 digits" "12:34" "$(drive text Form1 "class:NightfoldTimeEdit")"
done

# --- the note, cut before the field sees the text; the sound path, one line, has no limit
nf_xclick Form1 "Seçenekler"
drive wait-window Form2 20000 >/dev/null
# Uncut, 100 000 characters took more than a minute. What remains is the layout of the note
# at its limit, a fraction of a second; the margin is for a busy machine.
for pattern in 7 "ab "; do
  set_long Form2 "class:Edit#0" 100000 "$pattern" 5000 >/dev/null
  note=$(drive text Form2 "class:Edit#0")
  assert_eq "note length after 100000 characters" 2047 "${#note}"
done
set_long Form2 "class:Edit#1" 100000 "x" 15000 >/dev/null
path=$(drive text Form2 "class:Edit#1")
assert_eq "sound path length after 100000 characters" 100000 "${#path}"
drive set-text Form2 "class:Edit#1" "" >/dev/null
drive set-text Form2 "class:Edit#0" "" >/dev/null
nf_xclick Form2 "Tamam"
drive wait-gone Form2 20000 >/dev/null

nf_close
nf_pass
