#!/usr/bin/env bash
# The exported source code in a real program: each design is exported for
# LANGUAGE, pasted into a small program that prints the rows one a line, and
# built or run with the machine's own toolchain (warnings as errors where the
# toolchain has them). What the program prints must be `framewry --export`'s
# text byte for byte; for c-cp437 the program writes the array's bytes with
# CR LF after each row, which must be the screen file itself. Exits 77
# (skipped) when the toolchain is missing.
# Usage: export_programs_test.sh FRAMEWRY FIXTURES LANGUAGE
# LANGUAGE: c, c-cp437, python, rust, go or javascript.
set -u
framewry=$1
fixtures=$2
language=$3
check=export
. "$(dirname "$0")/script_check.sh"

# need TOOL PACKAGE: skips the test, naming the Debian package, without TOOL.
need() {
  command -v "$1" >/dev/null 2>&1 || skip "$1 is not installed (apt-get install $2), so the $language export cannot be tried"
}

# Every code a screen file can hold but LF, in rows of 78: CR and ^Z inside
# rows, 255 too, and the last row filled with dots.
all_codes() {
  local codes=() b
  for ((b = 1; b <= 255; ++b)); do
    ((b == 10)) || codes+=("$(printf '\\x%02X' "$b")")
  done
  local row=0 col=0 line=""
  for b in "${codes[@]}"; do
    line+=$b
    if ((++col == 78)); then
      printf "$line\\r\\n"
      line="" col=0 row=$((row + 1))
    fi
  done
  while ((col < 78)); do line+="." col=$((col + 1)); done
  printf "$line\\r\\n"
}
all_codes >"$tmp/all.scr"

# Rows that an HTML page around a script would take for markup (a comment
# and a script opened inside it swallow the rest of the page), as a
# screen file holds them (rows of one width, at least three).
printf '%-31s\r\n' '<!--<script>x' '<SCRIPT src=a> <ScRiPt </SCRIPT' '' >"$tmp/html.scr"

designs=("$fixtures/escapes.scr" "$fixtures/glyphs.scr" "$fixtures/frame.scr" "$tmp/all.scr" "$tmp/html.scr")

# A Python with html5lib, the HTML parser that follows the HTML standard's
# tokeniser (script data, escaped and double escaped), or nothing.
html_python() {
  local py
  for py in python3 /usr/bin/python3; do
    command -v "$py" >/dev/null 2>&1 && "$py" -c 'import html5lib' 2>/dev/null && { echo "$py"; return; }
  done
}

# The JavaScript in a page's script element, parsed as a browser does: the
# element must hold exactly the code, and the page's next element must follow.
in_html_page() {
  local py=$1 js=$2
  { printf '<!DOCTYPE html><html><head><script>'; cat "$js"; printf '</script></head><body><p id="after">after</p></body></html>'; } >"$tmp/page.html"
  "$py" - "$tmp/page.html" "$js" <<'PY'
import sys, html5lib
page = open(sys.argv[1], encoding="utf-8").read()
code = open(sys.argv[2], encoding="utf-8").read()
doc = html5lib.parse(page, namespaceHTMLElements=False)
scripts = doc.findall(".//script")
after = [p for p in doc.iter("p") if p.get("id") == "after"]
if len(scripts) != 1 or (scripts[0].text or "") != code or len(after) != 1:
    sys.exit("the page's script does not hold the code alone")
PY
}

