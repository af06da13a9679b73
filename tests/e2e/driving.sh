# shellcheck shell=bash
# Driving the real Nightfold.exe under Wine from outside, with nfdrive.exe
# (tests/e2e/driver/nfdrive.cpp) and the real X pointer: the one library that the end-to-end
# scenarios (through lib.sh), scripts/screenshots.sh and scripts/bench.sh source.
#
# Needs NF_WINE (the build's wine wrapper), NF_EXE (Nightfold.exe), NF_DRIVE (nfdrive.exe),
# NF_WORK_ROOT (where work folders go) and DISPLAY. NF_SCENARIO names the work folder and the
# log lines (default: the running script's name). A failing step exits 1: the caller's EXIT
# trap cleans up.
#
# Functions
#   nf_workdir                    make $NF_WORK = $NF_WORK_ROOT/<scenario>, empty, holding a
#                                 copy of Nightfold.exe (so the INI file is the test's own)
#   nf_write_ini <lines>...       write $NF_WORK/Nightfold.ini, one argument a line, CR LF
#   nf_ini_get <key>              print a key's value from [Ayarlar] of the test's INI file
#   nf_launch                     start the exe from $NF_WORK in the background (NF_PID),
#                                 without waiting for a window; makes the folder if needed
#   nf_start [timeout_ms]         nf_workdir (unless done) + nf_launch + wait for Form1.
#                                 Without a stored language the language chooser (Form4) comes
#                                 first: nf_start closes it with its "x", which applies no
#                                 language (Language=-1 is saved at the close). Scenarios about
#                                 the chooser itself use nf_launch and answer it themselves
#   nf_running                    true while the program's process lives
#   nf_cpu_ms                     the processor time the program (while it runs) and its
#                                 Wine server have used so far, user and system, in ms: work
#                                 measured this way does not grow when the machine is busy,
#                                 as its duration does
#   nf_wait_exit [timeout_s]      wait until it ends (default 60 s); sets NF_EXIT_CODE
#   nf_process_ends pid timeout_s whether another process of the scenario ends in time
#   nf_close [timeout_s]          post WM_CLOSE to Form1 and wait for the process to end
#   nf_kill                       end it at once (the harness also does this on exit)
#   drive <command> [args]...     run nfdrive; a non-zero exit fails the scenario (exit 1
#                                 without the driver's message is run once more). Output is
#                                 the command's: x=$(drive text Form1 "#3")
#   drive_ok <command> [args]...  run nfdrive and return its status without failing
#   nf_child_line <top> <child>   the child's list-children line (tab-separated fields:
#                                 #index class id enabled visible x y w h text)
#   nf_child_field <top> <child> <n>   one field of that line (1-based, see above)
#   assert_eq <what> <expected> <actual>      fail with "what: expected X, got Y"
#   assert_match <what> <regex> <actual>      same, for a bash regular expression
#   nf_xclick <top> <child>       real X pointer click (xdotool) at the child's centre
#   nf_pointer_to <x> <y>         move the real pointer there and wait until it is there
#   nf_screenshot <file.png> [top]   the screen, or only that top-level window's rectangle
#   nf_fail <message>             fail: exit 1
#   nf_log <message>              progress line on stderr (shown by ctest on failure)
#   nf_own_prefix                 run this scenario in a Wine prefix of its own, under
#                                 $NF_WORK (for anything that ends the Wine session), with a
#                                 server folder of its own; its server is stopped when the
#                                 scenario ends
#   nf_sound_capture              make ALSA's default device write what Wine plays into
#                                 $NF_SOUND (raw samples, nothing sent to a sound card).
#                                 Wine's ALSA driver runs in each Wine process and reads the
#                                 configuration once: call it before nf_own_prefix/nf_start
#   nf_make_wav <file>            a 1 s, 22050 Hz, mono, 16-bit WAV (44 100 bytes of samples)
#   nf_size <file>                the file's size in bytes, 0 when there is none
#   nf_short_exe_name             the short (8.3) name Wine gives $NF_WORK/Nightfold.exe
#   nf_arm <row> <HH:MM>          pick the task row, type the time into the time field,
#                                 press "Başlat" with the pointer, check it is armed
#   nf_arm_next_minute <row>      nf_arm for the next whole minute; sets NF_ALARM (HH:MM)
#                                 and NF_ALARM_EPOCH (its start). With the moved clock: a
#                                 minute ahead of the program's time, which is then set to
#                                 NF_CLOCK_LEAD_S seconds before it (no waiting for the minute)
#   nf_moved_clock                before nf_launch/nf_start: the program started next reads
#                                 the time of day through libfaketime, as the real time plus
#                                 an offset read from $NF_CLOCK_FILE at every reading. Only the
#                                 program's process is moved: the driver, the Wine server and
#                                 the monotonic clock (the clock's ticks, waits) keep real time
#   nf_set_clock <epoch>          the program's time is <epoch> now (whole seconds; the real
#                                 second's fraction runs on)
#   nf_clock_now                  the program's time now, seconds with fraction (%s.%N)
#   nf_clock_s                    the same, whole seconds
#   nf_ms_since <epoch>           milliseconds from <epoch> to the program's time now
#   nf_pointer_away               the pointer to the screen's corner, off every window
#   nf_private_session            (scripts) own Xvfb and Wine server, stopped at exit
#   tray_wait_icon                wait for the program's icon in Wine's notification area
#   tray_click <button>           real click on the icon (1 left, 2 middle, 3 right)
#   tray_open_menu                right-click the icon until its menu is open (MENU_RECT)
#   tray_pick <n>                 click the n-th entry of the open menu, separators counted
#   tray_pick_sub <n>             the same in the NT commands' submenu (after tray_pick 2)
#
# $NF_START names the start button, whatever its caption.
# Window specifiers for nfdrive: the window text ("Form1", "&Yes" or "Yes"), class:NAME or
# class:NAME#K (K-th of that class, from 0), #N (N-th child), id:N (control id).
# Times for nfdrive are in milliseconds; the nf_* waits take seconds.
#   nf_wait_size <file> <min_bytes> [timeout_s]
#                                 wait until the file holds at least min_bytes (default 30 s)
#
# Every wait follows an event and only its deadline is a time: deadlines are generous, since
# a busy machine may start a program in a fresh Wine prefix many times slower than a quiet
# one, and a wait that is met returns at once.

