#!/usr/bin/env bash
# End-to-end test of the real window on a private virtual X display, driven
# with real (XTEST) input:
#   1. the window shows exactly what the same form renders without a screen,
#      and a mouse click on its Close button ends the program;
#   2. Tab moves the focus from the Other button to Close, Space clicks it;
#   3. the close box (the window manager's close request) closes the form;
#   4. keys, typed characters, wheel steps, clicks of each button, a
#      double-click, a drag out of the window and a window move reach the
#      form as the platform's messages, and Tab and Escape reach it too
#      instead of moving the toolkit's focus or closing the window; the
#      platform's "no drop" cursor shows as the backend's own picture; a
#      second window whose form frees itself on its close request goes away
#      while the first one keeps working;
#   5. a double-click whose first press keeps the program busy longer than
#      the double-click time is still a double-click (events carry the X
#      server's time), and a cursor set for synchronous work shows while the
#      work runs, not only once the program is idle again;
#   6. characters beyond ASCII, typed directly, through a dead key and through
#      the compose key, reach the form as their UTF-8 bytes.
# Usage: e2e_window_test.sh PROGRAM SCREEN_TOOL OUTPUT_DIR
# Exits 77 (reported as skipped) when the X tools are missing or no virtual
# display starts, except in CI (CI set), where that is a failure.
set -u

program=$1
screen_tool=$2
out_dir=$3
readonly caption='Orvex window test'

# shellcheck source=SCRIPTDIR/../support/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"

x_require_tools Xvfb xdotool xdpyinfo xwininfo
mkdir -p "$out_dir"

# Starts the program (extra arguments are passed on) with its output in
# $out_dir/$name.out and sets window to its window id.
start_app() {
  local name=$1
  shift
  app_out="$out_dir/$name.out"
  "$program" "$@" >"$app_out" 2>"$out_dir/$name.err" &
  app_pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1)
  if [[ -z $window ]]; then
    fail "$name: the window did not appear"
    cat "$out_dir/$name.err"
    return 1
  fi
  # The program prints its layout before it maps the window.
  read -r _ close_x close_y < <(grep '^close-button ' "$app_out")
  read -r _ form_w form_h < <(grep '^size ' "$app_out")
  return 0
}

# Waits up to five seconds for the program to end; checks its status and
# how the form was closed.
expect_exit() {
  local name=$1 expected_status=$2 expected_closer=$3 status
  for _ in $(seq 1 50); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$app_pid" 2>/dev/null; then
    fail "$name: the program is still running"
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null
    app_pid=
    return
  fi
  wait "$app_pid"
  status=$?
  app_pid=
  [[ $status == "$expected_status" ]] || fail "$name: exit status $status, expected $expected_status"
  grep -qx "closed by $expected_closer" "$app_out" ||
    fail "$name: expected 'closed by $expected_closer', got '$(grep '^closed by' "$app_out")'"
}

# The screen tool cannot read the pointer's picture (built without XFIXES, or
# the display lacks it): the cursor checks are skipped, except in CI.
cursor_check_cannot_run() {
  if [[ -n ${CI:-} ]]; then
    fail "cursor: the screen tool cannot read the pointer (built without XFIXES, or the display lacks it)"
  else
    echo "cursor check skipped: the screen tool cannot read the pointer"
  fi
}

# Waits up to two seconds until the pointer's picture has (with "is") or has
# not (with "is-not") the given colour at its hot spot.
wait_for_cursor() {
  local relation=$1 colour=$2 line status
  for _ in $(seq 1 20); do
    line=$("$screen_tool" cursor)
    status=$?
    if ((status == skip_status)); then
      cursor_check_cannot_run
      return 0
    fi
    if [[ $relation == is && $line == *" colour $colour" ]] ||
      [[ $relation == is-not && $line != *" colour $colour" ]]; then
      echo "$line"
      return 0
    fi
    sleep 0.1
  done
  fail "cursor: hot spot colour should $relation $colour; last seen: $line"
}

x_start_display 91 130 "$out_dir/xvfb.log"

