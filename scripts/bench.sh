#!/usr/bin/env bash
# Size, start-up time, idle CPU and peak memory of Nightfold.exe under Wine, next to a
# minimal window program built the same way (tests/e2e/driver/minimal.cpp).
# Run after scripts/test.sh (or a win64 build); uses its own Xvfb and the build's prefix.
# NF_BENCH_RUNS (default 11) start-ups per program; NF_BENCH_IDLE_S (default 30) seconds of each
# idle phase: Nightfold shown, armed, and hidden to the notification area; the minimal program
# shown. NF_BENCH_EXE measures another build of Nightfold.exe against the same baseline.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$NF_ROOT"

runs="${NF_BENCH_RUNS:-11}"
idle_s="${NF_BENCH_IDLE_S:-30}"
bin=build/win64
wine="$bin/nfwine"
drive="$bin/tests/e2e/nfdrive.exe"

if [ ! -x "$wine" ] || [ ! -f "$bin/Nightfold.exe" ] || [ ! -f "$drive" ] ||
  [ ! -f "$bin/tests/e2e/minimal.exe" ]; then
  nf_install "${NF_BUILD_PACKAGES[@]}" "${NF_WINE_PACKAGES[@]}"
  cmake --preset win64 >/dev/null
  cmake --build --preset win64 --target Nightfold nfdrive minimal
fi
nf_install xvfb x11-utils xdotool

export NF_WINE="$NF_ROOT/$wine" NF_EXE="$NF_ROOT/$bin/Nightfold.exe" NF_DRIVE="$NF_ROOT/$drive"
export NF_WORK_ROOT="$NF_ROOT/build/bench"
NF_SCENARIO=bench
. "$NF_ROOT/tests/e2e/driving.sh"
nf_private_session

# Each program runs from a folder of its own; Nightfold gets a language so that no chooser
# window stands between start and the main window.
work="$NF_ROOT/build/bench"
rm -rf "$work"
mkdir -p "$work/nightfold" "$work/minimal"
cp "${NF_BENCH_EXE:-$bin/Nightfold.exe}" "$work/nightfold/Nightfold.exe"
printf '[Ayarlar]\r\nLanguage=0\r\n' >"$work/nightfold/Nightfold.ini"
cp "$bin/tests/e2e/minimal.exe" "$work/minimal/"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# startup_ms <exe> <exe>: the median start-up of each, in ms, as "first second". The runs
# alternate between the two programs, so that a change in the machine's load during the
# measurement weighs on both alike.
startup_ms() {
  local i exe us first=() second=()
  # One unmeasured start each warms the file cache and Wine's own start-up.
  for exe in "$@"; do "$wine" "$drive" startup-time "$exe" Form1 20000 >/dev/null; done
  for ((i = 0; i < runs; i++)); do
    first+=("$("$wine" "$drive" startup-time "$1" Form1 20000)")
    second+=("$("$wine" "$drive" startup-time "$2" Form1 20000)")
  done
  for us in "$(printf '%s\n' "${first[@]}" | median)" "$(printf '%s\n' "${second[@]}" | median)"; do
    awk -v us="$us" 'BEGIN { printf "%.1f ", us / 1000 }'
  done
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

# The wineserver of this prefix: what the program's idle costs the system shows there.
server_pid() {
  local p prefix
  prefix=$(sed -n "s/^WINEPREFIX='\(.*\)'$/\1/p" <("$wine" --env))
  for p in $(pgrep -x wineserver; pgrep -x wineserver64); do
    if { tr "\0" "\n" <"/proc/$p/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$prefix"; then
      echo "$p"
      return 0
    fi
  done
  return 1
}

# Fields 14 and 15 of /proc/PID/stat: user and system time in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# measure <label>: CPU time of the program and of the wineserver over idle_s seconds, in ms;
# appends "label program_ms server_ms" to $results.
measure() {
  local hz app0 srv0 app1 srv1
  hz=$(getconf CLK_TCK)
  # A shown hint would watch the pointer on a timer.
  nf_pointer_away
  sleep 1 # let the last step's work settle before measuring
  app0=$(cpu_ticks "$NF_PID")
  srv0=$(cpu_ticks "$srv_pid")
  sleep "$idle_s"
  app1=$(cpu_ticks "$NF_PID")
  srv1=$(cpu_ticks "$srv_pid")
  results+=("$1 $(((app1 - app0) * 1000 / hz)) $(((srv1 - srv0) * 1000 / hz))")
}

# idle <dir> <exe> <phases>: starts the program, measures each phase in turn ("shown",
# "armed": the reminder two hours ahead, "hidden": then "-" to the notification area) and
# prints the results, then "peak <VmHWM KiB>".
idle() {
  local dir=$1 exe=$2 phase results=() i
  (cd "$dir" && exec "$NF_WINE" "./$exe") </dev/null >/dev/null 2>&1 &
  NF_PID=$!
  drive wait-window Form1 20000 >/dev/null
  srv_pid=$(server_pid) || nf_die "no wineserver found for the bench's prefix"
  for phase in $3; do
    case "$phase" in
      armed)
        nf_arm 6 "$(date -d '+2 hours' +%H:%M)"
        ;;
      hidden)
        nf_xclick Form1 "-"
        drive wait-gone Form1 20000 >/dev/null
        ;;
    esac
    measure "$phase"
  done
  printf '%s\n' "${results[@]}"
  echo "peak $(awk '/^VmHWM:/ { print $2 }' "/proc/$NF_PID/status")"
  # Hidden, the program has no window to close: it ends with the prefix's processes.
  drive_ok close Form1 >/dev/null 2>&1 || true
  for ((i = 0; i < 100; i++)); do nf_running || break; sleep 0.05; done
  nf_kill
}

