#!/usr/bin/env bash
# A lock held while no running copy answers: the copy that holds it is frozen (stopped by a
# signal), so it keeps its lock and hears nothing. A second start in the same folder says that
# another program holds the lock of its settings file and ends once that is read, instead of
# ending without a word; the frozen copy, let go, runs on.
. "$(dirname "$0")/lib.sh"

nf_write_ini '[Ayarlar]' 'Language=0'
nf_start
first=$NF_PID
kill -STOP "$first"

(cd "$NF_WORK" && exec "$NF_WINE" ./Nightfold.exe) </dev/null >"$NF_WORK/second.log" 2>&1 &
second=$!
text=$(drive msgbox-text Nightfold 30000)
assert_match "the second start's message" "^Another program holds the lock" "$text"
assert_match "the settings file in it" "Nightfold\.ini" "$text"
kill -0 "$second" 2>/dev/null || nf_fail "expected the second copy to wait for the message to be read, got it ended"
drive click-msgbox Nightfold OK >/dev/null
nf_process_ends "$second" 30 ||
  nf_fail "expected the second copy to end once its message was read, got still running"
code=0
wait "$second" || code=$?
assert_eq "second copy's exit code" 0 "$code"

kill -CONT "$first"
drive wait-window Form1 20000 || nf_fail "expected the first copy on the screen once let go"
nf_close
nf_pass
