#!/usr/bin/env bash
# Size, start-up time, idle CPU and peak memory of Nightfold.exe under Wine, next to a
# minimal window program built the same way (tests/e2e/driver/minimal.cpp).
# Run after scripts/test.sh (or a win64 build); uses its own Xvfb and the build's prefix.
# NF_BENCH_RUNS (default 7) start-ups per program; NF_BENCH_IDLE_S (default 60) idle window.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$NF_ROOT"

runs="${NF_BENCH_RUNS:-7}"
idle_s="${NF_BENCH_IDLE_S:-60}"
bin=build/win64
wine="$bin/nfwine"
drive="$bin/tests/e2e/nfdrive.exe"

if [ ! -x "$wine" ] || [ ! -f "$bin/Nightfold.exe" ] || [ ! -f "$drive" ] ||
  [ ! -f "$bin/tests/e2e/minimal.exe" ]; then
  nf_install "${NF_BUILD_PACKAGES[@]}" "${NF_WINE_PACKAGES[@]}"
  cmake --preset win64 >/dev/null
  cmake --build --preset win64 --target Nightfold nfdrive minimal
fi
nf_install xvfb x11-utils

cleanup() {
  [ -z "${app_pid:-}" ] || kill -9 "$app_pid" 2>/dev/null || true
  "$wine" --stop-server >/dev/null 2>&1 || true
  nf_stop_xvfb
}
trap cleanup EXIT
nf_start_xvfb
"$wine" --start-server

# Each program runs from a folder of its own; Nightfold gets a language so that no chooser
# window stands between start and the main window.
work="$NF_ROOT/build/bench"
rm -rf "$work"
mkdir -p "$work/nightfold" "$work/minimal"
cp "$bin/Nightfold.exe" "$work/nightfold/"
printf '[Ayarlar]\r\nLanguage=0\r\n' >"$work/nightfold/Nightfold.ini"
cp "$bin/tests/e2e/minimal.exe" "$work/minimal/"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

startup_ms() {
  local exe=$1 i us samples=()
  # One unmeasured start warms the file cache and Wine's own start-up.
  "$wine" "$drive" startup-time "$exe" Form1 20000 >/dev/null
  for ((i = 0; i < runs; i++)); do
    us=$("$wine" "$drive" startup-time "$exe" Form1 20000)
    samples+=("$us")
  done
  printf '%s\n' "${samples[@]}" | median | awk '{ printf "%.1f", $1 / 1000 }'
}

# timeline <exe>: the median time of each start-up phase over the runs, in ms after the
# launch. Read from the markers the driver and Nightfold pass to OutputDebugStringW, which
# Wine's seh channel writes to stderr with a timestamp when asked to.
timeline() {
  local exe=$1 i
  for ((i = 0; i < runs; i++)); do
    NF_WINEDEBUG=+timestamp,warn+seh "$wine" "$drive" startup-time "$exe" Form1 20000 2>&1 >/dev/null |
      sed -nE 's/^([0-9.]+):[0-9a-f]+:warn:seh:OutputDebugStringA "([^"]*)".*/\1 \2/p' |
      awk -v run="$i" '$2 == "nfdrive:" && $3 == "launch" { t0 = $1 }
        t0 { $1 = sprintf("%.0f", ($1 - t0) * 1000); print run, $0 }'
  done | awk '{ phase = $3; for (i = 4; i <= NF; i++) phase = phase " " $i
      if (!(phase in n)) order[++count] = phase
      v[phase, ++n[phase]] = $2 }
    END { for (k = 1; k <= count; k++) { p = order[k]; m = n[p]
        for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++)
          if (v[p, j] < v[p, i]) { t = v[p, i]; v[p, i] = v[p, j]; v[p, j] = t }
        printf "  %6d ms  %s (%d runs)\n", (m % 2) ? v[p, (m + 1) / 2] : (v[p, m / 2] + v[p, m / 2 + 1]) / 2, p, m } }'
}

# idle <dir> <exe>: prints "cpu_ms vmhwm_kb" for the program left alone for idle_s seconds.
idle() {
  local dir=$1 exe=$2 hz before after
  hz=$(getconf CLK_TCK)
  (cd "$dir" && exec "$NF_ROOT/$wine" "./$exe") </dev/null >/dev/null 2>&1 &
  app_pid=$!
  "$wine" "$drive" wait-window Form1 20000 >/dev/null
  sleep 1 # let start-up work settle before measuring
  # Fields 14 and 15 of /proc/PID/stat: user and system time in clock ticks.
  before=$(awk '{ print $14 + $15 }' "/proc/$app_pid/stat")
  sleep "$idle_s"
  after=$(awk '{ print $14 + $15 }' "/proc/$app_pid/stat")
  local hwm
  hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$app_pid/status")
  "$wine" "$drive" close Form1 >/dev/null
  local i
  for ((i = 0; i < 200; i++)); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
  kill -9 "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=
  echo "$(((after - before) * 1000 / hz)) $hwm"
}

size_nf=$(stat -c %s "$bin/Nightfold.exe")
size_min=$(stat -c %s "$bin/tests/e2e/minimal.exe")
echo "== start-up: median of $runs runs, process start to main window shown"
start_nf=$(startup_ms "$work/nightfold/Nightfold.exe")
start_min=$(startup_ms "$work/minimal/minimal.exe")
echo "== start-up phases: median over $runs runs, ms after the launch"
echo "Nightfold.exe:"
timeline "$work/nightfold/Nightfold.exe"
echo "minimal.exe:"
timeline "$work/minimal/minimal.exe"
echo "== idle: CPU time over $idle_s s, peak resident memory (VmHWM)"
read -r cpu_nf hwm_nf <<<"$(idle "$work/nightfold" Nightfold.exe)"
read -r cpu_min hwm_min <<<"$(idle "$work/minimal" minimal.exe)"

printf '\n%-22s %14s %14s\n' "" "Nightfold.exe" "minimal.exe"
printf '%-22s %14s %14s\n' "exe size (bytes)" "$size_nf" "$size_min"
printf '%-22s %14s %14s\n' "start-up (ms)" "$start_nf" "$start_min"
printf '%-22s %14s %14s\n' "idle CPU (ms/${idle_s}s)" "$cpu_nf" "$cpu_min"
printf '%-22s %14s %14s\n' "peak memory (KiB)" "$hwm_nf" "$hwm_min"
