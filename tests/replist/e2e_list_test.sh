#!/usr/bin/env bash
# End-to-end test of the report list view in a real window on a private virtual
# X display, driven with real (XTEST) input: a header click sorts the rows (the
# text pixels of the first row change), a double click on a header border sizes
# the column to its contents, a Ctrl-click selects a second row, and the pointer
# shows the hourglass while a header click sorts many rows (read back through
# XFIXES), Ctrl+C puts the two selected rows on the X clipboard (read with
# xclip), and the program reads back what another program put there.
# Usage: e2e_list_test.sh PROGRAM SCREEN_TOOL OUTPUT_DIR
# Exits 77 (reported as skipped) when the X tools are missing or no virtual
# display starts, except in CI (CI set), where that is a failure.
set -u

program=$1
screen_tool=$2
out_dir=$3
readonly caption='Orvex list test'

# shellcheck source=SCRIPTDIR/../support/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"

x_require_tools Xvfb xdotool xdpyinfo
mkdir -p "$out_dir"
out="$out_dir/list.out"

# Waits up to the given tenths of a second (default 30) for a line.
expect_line() {
  local line=$1 tenths=${2:-30}
  for _ in $(seq 1 "$tenths"); do
    grep -qxF "$line" "$out" && return 0
    sleep 0.1
  done
  fail "expected the line '$line'"
  return 1
}

# The numbers after a key word printed at start ("header L T R B").
geometry() { grep -m1 "^$1 " "$out" | cut -d' ' -f2-; }

at() { xdotool mousemove --window "$window" "$1" "$2"; }

# Pixels of the window's line y between x0 and x1 that differ from the colour
# at x1 - 1 (the cell's background right of its text).
text_pixels() {
  local y=$1 x0=$2 x1=$3 colours background count=0 c
  colours=$("$screen_tool" row "$window" "$y" "$x0" "$x1") || return 1
  background=${colours##* }
  for c in $colours; do [[ $c != "$background" ]] && count=$((count + 1)); done
  echo "$count"
}

x_start_display 171 210 "$out_dir/xvfb-list.log"

"$program" >"$out" 2>"$out_dir/list.err" &
app_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1)
if [[ -z $window ]]; then
  echo "FAIL: the window did not appear"
  cat "$out_dir/list.err"
  exit 1
fi
xdotool windowfocus --sync "$window"
expect_line "border $(geometry border)"

read -r hl ht hr hb <<<"$(geometry header)"
read -r r1l r1t r1r r1b <<<"$(geometry row1)"
read -r r2l r2t r2r r2b <<<"$(geometry row2)"
read -r r4l r4t r4r r4b <<<"$(geometry row4)"
border=$(geometry border)
# The text of a cell starts one pixel below its top; the test font is 10 pixels high.
text_y=$((r1t + 6))

echo "== header click sorts"
# Row 1 shows "ccc" (3 characters of 6 pixels); after the first header click,
# which sorts descending, it shows "ffffff".
before=$(text_pixels "$text_y" "$((r1l + 1))" "$((r1r - 1))")
[[ $before == 18 ]] || fail "row 1 before the sort: $before text pixels, expected 18"
at $(((hl + hr) / 2)) $(((ht + hb) / 2)); xdotool click 1
expect_line "order ffffff,eeeee,dddd,ccc,bb,a"
after=""
for _ in $(seq 1 30); do
  after=$(text_pixels "$text_y" "$((r1l + 1))" "$((r1r - 1))")
  [[ $after == 36 ]] && break
  sleep 0.1
done
[[ $after == 36 ]] || fail "row 1 after the sort: $after text pixels, expected 36"

echo "== double click on the header border"
# 36 pixels of "ffffff", or "Name" (24) and the sort mark (13): 37, plus 10.
sleep 0.6
at "$((border - 2))" $(((ht + hb) / 2)); sleep 0.2
xdotool click --repeat 2 --delay 80 1
expect_line "colwidth 1 47"

echo "== Ctrl-click selects a second row"
sleep 0.6
at $(((r2l + r2r) / 2)) $(((r2t + r2b) / 2)); xdotool click 1
expect_line "selected 2"
sleep 0.6
at $(((r4l + r4r) / 2)) $(((r4t + r4b) / 2))
xdotool keydown ctrl click 1 keyup ctrl
expect_line "selected 2,4"

echo "== Ctrl+C copies the selected rows to the X clipboard"
if command -v xclip >/dev/null 2>&1; then
  # Rows 2 and 4 after the sort: "eeeee" of row 3 and "ccc" of row 1; column 3 is empty.
  xdotool key ctrl+c
  copied=""
  for _ in $(seq 1 30); do
    copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null) && [[ -n $copied ]] && break
    sleep 0.1
  done
  [[ $copied == $'eeeee\t3\t\nccc\t1\t' ]] || fail "the X clipboard holds '$copied'"
  # Served once from the foreground, so it ends by itself after the program read it.
  printf 'from\txclip\n' | timeout 20 xclip -quiet -loops 1 -i -selection clipboard >/dev/null 2>&1 &
  xclip_pid=$!
  sleep 0.5
  xdotool key F8
  expect_line 'clipboard from\txclip\n'
  kill "$xclip_pid" 2>/dev/null
  wait "$xclip_pid" 2>/dev/null
elif [[ -n ${CI:-} ]]; then
  fail "xclip is not installed (Debian package: xclip)"
else
  echo "clipboard check skipped: xclip is not installed"
fi

echo "== hourglass while a header click sorts"
cursor_line() { "$screen_tool" cursor; }
at $(((r2l + r2r) / 2)) $(((r2t + r2b) / 2))
if cursor_line >/dev/null 2>&1; then
  xdotool key F5; expect_line "cursor on"; sleep 0.3
  hourglass=$(cursor_line)
  xdotool key F6; expect_line "cursor off"; sleep 0.3
  normal=$(cursor_line)
  [[ $hourglass != "$normal" ]] || fail "the hourglass looks like the normal cursor: $normal"
  xdotool key F7
  expect_line "rows 20000" 200
  sleep 0.6
  at $(((hl + hr) / 2)) $(((ht + hb) / 2)); sleep 0.2
  xdotool click 1
  seen=0
  for _ in $(seq 1 100); do
    line=$(cursor_line)
    [[ $line == "$hourglass" ]] && { seen=1; break; }
    grep -qx "sorted 1" "$out" && break
    sleep 0.02
  done
  ((seen == 1)) || fail "the hourglass was not shown during the sort (normal: $normal, hourglass: $hourglass)"
  expect_line "sorted 1" 300
  sleep 0.3
  [[ $(cursor_line) == "$normal" ]] || fail "the cursor did not come back after the sort"
else
  echo "cursor check skipped: the screen tool cannot read the pointer"
fi

xdotool key Escape
expect_line "closed"
for _ in $(seq 1 30); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then fail "the program is still running"; fi

if ((failures > 0)); then
  echo "program output:"; cat "$out"; cat "$out_dir/list.err"
  exit 1
fi
echo "PASS"