echo "== 1. screenshot and mouse click"
"$program" --reference "$out_dir/e2e_reference.png" || fail "reference rendering failed"
if start_app click; then
  # The pointer stays off the window so that nothing reacts to it.
  xdotool mousemove 0 0
  xwininfo -id "$window" | grep -q 'Map State: IsViewable' || fail "click: window not viewable"
  "$screen_tool" grab "$window" "$out_dir/e2e_window.png" "$out_dir/e2e_reference.png" ||
    fail "click: the window does not show the form's pixels"
  echo "screenshot: $out_dir/e2e_window.png"
  xdotool mousemove --window "$window" "$close_x" "$close_y" click 1
  expect_exit click 0 "the Close button"
fi

echo "== 2. Tab and Space"
if start_app keys; then
  xdotool windowfocus --sync "$window"
  xdotool key Tab space
  expect_exit keys 0 "the Close button"
fi

echo "== 3. close box"
if start_app closebox; then
  "$screen_tool" close "$window"
  expect_exit closebox 0 "the close box"
fi

echo "== 4. input translation"
if start_app log --log; then
  xdotool windowmove --sync "$window" 200 150
  xdotool windowfocus --sync "$window"
  xdotool key a
  xdotool keydown shift key b keyup shift
  xdotool key Left F5 Next Tab Escape BackSpace Delete Home 1
  xdotool keydown ctrl key c keyup ctrl
  xdotool mousemove --window "$window" 40 60
  # F2 shows the "not allowed" picture, whose centre is on its red bar.
  xdotool key F2
  wait_for_cursor is ffd01010
  xdotool key F3
  wait_for_cursor is-not ffd01010
  # A second window that frees its form from inside its own close request.
  xdotool key F4
  second=$(timeout 10 xdotool search --sync --onlyvisible --name '^Orvex second window$' | head -n 1)
  if [[ -n $second ]]; then
    "$screen_tool" close "$second"
    for _ in $(seq 1 50); do
      grep -q '^second form freed$' "$app_out" && break
      sleep 0.1
    done
    grep -q '^second form freed$' "$app_out" || fail "second window: its form was not freed"
    xwininfo -id "$second" >/dev/null 2>&1 && fail "second window: still exists after closing"
  else
    fail "second window: did not appear"
  fi
  xdotool windowfocus --sync "$window"
  xdotool mousemove --window "$window" 40 60
  xdotool click 4 click 5 click 3
  xdotool click --repeat 2 --delay 80 1
  xdotool mousemove --window "$window" 40 70
  xdotool mousedown 1
  # Each step waits for the program, which is slow under the sanitizers, so a
  # move is handled before the next input arrives.
  sleep 0.2
  xdotool mousemove --window "$window" $((form_w / 2)) 70
  sleep 0.2
  xdotool mousemove --window "$window" $((form_w + 30)) 70
  sleep 0.3
  xdotool mouseup 1
  xdotool mousemove --window "$window" "$close_x" "$close_y" click 1
  expect_exit log 0 "the Close button"
  expected="$out_dir/log.expected"
  cat >"$expected" <<EOF
KeyDown 65
Char 97
KeyUp 65
KeyDown 16 Shift
KeyDown 66 Shift
Char 66
KeyUp 66 Shift
KeyUp 16
KeyDown 37
KeyUp 37
KeyDown 116
KeyUp 116
KeyDown 34
KeyUp 34
KeyDown 9
Char 9
KeyUp 9
KeyDown 27
Char 27
KeyUp 27
KeyDown 8
Char 8
KeyUp 8
KeyDown 46
KeyUp 46
KeyDown 36
KeyUp 36
KeyDown 49
Char 49
KeyUp 49
KeyDown 17 Ctrl
KeyDown 67 Ctrl
KeyUp 67 Ctrl
KeyUp 17
KeyDown 113
KeyUp 113
KeyDown 114
KeyUp 114
KeyDown 115
KeyUp 115
Wheel 120
Wheel -120
MouseDown Right 40 60
MouseUp Right 40 60
MouseDown Left 40 60
MouseUp Left 40 60
DblClick
MouseDown Left 40 60 Double
MouseUp Left 40 60
MouseDown Left 40 70
MouseUp Left $((form_w + 30)) 70
bounds 200 150 $form_w $form_h
EOF
  grep -E '^(Key|Char|Wheel|MouseDown|MouseUp|DblClick|bounds)' "$app_out" >"$out_dir/log.actual"
  diff -u "$expected" "$out_dir/log.actual" || fail "log: the form received other input"
  grep -q "^MouseDrag $((form_w + 30)) 70\$" "$app_out" ||
    fail "log: no drag event outside the window"
