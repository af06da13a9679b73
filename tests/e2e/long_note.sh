#!/usr/bin/env bash
# The longest note the program keeps slows nothing down, whatever the text: with one unbroken
# line of digits, of tab-separated digits or of right-to-left letters at the limit, the
# program starts and the options window first opens within a second of the time they take
# with an empty note. The whole note is shown and saved; a longer one in the file is cut at
# load.
. "$(dirname "$0")/lib.sh"

# Lengths and cuts below count characters, not bytes.
export LC_ALL=C.UTF-8
limit=2047
ansi_key=$(printf 'Hat\xfdrlatma_notu')
utf8_key="Hatırlatma_notu"

# repeat <pattern> <count>: the pattern repeated and cut to count characters.
repeat() {
  local text=$1
  while [ "${#text}" -lt "$2" ]; do text+=$text; done
  printf '%s' "${text:0:$2}"
}

# Each kind, first as the file holds it, then as the note field shows it: the tab-separated
# line starts and ends with a digit, since the reading trims a value's outer blanks; the
# right-to-left letters are in a file saved as UTF-8, as an editor saves them.
digits=$(repeat 7 $((limit + 60)))
tabs=$(repeat $'7\t' "$limit")
arabic=$(repeat "ب" "$limit")

now_ms() { date +%s%3N; }

# start_and_open <key> <note>: starts the program with that note and opens the options
# window; sets start_ms and options_ms (wall clock) and start_cpu and options_cpu (processor
# time, nf_cpu_ms).
start_and_open() {
  nf_write_ini '[Ayarlar]' 'Language=0' "$1=$2"
  local t0 t1 c0 c1
  t0=$(now_ms) c0=$(nf_cpu_ms)
  nf_start >/dev/null
  t1=$(now_ms) c1=$(nf_cpu_ms)
  start_ms=$((t1 - t0)) start_cpu=$((c1 - c0))
  nf_xclick Form1 "Seçenekler"
  drive wait-window Form2 60000 >/dev/null
  options_ms=$(($(now_ms) - t1)) options_cpu=$(($(nf_cpu_ms) - c1))
}

close_options_and_program() {
  nf_xclick Form2 Tamam
  drive wait-gone Form2 20000 >/dev/null
  nf_close
}

# delete_at_start: five Delete keys at the start of the note, each of which makes the field
# lay out the whole line again, take less than a tick (450 ms) of processor time each.
delete_at_start() {
  read -r x y _ h <<<"$(drive rect Form2 "class:Edit")"
  nf_pointer_to $((x + 4)) $((y + h / 2))
  xdotool click 1
  xdotool windowfocus --sync "$(xdotool search --name '^Form2$' | head -n 1)"
  xdotool key ctrl+Home
  local c0 cpu
  c0=$(nf_cpu_ms)
  xdotool key --delay 0 Delete Delete Delete Delete Delete
  drive wait-text Form2 "class:Edit" "${shown:5}" 60000 >/dev/null
  cpu=$(($(nf_cpu_ms) - c0))
  nf_log "five Delete keys at the start of the note: ${cpu} ms of processor time"
  [ "$cpu" -le $((5 * 450)) ] ||
    nf_fail "five Delete keys took ${cpu} ms of processor time, more than a tick each"
}

# The same steps with an empty note first, as the measure of normal.
nf_workdir
start_and_open "$ansi_key" ""
plain_start_cpu=$start_cpu plain_options_cpu=$options_cpu
nf_log "empty note: start ${start_ms} ms (${start_cpu} ms of processor time)," \
  "options window ${options_ms} ms (${options_cpu} ms)"
close_options_and_program

# The processor time is what the note adds, however busy the machine; the durations, which a
# busy machine stretches by seconds, are in the log.
for kind in digits tabs arabic; do
  case $kind in
    digits) key=$ansi_key stored=$digits shown=${digits:0:limit} ;;
    tabs) key=$ansi_key stored=$tabs shown=$tabs ;;
    arabic) key=$utf8_key stored=$arabic shown=$arabic ;;
  esac
  start_and_open "$key" "$stored"
  nf_log "$kind: start ${start_ms} ms (${start_cpu} ms of processor time)," \
    "options window ${options_ms} ms (${options_cpu} ms)"
  [ "$start_cpu" -le $((plain_start_cpu + 1000)) ] ||
    nf_fail "$kind: the start took ${start_cpu} ms of processor time, ${plain_start_cpu} ms without a note"
  [ "$options_cpu" -le $((plain_options_cpu + 1000)) ] ||
    nf_fail "$kind: the options window took ${options_cpu} ms of processor time to open," \
      "${plain_options_cpu} ms without a note"
  assert_eq "$kind: note held by the options window" "$shown" "$(drive text Form2 "class:Edit")"
  [ "$kind" != digits ] || delete_at_start
  close_options_and_program
  [ "$kind" != digits ] || assert_eq "digits: note saved" "${shown:5}" "$(nf_ini_get "$ansi_key")"
done
nf_pass
