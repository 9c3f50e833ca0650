#!/usr/bin/env bash
# `make install` and `make uninstall` into staging directories: the program,
# its manual page and its bash and zsh completion land under PREFIX inside
# DESTDIR and nowhere else, the page is clean roff and names the project's
# version, the installed program answers its command line without a
# terminal, and uninstall takes every file away again, and every directory
# the install made, but none that was there before.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
src=$2
check=install
. "$(dirname "$0")/script_check.sh"

# The files under a directory, relative to it, one a line, sorted.
listing() { (cd "$1" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort); }

# The zsh completion goes where zsh looks on Debian: vendor-completions for
# /usr, site-functions for everything installed by hand.
for prefix in /usr/local /opt/framewry /usr; do
  zsh_dir=site-functions
  [ "$prefix" = /usr ] && zsh_dir=vendor-completions
  stage=$tmp/stage$(echo "$prefix" | tr / _)
  # A directory that was there before the install, empty, stays after the
  # uninstall; those the install made go.
  mkdir -p "$stage$prefix/share/man"
  if ! make -s -C "$src" install BUILD="$build" DESTDIR="$stage" PREFIX="$prefix" >"$tmp/log" 2>&1; then
    cat "$tmp/log"
    fail "make install PREFIX=$prefix failed"
    continue
  fi
  bin=$stage$prefix/bin/framewry
  page=$stage$prefix/share/man/man1/framewry.1
  bash_completion=$stage$prefix/share/bash-completion/completions/framewry
  zsh_completion=$stage$prefix/share/zsh/$zsh_dir/_framewry
  expected=$(printf '%s\n' "${prefix#/}/bin/framewry" "${prefix#/}/share/man/man1/framewry.1" \
    "${prefix#/}/share/bash-completion/completions/framewry" "${prefix#/}/share/zsh/$zsh_dir/_framewry" | LC_ALL=C sort)
  [ "$(listing "$stage")" = "$expected" ] || fail "PREFIX=$prefix installed: $(listing "$stage" | tr '\n' ' ')"
  [ -x "$bin" ] || fail "$bin is not executable"
  cmp -s "$page" "$src/framewry.1" || fail "$page differs from framewry.1"
  cmp -s "$bash_completion" "$src/completion/framewry.bash" || fail "$bash_completion differs from completion/framewry.bash"
  cmp -s "$zsh_completion" "$src/completion/_framewry" || fail "$zsh_completion differs from completion/_framewry"

  make -s -C "$src" uninstall BUILD="$build" DESTDIR="$stage" PREFIX="$prefix" >"$tmp/log" 2>&1 || fail "make uninstall failed: $(cat "$tmp/log")"
  [ -z "$(listing "$stage")" ] || fail "left after uninstall: $(listing "$stage" | tr '\n' ' ')"
  kept=$(d=${prefix#/}/share/man; while [ "$d" != . ]; do echo "$d"; d=$(dirname "$d"); done | LC_ALL=C sort)
  dirs=$(cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort)
  [ "$dirs" = "$kept" ] || fail "PREFIX=$prefix: directories after uninstall: $(echo $dirs), not $(echo $kept)"
done

# The manual page: it names the version set in CMakeLists.txt, has no roff
# warnings, and man shows it.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
grep -q "^\.TH FRAMEWRY 1 .*\"framewry $version\"" "$src/framewry.1" ||
  fail "framewry.1 does not name version $version in its .TH line"
if command -v groff >/dev/null 2>&1; then
  warnings=$(groff -man -ww -z "$src/framewry.1" 2>&1)
  [ -z "$warnings" ] || fail "groff warns: $warnings"
else
  not_checked "groff is not installed (apt-get install groff), so the page's roff is not checked"
fi
if command -v man >/dev/null 2>&1; then
  shown=$(MANWIDTH=80 man -l "$src/framewry.1" 2>/dev/null)
  for section in NAME SYNOPSIS OPTIONS KEYS "THE SCREEN FILE" "EXTERNAL EDITOR" "RECOVERY FILE" ENVIRONMENT; do
    printf '%s\n' "$shown" | grep -q "^$section\$" || fail "man shows no section $section"
  done
else
  not_checked "man is not installed (apt-get install man-db), so the page is not shown"
fi

# The installed program answers its command line with no terminal at all:
# standard input from /dev/null, no controlling terminal. Until the program's
# entry point hands its arguments to the command line, there is nothing to ask.
if grep -q command_line_run "$src/app/main.cpp"; then
  stage=$tmp/run
  make -s -C "$src" install BUILD="$build" DESTDIR="$stage" PREFIX=/usr >/dev/null 2>&1 || fail "make install for the run failed"
  bin=$stage/usr/bin/framewry
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  out=$(setsid timeout 10 "$bin" --version </dev/null 2>&1)
  [ $? -eq 0 ] && [ "$out" = "framewry $version" ] || fail "--version gave: $out"
  out=$(setsid timeout 10 "$bin" --help </dev/null 2>/dev/null)
  [ $? -eq 0 ] && [[ ${out%%$'\n'*} == "Usage: framewry ["* ]] || fail "--help gave: ${out%%$'\n'*}"
  err=$(setsid timeout 10 "$bin" --frobnicate </dev/null 2>&1 >/dev/null)
  status=$?
  [ $status -eq 2 ] || fail "an unknown option exited with $status"
  [ "$err" = "framewry: unknown option --frobnicate (framewry --help lists the options)" ] || fail "unknown option said: $err"
  printf 'ab\r\n' >"$tmp/small.scr"
  out=$(setsid timeout 10 "$bin" --export --ascii "$tmp/small.scr" </dev/null)
  [ $? -eq 0 ] && [ "$out" = "$(printf 'ab                  \n                    \n                    ')" ] || fail "--export gave: $out"
else
  not_checked "app/main.cpp does not call command_line_run yet, so the installed program's own answers are not checked"
fi

finish
