#!/usr/bin/env bash
# End-to-end test of the FLTK example program (two report lists among the
# program's own widgets) on a private virtual X display, driven with real
# (XTEST) input:
#   1. the lists fill their places in the window and show 5 and 12 rows;
#   2. a click on the Name header sorts the left list, a second click sorts
#      it the other way;
#   3. keys typed while the filter input or the button has the focus do not
#      reach the lists; Tab moves the focus from the input into the left list, and a
#      cursor key then moves its current row; Tab goes on to the right list
#      and Shift+Tab back;
#   4. a click, a Ctrl+click and a drag move two rows to the right list, the
#      right list showing its inter-row indicator on the way;
#      a click on the right list takes the focus: Down then moves its row;
#      Escape during a drag cancels it and does not close the window;
#   5. typing into the filter input hides the rows that do not match, in both lists;
#   6. widening the window widens both lists alike;
#   7. the program's own Export button still opens its file chooser;
#   8. closing the window ends the program with status 0;
#   9. a click on the header of a long list shows the hourglass while the
#      list sorts, and the ordinary cursor again afterwards.
# Usage: e2e_fltk_example_test.sh PROGRAM PROBE SCREEN_TOOL OUTPUT_DIR
# Exits 77 (reported as skipped) when the X tools are missing or no virtual
# display starts, except in CI (CI set), where that is a failure.
set -u

program=$1
probe=$2
screen_tool=$3
out_dir=$4
readonly caption='Report lists in an FLTK window'

# The example's layout in a 640 x 400 window: the lists below the filter bar,
# side by side, with their header rows at y 47..66.
readonly list_top=45 list_height=345
readonly left_x=10 right_x=325 list_width=305
left_list() { echo "$left_x $list_top $list_width $list_height"; }
right_list() { echo "$right_x $list_top $list_width $list_height"; }
row_y() { echo $((list_top + 2 + 21 + ($1 - 1) * 21 + 10)); }

# shellcheck source=SCRIPTDIR/../support/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"

x_require_tools Xvfb xdotool xdpyinfo
mkdir -p "$out_dir"
# In the sanitizer build, the libraries under FLTK's own widgets and file
# chooser are not ours to check for leaks.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "${BASH_SOURCE[0]}")/toolkit_leaks.supp"

at() { xdotool mousemove --window "$window" "$1" "$2"; sleep 0.05; }
click_at() { at "$1" "$2"; xdotool click 1; sleep 0.1; }

# The screen tool cannot read the pointer's picture: the cursor check is
# skipped, except in CI.
cursor_check_cannot_run() {
  if [[ -n ${CI:-} ]]; then
    fail "cursor: the screen tool cannot read the pointer (built without XFIXES, or the display lacks it)"
  else
    echo "cursor check skipped: the screen tool cannot read the pointer"
  fi
}

# expect_rows LEFT RIGHT WHAT: the lists show that many filled rows.
expect_rows() {
  # shellcheck disable=SC2046
  "$probe" wait-rows "$window" $(left_list) "$1" 3000 || fail "$3: the left list should show $1 rows"
  # shellcheck disable=SC2046
  "$probe" wait-rows "$window" $(right_list) "$2" 3000 || fail "$3: the right list should show $2 rows"
}

# The background of a selected row, as the example sets the lists' colours.
readonly selected=EDBA94
left_colours() { "$probe" row-colours "$window" $left_x $list_top 5 | tr '\n' ' '; }
both_colours() { left_colours; "$probe" row-colours "$window" $right_x $list_top 12 | tr '\n' ' '; }
# selected_row left|right: the first of the list's first five rows that shows
# as selected, or "none".
selected_row() {
  local x=$left_x
  [[ $1 == right ]] && x=$right_x
  "$probe" row-colours "$window" $x $list_top 5 | awk -v s=$selected '$1 == s { print NR; found = 1; exit } END { if (!found) print "none" }'
}

x_start_display 311 350 "$out_dir/xvfb-fltk-example.log"

"$program" --seed 11 --rows-left 5 --rows-right 12 >"$out_dir/example.out" 2>"$out_dir/example.err" &
app_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1)
if [[ -z $window ]]; then
  echo "FAIL: the window did not appear"
  cat "$out_dir/example.err"
  exit 1
fi

