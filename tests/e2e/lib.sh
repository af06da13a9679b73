# shellcheck shell=bash
# Harness for the end-to-end scenarios: the real Nightfold.exe under Wine, driven from
# outside by nfdrive.exe (tests/e2e/driver/nfdrive.cpp). Every tests/e2e/<name>.sh other
# than this file is one ctest test, e2e.<name>, run in the shared Wine prefix (fixture
# "wine") while holding the "desktop" lock, so no other GUI test shows windows meanwhile.
#
# A scenario is straight-line bash: the harness runs it with `set -euo pipefail`, and any
# failing step ends it with the step's message and a dump of the windows (and a screenshot)
# in its work folder. Minimal scenario:
#
#   . "$(dirname "$0")/lib.sh"
#   nf_start                          # fresh work folder, app started, Form1 waited for
#   drive click Form1 "Başlat"        # BM_CLICK the button with that text
#   drive wait-text Form1 "class:Button" "İptal" 20000
#   nf_close                          # WM_CLOSE to Form1, process must end
#   nf_pass
#
# Environment (ctest sets it; see tests/e2e/CMakeLists.txt): NF_WINE (the build's wine
# wrapper), NF_EXE (Nightfold.exe), NF_DRIVE (nfdrive.exe), NF_WORK_ROOT, DISPLAY.
#
# The functions are those of the driving library (tests/e2e/driving.sh, documented at its
# top), and:
#   nf_pass                       end the scenario successfully
#   nf_closed_folder              run the program as a user who may not write $NF_WORK (an
#                                 exe under "Program Files" for a normal user), in a prefix
#                                 of that user's own ($NF_WORK/home/prefix); sets NF_RUNNER.
#                                 What the folder holds is put there first

set -euo pipefail
# A failing step inside $(...) must end the scenario too.
shopt -s inherit_errexit

: "${NF_WINE:?run through ctest (NF_WINE is not set)}"
: "${NF_EXE:?run through ctest (NF_EXE is not set)}"
: "${NF_DRIVE:?run through ctest (NF_DRIVE is not set)}"
: "${NF_WORK_ROOT:?run through ctest (NF_WORK_ROOT is not set)}"
: "${DISPLAY:?DISPLAY is not set: run scripts/test.sh, which starts Xvfb}"

. "$(dirname "${BASH_SOURCE[0]}")/driving.sh"
_nf_passed=0

nf_pass() {
  _nf_passed=1
  exit 0
}

_nf_on_exit() {
  local rc=$?
  if [ "$rc" -ne 0 ] || [ "$_nf_passed" -ne 1 ]; then
    [ "$rc" -ne 0 ] || rc=1
    if [ -n "$NF_WORK" ] && [ -d "$NF_WORK" ]; then
      # What was on screen when it failed: the usual first question.
      {
        echo "--- visible top-level windows"
        drive_ok list-windows || true
        echo "--- children of $NF_MAIN"
        drive_ok list-children "$NF_MAIN" || true
      } >"$NF_WORK/failure-windows.txt" 2>&1
      import -window root "$NF_WORK/failure.png" 2>/dev/null || true
      cat "$NF_WORK/failure-windows.txt" >&2
      nf_log "screenshot: $NF_WORK/failure.png"
    fi
    nf_log "FAILED"
  else
    nf_log "PASS"
  fi
  nf_kill
  if [ -n "${_nf_own_prefix:-}" ]; then "$NF_WINE" --stop-server || true; fi
  exit "$rc"
}
trap _nf_on_exit EXIT

nf_closed_folder() {
  [ -n "${NF_WORK:-}" ] || nf_workdir
  local home="$NF_WORK/home"
  mkdir -p "$home"
  if [ "$(id -u)" -eq 0 ]; then
    # Wine run by root ignores permissions: the program runs as "nobody", with its own wine
    # whose prefix and server folder are in that user's home.
    chown 65534:65534 "$home"
    cat >"$home/wine" <<WRAPPER
#!/bin/sh
exec setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$home" \\
  NF_WINEPREFIX="$home/prefix" NF_TMPDIR="$home/tmp" "$NF_WINE" "\$@"
WRAPPER
    chmod 755 "$home/wine"
    NF_WINE="$home/wine"
    NF_RUNNER="uid 65534"
  else
    NF_RUNNER="$(id -un)"
  fi
  nf_own_prefix
  export NF_WINEPREFIX="$home/prefix"
  chmod 555 "$NF_WORK"
  # Open again when the scenario ends, so that the next run can clear it.
  trap 'rc=$?; chmod 755 "$NF_WORK"; (exit $rc); _nf_on_exit' EXIT
  if setpriv --reuid=65534 --regid=65534 --clear-groups touch "$NF_WORK/probe" 2>/dev/null ||
    { [ "$(id -u)" -ne 0 ] && touch "$NF_WORK/probe" 2>/dev/null; }; then
    nf_fail "expected the folder to be closed to $NF_RUNNER, got a file made in it"
  fi
}