# The first start in a fresh prefix is the slowest thing a scenario waits for.
NF_START_MS=120000

NF_SCENARIO="${NF_SCENARIO:-$(basename "$0" .sh)}"
NF_WORK=""
NF_PID=""
NF_EXIT_CODE=""
NF_MAIN="Form1"
# The start button, whose caption changes: the third button of the main window, after "-"
# and "x".
NF_START="class:Button#2"

nf_log() { echo "e2e.$NF_SCENARIO: $*" >&2; }

nf_fail() {
  nf_log "FAIL: $*"
  exit 1
}

drive_ok() { "$NF_WINE" "$NF_DRIVE" "$@"; }

# nfdrive ends a failed check with exit 1 and says "nfdrive: ..." on stderr. Exit 1 without
# that line was Wine stopping the driver before it could finish (seen once on a busy machine,
# the program answering as before): such a run is no verdict and is run once more, and Wine's
# own error lines are let through so that it may say what stopped it.
drive() {
  local out rc err said attempt
  err=$(mktemp)
  for attempt in 1 2; do
    rc=0
    out=$(NF_WINEDEBUG="${NF_WINEDEBUG:--all,err+all}" "$NF_WINE" "$NF_DRIVE" "$@" 2>"$err") ||
      rc=$?
    said=$(cat "$err")
    [ -z "$said" ] || printf '%s\n' "$said" >&2
    if [ "$rc" -eq 1 ] && [[ $said != *"nfdrive: "* ]] && [ "$attempt" -eq 1 ]; then
      nf_log "nfdrive$(printf ' %q' "$@") ended with exit $rc and no message: once more"
      continue
    fi
    break
  done
  rm -f "$err"
  [ "$rc" -eq 0 ] || nf_fail "nfdrive$(printf ' %q' "$@") (exit $rc)"
  [ -z "$out" ] || printf '%s\n' "$out"
}

nf_workdir() {
  NF_WORK="$NF_WORK_ROOT/$NF_SCENARIO"
  rm -rf "$NF_WORK"
  mkdir -p "$NF_WORK"
  cp "$NF_EXE" "$NF_WORK/Nightfold.exe"
}

nf_write_ini() {
  [ -n "$NF_WORK" ] || nf_workdir
  local line
  : >"$NF_WORK/Nightfold.ini"
  for line in "$@"; do printf '%s\r\n' "$line" >>"$NF_WORK/Nightfold.ini"; done
}