echo "== 1. the lists fill their places"
expect_rows 5 12 "after start-up"
# Along the lists' top and bottom borders.
for y in $list_top $((list_top + 1)) $((list_top + list_height - 2)) $((list_top + list_height - 1)); do
  spans=$("$probe" spans "$window" "$y")
  [[ $spans == "10-315 325-630 " ]] || fail "line $y: the lists cover '$spans', not 10-315 and 325-630"
done

echo "== 2. a header click sorts"
# shellcheck disable=SC2046
"$probe" features "$window" $(left_list) >"$out_dir/unsorted.rows"
header_y=$((list_top + 2 + 10))
click_at 90 $header_y
sleep 0.7
# shellcheck disable=SC2046
"$probe" features "$window" $(left_list) >"$out_dir/sorted.rows"
click_at 90 $header_y
sleep 0.7
# shellcheck disable=SC2046
"$probe" features "$window" $(left_list) >"$out_dir/resorted.rows"
"$probe" same-rows "$out_dir/unsorted.rows" "$out_dir/sorted.rows" 2>/dev/null &&
  fail "the first header click left the rows as they were"
"$probe" same-rows "$out_dir/sorted.rows" "$out_dir/resorted.rows" reversed ||
  fail "the second header click should give the rows in the reverse order"

echo "== 3. keys and Tab"
# The header click gave the list the focus; a click on the input takes it back.
click_at 200 22
before=$(left_colours)
[[ $before != *$selected* ]] || fail "a row of the left list is selected before any key ($before)"
both_before=$(both_colours)
# Page Down is a cursor key for the lists. The input uses it; the button
# (Shift+Tab leads round to it) does not, and FLTK offers it to the other
# widgets as a shortcut.
xdotool key Next; sleep 0.3
[[ $(both_colours) == "$both_before" ]] || fail "a key typed into the filter input reached a list"
xdotool key shift+Tab; sleep 0.2
xdotool key Next; sleep 0.3
[[ $(both_colours) == "$both_before" ]] || fail "a key typed on the Export button reached a list"
xdotool key Tab; sleep 0.2
xdotool key Tab; sleep 0.2
# The first cursor key selects the current row, the next moves it down.
xdotool key Down; sleep 0.3
first_key=$(selected_row left)
xdotool key Down; sleep 0.3
second_key=$(selected_row left)
if [[ $first_key == none || $second_key != $((first_key + 1)) ]]; then
  fail "Tab, Down, Down: the left list's current row should move down by one ($first_key, then $second_key)"
fi
# Tab at the left list's only control leads on to the right list, Shift+Tab
# back again.
xdotool key Tab; sleep 0.2
xdotool key Down; sleep 0.3
[[ $(selected_row right) != none ]] || fail "Tab, Down: no row of the right list became the current one"
xdotool key shift+Tab; sleep 0.2
xdotool key Down; sleep 0.3
[[ $(selected_row left) == $((second_key + 1)) ]] ||
  fail "Shift+Tab, Down: the left list's current row should be $((second_key + 1)), not $(selected_row left)"

echo "== 4. Ctrl+click and a drag move two rows"
sleep 0.7
click_at 60 "$(row_y 1)"
sleep 0.6
at 60 "$(row_y 3)"
xdotool keydown ctrl; xdotool mousedown 1; xdotool keyup ctrl; sleep 0.05
at 61 "$(row_y 3)"
at 90 "$(row_y 3)"
at 380 $(($(row_y 3) - 6))
at 381 $(($(row_y 3) - 6))
# The right list's red line lies between its rows 2 and 3 (rows end on lines
# 2 + 21 * (row + 1) of the list).
# shellcheck disable=SC2046
indicator=$("$probe" indicator "$window" $(right_list))
read -r indicator_line _ <<<"$indicator"
if [[ -z $indicator_line ]] || ((indicator_line < 62 || indicator_line > 68)); then
  fail "during the drag the right list's indicator should lie between rows 2 and 3 (lines: '$indicator')"
fi
xdotool mouseup 1
expect_rows 3 14 "after dragging two rows to the right"

echo "== 4b. a click on the other list takes the focus"
sleep 0.7
click_at 380 "$(row_y 1)"
xdotool key Down; sleep 0.3
[[ $(selected_row right) == 2 ]] ||
  fail "click on the right list's row 1, Down: its row 2 should be the current one, not $(selected_row right)"

