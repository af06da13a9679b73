#!/usr/bin/env bash
# One running copy per settings file: a second start in the same folder ends at once and
# brings the running copy back from the notification area, and so does a start through another
# spelling of the folder or of the exe; a copy in another folder, with a settings file of its
# own, runs beside it.
. "$(dirname "$0")/lib.sh"

main_windows() { drive list-windows | awk -F'\t' '$3 == "Form1"' | wc -l; }

nf_write_ini '[Ayarlar]' 'Language=0'
nf_start
first=$NF_PID
tray_wait_icon
tray_click 1
drive wait-gone Form1 20000 || nf_fail "a click on the icon did not hide the program"

(cd "$NF_WORK" && exec "$NF_WINE" ./Nightfold.exe) </dev/null >"$NF_WORK/second.log" 2>&1 &
second=$!
nf_process_ends "$second" 60 || nf_fail "expected the second copy to end within 60 s, got still running"
code=0
wait "$second" || code=$?
assert_eq "second copy's exit code" 0 "$code"
kill -0 "$first" 2>/dev/null || nf_fail "expected the first copy to run on, got it ended"
drive wait-window Form1 20000 || nf_fail "expected the running copy back on the screen"
assert_eq "main windows" 1 "$(main_windows)"

# The same folder by other spellings, the same settings file: a symbolic link to the folder, and
# the exe's short (8.3) name. Each start ends at once and leaves the running copy alone.
link="$NF_WORK_ROOT/$NF_SCENARIO-link"
rm -f "$link"
ln -s "$NF_WORK" "$link"
short=$(nf_short_exe_name)
for start in "$link/Nightfold.exe" "$short"; do
  (cd "$NF_WORK" && exec "$NF_WINE" "$start") </dev/null >"$NF_WORK/spelling.log" 2>&1 &
  spelled=$!
  if ! nf_process_ends "$spelled" 60; then
    kill "$spelled" 2>/dev/null || true
    nf_fail "expected the copy started as $start to end within 60 s, got still running"
  fi
  kill -0 "$first" 2>/dev/null || nf_fail "expected the first copy to run on, got it ended"
  assert_eq "main windows after a start as $start" 1 "$(main_windows)"
done
rm -f "$link"

# Another folder, another settings file: a copy of its own.
other="$NF_WORK/other"
mkdir -p "$other"
cp "$NF_EXE" "$other/Nightfold.exe"
printf '[Ayarlar]\r\nLanguage=0\r\n' >"$other/Nightfold.ini"
(cd "$other" && exec "$NF_WINE" ./Nightfold.exe) </dev/null >"$NF_WORK/other.log" 2>&1 &
third=$!
for ((i = 0; i < 2400; i++)); do
  [ "$(main_windows)" -ge 2 ] && break
  sleep 0.05
done
assert_eq "main windows with the other folder's copy" 2 "$(main_windows)"
kill -0 "$third" 2>/dev/null || nf_fail "expected the other folder's copy to run, got it ended"
kill "$third" 2>/dev/null || true
wait "$third" 2>/dev/null || true

nf_close
nf_pass
