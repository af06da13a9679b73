#!/usr/bin/env bash
# A folder the user cannot write (an exe under "Program Files" for a normal user) holding a
# settings file the user can: every close writes the file where it is and ends the program,
# with no message and nothing left beside the file. Run as a user who may not write the folder.
. "$(dirname "$0")/lib.sh"

nf_workdir
# The folder as a normal user finds it: the exe and a settings file the user may write, here
# without three of the keys, so that the close must write them.
printf '; mine\r\n[Ayarlar]\r\nLanguage=1\r\n[Other]\r\nx=1\r\n' >"$NF_WORK/Nightfold.ini"
chmod 666 "$NF_WORK/Nightfold.ini"
nf_closed_folder
nf_log "running as $NF_RUNNER in a folder it cannot write"

keys=$'alarm_ses_dosyasi=\r\nHat\xfdrlatma_notu=\r\nAlarm_tekrar=0\r\n'
for language in 1 0; do
  if [ "$language" -eq 1 ]; then
    expected=$'; mine\r\n[Ayarlar]\r\nLanguage=1\r\n'"$keys"$'[Other]\r\nx=1\r\n'
  else
    printf '[Ayarlar]\r\nLanguage=0\r\n' >"$NF_WORK/Nightfold.ini"
    expected=$'[Ayarlar]\r\nLanguage=0\r\n'"$keys"
  fi
  nf_start
  drive close "$NF_MAIN"
  # Either the program ends or the error box comes.
  for ((i = 0; i < 1200; i++)); do
    nf_running || break
    drive_ok list-windows 2>/dev/null | grep -q '^#32770' && break
    sleep 0.05
  done
  if nf_running; then
    drive_ok list-windows >&2 || true
    nf_fail "Language=$language: expected the close to end the program, got it still running"
  fi
  nf_wait_exit
  assert_eq "Language=$language: settings file after the close" \
    "$(printf '%s' "$expected" | od -An -tx1 -v)" "$(od -An -tx1 -v "$NF_WORK/Nightfold.ini")"
  # Nothing beside them but the scenario's own logs.
  assert_eq "Language=$language: files in the folder" "Nightfold.exe Nightfold.ini" \
    "$(find "$NF_WORK" -maxdepth 1 -type f ! -name '*.log' -printf '%f\n' | sort | xargs)"
done
nf_pass
