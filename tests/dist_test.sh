#!/usr/bin/env bash
# `make dist`: framewry-VERSION.tar.gz holds every committed file, and only
# those, under the one directory framewry-VERSION/, each as committed.
# Building and testing the unpacked tarball is left to the release check by
# hand (it is a whole build). Usage: dist_test.sh SOURCE_DIR; exits 77
# (skipped) outside a git checkout, as in an unpacked tarball.
set -u
src=$1
check=dist
. "$(dirname "$0")/script_check.sh"
command -v git >/dev/null 2>&1 || skip "git is not installed (apt-get install git)"
git -C "$src" rev-parse --verify -q HEAD >/dev/null 2>&1 || skip "$src is no git checkout"

version=$(sed -n 's/^project(framewry VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
tarball=$tmp/framewry-$version.tar.gz
make -s -C "$src" dist BUILD="$tmp" >"$tmp/log" 2>&1 || { cat "$tmp/log"; fail "make dist failed"; exit 1; }
[ -f "$tarball" ] || { fail "make dist made no $tarball"; exit 1; }

listed=$(tar tzf "$tarball" | grep -v '/$' | LC_ALL=C sort)
committed=$(git -C "$src" ls-tree -r --name-only HEAD | sed "s|^|framewry-$version/|" | LC_ALL=C sort)
[ "$listed" = "$committed" ] || fail "the tarball and HEAD differ:"$'\n'"$(diff <(echo "$committed") <(echo "$listed"))"

mkdir "$tmp/x" && tar xzf "$tarball" -C "$tmp/x" || fail "tar xzf failed"
for file in CMakeLists.txt Makefile framewry.1 completion/framewry.bash; do
  git -C "$src" show "HEAD:$file" | cmp -s - "$tmp/x/framewry-$version/$file" || fail "$file differs from HEAD's"
done
[ -x "$tmp/x/framewry-$version/.ci/run" ] || fail ".ci/run lost its execute bit"

finish
