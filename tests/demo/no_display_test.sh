#!/usr/bin/env bash
# Without a display the demo prints one line that says it needs one and how
# to run it under xvfb-run, and exits with a non-zero status.
# Usage: no_display_test.sh PROGRAM
set -u
program=$1
output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" 2>&1)
status=$?
failures=0
if ((status == 0)); then
  echo "FAIL: the program exited with status 0 without a display"
  failures=$((failures + 1))
fi
if [[ $(printf '%s\n' "$output" | wc -l) -ne 1 ]]; then
  echo "FAIL: expected one line, got:"; printf '%s\n' "$output"
  failures=$((failures + 1))
fi
for word in display xvfb-run; do
  if [[ $output != *"$word"* ]]; then
    echo "FAIL: the message does not mention '$word': $output"
    failures=$((failures + 1))
  fi
done
((failures == 0)) && echo "PASS: $output"
exit $((failures > 0))
