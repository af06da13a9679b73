#!/usr/bin/env bash
# The longest note the program keeps, one unbroken line of digits, slows nothing down: the
# program starts and the options window opens without a freeze, as with an empty note, and the
# whole note is shown and saved. A note beyond the limit in the file is cut at load.
. "$(dirname "$0")/lib.sh"

limit=3640
note_key=$(printf 'Hat\xfdrlatma_notu')
digits=$(printf '%0*d' $((limit + 60)) 0 | tr 0 7)
long=${digits:0:limit}

now_ms() { date +%s%3N; }

# start_and_open <note>: starts the program with that note and opens the options window;
# sets start_ms and options_ms.
start_and_open() {
  nf_write_ini '[Ayarlar]' 'Language=0' "$note_key=$1"
  local t0 t1
  t0=$(now_ms)
  nf_start >/dev/null
  t1=$(now_ms)
  start_ms=$((t1 - t0))
  nf_xclick Form1 "Seçenekler"
  drive wait-window Form2 60000 >/dev/null
  options_ms=$(($(now_ms) - t1))
}

# The same steps with an empty note first, in the same prefix, as the measure of normal.
nf_workdir
start_and_open ""
plain_start=$start_ms plain_options=$options_ms
nf_xclick Form2 Tamam
drive wait-gone Form2 20000 >/dev/null
nf_close

# Sixty digits more than the limit: what is read is cut to the limit.
start_and_open "$digits"
long_start=$start_ms long_options=$options_ms
nf_log "start: ${plain_start} ms with an empty note, ${long_start} ms with $limit digits"
nf_log "options window: ${plain_options} ms, ${long_options} ms"
# Only a freeze fails here: the margin is for a busy machine, where single starts vary by
# seconds; the figures are in the log.
[ "$long_start" -le $((plain_start + 10000)) ] ||
  nf_fail "the start took ${long_start} ms with the long note, ${plain_start} ms without"
[ "$long_options" -le $((plain_options + 10000)) ] ||
  nf_fail "the options window took ${long_options} ms with the long note, ${plain_options} ms without"
assert_eq "note held by the options window" "$long" "$(drive text Form2 "class:Edit")"
nf_xclick Form2 Tamam
drive wait-gone Form2 20000 >/dev/null

nf_close
assert_eq "note saved" "$long" "$(nf_ini_get "$note_key")"
nf_pass
