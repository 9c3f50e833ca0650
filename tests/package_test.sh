#!/usr/bin/env bash
# The Debian package: CPack builds it from the install rules; its file list,
# owners and modes are the hand-written ones below; its control fields name
# the project's version and the dependencies of the program as linked; its
# files are the sources' own (the manual page and changelog compressed); the
# program it carries runs; and dpkg installs it into a scratch root and
# removes every file again. The real system is never touched.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR. Exits 77 (skipped) without
# dpkg-deb or dpkg-shlibdeps (dpkg-dev).
set -u
build=$1
src=$2
check=package
. "$(dirname "$0")/script_check.sh"
for tool in dpkg-deb dpkg-shlibdeps dpkg cpack; do
  command -v $tool >/dev/null 2>&1 || skip "$tool is missing (apt-get install dpkg-dev)"
done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb=$tmp/out/framewry_${version}-1_${arch}.deb
if ! (cd "$build" && cpack -G DEB -B "$tmp/out") >"$tmp/log" 2>&1; then
  cat "$tmp/log"
  fail "cpack -G DEB failed"
  exit 1
fi
[ -f "$deb" ] || { fail "no $deb; cpack made: $(ls "$tmp/out")"; exit 1; }

# Modes, owners and names; sizes and dates vary.
contents=$(dpkg-deb -c "$deb" | awk '{print $1, $2, $6}')
expected='drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/framewry
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/bash-completion/
drwxr-xr-x root/root ./usr/share/bash-completion/completions/
-rw-r--r-- root/root ./usr/share/bash-completion/completions/framewry
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/framewry/
-rw-r--r-- root/root ./usr/share/doc/framewry/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/framewry/copyright
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
-rw-r--r-- root/root ./usr/share/man/man1/framewry.1.gz
drwxr-xr-x root/root ./usr/share/zsh/
drwxr-xr-x root/root ./usr/share/zsh/vendor-completions/
-rw-r--r-- root/root ./usr/share/zsh/vendor-completions/_framewry'
[ "$(printf '%s\n' "$contents" | LC_ALL=C sort)" = "$(printf '%s\n' "$expected" | LC_ALL=C sort)" ] ||
  fail "dpkg-deb -c shows:"$'\n'"$contents"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
while IFS='|' read -r name want; do
  [ "$(field "$name")" = "$want" ] || fail "$name is '$(field "$name")', not '$want'"
done <<FIELDS
Package|framewry
Version|$version-1
Architecture|$arch
Section|text
Priority|optional
Maintainer|Framewry developers <dev@framewry.invalid>
FIELDS
summary=$(field Description | head -n 1)
[ "$summary" = "designer of text-mode screens from code page 437 box-drawing characters" ] ||
  fail "Description starts: $summary"
# The dependencies are the program's shared libraries: the C library
# always, ncursesw only where it is not linked in; none at all for a program
# linked statically as a whole.
depends=$(field Depends)
needed=$(objdump -p "$build/framewry" 2>/dev/null | awk '$1 == "NEEDED" {print $2}')
if [ -z "$needed" ]; then
  [ -z "$depends" ] || fail "the program needs no shared library, yet Depends names: $depends"
elif ! printf '%s\n' "$depends" | grep -Eq '(^|, )libc6( |,|$)'; then
  fail "Depends lacks libc6: $depends"
elif printf '%s\n' "$needed" | grep -q '^libncursesw'; then
  printf '%s\n' "$depends" | grep -q 'libncursesw' || fail "the program links libncursesw, Depends does not name it: $depends"
else
  printf '%s\n' "$depends" | grep -q 'ncurses\|tinfo' && fail "curses is linked in, yet Depends names it: $depends"
fi

# The files, unpacked: the sources' own, and a program that runs.
x=$tmp/x
dpkg-deb -x "$deb" "$x" || fail "dpkg-deb -x failed"
zcat "$x/usr/share/man/man1/framewry.1.gz" | cmp -s - "$src/framewry.1" || fail "the packaged manual page is not framewry.1"
zcat "$x/usr/share/doc/framewry/changelog.gz" | cmp -s - "$src/CHANGELOG.md" || fail "the packaged changelog is not CHANGELOG.md"
cmp -s "$x/usr/share/doc/framewry/copyright" "$src/packaging/copyright" || fail "the packaged copyright is not packaging/copyright"
cmp -s "$x/usr/share/bash-completion/completions/framewry" "$src/completion/framewry.bash" || fail "the packaged bash completion differs"
cmp -s "$x/usr/share/zsh/vendor-completions/_framewry" "$src/completion/_framewry" || fail "the packaged zsh completion differs"
out=$(setsid timeout 10 "$x/usr/bin/framewry" --version </dev/null 2>&1)
[ "$out" = "framewry $version" ] || fail "the packaged program's --version gave: $out"
if command -v man >/dev/null 2>&1; then
  MANWIDTH=80 man -l "$x/usr/share/man/man1/framewry.1.gz" 2>/dev/null | grep -q '^NAME$' || fail "man shows no NAME in the packaged page"
else
  not_checked "man is not installed (apt-get install man-db), so the packaged page is not shown"
fi

# dpkg itself, into a scratch root with a database of its own: install, the
# files it records, then removal leaves nothing but that database.
root=$tmp/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
as=()
[ "$(id -u)" = 0 ] || as=(--force-not-root)
# The scratch root has no C library package, hence --force-depends.
dpkg=(dpkg "${as[@]}" --root="$root" --log=/dev/null)
if "${dpkg[@]}" --force-depends -i "$deb" >"$tmp/log" 2>&1; then
  files=$(cd "$root" && find usr -type f | LC_ALL=C sort)
  want=$(printf '%s\n' "$expected" | awk '$1 ~ /^-/ {sub(/^\.\//, "", $3); print $3}' | LC_ALL=C sort)
  [ "$files" = "$want" ] || fail "dpkg --root installed: $(echo $files)"
  [ "$("${dpkg[@]}" -s framewry 2>/dev/null | sed -n 's/^Status: //p')" = "install ok installed" ] ||
    fail "dpkg does not list framewry as installed"
  "${dpkg[@]}" -r framewry >"$tmp/log" 2>&1 || fail "dpkg -r failed: $(cat "$tmp/log")"
  left=$(cd "$root" && find . -mindepth 1 -not -path './var/lib/dpkg*' -not -path ./var/lib -not -path ./var)
  [ -z "$left" ] || fail "left after dpkg -r: $(echo $left)"
else
  fail "dpkg --root -i failed: $(cat "$tmp/log")"
fi

finish