nf_ini_get() {
  local file="$NF_WORK/Nightfold.ini"
  [ -f "$file" ] || nf_fail "expected $file, got no file"
  # Section and key names match without regard to case, as the profile functions do.
  awk -v key="$1" '
    { sub(/\r$/, "") }
    /^\[/ { insec = (tolower($0) == "[ayarlar]"); next }
    insec && index($0, "=") > 0 {
      k = substr($0, 1, index($0, "=") - 1)
      if (tolower(k) == tolower(key)) { print substr($0, index($0, "=") + 1); exit }
    }' "$file"
}

nf_launch() {
  [ -n "$NF_WORK" ] || nf_workdir
  local moved=()
  if [ -n "$NF_CLOCK_FILE" ]; then
    # A FAKETIME of the caller's would take the file's place.
    moved=(env -u FAKETIME "LD_PRELOAD=$NF_FAKETIME_LIB" "FAKETIME_TIMESTAMP_FILE=$NF_CLOCK_FILE"
      FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1)
  fi
  # The wrapper execs Wine, so $! is the Windows process itself.
  (cd "$NF_WORK" && exec "${moved[@]}" "$NF_WINE" ./Nightfold.exe) </dev/null \
    >"$NF_WORK/app.log" 2>&1 &
  NF_PID=$!
  NF_EXIT_CODE=""
  nf_log "started Nightfold.exe (pid $NF_PID) in $NF_WORK"
}

nf_start() {
  local chooser=1 language
  if [ -n "$NF_WORK" ] && [ -e "$NF_WORK/Nightfold.ini" ]; then
    # A missing key reads as 0, Turkish.
    language=$(nf_ini_get Language)
    case "${language:-0}" in 0 | 1) chooser=0 ;; esac
  fi
  nf_launch
  if [ "$chooser" -eq 1 ]; then
    drive wait-window Form4 "${1:-$NF_START_MS}"
    drive click Form4 x
  fi
  drive wait-window "$NF_MAIN" "${1:-$NF_START_MS}"
}

nf_running() { [ -n "$NF_PID" ] && kill -0 "$NF_PID" 2>/dev/null; }

nf_cpu_ms() {
  # The server answers the program's window and drawing requests: for some work it is busier
  # than the program itself.
  local prefix server pid stat ticks=0
  prefix=$(eval "$("$NF_WINE" --env)" && printf '%s' "$WINEPREFIX")
  for pid in $(pgrep '^wineserver'); do
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$prefix"; then
      server=$pid
    fi
  done
  [ -n "$server" ] || nf_fail "nf_cpu_ms: no Wine server runs for $prefix"
  local counted=("$server")
  ! nf_running || counted+=("$NF_PID")
  for pid in "${counted[@]}"; do
    stat=$(cat "/proc/$pid/stat" 2>/dev/null) || nf_fail "nf_cpu_ms: process $pid has ended"
    # Fields 14 and 15, user and system time in clock ticks; the name in field 2 may hold
    # blanks.
    ticks=$((ticks + $(awk '{ print $12 + $13 }' <<<"${stat##*) }")))
  done
  echo $((ticks * 1000 / $(getconf CLK_TCK)))
}