fi

echo "== 5. server time and a cursor during synchronous work"
if start_app busy --log; then
  xdotool windowfocus --sync "$window"
  xdotool mousemove --window "$window" 40 60
  xdotool key F6
  xdotool click --repeat 2 --delay 80 1
  "$screen_tool" cursor >/dev/null
  if (($? == skip_status)); then
    cursor_check_cannot_run
  else
    # The pictures of the ordinary and the hourglass cursor, shown the usual
    # way (the program returns to its loop after setting them).
    xdotool key F3
    sleep 0.3
    plain=$("$screen_tool" cursor)
    xdotool key F8
    # A picture counts once two readings in a row agree: the server may show
    # a passing one while the cursor changes.
    hourglass=$plain
    previous=
    for _ in $(seq 1 20); do
      hourglass=$("$screen_tool" cursor)
      [[ $hourglass != "$plain" && $hourglass == "$previous" ]] && break
      previous=$hourglass
      sleep 0.1
    done
    [[ $hourglass != "$plain" ]] || fail "busy: the hourglass never showed ($plain)"
    xdotool key F3
    sleep 0.3
    # Now the hourglass set at the start of two seconds of work: it must be
    # on the screen before the work is done.
    xdotool key F9
    seen=
    for _ in $(seq 1 15); do
      grep -q '^busy done$' "$app_out" && break
      [[ $("$screen_tool" cursor) == "$hourglass" ]] && seen=yes && break
      sleep 0.1
    done
    [[ -n $seen ]] || fail "busy: no hourglass while the program worked"
    for _ in $(seq 1 50); do
      grep -q '^busy done$' "$app_out" && break
      sleep 0.1
    done
    echo "cursor while busy: ${seen:-not seen} (plain: $plain; hourglass: $hourglass)"
  fi
  xdotool mousemove --window "$window" "$close_x" "$close_y" click 1
  expect_exit busy 0 "the Close button"
  grep -E '^(MouseDown|MouseUp|DblClick)' "$app_out" | head -n 5 >"$out_dir/busy.actual"
  cat >"$out_dir/busy.expected" <<EOF
MouseDown Left 40 60
MouseUp Left 40 60
DblClick
MouseDown Left 40 60 Double
MouseUp Left 40 60
EOF
  diff -u "$out_dir/busy.expected" "$out_dir/busy.actual" ||
    fail "busy: a slow first press lost the double-click"
fi

echo "== 6. typed text beyond ASCII"
# xdotool types the character through a keysym of its own; then a dead acute
# followed by e, and the compose key followed by ' and a, which X's input
# method turns into one character each. The form receives each character as
# its UTF-8 bytes, one character message a byte.
if start_app typed --log; then
  xdotool windowfocus --sync "$window"
  xdotool type --delay 80 'é'
  xdotool key --delay 80 dead_acute e Multi_key apostrophe a
  xdotool mousemove --window "$window" "$close_x" "$close_y" click 1
  expect_exit typed 0 "the Close button"
  typed=$(grep -E '^Char ' "$app_out" | tr '\n' ' ')
  expected='Char 195 Char 169 Char 195 Char 169 Char 195 Char 161 '
  [[ $typed == "$expected" ]] ||
    fail "typed: expected the UTF-8 bytes of 'é' (typed), 'é' (dead acute, e) and 'á' (compose ' a), got '$typed'"
fi

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all window checks passed"
