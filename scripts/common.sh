# shellcheck shell=bash disable=SC2034
# Sourced by the scripts in this folder. Package installation and a private Xvfb.

NF_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

nf_die() {
  echo "error: $*" >&2
  exit 1
}

# Packages each script needs on a fresh Debian 12. Recommends are kept on purpose: Wine's
# fonts and X extensions come in that way, and text layout in screenshots depends on them.
NF_BUILD_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix)
NF_WINE_PACKAGES=(wine64 xvfb x11-utils xdotool imagemagick libfaketime)
NF_TEST_PACKAGES=(g++ googletest libgtest-dev libgmock-dev)

# nf_install <package>...: installs only those that are missing (apt-get, as root or sudo).
nf_install() {
  local missing=() p
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "== installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || nf_die "need root or sudo to install: ${missing[*]}"
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q ||
    nf_die "apt-get update failed"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" ||
    nf_die "apt-get install failed: ${missing[*]}"
}

# nf_start_xvfb: starts Xvfb on the first free display from :90 on and exports DISPLAY and
# NF_XVFB_PID. Stop it with nf_stop_xvfb.
nf_start_xvfb() {
  local n log
  for n in $(seq 90 250); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    log="${NF_XVFB_LOG:-/dev/null}"
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp </dev/null >"$log" 2>&1 &
    NF_XVFB_PID=$!
    local _
    for _ in $(seq 1 100); do
      if ! kill -0 "$NF_XVFB_PID" 2>/dev/null; then
        break # lost a race for this display to another server: try the next one
      fi
      if [ -e "/tmp/.X11-unix/X$n" ] && xdpyinfo -display ":$n" >/dev/null 2>&1; then
        export DISPLAY=":$n" NF_XVFB_PID
        return 0
      fi
      sleep 0.05
    done
    kill "$NF_XVFB_PID" 2>/dev/null
    wait "$NF_XVFB_PID" 2>/dev/null
    NF_XVFB_PID=
  done
  nf_die "could not start Xvfb on any display from :90 to :250"
}

nf_stop_xvfb() {
  if [ -n "${NF_XVFB_PID:-}" ]; then
    kill "$NF_XVFB_PID" 2>/dev/null
    wait "$NF_XVFB_PID" 2>/dev/null
    NF_XVFB_PID=
  fi
}
