#!/usr/bin/env bash
# End-to-end test of the grid in a real window on a private virtual X display,
# driven with real (XTEST) input: a click moves the current cell, dragging a
# column border in the header row resizes the column, a second click on the
# current cell opens the editor, typed text reaches the cell when Enter closes
# it, the scroll bar's arrow scrolls, and Escape closes the form.
# Usage: e2e_grid_test.sh PROGRAM OUTPUT_DIR
# Exits 77 (reported as skipped) when the X tools are missing or no virtual
# display starts, except in CI (CI set), where that is a failure.
set -u

program=$1
out_dir=$2
readonly caption='Orvex grid test'
# The grid's client origin inside the window.
readonly gx=10 gy=10

# shellcheck source=SCRIPTDIR/../support/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"

x_require_tools Xvfb xdotool xdpyinfo
mkdir -p "$out_dir"

# Waits up to three seconds for a line in the program's output.
expect_line() {
  local line=$1
  for _ in $(seq 1 30); do
    grep -qxF "$line" "$out_dir/grid.out" && return 0
    sleep 0.1
  done
  fail "expected the line '$line'"
}

# Moves the pointer to a grid client point.
at() { xdotool mousemove --window "$window" $((gx + $1)) $((gy + $2)); }

x_start_display 131 170 "$out_dir/xvfb-grid.log"

"$program" >"$out_dir/grid.out" 2>"$out_dir/grid.err" &
app_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1)
if [[ -z $window ]]; then
  echo "FAIL: the window did not appear"
  cat "$out_dir/grid.err"
  exit 1
fi
xdotool windowfocus --sync "$window"

# Cell (2,2) covers x 130..193, y 50..73.
at 150 60; xdotool click 1
expect_line "current 2,2"

# The border after column 1 is at x 129 in the header row.
at 129 10; sleep 0.2
xdotool mousedown 1; at 140 10; at 159 12; xdotool mouseup 1
expect_line "colwidth 1 94"

# Column 2 now starts at 160: a press on the current cell opens the editor.
sleep 0.7
at 180 60; xdotool click 1
sleep 0.2
xdotool type --delay 50 "hi"
xdotool key Return
expect_line "edit 2,2 hi"

# The vertical scroll bar's down arrow: x 284..299, its last 16 pixels of 184.
at 291 176; xdotool click 1
expect_line "topleft 1,2"

xdotool key Escape
expect_line "closed"
for _ in $(seq 1 30); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then
  fail "the program is still running"
else
  wait "$app_pid"
  status=$?
  app_pid=
  ((status == 0)) || fail "the program ended with exit status $status"
fi

if ((failures > 0)); then
  echo "program output:"; cat "$out_dir/grid.out"; cat "$out_dir/grid.err"
  exit 1
fi
echo "PASS"
