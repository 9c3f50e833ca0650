#!/usr/bin/env bash
# A machine without GoogleTest: a scratch build configured as if it were
# missing still configures and builds the program, says in one line that the
# tests are left out and which package brings them, and `make test` there
# stops with that line.
# Usage: configure_test.sh SOURCE_DIR
set -u
src=$1
check=configure
. "$(dirname "$0")/script_check.sh"

build=$tmp/build
# The nested makes below are makes of their own: a jobserver of the make that
# runs the tests (make -j8 test) would only add a warning to what they say.
unset MAKEFLAGS MFLAGS MAKELEVEL
line="GoogleTest not found: the tests are left out (apt-get install libgtest-dev brings them)"
if ! cmake -S "$src" -B "$build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$tmp/configure.log" 2>&1; then
  cat "$tmp/configure.log"
  fail "configure without GoogleTest failed"
  finish
fi
said=$(grep -c "GoogleTest" "$tmp/configure.log")
[ "$said" = 1 ] || fail "configure named GoogleTest on $said lines, not 1: $(grep GoogleTest "$tmp/configure.log")"
grep -qxF -- "$line" "$tmp/configure.log" || fail "configure did not say: $line"

make -s -C "$src" framewry BUILD="$build" >"$tmp/build.log" 2>&1 || fail "make framewry failed: $(tail -5 "$tmp/build.log")"
version=$("$build/framewry" --version 2>&1)
[[ $version == "framewry "* ]] || fail "the program built without GoogleTest says: $version"

make -s -C "$src" test BUILD="$build" >"$tmp/test.log" 2>&1
status=$?
[ $status -ne 0 ] || fail "make test without GoogleTest succeeded"
[ "$(head -n 1 "$tmp/test.log")" = "$line" ] || fail "make test said: $(head -n 3 "$tmp/test.log")"
[ -z "$(find "$build" -name framewry_tests -type f)" ] || fail "the unit tests were built"

finish