echo "== 4c. Escape cancels a drag and leaves the window open"
sleep 0.7
at 60 "$(row_y 1)"
xdotool mousedown 1; sleep 0.05
at 61 "$(row_y 1)"
at 90 "$(row_y 1)"
at 380 "$(row_y 2)"
xdotool key Escape; sleep 0.2
at 381 "$(row_y 2)"
xdotool mouseup 1
sleep 0.3
kill -0 "$app_pid" 2>/dev/null || fail "Escape during a drag closed the program's window"
expect_rows 3 14 "after a drag cancelled with Escape"

echo "== 5. filtering"
click_at 200 22
xdotool type --delay 50 "zzz"
expect_rows 1 1 "with a filter nothing matches (the filter-empty message only)"
xdotool key BackSpace BackSpace BackSpace
expect_rows 3 14 "with the filter cleared"
xdotool type --delay 50 "Smith"
sleep 0.5
# shellcheck disable=SC2046
left=$("$probe" rows "$window" $(left_list))
# shellcheck disable=SC2046
right=$("$probe" rows "$window" $(right_list))
((left + right > 0 && left + right < 17)) || fail "filtering by Smith shows $left and $right rows"
xdotool key ctrl+a BackSpace
expect_rows 3 14 "with the filter cleared again"

echo "== 6. a wider window widens both lists"
xdotool windowsize "$window" 940 400
sleep 0.5
spans=$("$probe" spans "$window" $((list_top + 1)))
read -r left_span right_span rest <<<"$spans"
left_w=$((${left_span#*-} - ${left_span%-*}))
right_w=$((${right_span#*-} - ${right_span%-*}))
if [[ -n $rest || ${right_span#*-} != 930 || $left_w -lt 450 || $((left_w - right_w)) -gt 1 || $((right_w - left_w)) -gt 1 ]]; then
  fail "after widening, the lists cover '$spans'"
fi
"$probe" save "$window" "$out_dir/fltk-example.png" || fail "no screenshot"

echo "== 7. the program's own button"
at 860 22
xdotool click 1
chooser=$(timeout 10 xdotool search --sync --onlyvisible --name "^Export the left list\$" | head -n 1)
if [[ -z $chooser ]]; then
  fail "the Export button opened no file chooser"
else
  # Without a window manager the keys go to the window under the pointer.
  xdotool mousemove --window "$chooser" 20 20; sleep 0.2
  xdotool key Escape
  sleep 0.5
  ! xdotool search --onlyvisible --name "^Export the left list\$" >/dev/null || fail "the file chooser did not close"
fi

echo "== 8. closing the window"
"$screen_tool" close "$window" || fail "the close request could not be sent"
x_expect_clean_exit "its window was closed"

echo "== 9. the hourglass while a long list sorts"
"$screen_tool" cursor >/dev/null
if (($? == skip_status)); then
  cursor_check_cannot_run
else
  "$program" --seed 3 --rows-left 3000000 --rows-right 1 >"$out_dir/busy.out" 2>"$out_dir/busy.err" &
  app_pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1)
  if [[ -z $window ]]; then
    fail "busy: the window did not appear"
  else
    at 90 "$header_y"
    sleep 0.3
    plain=$("$screen_tool" cursor)
    xdotool click 1
    seen=
    for _ in $(seq 1 40); do
      current=$("$screen_tool" cursor)
      if [[ $current != "$plain" ]]; then seen=$current; break; fi
      sleep 0.05
    done
    [[ -n $seen ]] || fail "busy: no other cursor showed while the list sorted"
    back=
    for _ in $(seq 1 100); do
      [[ $("$screen_tool" cursor) == "$plain" ]] && back=yes && break
      sleep 0.1
    done
    [[ -n $back ]] || fail "busy: the cursor did not come back after the sort"
    echo "cursor while sorting: ${seen:-not seen} (plain: $plain)"
    "$screen_tool" close "$window"
    for _ in $(seq 1 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    wait "$app_pid" 2>/dev/null
    app_pid=
  fi
fi

if ((failures > 0)); then
  echo "program output:"; cat "$out_dir/example.out" "$out_dir/example.err"
  exit 1
fi
echo "PASS"
