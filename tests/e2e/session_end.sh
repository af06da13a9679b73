#!/usr/bin/env bash
# When the Windows session ends, the settings are written without a question and without
# blocking the end; the program itself carries on until it is ended.
. "$(dirname "$0")/lib.sh"

WM_QUERYENDSESSION=0x0011
WM_ENDSESSION=0x0016

nf_start
[ ! -e "$NF_WORK/Nightfold.ini" ] || nf_fail "expected no settings file at the start, got one"
assert_eq "WM_QUERYENDSESSION answer (TRUE: never blocks the end)" "1" \
  "$(drive send Form1 '' $WM_QUERYENDSESSION 0 0)"
[ -f "$NF_WORK/Nightfold.ini" ] || nf_fail "expected the settings file after WM_QUERYENDSESSION, got none"
assert_eq "language written at the end of the session" "-1" "$(nf_ini_get Language)"
assert_eq "repeat written at the end of the session" "0" "$(nf_ini_get Alarm_tekrar)"

rm "$NF_WORK/Nightfold.ini"
drive send Form1 '' $WM_ENDSESSION 1 0 >/dev/null
[ -f "$NF_WORK/Nightfold.ini" ] || nf_fail "expected the settings file after WM_ENDSESSION(TRUE), got none"
# No message box came up, and the program still runs.
windows=$(drive list-windows)
assert_eq "a message box after the end of the session" "" "$(grep -F '#32770' <<<"$windows" || true)"
nf_running || nf_fail "the program ended on the end-of-session messages"

nf_close
nf_pass
