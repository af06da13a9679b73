#!/usr/bin/env bash
# Without repeat the reminder's sound plays once: exactly one playback reaches the sound
# device (ALSA's file device, see lib.sh) while the window stays up until "Tamam".
. "$(dirname "$0")/lib.sh"

nf_sound_capture
nf_own_prefix
nf_moved_clock
nf_make_wav "$NF_WORK/beep.wav"
note_key=$(printf 'Hat\xfdrlatma_notu')
# The note in plain code page 1252 bytes: "Su iç".
nf_write_ini '[Ayarlar]' 'Language=0' "alarm_ses_dosyasi=Z:${NF_WORK//\//\\}\\beep.wav" \
  "$note_key=$(printf 'Su i\xe7')" 'Alarm_tekrar=0'
nf_start

nf_arm_next_minute 6
drive wait-window Form3 $(((NF_ALARM_EPOCH - $(nf_clock_s) + 60) * 1000)) >/dev/null
nf_log "reminder shown $(nf_ms_since "$NF_ALARM_EPOCH") ms after $NF_ALARM:00"
assert_eq "note" "Su iç" "$(drive text Form3 "class:Edit")"

# One playback is 44 100 bytes of samples; once they are in, nothing more may come. The
# device may pad the end of a playback with a few milliseconds of silence; a second playback
# would add another 44 100 bytes.
nf_wait_size "$NF_SOUND" 44100
sleep 1
once=$(nf_size "$NF_SOUND")
[ "$once" -lt $((44100 + 4410)) ] ||
  nf_fail "expected one playback (44100 bytes and at most a little silence), got $once bytes"
cmp -s <(tail -c 44100 "$NF_WORK/beep.wav") <(head -c 44100 "$NF_SOUND") ||
  nf_fail "expected the WAV's samples in the capture, got other bytes"
assert_eq "bytes after the samples that are not silence" 0 \
  "$(tail -c +44101 "$NF_SOUND" | tr -d '\000' | wc -c)"
sleep 1
assert_eq "sound captured a second later" "$once" "$(nf_size "$NF_SOUND")"
assert_eq "reminder still shown" 1 "$(drive visible Form3 "")"

nf_xclick Form3 "Tamam"
drive wait-gone Form3 20000 >/dev/null
drive wait-text Form1 "$NF_START" "Başlat" 20000 >/dev/null
nf_close
nf_pass
