#!/usr/bin/env python3
"""Runs the program in a pseudo-terminal of its own, types a change, then
stops reading what the program writes while making it write a great deal (the
help screen opened and closed), sends SIGTERM and reports how the program
ended and which files its directory holds.

  stalled_terminal.py BINARY DIRECTORY
"""
import os, pty, sys, time, signal, select
binary = sys.argv[1]
work = sys.argv[2]
pid, fd = pty.fork()
if pid == 0:
    os.chdir(work)
    os.environ['TERM'] = 'xterm-256color'
    os.environ['LANG'] = 'C.UTF-8'
    os.environ['HOME'] = work
    os.execv(binary, [binary])
import fcntl, termios, struct
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack('HHHH', 25, 80, 0, 0))
def drain(t):
    end = time.time() + t
    while time.time() < end:
        r, _, _ = select.select([fd], [], [], 0.05)
        if r:
            try: os.read(fd, 65536)
            except OSError: return
drain(1.0)
os.write(fd, b'\x1bOR'); drain(0.3)      # F3
for c in b'hello':  # one key at a time: keys typed ahead are dropped
    os.write(fd, bytes([c])); drain(0.1)
# Stop reading; make the program write a lot: help screen in and out.
for i in range(150):
    try:
        os.write(fd, b'\x1bOP')  # F1
        time.sleep(0.01)
        os.write(fd, b' ')
        time.sleep(0.01)
    except OSError:
        break
time.sleep(1.0)
t0 = time.time()
os.kill(pid, signal.SIGTERM)
status = None
while time.time() - t0 < 5:
    p, st = os.waitpid(pid, os.WNOHANG)
    if p == pid:
        status = st
        break
    time.sleep(0.02)
took = time.time() - t0
# exited SECONDS STATUS, or hung SECONDS
print("exited" if status is not None else "hung", round(took, 2), os.WEXITSTATUS(status) if status is not None and os.WIFEXITED(status) else status)
if status is None:
    os.kill(pid, signal.SIGKILL); os.waitpid(pid, 0)
print(sorted(os.listdir(work)))
