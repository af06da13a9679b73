#!/usr/bin/env bash
# A WAV at a path of more than 260 characters, put into the sound field by another program,
# plays at the reminder, looped as its box asks, as the same file does at a short path (the
# sound call reads no such path by name, so the program reads the file itself), and is saved.
. "$(dirname "$0")/lib.sh"

nf_sound_capture
nf_own_prefix
nf_moved_clock
# Three folders of 100 characters: the path is well over 300 characters long.
folder="$NF_WORK"
for part in a b c; do folder+="/$(printf "%0100d" 0 | tr 0 "$part")"; done
mkdir -p "$folder"
nf_make_wav "$folder/beep.wav"
path="Z:${folder//\//\\}\\beep.wav"
nf_log "sound file path: ${#path} characters"
[ "${#path}" -gt 300 ] || nf_fail "expected a path over 300 characters, got ${#path}"
note_key=$(printf 'Hat\xfdrlatma_notu')
nf_write_ini '[Ayarlar]' 'Language=0' "$note_key=Uzun yol" 'Alarm_tekrar=1'
nf_start

# The path comes from another program, as voice-control and accessibility tools set a field.
nf_xclick Form1 "Seçenekler"
drive wait-window Form2 20000 >/dev/null
drive set-text Form2 "class:Edit#1" "$path" >/dev/null
assert_eq "sound path in the options window" "$path" "$(drive text Form2 "class:Edit#1")"
nf_xclick Form2 "Tamam"
drive wait-gone Form2 20000 >/dev/null

nf_arm_next_minute 6
drive wait-window Form3 $(((NF_ALARM_EPOCH - $(nf_clock_s) + 60) * 1000)) >/dev/null

# Looped: more than two playbacks of 44 100 bytes arrive, each the WAV's samples.
nf_wait_size "$NF_SOUND" $((3 * 44100))
cmp -s <(tail -c 44100 "$folder/beep.wav") <(head -c 44100 "$NF_SOUND") ||
  nf_fail "expected the WAV's samples in the capture, got other bytes"

nf_xclick Form3 "Tamam"
drive wait-gone Form3 20000 >/dev/null
# "Tamam" stopped it: nothing more arrives.
stopped=$(nf_size "$NF_SOUND")
sleep 1
assert_eq "sound captured a second after Tamam" "$stopped" "$(nf_size "$NF_SOUND")"
drive wait-text Form1 "$NF_START" "Başlat" 20000 >/dev/null
nf_close
assert_eq "sound path saved" "$path" "$(nf_ini_get alarm_ses_dosyasi)"
nf_pass