exe_nf="${NF_BENCH_EXE:-$bin/Nightfold.exe}"
size_nf=$(stat -c %s "$exe_nf")
size_min=$(stat -c %s "$bin/tests/e2e/minimal.exe")
echo "== $exe_nf"
echo "== start-up: median of $runs runs each, alternated, process start to main window shown"
read -r start_nf start_min <<<"$(startup_ms "$work/nightfold/Nightfold.exe" "$work/minimal/minimal.exe")"
echo "== start-up phases: median over $runs runs, ms after the launch"
echo "Nightfold.exe:"
timeline "$work/nightfold/Nightfold.exe"
echo "minimal.exe:"
timeline "$work/minimal/minimal.exe"
echo "== idle: CPU time over $idle_s s of the program and of the wineserver; peak memory"
idle_min=$(idle "$work/minimal" minimal.exe "shown")
idle_nf=$(idle "$work/nightfold" Nightfold.exe "shown armed hidden")

field() { awk -v k="$1" -v f="$2" '$1 == k { print $f }' <<<"$3"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
pct() { awk -v ms="$1" -v s="$idle_s" 'BEGIN { printf "%.2f %%", ms / (s * 10) }'; }
row() { printf '%-30s %14s %14s %8s\n' "$@"; }
echo
row "" "Nightfold.exe" "minimal.exe" "ratio"
row "exe size (bytes)" "$size_nf" "$size_min" "$(ratio "$size_nf" "$size_min")"
row "start-up (ms)" "$start_nf" "$start_min" "$(ratio "$start_nf" "$start_min")"
for phase in shown armed hidden; do
  app=$(field "$phase" 2 "$idle_nf")
  srv=$(field "$phase" 3 "$idle_nf")
  row "idle $phase, program (ms/${idle_s}s)" "$app ($(pct "$app"))" \
    "$(field shown 2 "$idle_min")" ""
  row "idle $phase, server (ms/${idle_s}s)" "$srv ($(pct "$srv"))" \
    "$(field shown 3 "$idle_min")" ""
done
hwm_nf=$(field peak 2 "$idle_nf")
hwm_min=$(field peak 2 "$idle_min")
row "peak memory (KiB)" "$hwm_nf" "$hwm_min" "$(ratio "$hwm_nf" "$hwm_min")"
