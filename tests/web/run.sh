#!/usr/bin/env bash
# The browser tests: Node's test runner drives the page of `make web` in
# headless Chromium through puppeteer-core (tests/web/*.test.js).
# Usage: run.sh BUILD_DIR [SOURCE_DIR]: with SOURCE_DIR the page is built
# first (`make web`), as `make test` has it; `make test-web` has built it.
# Exits 77, which CTest reports as skipped, when emscripten, Node or
# Chromium is missing, saying which.
set -u
build=$(readlink -f "$1")
source_dir=${2:-}
here=$(dirname "$(readlink -f "$0")")

chromium=${CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
for need in "node:nodejs" "npm:npm" "emcmake:emscripten"; do
  command -v "${need%%:*}" >/dev/null 2>&1 || { echo "skipped: ${need%%:*} is not installed (apt-get install ${need#*:}), so the browser tests cannot run"; exit 77; }
done
[ -n "$chromium" ] || { echo "skipped: chromium is not installed (apt-get install chromium), so the browser tests cannot run"; exit 77; }

if [ -n "$source_dir" ]; then
  log=$(mktemp)
  # A make of its own, not a part of the one that runs the tests.
  if ! env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$source_dir" -s web BUILD="$build" JOBS="${JOBS:-4}" >"$log" 2>&1; then
    cat "$log"
    rm -f "$log"
    echo "FAIL: make web"
    exit 1
  fi
  rm -f "$log"
fi

export CHROMIUM=$chromium FRAMEWRY_BUILD=$build NODE_PATH=$build/npm/node_modules
exec node --test --test-concurrency="${WEB_TEST_JOBS:-4}" "$here"/*.test.js
