#!/usr/bin/env bash
# Builds Nightfold.exe (win64 preset) and starts it under Wine on the current X display.
# Its settings file is build/win64/Nightfold.ini; the Wine prefix is build/wineprefix-run.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$NF_ROOT"

[ -n "${DISPLAY:-}" ] || nf_die "DISPLAY is not set: run this from a graphical session"
nf_install "${NF_BUILD_PACKAGES[@]}" wine64

cmake --preset win64 >/dev/null
cmake --build --preset win64 --target Nightfold
echo "== starting build/win64/Nightfold.exe"
export NF_WINEPREFIX="$NF_ROOT/build/wineprefix-run"
exec build/win64/nfwine build/win64/Nightfold.exe
