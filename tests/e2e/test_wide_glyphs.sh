#!/usr/bin/env bash
# A terminal that draws box glyphs two cells wide (played by wide_terminal.py,
# which answers the start-up probe so): the picture and the banner come in
# ASCII stand-ins and one line on standard error says why, whether the
# answer comes at once or long after the probe stopped waiting.
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
if ! command -v python3 >/dev/null 2>&1; then
  echo "skipped: python3 is not installed (apt-get install python3)"
  exit 77
fi
PROGRAM=$BIN
BIN=$(readlink -f "$(dirname "$0")/wide_terminal.py")

for delay in 0 0.3; do
  SOCK="fw-e2e-$$-$RANDOM-$delay"
  e2e_start "$delay" "$PROGRAM"
  sleep "$delay"; e2e_settle
  if LC_ALL=C grep -q $'[\x80-\xff]' <(e2e_screen); then
    check "answer after ${delay}s: no UTF-8 glyph" none "$(e2e_row 1)"
  else
    check "answer after ${delay}s: no UTF-8 glyph" none none
  fi
  check_row "answer after ${delay}s: frame in stand-ins" 1 "+========================================+"
  e2e_keys F10; e2e_keys y
  e2e_wait_for "[exit" 5
  check_row "answer after ${delay}s: banner in stand-ins" 2 "             +=========+=============================+=========+"
  e2e_screen | grep -q "^framewry: this terminal draws box glyphs two cells wide" &&
    check "answer after ${delay}s: said on stderr" yes yes || check "answer after ${delay}s: said on stderr" yes no
  tmx kill-server
done
e2e_finish
