# Drives build/framewry in a private tmux server: start it at 80x25 (or
# E2E_ROWS rows) under a given TERM, send keys, wait for the picture to
# settle, read rows back. The program runs in a working directory ($WORK), a
# home ($E2E_HOME) and a temporary directory of the test's own, never the
# user's: what an earlier run left there (a framewry.save, which the program
# names at start) cannot change what a test sees.
# Usage from a test script:  source lib.sh; e2e_init "$1" "$2"; e2e_start [args]
set -u

e2e_init() {
  BIN=$(readlink -f "$1")
  TERM_UNDER_TEST=$2
  if ! command -v tmux >/dev/null 2>&1; then
    echo "skipped: tmux is not installed (apt-get install tmux)"
    exit 77
  fi
  SOCK="fw-e2e-$$-$RANDOM"
  E2E_BASE=$(mktemp -d "${TMPDIR:-/tmp}/fw-e2e.XXXXXX")
  WORK=$E2E_BASE/work
  E2E_HOME=$E2E_BASE/home
  E2E_TMP=$E2E_BASE/tmp
  mkdir "$WORK" "$E2E_HOME" "$E2E_TMP"
  trap e2e_cleanup EXIT
  FAILS=0
}

e2e_cleanup() {
  e2e_end_program
  tmx kill-server >/dev/null 2>&1
  rm -rf "$E2E_BASE"
}

# Ends the program if it still runs, with SIGTERM, and waits for it, so that
# it leaves by its own way out while its terminal is still there rather than
# by the hang-up of killing the server (under LeakSanitizer, whose leak check
# at exit can then hang).
e2e_end_program() {
  local shell_pid child i
  shell_pid=$(tmx display -p -t app '#{pane_pid}' 2>/dev/null) || return 0
  [ -n "$shell_pid" ] || return 0
  for child in $(ps -o pid= --ppid "$shell_pid" 2>/dev/null); do
    [ "$(ps -o comm= -p "$child" 2>/dev/null)" = framewry ] || continue
    kill -TERM "$child" 2>/dev/null || continue
    for ((i = 0; i < 50; i++)); do
      kill -0 "$child" 2>/dev/null || break
      sleep 0.05
    done
  done
}

tmx() { LC_ALL=C.UTF-8 tmux -L "$SOCK" -f /dev/null "$@"; }

# The shell command that runs the program in $WORK with the given arguments,
# with the test's own home and temporary directory; extra environment
# settings in E2E_ENV, env options such as "-u NAME" in E2E_UNSET.
e2e_program() {
  local args="" a
  for a in "$@"; do args+=" $(printf '%q' "$a")"; done
  echo "cd $(printf '%q' "$WORK") && env ${E2E_UNSET:-} HOME=$(printf '%q' "$E2E_HOME") TMPDIR=$(printf '%q' "$E2E_TMP")" \
    "LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=$TERM_UNDER_TEST ${E2E_ENV:-} $(printf '%q' "$BIN")$args"
}

# Starts the program (e2e_program) in a new tmux server; the pane has
# E2E_ROWS rows (25), and the first picture is the one showing E2E_READY
# ("Screen size").
e2e_start() {
  tmx start-server \; set -g default-terminal "$TERM_UNDER_TEST" \; set -s escape-time 10 \
    \; set -g status off \; new-session -d -s app -x 80 -y "${E2E_ROWS:-25}" \
    "$(e2e_program "$@"); echo \"[exit \$?]\"; exec sleep 3600"
  e2e_wait_for "${E2E_READY:-Screen size}" 5 || e2e_wait_for "exit" 1
}

e2e_screen() { tmx capture-pane -p -t app; }

# Waits until the picture has not changed for 250 ms (longer than the
# program's Escape delay), at most about 5 s.
e2e_settle() {
  local last="" now i
  for ((i = 0; i < 100; i++)); do
    now=$(e2e_screen; tmx display -p -t app '#{cursor_x},#{cursor_y},#{cursor_flag}')
    if [ "$now" = "$last" ]; then
      sleep 0.25
      now2=$(e2e_screen; tmx display -p -t app '#{cursor_x},#{cursor_y},#{cursor_flag}')
      [ "$now2" = "$now" ] && return 0
      now=$now2
    fi
    last=$now
    sleep 0.05
  done
}

# Waits until TEXT shows anywhere on the screen, at most SECONDS.
e2e_wait_for() {
  local text=$1 secs=${2:-5} i
  for ((i = 0; i < secs * 20; i++)); do
    e2e_screen | grep -qF -- "$text" && { e2e_settle; return 0; }
    sleep 0.05
  done
  return 1
}

# Sends tmux key names (or -l literal text) and waits for the picture to settle.
e2e_keys() { tmx send-keys -t app "$@"; e2e_settle; }

# Row N (1-based) of the screen, trailing blanks removed.
e2e_row() { e2e_screen | sed -n "${1}p" | sed 's/[[:space:]]*$//'; }

e2e_cursor() { tmx display -p -t app '#{cursor_x},#{cursor_y}'; }
e2e_cursor_visible() { tmx display -p -t app '#{cursor_flag}'; }

check() {  # check DESCRIPTION EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then
    echo "ok: $1"
  else
    echo "FAIL: $1"
    echo "  expected: [$2]"
    echo "  actual:   [$3]"
    FAILS=$((FAILS + 1))
  fi
}

check_row() { check "$1" "$3" "$(e2e_row "$2")"; }

e2e_finish() {
  if [ "$FAILS" -ne 0 ]; then
    echo "--- screen ---"
    e2e_screen
    echo "$FAILS check(s) failed"
    exit 1
  fi
  echo "all checks passed"
  exit 0
}

# Types TEXT one key at a time, each after the program is waiting again: keys
# that arrive while the previous one is still being handled are discarded as
# type-ahead, as a held key's repeats are.
e2e_type() {
  local text=$1 i
  for ((i = 0; i < ${#text}; i++)); do e2e_keys -l "${text:i:1}"; done
}
