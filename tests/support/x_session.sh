# shellcheck shell=bash
# Plumbing shared by the end-to-end tests that drive a program on a private
# virtual X display. Sourced by those scripts, which run under `set -u`.
# Each test scans its own range of display numbers, so that CTest can run
# several of them at the same time without them racing for one display.

# CTest reports this exit status as skipped (SKIP_RETURN_CODE).
readonly skip_status=77

# x_cannot_run REASON: a test that cannot run is skipped on a developer's
# machine, but fails in CI (the CI environment variable set), where every tool
# is installed and a skip would hide a broken set-up.
x_cannot_run() {
  if [[ -n ${CI:-} ]]; then
    echo "FAIL (CI): $*"
    exit 1
  fi
  echo "SKIP: $*"
  exit "$skip_status"
}

# The program under test and the X server; the exit trap ends both, so that
# a failed or interrupted test leaves nothing running.
app_pid=
xvfb_pid=
failures=0

x_cleanup() {
  if [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
  fi
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
}
trap x_cleanup EXIT

# Counts a failed check; the test goes on so that one run shows every fault.
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# x_expect_clean_exit WHAT: waits up to five seconds for the program under
# test to end after WHAT (a close request, an Exit button) and checks that it
# ended with status 0.
x_expect_clean_exit() {
  local status=
  for _ in $(seq 1 50); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      wait "$app_pid"; status=$?; app_pid=
      break
    fi
    sleep 0.1
  done
  if [[ -z $status ]]; then
    fail "the program is still running after $*"
  elif [[ $status -ne 0 ]]; then
    fail "the program ended with status $status"
  fi
}

# x_require_tools TOOL...: the test cannot run when one of the tools is missing.
x_require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      x_cannot_run "$tool is not installed (Debian packages: xvfb xdotool x11-utils)"
    fi
  done
}

# x_start_display FIRST LAST LOGFILE: starts Xvfb on the first display number
# in FIRST..LAST that is free and answers, and exports DISPLAY. A number whose
# server does not come up is given up and the next one tried, since another
# server may have taken it between the lock check and the start. The test
# cannot run when no display could be started.
x_start_display() {
  local first=$1 last=$2 log=$3 n
  for n in $(seq "$first" "$last"); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 50); do
      # An answer while our server has exited comes from another test's
      # server that took the number first: try the next number.
      if xdpyinfo -display ":$n" >/dev/null 2>&1 && sleep 0.2 && kill -0 "$xvfb_pid" 2>/dev/null; then
        export DISPLAY=":$n"
        echo "Xvfb on $DISPLAY"
        return 0
      fi
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
  done
  x_cannot_run "no Xvfb display could be started (see $log)"
}
