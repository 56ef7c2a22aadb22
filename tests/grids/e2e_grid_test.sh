#!/usr/bin/env bash
# End-to-end test of the grid in a real window on a private virtual X display,
# driven with real (XTEST) input: a click moves the current cell, dragging a
# column border in the header row resizes the column, a second click on the
# current cell opens the editor, typed text reaches the cell when Enter closes
# it, the scroll bar's arrow scrolls, and Escape closes the form.
# Usage: e2e_grid_test.sh PROGRAM OUTPUT_DIR
# Exits 77 (reported as skipped) when the X tools are missing.
set -u

program=$1
out_dir=$2
readonly skip_status=77
readonly caption='Orvex grid test'
# The grid's client origin inside the window.
readonly gx=10 gy=10

for tool in Xvfb xdotool xdpyinfo; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (Debian packages: xvfb xdotool x11-utils)"
    exit "$skip_status"
  fi
done

mkdir -p "$out_dir"
xvfb_pid=
app_pid=
failures=0

cleanup() {
  if [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
  fi
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

start_display() {
  local n
  for n in $(seq 131 170); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$out_dir/xvfb-grid.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 50); do
      if xdpyinfo -display ":$n" >/dev/null 2>&1; then
        export DISPLAY=":$n"
        return 0
      fi
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
  done
  return 1
}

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

if ! start_display; then
  echo "SKIP: no virtual display could be started"
  exit "$skip_status"
fi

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
if kill -0 "$app_pid" 2>/dev/null; then fail "the program is still running"; fi

if ((failures > 0)); then
  echo "program output:"; cat "$out_dir/grid.out"; cat "$out_dir/grid.err"
  exit 1
fi
echo "PASS"
