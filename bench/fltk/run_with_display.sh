#!/usr/bin/env bash
# Runs a program that needs an X display on a private virtual one:
#   run_with_display.sh PROGRAM [ARGUMENTS...]
# Exits 77 (skipped) when Xvfb is missing or does not start, except in CI.
set -u

# shellcheck source=SCRIPTDIR/../../tests/support/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/x_session.sh"

x_require_tools Xvfb xdpyinfo
x_start_display 351 390 "${TMPDIR:-/tmp}/xvfb-bench-$$.log"
"$@"
