#!/bin/sh
# Runs a window test binary on a virtual X server of its own. Without xvfb-run (scripts/setup
# installs it) the test is skipped with status 77; a server or window that cannot be had fails.
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "skipped: xvfb-run is not installed on this machine (scripts/setup installs it)"
    exit 77
fi
# The test suite runs on SDL's dummy video driver; this test needs the real one.
unset WAYLAND_DISPLAY
here=$(cd "$(dirname "$0")" && pwd)
export LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# -a looks for a free display from -n up; starting from one of our own keeps two test runs on one
# machine from reaching for the same number at once.
exec xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1600x1200x24 -nolisten tcp" env SDL_VIDEODRIVER=x11 "$@"
