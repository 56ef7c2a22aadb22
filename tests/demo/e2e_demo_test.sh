#!/usr/bin/env bash
# End-to-end test of the demo program in a real window on a private virtual X
# display, driven with real (XTEST) input: the lists come up with 5 and 12
# filled rows; three rows dragged from the left list onto the right one leave
# 2 and 15; one row dragged back gives 3 and 14; Exit ends the program with
# status 0. A screenshot of the window after the drags is kept.
# Usage: e2e_demo_test.sh PROGRAM PROBE OUTPUT_DIR
# Exits 77 (reported as skipped) when the X tools are missing or no virtual
# display starts, except in CI (CI set), where that is a failure.
set -u

program=$1
probe=$2
out_dir=$3
readonly caption='Drag and Drop using a TReportListView Control'

# Window coordinates of the middle of the lists' data rows: each list sits at
# its place on the form, inside a 2-pixel border; every row is followed by a
# one-pixel grid line, so the header takes 21 pixels, the left list's rows 21
# and the right list's 19.
readonly left_x=60 right_x=382
left_row() { echo $((104 + 2 + 21 + ($1 - 1) * 21 + 10)); }
right_row() { echo $((104 + 2 + 21 + ($1 - 1) * 19 + 9)); }

# shellcheck source=SCRIPTDIR/../support/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"

x_require_tools Xvfb xdotool xdpyinfo
mkdir -p "$out_dir"

at() { xdotool mousemove --window "$window" "$1" "$2"; sleep 0.05; }

# Presses at a row, moves past the 20-pixel threshold and over the target
# point, and releases there.
drag() {
  local x=$1 y=$2 to_x=$3 to_y=$4
  at "$x" "$y"
  xdotool mousedown 1; sleep 0.05
  at $((x + 1)) "$y"
  at $((x + 30)) "$y"
  at "$to_x" "$to_y"
  at $((to_x + 1)) "$to_y"
  xdotool mouseup 1
}

expect_rows() {
  local left=$1 right=$2 what=$3
  if ! "$probe" wait "$window" "$left" "$right" 5000; then
    fail "$what: expected $left and $right filled rows"
  fi
}

x_start_display 251 290 "$out_dir/xvfb-demo.log"

"$program" >"$out_dir/demo.out" 2>"$out_dir/demo.err" &
app_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1)
if [[ -z $window ]]; then
  echo "FAIL: the window did not appear"
  cat "$out_dir/demo.err"
  exit 1
fi
read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')
[[ "$width x $height" == "631 x 433" ]] || fail "the window is $width x $height, not 631 x 433"

expect_rows 5 12 "after start-up"

# Rows 1 to 3 of the left list (a click, then a Shift-press that also starts
# the drag) above row 3 of the right list.
at $left_x "$(left_row 1)"; xdotool click 1; sleep 0.1
at $left_x "$(left_row 3)"
xdotool keydown shift; xdotool mousedown 1; xdotool keyup shift; sleep 0.05
at $((left_x + 1)) "$(left_row 3)"
at $((left_x + 30)) "$(left_row 3)"
at $right_x $(($(right_row 3) - 6))
at $((right_x + 1)) $(($(right_row 3) - 6))
xdotool mouseup 1
expect_rows 2 15 "after dragging three rows to the right"

# The right list's first row back onto the left list's first row.
sleep 0.6
drag $right_x "$(right_row 1)" $left_x $(($(left_row 1) - 6))
expect_rows 3 14 "after dragging one row back"
"$probe" save "$window" "$out_dir/demo-after-drags.png" || fail "no screenshot"

xdotool mousemove --window "$window" 56 24 click 1
x_expect_clean_exit "Exit"

if ((failures > 0)); then
  echo "program output:"; cat "$out_dir/demo.out" "$out_dir/demo.err"
  exit 1
fi
echo "PASS"
