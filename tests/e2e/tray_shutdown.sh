#!/usr/bin/env bash
# Shut-down from the tray menu, confirmed with Yes, ends the Wine session at once.
. "$(dirname "$0")/lib.sh"

# Ending the session ends every process of the prefix: this one is the scenario's own.
nf_own_prefix
nf_write_ini '[Ayarlar]' 'Language=1'
nf_start
tray_wait_icon

tray_open_menu
tray_pick 2
tray_pick_sub 0
assert_eq "question" "Windows will Shutdown, are you sure?" "$(drive msgbox-text Nightfold 20000)"
drive click-msgbox Nightfold Yes >/dev/null
nf_wait_exit 15
nf_pass
