# Sourced by the shell-script tests after they set `check`, their name: a
# scratch directory $tmp removed on exit, fail to count a failed check with
# its reason, skip to leave the whole test out with its reason (status 77,
# which CTest reports as skipped), not_checked to say which part was left
# out and why, and finish to report and exit 0 only when every check passed.
# `make test` repeats the "skipped" lines under CTest's summary.
tmp=$(mktemp -d "/tmp/framewry-$check-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

skip() {
  echo "skipped: $*"
  exit 77
}

not_checked() { echo "skipped in part: $*"; }

finish() {
  [ $failures -eq 0 ] && echo "$check: all checks passed"
  exit $((failures > 0))
}
