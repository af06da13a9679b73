#!/usr/bin/env bash
# The main window with the real pointer: dragged by its title header it follows the pointer;
# dropped close to a work-area edge it lands flush against it, dropped further away it stays;
# resting on the start button shows its hint in a balloon of the program's own.
. "$(dirname "$0")/lib.sh"

nf_write_ini '[Ayarlar]' 'Language=0'
nf_start

read -r screen_w screen_h <<<"$(drive screen)"

# Polls the main window's place until it is "$1 $2", for at most 20 s.
wait_place() {
  local i left top
  for ((i = 0; i < 400; i++)); do
    read -r left top _ _ <<<"$(drive rect Form1)"
    [ "$left $top" == "$1 $2" ] && return 0
    sleep 0.05
  done
  nf_fail "$3: expected the window at $1,$2, got $left,$top"
}

pointer() {
  local X Y
  eval "$(xdotool getmouselocation --shell | grep -E '^[XY]=')"
  echo "$X $Y"
}

# Presses the left button on the title header and drags until the window's top-left corner
# would be at ($1, $2) without snapping; the window may only start following once its move
# loop has begun, so the pointer creeps until the window moves, and the rest of the way is
# measured from where the window then is.
drag_title_to() {
  local left top px py i wl wt
  read -r left top _ _ <<<"$(drive rect Form1)"
  px=$((left + 60))
  py=$((top + 20))
  nf_pointer_to "$px" "$py"
  xdotool mousedown 1
  for ((i = 1; i <= 200; i++)); do
    nf_pointer_to "$((px + i))" "$py"
    read -r wl wt _ _ <<<"$(drive rect Form1)"
    [ "$wl $wt" != "$left $top" ] && break
  done
  [ "$wl $wt" != "$left $top" ] || {
    xdotool mouseup 1
    nf_fail "the window did not follow a drag from the title header"
  }
  read -r px py <<<"$(pointer)"
  # Pointer minus window corner stays the same while the loop runs.
  local dx=$((px - wl)) dy=$((py - wt))
  nf_pointer_to "$(($1 + dx + ($1 > wl ? -20 : 20)))" "$(($2 + dy))"
  nf_pointer_to "$(($1 + dx))" "$(($2 + dy))"
  xdotool mouseup 1
}

# Centred on the desktop at start.
wait_place "$(((screen_w - 244) / 2))" "$(((screen_h - 429) / 2))" "first show"

drag_title_to 300 150
wait_place 300 150 "dragged by the title header"

# Left edge 5 px from the work area's: flush; top edge 12 px away: stays.
drag_title_to 5 12
wait_place 0 12 "dropped 5 px from the left, 12 px from the top"

# Right edge 12 px from the work area's: stays; bottom edge 5 px away: flush.
drag_title_to "$((screen_w - 244 - 12))" "$((screen_h - 429 - 5))"
wait_place "$((screen_w - 244 - 12))" "$((screen_h - 429))" "dropped 12 px from the right, 5 px from the bottom"

# The shown balloon, as "left top width height<TAB>text"; empty while none shows.
balloon() {
  drive list-windows | awk -F '\t' '$1 == "NightfoldBalloon" { print $2 "\t" $3 }'
}

# Back to the middle, then the pointer rests on the start button: its hint shows in a balloon
# (the tooltip window's text is the one it shows) below or above the pointer.
drag_title_to 400 150
wait_place 400 150 "back in the middle"
read -r x y w h <<<"$(drive rect Form1 "Başlat")"
px=$((x + w / 2))
py=$((y + h / 2))
nf_pointer_to "$px" "$py"
shown=""
for ((i = 0; i < 400; i++)); do
  shown=$(balloon)
  [ -n "$shown" ] && break
  sleep 0.05
done
[ -n "$shown" ] || nf_fail "expected a balloon over the start button within 20 s, got none"
# Started in Turkish: the Turkish hint, never the design-time "Başlatır olayı".
assert_match "balloon text" $'\tSayacı başlat$' "$shown"
read -r bx by bw bh <<<"$(cut -f 1 <<<"$shown")"
[ "$bx" -le "$px" ] && [ "$px" -lt $((bx + bw)) ] ||
  nf_fail "expected the balloon's stem at the pointer's x $px, got the balloon at $bx..$((bx + bw))"
nf_pointer_to "$((screen_w - 5))" "$((screen_h - 5))"
for ((i = 0; i < 400; i++)); do
  [ -z "$(balloon)" ] && break
  sleep 0.05
done
[ -z "$(balloon)" ] || nf_fail "expected the balloon to go once the pointer left, got it still shown"

# The balloon is the program's own window: neither the start nor a hint loads the common
# controls, which only the windows in the system's look need.
if grep -qi 'comctl32' "/proc/$NF_PID/maps"; then
  nf_fail "expected no comctl32 in the program after the start and a hint, got it loaded"
fi

nf_close
nf_pass
