#!/usr/bin/env bash
# A folder the user cannot write (an exe under "Program Files" for a normal user) holding a
# settings file the user can: every close writes the file where it is and ends the program,
# with no message and nothing left beside the file. Run as a user who may not write the folder:
# Wine run by root ignores permissions, so as root the program runs as "nobody", in a prefix of
# that user's own.
. "$(dirname "$0")/lib.sh"

nf_workdir
home="$NF_WORK/home"
mkdir -p "$home"
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$home"
  # The scenario's own wine for the other user: its prefix and server folder in its home.
  cat >"$home/wine" <<WRAPPER
#!/bin/sh
exec setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$home" \\
  NF_WINEPREFIX="$home/prefix" NF_TMPDIR="$home/tmp" "$NF_WINE" "\$@"
WRAPPER
  chmod 755 "$home/wine"
  NF_WINE="$home/wine"
  runner="uid 65534"
else
  runner="$(id -un)"
fi
nf_own_prefix
export NF_WINEPREFIX="$home/prefix"

# The folder as a normal user finds it: the exe and a settings file the user may write, here
# without three of the keys, so that the close must write them.
printf '; mine\r\n[Ayarlar]\r\nLanguage=1\r\n[Other]\r\nx=1\r\n' >"$NF_WORK/Nightfold.ini"
chmod 666 "$NF_WORK/Nightfold.ini"
chmod 555 "$NF_WORK"
# Open again when the scenario ends, so that the next run can clear it.
trap 'rc=$?; chmod 755 "$NF_WORK"; (exit $rc); _nf_on_exit' EXIT
if setpriv --reuid=65534 --regid=65534 --clear-groups touch "$NF_WORK/probe" 2>/dev/null ||
  { [ "$(id -u)" -ne 0 ] && touch "$NF_WORK/probe" 2>/dev/null; }; then
  nf_fail "expected the folder to be closed to $runner, got a file made in it"
fi
nf_log "running as $runner in a folder it cannot write"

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
