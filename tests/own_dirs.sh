#!/usr/bin/env bash
# Runs one test (the command and its arguments) with a home, a temporary
# directory and a working directory of its own, made afresh and removed
# after it: nothing the user keeps in theirs (a framewry.save of an earlier
# run, which the program names at start) can change what the test sees.
# CTest runs every test but the unit tests through it; those make their own
# (tests/own_dirs.cpp).
set -u
# The toolchains rustup keeps under the home, and npm's cache of the
# browser page's packages, stay reachable.
export RUSTUP_HOME=${RUSTUP_HOME:-$HOME/.rustup} CARGO_HOME=${CARGO_HOME:-$HOME/.cargo}
export npm_config_cache=${npm_config_cache:-$HOME/.npm}
base=$(mktemp -d "${TMPDIR:-/tmp}/framewry-test.XXXXXX") || exit 1
mkdir "$base/home" "$base/tmp" "$base/work"
(cd "$base/work" && HOME="$base/home" TMPDIR="$base/tmp" exec "$@")
status=$?
chmod -R u+rwx "$base" 2>/dev/null
rm -rf "$base"
exit $status