# Builds or runs the program around $tmp/rows.<ext>; its output on stdout.
case $language in
  c)
    need cc gcc
    command -v c++ >/dev/null 2>&1 || not_checked "c++ is not installed (apt-get install g++), so the C export is built as C alone"
    build() {
      printf '#include <stdio.h>\n#include "rows.h"\nint main(void) {\n  for (int i = 0; i < ROWS_ROWS; ++i) printf("%%s\\n", rows[i]);\n  return 0;\n}\n' >"$tmp/main.c"
      # ISO C99 reads trigraphs: an unescaped ??= would come out as #.
      cc -std=c99 -pedantic -Wall -Wextra -Werror -trigraphs -o "$tmp/prog" "$tmp/main.c" || return 1
      if command -v c++ >/dev/null 2>&1; then
        cp "$tmp/main.c" "$tmp/main.cpp"
        c++ -std=c++11 -pedantic -Wall -Wextra -Werror -trigraphs -o "$tmp/prog-cxx" "$tmp/main.cpp" || return 1
        "$tmp/prog-cxx" >"$tmp/out-cxx" || return 1
      fi
      "$tmp/prog"
    }
    args=(--format c --name rows) ext=h
    ;;
  c-cp437)
    need cc gcc
    build() {
      printf '#include <stdio.h>\n#include <string.h>\n#include "rows.h"\nint main(void) {\n  for (int i = 0; i < ROWS_ROWS; ++i) {\n    fwrite(rows[i], 1, strlen(rows[i]), stdout);\n    fputs("\\r\\n", stdout);\n  }\n  return 0;\n}\n' >"$tmp/main.c"
      cc -std=c99 -pedantic -Wall -Wextra -Werror -trigraphs -o "$tmp/prog" "$tmp/main.c" && "$tmp/prog"
    }
    args=(--format c --cp437 --name rows) ext=h
    ;;
  python)
    need python3 python3
    build() {
      { cat "$tmp/rows.py"; printf 'import sys\nfor row in rows:\n    sys.stdout.buffer.write(row.encode("utf-8") + b"\\n")\n'; } >"$tmp/main.py"
      python3 -W error "$tmp/main.py"
    }
    args=(--format python --name rows) ext=py
    ;;
  rust)
    need rustc rustc
    build() {
      # A lower-case name for the constant: the export allows it, so the
      # program builds with warnings denied.
      { cat "$tmp/rows.rs"; printf 'fn main() {\n    for row in rows.iter() {\n        println!("{}", row);\n    }\n}\n'; } >"$tmp/main.rs"
      rustc --edition 2021 -D warnings -o "$tmp/prog" "$tmp/main.rs" && "$tmp/prog"
    }
    args=(--format rust --name rows) ext=rs
    ;;
  go)
    need go golang-go
    build() {
      { printf 'package main\n\nimport "fmt"\n\n'; cat "$tmp/rows.go"; printf '\nfunc main() {\n\tfor _, row := range rows {\n\t\tfmt.Println(row)\n\t}\n}\n'; } >"$tmp/main.go"
      (cd "$tmp" && GOCACHE="$tmp/cache" GOFLAGS=-mod=mod go run main.go)
    }
    args=(--format go --name rows) ext=go
    ;;
  javascript)
    need node nodejs
    build() {
      { printf '"use strict";\n'; cat "$tmp/rows.js"; printf 'for (const row of rows) process.stdout.write(row + "\\n");\n'; } >"$tmp/main.js"
      node "$tmp/main.js"
    }
    args=(--format javascript --name rows) ext=js
    ;;
  *)
    echo "unknown language $language"
    exit 2
    ;;
esac

for design in "${designs[@]}"; do
  name=$(basename "$design")
  if ! "$framewry" --export "${args[@]}" "$design" >"$tmp/rows.$ext"; then
    fail "$name: the export failed"
    continue
  fi
  if ! build >"$tmp/out" 2>"$tmp/build.log"; then
    cat "$tmp/build.log"
    fail "$name: the $language program did not build or run"
    continue
  fi
  if [ "$language" = c-cp437 ]; then
    cmp "$tmp/out" "$design" || fail "$name: the bytes differ from the screen file"
  else
    "$framewry" --export "$design" >"$tmp/expected"
    cmp "$tmp/out" "$tmp/expected" || fail "$name: the printed rows differ from the text export"
    if [ "$language" = javascript ]; then
      py=$(html_python)
      if [ -n "$py" ]; then
        in_html_page "$py" "$tmp/rows.js" || fail "$name: the code breaks the HTML page around its script"
      else
        echo "note: html5lib is not installed, so the code was not tried in an HTML page"
      fi
    fi
    if [ -f "$tmp/out-cxx" ]; then
      cmp "$tmp/out-cxx" "$tmp/expected" || fail "$name: the C++ program's rows differ from the text export"
    fi
  fi
done

if ((failures > 0)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "ok: the $language export prints the design's rows exactly"
