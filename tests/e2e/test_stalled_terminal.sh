#!/usr/bin/env bash
# A terminal that stops reading the program's output, then SIGTERM: the
# unsaved design is in its recovery file and the program has ended within
# about a second, however full the terminal's queue is.
# terms: xterm-256color
set -u
BIN=$(readlink -f "$1")
command -v python3 >/dev/null 2>&1 || { echo "python3 is not installed: test skipped"; exit 77; }
WORK=$(mktemp -d "${TMPDIR:-/tmp}/fw-stall.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
out=$(python3 "$(dirname "$0")/stalled_terminal.py" "$BIN" "$WORK")
echo "$out"
fails=0
check() {  # check DESCRIPTION EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAIL: $1 (expected [$2], got [$3])"; fails=$((fails + 1)); fi
}
check "ended by the signal" "143" "$(echo "$out" | sed -n 's/^exited [0-9.]* //p')"
took=$(echo "$out" | sed -n 's/^exited \([0-9.]*\) .*/\1/p')
check "within three seconds" yes "$(awk -v t="${took:-99}" 'BEGIN { print (t < 3 ? "yes" : "no") }')"
check "the design in its recovery file" "hello" "$(head -c 5 "$WORK/framewry.save" 2>/dev/null)"
[ "$fails" -eq 0 ] && echo "all checks passed" || exit 1
