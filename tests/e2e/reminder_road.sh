#!/usr/bin/env bash
# The reminder as a user meets it: note, sound file and repeat set, the reminder armed for
# the next minute through the main window, the program's clock then set a few seconds before
# it. At that minute the reminder window shows the note, within a tick of the clock, and the
# sound plays over and over until "Tamam", which stops it and disarms the schedule. The sound
# is what Wine's ALSA driver wrote into a file (no sound card needed).
. "$(dirname "$0")/lib.sh"

nf_sound_capture
nf_own_prefix
nf_moved_clock
nf_make_wav "$NF_WORK/beep.wav"
# Wine sees the Unix file system as drive Z:.
wav="Z:${NF_WORK//\//\\}\\beep.wav"
# A two-line note in Turkish, in the settings file's form for text beyond the ANSI code page.
note_key=$(printf 'Hat\xfdrlatma_notu')
nf_write_ini '[Ayarlar]' 'Language=0' "alarm_ses_dosyasi=$wav" \
  "$note_key={utf8}%C4%B0la%C3%A7 saati%0D%0AMavi kutudan iki tablet" 'Alarm_tekrar=1'
nf_start

nf_arm_next_minute 6
assert_eq "task" "Hatırlatıcı" "$(drive text Form1 "class:ComboBox")"

# The delay is from the minute's start to the moment the window was seen (it includes up to
# one 20 ms poll of the driver).
drive wait-window Form3 60000 >/dev/null
delay_ms=$(nf_ms_since "$NF_ALARM_EPOCH")
nf_log "reminder shown ${delay_ms} ms after $NF_ALARM:00"
[ "$delay_ms" -ge 0 ] && [ "$delay_ms" -le "$NF_TICK_ALLOWANCE_MS" ] ||
  nf_fail "expected the reminder within ${NF_TICK_ALLOWANCE_MS} ms of $NF_ALARM:00," \
    "got ${delay_ms} ms"

assert_eq "note" $'İlaç saati\r\nMavi kutudan iki tablet' "$(drive text Form3 "class:Edit")"
assert_eq "main window disabled under the reminder" 0 "$(drive enabled Form1 "")"

# Repeat: beyond two playbacks' worth of samples, and then growing on.
one_playback=44100
nf_wait_size "$NF_SOUND" $((2 * one_playback + 1))
first=$(nf_size "$NF_SOUND")
nf_wait_size "$NF_SOUND" $((first + 1))
nf_log "sound captured: $first bytes, then more"

nf_xclick Form3 "Tamam"
drive wait-gone Form3 20000 >/dev/null
sleep 1 # the device may still take the last period and its padding
stopped=$(nf_size "$NF_SOUND")
sleep 1
assert_eq "sound captured a second after Tamam" "$stopped" "$(nf_size "$NF_SOUND")"
drive wait-text Form1 "$NF_START" "Başlat" 20000 >/dev/null
assert_eq "main window enabled again" 1 "$(drive enabled Form1 "")"

nf_close
nf_pass
