# Sourced by the shell-script tests after they set `check`, their name: a
# scratch directory $tmp removed on exit, fail to count a failed check with
# its reason, and finish to report and exit 0 only when every check passed.
tmp=$(mktemp -d "/tmp/framewry-$check-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

finish() {
  [ $failures -eq 0 ] && echo "$check: all checks passed"
  exit $((failures > 0))
}
