#!/usr/bin/env bash
# Figures of the real demo program on a private virtual X display, and the
# picture of a drag in progress for the README. Not a test: it prints times.
#
#   start to first frame  from just before the program is started until the
#                         window's pixels first show both lists filled (5 and
#                         12 rows), read by polling the window every 2 ms
#   drop of 10 rows       rows 1-10 of the right list dragged onto the left
#                         one; from just before `xdotool mouseup` until the
#                         window shows the right list with 2 rows (the time
#                         xdotool itself takes is printed beside it)
#   drop in the program   the same drop with the program run under strace:
#                         from its reading the release from the X connection
#                         to its last write of the new frame (strace slows
#                         the program down a little)
#
# Usage: demo_figures.sh PROGRAM PROBE OUTPUT_DIR [RUNS]
# Writes OUTPUT_DIR/demo-dragging.png: rows 2 and 4 of the left list dragged
# over the right list, its indicator line showing above row 4.
set -u

program=$1
probe=$2
out_dir=$3
runs=${4:-5}
readonly caption='Drag and Drop using a TReportListView Control'
# Window coordinates of the middle of the lists' data rows (as in
# e2e_demo_test.sh).
readonly left_x=60 right_x=382
left_row() { echo $((104 + 2 + 21 + ($1 - 1) * 21 + 10)); }
right_row() { echo $((104 + 2 + 21 + ($1 - 1) * 19 + 9)); }

# shellcheck source=SCRIPTDIR/../support/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"
x_require_tools Xvfb xdotool xdpyinfo
mkdir -p "$out_dir"
x_start_display 211 250 "$out_dir/xvfb-figures.log"

at() { xdotool mousemove --window "$window" "$1" "$2"; sleep 0.05; }
ms() { echo "scale=1; ($1) / 1000000" | bc; }

# start_program [TRACE_FILE]: starts the program (under strace when a trace
# file is given) and waits for its first complete frame.
start_program() {
  local t0
  t0=$(date +%s%N)
  if [[ -n ${1:-} ]]; then
    strace -ttt -e trace=read,recvmsg,write,writev -o "$1" "$program" >/dev/null 2>&1 &
  else
    "$program" >/dev/null 2>&1 &
  fi
  app_pid=$!
  first_frame=$("$probe" wait "name=$caption" 5 12 10000 "$t0" | sed -n 's/.* after \(.*\) ms/\1/p')
  window=$(xdotool search --onlyvisible --name "^$caption\$" | head -n 1)
}

# Ends the program; under strace the program itself, after which strace
# ends by itself.
stop_program() {
  local traced
  traced=$(pgrep -P "$app_pid" 2>/dev/null)
  kill ${traced:-$app_pid} 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=
}

# Milliseconds from the first read of X input after SINCE (wall-clock
# seconds) to the last write before the next input.
handled_ms() {
  awk -v since="$2" '
    $1 < since { next }
    !start && /^[0-9.]+ (recvmsg|read)\(/ && !/= -1/ { start = $1; next }
    start && /^[0-9.]+ (recvmsg|read)\(/ && !/= -1/ { exit }
    start && /^[0-9.]+ (writev|write)\(/ { last = $1 }
    END { if (start && last) printf "%.1f", (last - start) * 1000; else printf "?" }' "$1"
}

trace=
command -v strace >/dev/null 2>&1 && trace="$out_dir/demo-strace.txt"

# Rows 1 to 10 of the right list dragged onto the left list and released
# there; t0 and t1 are the wall-clock times before and after the release.
drop_ten_rows() {
  at $right_x "$(right_row 1)"; xdotool click 1; sleep 0.1
  at $right_x "$(right_row 10)"
  xdotool keydown shift; xdotool mousedown 1; xdotool keyup shift; sleep 0.05
  at $((right_x + 1)) "$(right_row 10)"
  at $((right_x + 30)) "$(right_row 10)"
  at $left_x $(($(left_row 2) - 6))
  at $((left_x + 1)) $(($(left_row 2) - 6))
  sleep 0.3
  t0=$(date +%s%N)
  xdotool mouseup 1
  t1=$(date +%s%N)
}

for run in $(seq 1 "$runs"); do
  start_program
  drop_ten_rows
  drop=$("$probe" wait "$window" -1 2 5000 "$t0" | sed -n 's/.* after \(.*\) ms/\1/p')
  stop_program
  echo "run $run: start to first frame ${first_frame:-?} ms; drop of 10 rows ${drop:-?} ms" \
       "(xdotool mouseup took $(ms $((t1 - t0))) ms)"
  if [[ -n $trace ]]; then
    start_program "$trace"
    drop_ten_rows
    "$probe" wait "$window" -1 2 5000 >/dev/null
    stop_program
    echo "run $run: drop of 10 rows in the program $(handled_ms "$trace" "${t0:0:-9}.${t0: -9}") ms"
  fi
done

# The picture: rows 2 and 4 of the left list over row 4 of the right list.
start_program
at $left_x "$(left_row 2)"; xdotool click 1; sleep 0.1
at $left_x "$(left_row 4)"
xdotool keydown ctrl; xdotool mousedown 1; xdotool keyup ctrl; sleep 0.05
at $((left_x + 1)) "$(left_row 4)"
at $((left_x + 30)) "$(left_row 4)"
at $right_x $(($(right_row 4) - 6))
at $((right_x + 1)) $(($(right_row 4) - 6))
sleep 0.3
"$probe" indicator "$window"
"$probe" save "$window" "$out_dir/demo-dragging.png" && echo "picture: $out_dir/demo-dragging.png"
xdotool mouseup 1
stop_program
