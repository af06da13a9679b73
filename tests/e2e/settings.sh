#!/usr/bin/env bash
# The settings file next to the exe: the first start finds none and the close creates it with
# all four keys; a later start reads a hand-edited file and the close writes the same values
# back, leaving the rest of the file as it was. A start by the exe's short name uses the same
# file.
. "$(dirname "$0")/lib.sh"

ini_hex() { od -An -tx1 -v "$NF_WORK/Nightfold.ini" | tr -s ' \n' ' '; }
bytes_hex() { printf '%s' "$1" | od -An -tx1 -v | tr -s ' \n' ' '; }

nf_start
[ ! -e "$NF_WORK/Nightfold.ini" ] || nf_fail "expected no settings file before the close, got one"
nf_close
[ -f "$NF_WORK/Nightfold.ini" ] || nf_fail "expected a settings file after the close, got none"
# Nothing was read, so the language index is still -1.
assert_eq "settings file of a first start" \
  "$(bytes_hex $'[Ayarlar]\r\nLanguage=-1\r\nalarm_ses_dosyasi=\r\nHat\xfdrlatma_notu=\r\nAlarm_tekrar=0\r\n')" \
  "$(ini_hex)"

# Keys in their own spelling, a note with line breaks in its escaped form, other lines.
edited=$'; my settings\r\n[Ayarlar]\r\nLANGUAGE=1\r\nalarm_ses_dosyasi=C:\\Sounds\\alarm.wav\r\n'
edited+=$'Hat\xfdrlatma_notu={utf8}Sat%C4%B1r 1%0D%0ASat%C4%B1r 2\r\nAlarm_tekrar=1\r\n'
edited+=$'[Other]\r\nkey=value\r\n'
printf '%s' "$edited" >"$NF_WORK/Nightfold.ini"
nf_start
nf_close
assert_eq "hand-edited settings file after a start and a close" "$(bytes_hex "$edited")" "$(ini_hex)"

# The same file as a text editor saves it, in UTF-8 (today's Notepad: no byte-order mark) and in
# UTF-16 (with its byte-order mark): read as meant, so the close writes back the very same
# bytes, with one note key.
utf8=$'; ayarlar\r\n[Ayarlar]\r\nLanguage=1\r\nalarm_ses_dosyasi=C:\\Sesler\\\xc3\xa7alar.wav\r\n'
utf8+=$'Hat\xc4\xb1rlatma_notu=Toplant\xc4\xb1 saat 3\r\nAlarm_tekrar=1\r\n'
for encoding in utf-8 utf-16; do
  if [ "$encoding" = utf-8 ]; then
    printf '%s' "$utf8" >"$NF_WORK/Nightfold.ini"
  else
    printf '%s' "$utf8" | iconv -f UTF-8 -t UTF-16 >"$NF_WORK/Nightfold.ini"
  fi
  expected=$(ini_hex)
  nf_start
  nf_close 10
  assert_eq "settings file saved by an editor in $encoding, after a start and a close" \
    "$expected" "$(ini_hex)"
done

# Started by its short (8.3) name, the program finds the settings file of its long name (no
# language chooser) and writes that one, not a second file after the short name.
printf '[Ayarlar]\r\nLanguage=1\r\n' >"$NF_WORK/Nightfold.ini"
short=$(nf_short_exe_name)
(cd "$NF_WORK" && exec "$NF_WINE" "$short") </dev/null >"$NF_WORK/app.log" 2>&1 &
NF_PID=$!
for ((i = 0; i < 2400; i++)); do
  shown=$(drive list-windows | cut -f1)
  [[ $shown == *TForm4* ]] && nf_fail "started as $short: expected the stored language, got the language chooser"
  [[ $shown == *TForm1* ]] && break
  sleep 0.05
done
[[ $shown == *TForm1* ]] || nf_fail "started as $short: expected the main window, got none"
nf_close
assert_eq "settings file after a start as $short" \
  "$(bytes_hex $'[Ayarlar]\r\nLanguage=1\r\nalarm_ses_dosyasi=\r\nHat\xfdrlatma_notu=\r\nAlarm_tekrar=0\r\n')" \
  "$(ini_hex)"
assert_eq "settings files beside the exe" "Nightfold.ini" \
  "$(find "$NF_WORK" -maxdepth 1 -iname '*.ini' -printf '%f\n' | sort | xargs)"
nf_pass
