#!/usr/bin/env bash
# The notification-area icon with real pointer clicks: a click hides the program once the
# double-click time has passed and a second brings it back as it was, armed schedule
# included; a right click opens the menu, whose "Seçenekler" opens the options window;
# stand-by from the menu, which Wine cannot do, warns and leaves the schedule armed.
. "$(dirname "$0")/lib.sh"

nf_write_ini '[Ayarlar]' 'Language=0'
nf_start
# The icon is added just after the main window's first paint: it is there as the window is.
t0=$(date +%s%3N)
tray_wait_icon
waited=$(($(date +%s%3N) - t0))
[ "$waited" -le 2000 ] || nf_fail "the icon came $waited ms after the main window"

# Armed for two hours ahead, with the reminder.
alarm=$(date -d '+2 hours' +%H:%M)
drive select Form1 "class:ComboBox" 6 >/dev/null
drive set-text Form1 "class:Edit" "$alarm" >/dev/null
nf_xclick Form1 "Başlat"
drive wait-text Form1 "$NF_START" "İptal" 20000 >/dev/null || nf_fail "not armed"

t0=$(date +%s%3N)
tray_click 1
drive wait-gone Form1 20000 || nf_fail "a click did not hide the program"
waited=$(($(date +%s%3N) - t0))
[ "$waited" -ge 450 ] || nf_fail "hidden after $waited ms, before the double-click time"
drive visible Nightfold '' 0 >/dev/null || nf_fail "the taskbar button stayed"
nf_log "hidden after $waited ms"

tray_click 1
drive wait-window Form1 20000 || nf_fail "a second click did not restore the program"
assert_eq "start button" "İptal" "$(drive text Form1 "$NF_START")"
assert_eq "task" "Hatırlatıcı" "$(drive text Form1 "class:ComboBox")"
assert_eq "time field" "$alarm" "$(drive text Form1 "class:Edit")"
drive enabled Form1 "class:Edit" 0 >/dev/null
drive visible Nightfold '' 1 >/dev/null || nf_fail "no taskbar button after restoring"

tray_open_menu
read -r _ _ menu_w menu_h <<<"$MENU_RECT"
# Eight entries: five captions, three separators; wide enough for "Seçenekler".
[ "$menu_h" -ge 100 ] && [ "$menu_w" -ge 60 ] || nf_fail "menu is $menu_w x $menu_h"
tray_pick 4
drive wait-window Form2 20000 || nf_fail "Seçenekler did not open the options window"
drive enabled Form1 '' 1 >/dev/null || nf_fail "the options window opened modally"
# Chosen again while open: it stays open.
tray_open_menu
tray_pick 4
sleep 0.5
drive visible Form2 '' 1 >/dev/null
nf_xclick Form2 Tamam
drive wait-gone Form2 20000

# Stand-by of the NT family: Wine has no sleep state.
tray_open_menu
tray_pick 2
tray_pick_sub 3
assert_eq "warning" "Sisteminiz bu işlemi desteklemiyor." "$(drive msgbox-text Nightfold 20000)"
drive click-msgbox Nightfold OK >/dev/null
drive wait-text Form1 "$NF_START" "İptal" 20000 >/dev/null || nf_fail "stand-by disarmed"
drive enabled Form1 "class:Edit" 0 >/dev/null

nf_close
nf_pass