nf_process_ends() {
  local pid=$1 timeout_s=$2 i
  for ((i = 0; i < timeout_s * 20; i++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.05
  done
  return 1
}

nf_wait_exit() {
  local timeout_s="${1:-60}" i
  [ -n "$NF_PID" ] || nf_fail "nf_wait_exit: the program was not started"
  for ((i = 0; i < timeout_s * 20; i++)); do
    if ! nf_running; then
      NF_EXIT_CODE=0
      wait "$NF_PID" || NF_EXIT_CODE=$?
      nf_log "Nightfold.exe ended with exit code $NF_EXIT_CODE"
      _nf_clock_release
      NF_PID=""
      return 0
    fi
    sleep 0.05
  done
  nf_fail "expected the program to end within $timeout_s s, got still running"
}

nf_close() {
  drive close "$NF_MAIN"
  nf_wait_exit "${1:-60}"
}

nf_kill() {
  if nf_running; then
    kill -9 "$NF_PID" 2>/dev/null || true
    wait "$NF_PID" 2>/dev/null || true
  fi
  _nf_clock_release
  NF_PID=""
}

nf_child_line() { drive find-child "$1" "$2"; }

nf_child_field() {
  local line
  line=$(nf_child_line "$1" "$2")
  printf '%s\n' "$line" | cut -f "$3"
}

assert_eq() {
  [ "$2" == "$3" ] || nf_fail "$1: expected \"$2\", got \"$3\""
}

assert_match() {
  [[ $3 =~ $2 ]] || nf_fail "$1: expected a match for /$2/, got \"$3\""
}

# xdotool's --sync waits for the pointer to move: sent to where it already is, it waits 15 s
# for nothing (measured, xdotool 3.20160805). A pointer already there steps aside first, so
# that it arrives with a motion, as a user's does: a window that appeared under a resting
# pointer may not take its click.
nf_pointer_to() {
  local X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell)"
  if [ "$X" == "$1" ] && [ "$Y" == "$2" ]; then
    xdotool mousemove --sync $(($1 > 0 ? $1 - 1 : $1 + 1)) "$2"
  fi
  xdotool mousemove --sync "$1" "$2"
}

nf_xclick() {
  local r x y w h
  r=$(drive rect "$1" "$2")
  read -r x y w h <<<"$r"
  nf_pointer_to $((x + w / 2)) $((y + h / 2))
  xdotool click 1
}

nf_screenshot() {
  local file="$1"
  if [ $# -ge 2 ]; then
    local r x y w h
    r=$(drive rect "$2")
    read -r x y w h <<<"$r"
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$file"
  else
    import -window root "$file"
  fi
}

nf_own_prefix() {
  [ -n "$NF_WORK" ] || nf_workdir
  # Its server's folder apart too, and new: Wine finds a server by a folder named after the
  # prefix's disk and inode, which a new prefix may inherit from a removed one, whose ending
  # server then takes the folder away from under this one's start.
  local tmp
  tmp=$(eval "$("$NF_WINE" --env)" && printf '%s' "$TMPDIR")
  export NF_TMPDIR="$tmp/$NF_SCENARIO"
  rm -rf "$NF_TMPDIR"
  export NF_WINEPREFIX="$NF_WORK/prefix"
  _nf_own_prefix=1
  nf_log "preparing a Wine prefix of its own in $NF_WINEPREFIX"
  "$NF_WINE" --start-server >"$NF_WORK/prefix-start.log" 2>&1 ||
    nf_fail "could not prepare the scenario's own Wine prefix (see $NF_WORK/prefix-start.log)"
}

nf_sound_capture() {
  [ -n "$NF_WORK" ] || nf_workdir
  NF_SOUND="$NF_WORK/sound.raw"
  mkdir -p "$NF_WORK/xdg/alsa"
  printf 'pcm.!default { type file; slave.pcm "null"; file "%s"; format "raw" }\n' \
    "$NF_SOUND" >"$NF_WORK/xdg/alsa/asoundrc"
  export XDG_CONFIG_HOME="$NF_WORK/xdg"
}

nf_make_wav() {
  # A square wave of 441 Hz: 25 samples at +8000, 25 at -8000, 441 times.
  local period="" i
  for ((i = 0; i < 25; i++)); do period+='\x40\x1f'; done
  for ((i = 0; i < 25; i++)); do period+='\xc0\xe0'; done
  {
    printf 'RIFF\x68\xac\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00'
    printf '\x22\x56\x00\x00\x44\xac\x00\x00\x02\x00\x10\x00data\x44\xac\x00\x00'
    for ((i = 0; i < 441; i++)); do printf "$period"; done
  } >"$1"
}

nf_size() { stat -c %s "$1" 2>/dev/null || echo 0; }

nf_short_exe_name() {
  local name
  name=$(cd "$NF_WORK" && "$NF_WINE" cmd /c 'dir /x Nightfold.exe' </dev/null 2>/dev/null |
    tr -d '\r' | awk '$NF == "Nightfold.exe" && NF >= 5 { print $(NF - 1) }')
  [[ $name == *~* ]] || nf_fail "expected a short name for Nightfold.exe, got \"$name\""
  printf '%s\n' "$name"
}

nf_wait_size() {
  local file=$1 min=$2 timeout_s=${3:-30} i
  for ((i = 0; i < timeout_s * 20; i++)); do
    [ "$(nf_size "$file")" -ge "$min" ] && return 0
    sleep 0.05
  done
  nf_fail "expected $file to reach $min bytes within $timeout_s s, got $(nf_size "$file")"
}

# nf_arm <row> <HH:MM>: the task row and the time, then "Başlat" pressed with the pointer.
nf_arm() {
  drive select "$NF_MAIN" "class:ComboBox" "$1" >/dev/null
  drive set-text "$NF_MAIN" "class:Edit" "$2" >/dev/null
  # A real click: the focus leaves the time field, which then takes the typed time.
  nf_xclick "$NF_MAIN" "Başlat"
  drive wait-text "$NF_MAIN" "$NF_START" "İptal" 20000 >/dev/null || nf_fail "not armed"
  nf_log "armed row $1 for $2"
}

nf_arm_next_minute() {
  if [ -n "${NF_CLOCK_FILE:-}" ]; then
    # Any minute well ahead will do: the clock is moved to it once armed.
    NF_ALARM_EPOCH=$((($(nf_clock_s) + 120) / 60 * 60))
    NF_ALARM=$(date -d "@$NF_ALARM_EPOCH" +%H:%M)
    nf_arm "$1" "$NF_ALARM"
    nf_set_clock $((NF_ALARM_EPOCH - NF_CLOCK_LEAD_S))
    return 0
  fi
  # The next whole minute, with room for the steps before arming.
  local lead=60
  [ "$(date +%-S)" -lt 50 ] || lead=120
  NF_ALARM_EPOCH=$((($(date +%s) + lead) / 60 * 60))
  NF_ALARM=$(date -d "@$NF_ALARM_EPOCH" +%H:%M)
  nf_arm "$1" "$NF_ALARM"
}

# --- The program's clock, moved -------------------------------------------------------------
# Waiting for a whole minute is most of what a scenario about the alarm would spend. The
# offset file is read at every reading of the time, so a move takes effect at the next tick;
# the monotonic clock is left alone, so the ticks keep their period and Wine's waits and
# timers run as before.
NF_CLOCK_LEAD_S=3
# How late after its second an alarm may be seen: one tick of the clock (450 ms) and a margin.
# Measured on this kind of machine: the reminder is seen 70 to 500 ms after its second (where
# the tick falls, then 50 to 100 ms to show it and see it); the rest is room for a busy one.
NF_TICK_ALLOWANCE_MS=$((450 + 550))
NF_CLOCK_FILE=""

nf_moved_clock() {
  [ -n "$NF_WORK" ] || nf_workdir
  local lib
  for lib in /usr/lib/*/faketime/libfaketimeMT.so.1; do
    [ -e "$lib" ] && NF_FAKETIME_LIB=$lib
  done
  [ -n "${NF_FAKETIME_LIB:-}" ] ||
    nf_fail "expected libfaketime (Debian package libfaketime, see scripts/common.sh), got none"
  NF_CLOCK_FILE="$NF_WORK/clock-offset"
  echo "+0" >"$NF_CLOCK_FILE"
}

nf_set_clock() {
  [ -n "$NF_CLOCK_FILE" ] || nf_fail "nf_set_clock: call nf_moved_clock first"
  # Renamed into place: a reading never meets a half-written file.
  printf '%+d\n' $(($1 - $(date +%s))) >"$NF_CLOCK_FILE.new"
  mv -f "$NF_CLOCK_FILE.new" "$NF_CLOCK_FILE"
  nf_log "program's clock set to $(date -d "@$1" +%T)"
}

_nf_clock_offset() {
  if [ -n "$NF_CLOCK_FILE" ]; then cat "$NF_CLOCK_FILE"; else echo 0; fi
}

nf_clock_now() {
  awk -v r="$(date +%s.%N)" -v o="$(_nf_clock_offset)" 'BEGIN { printf "%.3f\n", r + o }'
}

nf_clock_s() { echo $(($(date +%s) + $(_nf_clock_offset))); }

# libfaketime shares its state with the program's children through a semaphore and a memory
# segment named after the process that loaded it first, the program's (the wrapper execs
# Wine); a process that does not end by itself leaves them behind, and a later process given
# the same id would fail to make its own.
_nf_clock_release() {
  [ -n "$NF_CLOCK_FILE" ] && [ -n "$NF_PID" ] || return 0
  rm -f "/dev/shm/faketime_shm_$NF_PID" "/dev/shm/sem.faketime_sem_$NF_PID"
}

nf_ms_since() {
  awk -v n="$(nf_clock_now)" -v e="$1" 'BEGIN { printf "%d\n", (n - e) * 1000 }'
}

# The pointer in the screen's bottom-right corner, off every window: resting on a control it
# would make it hot and show its hint.
nf_pointer_away() { nf_pointer_to 1279 799; }

# For scripts outside ctest (scripts/common.sh sourced first): a private Xvfb and the Wine
# server of $NF_WINEPREFIX (or the build's prefix), stopped with the program when the script
# exits.
nf_private_session() {
  trap _nf_end_private_session EXIT
  nf_start_xvfb
  "$NF_WINE" --start-server >/dev/null 2>&1 || nf_fail "could not start Wine"
}
_nf_end_private_session() {
  nf_kill
  "$NF_WINE" --stop-server >/dev/null 2>&1 || true
  nf_stop_xvfb
}

# --- The notification-area icon and its menu ----------------------------------------------
# Another process cannot read a menu's items, so an entry is found by its place: Wine 8 draws
# a caption 17 px high, a separator 8 px, inside a 2 px border (measured on this menu).
TRAY_ITEM_H=17
TRAY_SEP_H=8
TRAY_BORDER=2

tray_wait_icon() {
  drive wait-window "Wine System Tray" 20000 >/dev/null || nf_fail "no notification area"
  local i
  for i in $(seq 50); do
    drive_ok rect "Wine System Tray" "class:__winex11_tray_icon" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  nf_fail "no icon in the notification area"
}

# tray_click <button>: a real click on the icon.
tray_click() {
  local x y w h
  read -r x y w h <<<"$(drive rect "Wine System Tray" "class:__winex11_tray_icon")"
  nf_pointer_to $((x + w / 2)) $((y + h / 2))
  xdotool click "$1"
}

# The popup menus on the screen, one "x y w h" line each, left to right.
_tray_menus() {
  drive list-windows | awk -F'\t' '$1 == "#32768" {print $2}' | sort -n
}

# tray_open_menu: right click until the menu stays open (Wine now and then closes it at
# once); sets MENU_RECT.
tray_open_menu() {
  local i
  for i in 1 2 3 4 5; do
    tray_click 3
    sleep 0.4
    MENU_RECT=$(_tray_menus | head -n 1)
    [ -n "$MENU_RECT" ] && return 0
  done
  nf_fail "the menu did not open"
}

# _tray_entry_y <top> <entries>: the centre of the entry after <entries> earlier entries,
# given as a string of c (caption) and s (separator).
_tray_entry_y() {
  local y=$(($1 + TRAY_BORDER)) e
  for ((e = 0; e < ${#2}; e++)); do
    if [ "${2:e:1}" = s ]; then y=$((y + TRAY_SEP_H)); else y=$((y + TRAY_ITEM_H)); fi
  done
  echo $((y + TRAY_ITEM_H / 2))
}

# The top-level menu once a language is applied (one "İşlemler", the running family's):
# Nightfold, -, İşlemler, -, Seçenekler, Hakkında, -, Çıkış.
_TRAY_TOP=(c s c s c c s c)
# The NT commands: Bilgisayarı Kapat, Yeniden Başlat, -, Askıya Al, Hazırda Beklet, -,
# Oturumu Kapat, Oturumu Kitle.
_TRAY_NT=(c c s c c s c c)

_tray_prefix() {
  local -n entries=$1
  local i out=""
  for ((i = 0; i < $2; i++)); do out+=${entries[i]}; done
  echo "$out"
}

# tray_pick <n>: click the n-th entry (from 0, separators counted) of the open menu.
tray_pick() {
  local x y w h
  read -r x y w h <<<"$MENU_RECT"
  nf_pointer_to $((x + w / 2)) "$(_tray_entry_y "$y" "$(_tray_prefix _TRAY_TOP "$1")")"
  xdotool click 1
  sleep 0.4
}

# tray_pick_sub <n>: click the n-th entry of the NT submenu opened by tray_pick 2.
tray_pick_sub() {
  local sub x y w h i
  for ((i = 0; i < 400; i++)); do
    sub=$(_tray_menus | tail -n 1)
    [ -n "$sub" ] && [ "$sub" != "$MENU_RECT" ] && break
    sleep 0.05
  done
  [ -n "$sub" ] && [ "$sub" != "$MENU_RECT" ] || nf_fail "the submenu did not open"
  read -r x y w h <<<"$sub"
  nf_pointer_to $((x + w / 2)) "$(_tray_entry_y "$y" "$(_tray_prefix _TRAY_NT "$1")")"
  xdotool click 1
  sleep 0.4
}
