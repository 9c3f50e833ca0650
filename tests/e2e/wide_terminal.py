#!/usr/bin/env python3
"""Runs a program in a pseudo-terminal of its own and stands between it and
the real terminal as a terminal that draws box glyphs two cells wide would:
it answers each cursor position request (ESC [ 6 n) itself, as if the one
glyph the program just wrote on row 2 had taken two cells, after DELAY
seconds. Everything else passes through unchanged.
Usage: wide_terminal.py DELAY PROGRAM [ARGS...]"""
import os, pty, select, signal, sys, termios, time, tty, fcntl, struct

delay = float(sys.argv[1])
pid, master = pty.fork()
if pid == 0:
    os.execvp(sys.argv[2], sys.argv[2:])
size = fcntl.ioctl(0, termios.TIOCGWINSZ, b"\0" * 8)
fcntl.ioctl(master, termios.TIOCSWINSZ, size)
saved = termios.tcgetattr(0)
tty.setraw(0)
pending = []  # times at which an answer is due
tail = b""
try:
    while True:
        timeout = max(0.0, pending[0] - time.monotonic()) if pending else None
        ready, _, _ = select.select([0, master], [], [], timeout)
        if pending and time.monotonic() >= pending[0]:
            pending.pop(0)
            os.write(master, b"\033[2;3R")
        if 0 in ready:
            os.write(master, os.read(0, 4096))
        if master in ready:
            try:
                data = os.read(master, 4096)
            except OSError:
                break
            if not data:
                break
            window = tail + data
            pending += [time.monotonic() + delay] * window.count(b"\033[6n")
            tail = window[-3:]
            os.write(1, data.replace(b"\033[6n", b""))
finally:
    termios.tcsetattr(0, termios.TCSADRAIN, saved)
_, status = os.waitpid(pid, 0)
sys.exit(os.waitstatus_to_exitcode(status))
