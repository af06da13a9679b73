#!/usr/bin/env bash
# Shown and hidden stay one truth whoever changes them: hidden by "-", the options window
# opened from the tray comes alone (no taskbar button); the system's restore of the
# application window (its taskbar button, Alt+Tab) brings the whole program back, and then
# "-" and the icon hide it at once.
. "$(dirname "$0")/lib.sh"

WM_SYSCOMMAND=274
SC_RESTORE=61728

nf_write_ini '[Ayarlar]' 'Language=0'
nf_start
tray_wait_icon

drive click Form1 "-" >/dev/null
drive wait-gone Form1 20000 || nf_fail "expected \"-\" to hide the program"
drive visible Nightfold '' 0 >/dev/null || nf_fail "the taskbar button stayed"

tray_open_menu
tray_pick 4
drive wait-window Form2 20000 || nf_fail "Seçenekler did not open the options window"
drive visible Nightfold '' 0 >/dev/null ||
  nf_fail "the taskbar button came back with the options window while the program is hidden"
drive visible Form1 '' 0 >/dev/null || nf_fail "the main window came back with the options window"

# What the taskbar button or Alt+Tab sends.
drive post Nightfold '' $WM_SYSCOMMAND $SC_RESTORE >/dev/null
drive wait-window Form1 20000 || nf_fail "the system's restore did not bring the main window back"
drive visible Nightfold '' 1 >/dev/null || nf_fail "no taskbar button after the system's restore"
drive visible Form2 '' 1 >/dev/null || nf_fail "the options window went away"

drive click Form1 "-" >/dev/null
drive wait-gone Form1 20000 || nf_fail "\"-\" after the system's restore did nothing"
drive wait-gone Form2 20000 || nf_fail "the options window stayed on the screen"
drive visible Nightfold '' 0 >/dev/null || nf_fail "the taskbar button stayed after \"-\""

tray_click 1
drive wait-window Form1 20000 || nf_fail "the icon did not bring the program back"
drive visible Form2 '' 1 >/dev/null || nf_fail "the options window did not come back with it"
tray_click 1
drive wait-gone Form1 20000 || nf_fail "the icon did not hide the program"
drive visible Nightfold '' 0 >/dev/null || nf_fail "the taskbar button stayed after the icon"
tray_click 1
drive wait-window Form1 20000 || nf_fail "the icon did not bring the program back a second time"

nf_close
nf_pass
