#!/usr/bin/env bash
# The real program on a display of 150 % and of 200 %: the language chooser and the main
# window open at their scaled sizes, centred with those sizes, and closing the main window
# still writes the settings file. Wine takes the display's scale from the prefix's LogPixels
# when its server starts, so the scenario has a prefix of its own and restarts the server with
# each value.
. "$(dirname "$0")/lib.sh"

nf_own_prefix
# Scale, window size, and the start button's place in the window (16,312 209x41 at 96 DPI,
# scaled by its edges).
for case in "144 366 644 24,468 314x62" "192 488 858 32,624 418x82"; do
  read -r dpi width height button_at button_size <<<"$case"
  nf_log "LogPixels $dpi"
  "$NF_WINE" --stop-server
  "$NF_WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    >"$NF_WORK/reg.log" 2>&1 || nf_fail "could not set LogPixels: $(cat "$NF_WORK/reg.log")"
  # Stopped again so that the value is on disk and the next server starts with it.
  "$NF_WINE" --stop-server
  "$NF_WINE" --start-server >>"$NF_WORK/prefix-start.log" 2>&1 ||
    nf_fail "could not restart the scenario's Wine server"

  rm -f "$NF_WORK/Nightfold.ini"
  nf_launch
  # The chooser's window is made only now, after the main one: it must still be centred with
  # its scaled size (398 x 138 at 96 DPI).
  drive wait-window Form4 "$NF_START_MS"
  read -r left top w h <<<"$(drive rect Form4)"
  cw=$((398 * dpi / 96)) ch=$((138 * dpi / 96))
  assert_eq "language chooser at $dpi DPI" "$(((1280 - cw) / 2)),$(((800 - ch) / 2)) ${cw}x${ch}" \
    "$left,$top ${w}x${h}"
  drive click Form4 x
  drive wait-window Form1 "$NF_START_MS"
  read -r left top w h <<<"$(drive rect Form1)"
  assert_eq "main window's size at $dpi DPI" "${width}x${height}" "${w}x${h}"
  # Centred on the 1280 x 800 screen with the scaled size, clamped at the top-left corner.
  cx=$(((1280 - width) / 2)) cy=$(((800 - height) / 2))
  [ "$cy" -ge 0 ] || cy=0
  assert_eq "main window's place at $dpi DPI" "$cx,$cy" "$left,$top"
  read -r bx by bw bh <<<"$(drive rect Form1 "$NF_START")"
  assert_eq "start button at $dpi DPI" "$button_at $button_size" \
    "$((bx - left)),$((by - top)) ${bw}x${bh}"
  nf_screenshot "$NF_WORK/main-$dpi.png" Form1
  nf_close
  [ -f "$NF_WORK/Nightfold.ini" ] || nf_fail "expected a settings file after the close, got none"
  assert_eq "language stored at the close" "-1" "$(nf_ini_get Language)"
done
nf_pass
