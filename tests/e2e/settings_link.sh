#!/usr/bin/env bash
# Links beside the exe, with a real (Unix) symbolic link: a link planted under the name of the
# save's copy, leading to a file in another folder or to nothing, is never written through nor
# carried off; a settings file that is itself a link is saved into the file it leads to and
# stays a link; two folders whose settings files lead to one file run one copy of the program.
. "$(dirname "$0")/lib.sh"

bytes_hex() { printf '%s' "$1" | od -An -tx1 -v | tr -s ' \n' ' '; }
file_hex() { od -An -tx1 -v "$1" | tr -s ' \n' ' '; }
main_windows() { drive list-windows | awk -F'\t' '$3 == "Form1"' | wc -l; }

keys=$'alarm_ses_dosyasi=\r\nHat\xfdrlatma_notu=\r\nAlarm_tekrar=0\r\n'
saved=$'[Ayarlar]\r\nLanguage=1\r\n'"$keys"
copy_name=Nightfold-save-2683072a.tmp

nf_workdir
elsewhere="$NF_WORK/elsewhere"
mkdir -p "$elsewhere"
for planted in "$elsewhere/thesis.doc" "$elsewhere/new.doc"; do
  rm -f "$elsewhere"/*
  [ "$planted" = "$elsewhere/thesis.doc" ] && printf "the user's own\r\n" >"$planted"
  ln -sfn "$planted" "$NF_WORK/$copy_name"
  nf_write_ini '[Ayarlar]' 'Language=1'
  nf_start
  nf_close
  assert_eq "settings file after a close beside a link to $planted" "$(bytes_hex "$saved")" \
    "$(file_hex "$NF_WORK/Nightfold.ini")"
  [ -f "$NF_WORK/Nightfold.ini" ] && [ ! -L "$NF_WORK/Nightfold.ini" ] ||
    nf_fail "expected the settings file a plain file, got $(ls -l "$NF_WORK/Nightfold.ini")"
  if [ "$planted" = "$elsewhere/thesis.doc" ]; then
    assert_eq "the file the link leads to" "$(bytes_hex $'the user\'s own\r\n')" \
      "$(file_hex "$planted")"
  else
    [ ! -e "$planted" ] || nf_fail "expected nothing made where the link leads, got $planted"
  fi
  assert_eq "the planted link" "$planted" "$(readlink "$NF_WORK/$copy_name")"
  assert_eq "files beside the exe" "$copy_name Nightfold.exe Nightfold.ini" \
    "$(find "$NF_WORK" -maxdepth 1 ! -type d ! -name '*.log' -printf '%f\n' | sort | xargs)"
done
rm -f "$NF_WORK/$copy_name"

# The settings file a link to a file in another folder: the close writes there.
sync="$NF_WORK/sync"
mkdir -p "$sync"
printf '[Ayarlar]\r\nLanguage=1\r\n' >"$sync/Nightfold.ini"
rm -f "$NF_WORK/Nightfold.ini"
ln -s "$sync/Nightfold.ini" "$NF_WORK/Nightfold.ini"
nf_start
first=$NF_PID

# A second folder whose settings file leads to the same file: the same settings, one copy.
other="$NF_WORK/other"
mkdir -p "$other"
cp "$NF_EXE" "$other/Nightfold.exe"
ln -s "$sync/Nightfold.ini" "$other/Nightfold.ini"
(cd "$other" && exec "$NF_WINE" ./Nightfold.exe) </dev/null >"$NF_WORK/other.log" 2>&1 &
second=$!
if ! nf_process_ends "$second" 60; then
  kill "$second" 2>/dev/null || true
  nf_fail "expected the copy over the other folder's link to end within 60 s, got still running"
fi
kill -0 "$first" 2>/dev/null || nf_fail "expected the first copy to run on, got it ended"
assert_eq "main windows" 1 "$(main_windows)"

nf_close
[ -L "$NF_WORK/Nightfold.ini" ] ||
  nf_fail "expected the settings file still a link, got $(ls -l "$NF_WORK/Nightfold.ini")"
assert_eq "the link's target" "$sync/Nightfold.ini" "$(readlink "$NF_WORK/Nightfold.ini")"
assert_eq "the file the settings link leads to, after a close" "$(bytes_hex "$saved")" \
  "$(file_hex "$sync/Nightfold.ini")"
assert_eq "files beside the linked file" "Nightfold.ini" \
  "$(find "$sync" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | xargs)"
nf_pass
