#!/usr/bin/env bash
# First start without a settings file: the language chooser comes before the main window;
# OK without a choice asks for one and keeps the chooser; ENGLISH and OK put English on the
# main window, its task rows and the options window, and the close stores Language=1. At the
# next start a switch to Turkish in the options window while armed keeps the schedule armed.
. "$(dirname "$0")/lib.sh"

nf_launch
drive wait-window Form4 "$NF_START_MS"
windows=$(drive list-windows)
assert_eq "main window on the screen while the chooser is" "" \
  "$(grep -P '\tForm1$' <<<"$windows" || true)"
read -r screen_w screen_h <<<"$(drive screen)"
assert_eq "chooser centred on the desktop" \
  "$(((screen_w - 398) / 2)) $(((screen_h - 138) / 2)) 398 138" "$(drive rect Form4)"

# A real click: the message box is modal, and a sent click would wait for it.
nf_xclick Form4 "Tamam / OK"
assert_eq "message without a choice" "Lütfen dil seçiniz. / Please select a language." \
  "$(drive msgbox-text Nightfold 20000)"
drive click-msgbox Nightfold OK
# The program's own hidden window is also called "Nightfold": the box is gone when the
# chooser, its owner, takes input again.
drive wait-window Form4 20000
for ((i = 0; i < 600; i++)); do
  [ "$(drive enabled Form4 '')" = 1 ] && break
  sleep 0.05
done
drive enabled Form4 '' 1

drive click Form4 ENGLISH
nf_xclick Form4 "Tamam / OK"
drive wait-gone Form4 20000
drive wait-window Form1 20000

# Waited for: just after its first show the main window puts its icon in the notification
# area, and may not answer another program for a moment.
drive wait-text Form1 Start Start 20000 >/dev/null
drive wait-text Form1 Options Options 20000 >/dev/null
assert_eq "first task row" "Shutdown Computer" "$(drive text Form1 class:ComboBox)"
drive select Form1 class:ComboBox 6 >/dev/null
assert_eq "reminder row" "Reminder" "$(drive text Form1 class:ComboBox)"
drive select Form1 class:ComboBox 0 >/dev/null

nf_xclick Form1 Options
drive wait-window Form2 20000
for caption in Del Browse Repeat OK "                   ABOUT"; do
  drive find-child Form2 "$caption" >/dev/null
done
assert_eq "language list" "English" "$(drive text Form2 class:ComboBox)"
nf_xclick Form2 OK
drive wait-gone Form2 20000

nf_close 10
assert_eq "stored language" "1" "$(nf_ini_get Language)"

# Next start: English from the file, no chooser. Armed for a time far away, then Turkish.
nf_start
drive wait-text Form1 "$NF_START" Start 20000 >/dev/null
drive set-text Form1 class:Edit "$(date -d '+3 hours' +%H:%M)" >/dev/null
nf_xclick Form1 Start
drive wait-text Form1 "$NF_START" Abort 20000 >/dev/null
nf_xclick Form1 Options
drive wait-window Form2 20000
drive select Form2 class:ComboBox 0 >/dev/null
drive wait-text Form1 "$NF_START" "İptal" 20000 >/dev/null
drive find-child Form2 Tamam >/dev/null
assert_eq "time field enabled while armed" "0" "$(nf_child_field Form1 class:Edit 4)"
assert_eq "task list enabled while armed" "0" "$(nf_child_field Form1 class:ComboBox 4)"
nf_xclick Form2 Tamam
drive wait-gone Form2 20000

# Closed by the system, not by "x": no question even while armed.
nf_close 10
assert_eq "stored language after the switch" "0" "$(nf_ini_get Language)"
nf_pass
