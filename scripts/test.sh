#!/usr/bin/env bash
# Builds and runs every test tier:
#   host  native build of the behaviour core with ASan/UBSan (ctest in build/host)
#   win   the Windows layer's tests and the import check, under Wine (build/win64)
#   e2e   the real Nightfold.exe driven from outside, under Wine (build/win64), and the
#         release archive build/win64/Nightfold-<version>-win64.zip, made after the build
# Wine runs on a private Xvfb in a Wine prefix that is made anew on every run.
# Usage: scripts/test.sh [host|win|e2e]...   (default: all three)
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$NF_ROOT" || exit 1

tiers=("$@")
[ ${#tiers[@]} -eq 0 ] && tiers=(host win e2e)
for t in "${tiers[@]}"; do
  case "$t" in host | win | e2e) ;; *) nf_die "unknown tier '$t' (host, win, e2e)" ;; esac
done
wants() { [[ " ${tiers[*]} " == *" $1 "* ]]; }

packages=("${NF_BUILD_PACKAGES[@]}" "${NF_TEST_PACKAGES[@]}")
if wants win || wants e2e; then packages+=("${NF_WINE_PACKAGES[@]}"); fi
nf_install "${packages[@]}"

jobs=$(nproc 2>/dev/null || echo 2)
summaries=()
failures=()
total_passed=0
total_failed=0
t0=$SECONDS

cleanup() {
  if [ -x build/win64/nfwine ]; then
    build/win64/nfwine --stop-server >/dev/null 2>&1
  fi
  nf_stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# run_ctest <tier> <preset> [ctest args]: runs ctest and records its summary line.
run_ctest() {
  local tier=$1 preset=$2
  shift 2
  local log="build/ctest-$tier.log" start=$SECONDS rc line
  echo "== $tier: ctest"
  ctest --preset "$preset" --no-tests=error "$@" 2>&1 | tee "$log"
  rc=${PIPESTATUS[0]}
  line=$(grep -E '^[0-9]+% tests passed' "$log" | tail -n 1)
  if [[ $line =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
    total_failed=$((total_failed + BASH_REMATCH[1]))
    total_passed=$((total_passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
  fi
  summaries+=("$tier: ${line:-no test ran} ($((SECONDS - start)) s)")
  [ "$rc" -eq 0 ] || failures+=("$tier (ctest exit $rc)")
}

build_preset() {
  local preset=$1 start=$SECONDS
  echo "== $preset: configure and build"
  if cmake --preset "$preset" && cmake --build --preset "$preset" -j "$jobs"; then
    echo "== $preset: built in $((SECONDS - start)) s"
    return 0
  fi
  failures+=("$preset build")
  summaries+=("$preset: BUILD FAILED")
  return 1
}

# package_win64: the release archive and its checksum file (CPack). An old archive goes
# first, so that a failed packaging cannot leave one behind for the tests to find.
package_win64() {
  local start=$SECONDS
  echo "== win64: release archive"
  rm -f build/win64/Nightfold-*.zip build/win64/Nightfold-*.zip.sha256
  if cmake --build --preset win64 --target package; then
    summaries+=("package: $(cd build/win64 && echo Nightfold-*.zip) ($((SECONDS - start)) s)")
    return 0
  fi
  failures+=("package")
  summaries+=("package: FAILED")
  return 1
}

mkdir -p build

if wants host && build_preset host; then
  run_ctest host host -j "$jobs"
fi

if (wants win || wants e2e) && build_preset win64; then
  if wants e2e; then package_win64; fi
  # A clean prefix on every run: nothing from an earlier run can leak into this one.
  build/win64/nfwine --stop-server >/dev/null 2>&1
  eval "$(build/win64/nfwine --env)"
  rm -rf "$WINEPREFIX" "$TMPDIR"
  unset WINEPREFIX WINEARCH WINEDEBUG WINEDLLOVERRIDES TMPDIR NF_WINE64 NF_WINESERVER
  NF_XVFB_LOG=build/xvfb.log nf_start_xvfb
  echo "== Xvfb on $DISPLAY (pid $NF_XVFB_PID)"
  # The GUI tests take turns on the display (RESOURCE_LOCK), so -j only overlaps the rest.
  if wants win; then run_ctest win win64 -L '^win$' -j 2; fi
  if wants e2e; then run_ctest e2e win64 -L '^e2e$' -j 2; fi
fi

echo
echo "== summary ($((SECONDS - t0)) s)"
for s in "${summaries[@]}"; do echo "$s"; done
if [ ${#failures[@]} -ne 0 ]; then
  echo "FAILED: ${failures[*]}" >&2
  echo "total: $total_passed passed, $total_failed failed"
  exit 1
fi
echo "total: $total_passed passed, $total_failed failed"
