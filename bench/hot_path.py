#!/usr/bin/env python3
"""Writes cmake/hot_path.ld: the functions a keystroke runs, laid out together.

A key arrives after the terminal and everything else on the machine have had
the processor for a while, so the program meets its own code cold: every cache
line and page of code the key runs through is fetched again. Spread over the
whole binary, a letter's 120 lines of code sit on 21 pages; laid out together
they sit on 9, and the processor's prefetchers fetch more of them ahead.

This script finds those functions by running the built program under
valgrind's lackey tool in a tmux session of its own, sending the keys of an
editing session one at a time, and taking every function that runs between
one read of the keyboard and the next, after start-up: those that most keys
run first, so that a common key's code is densest, the rest in the order first
run.
Our own code is compiled with -ffunction-sections, so each function has a
section of its own; a function from a static library (the C library, curses)
is taken with its whole archive member when that member is small.

  bench/hot_path.py build/framewry cmake/hot_path.ld

Run it again after a change that moves work between functions; a name that no
longer exists matches nothing and costs nothing.
"""
import bisect
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# Keys of a session, each handled on its own, the commonest first so that
# their code comes first: drawing mode with letters, box-drawing characters,
# moves, strokes, insert typing, undo, redo, a block copied and pasted, then
# resize keys. The names are tmux's.
KEYS = (["F3"] + ["a", "b", "c", "d"] + ["═", "═"] +
        ["Right", "Left", "Down", "Up", "Home", "End"] + ["M-Right", "M-Down", "M-Left", "M-Up"] +
        ["Insert", "e", "f", "═", "Insert", "BSpace"] + ["M-z", "M-y", "M-z", "M-y"] +
        ["M-b", "Right", "Right", "M-c", "Down", "M-p", "Escape"] +
        ["F2", "Right", "Down", "Left", "Up", "F3"])
# An archive member this small is taken whole; a larger one (vfprintf, say)
# would spread the hot code out again more than it gathers it.
MEMBER_LIMIT = 2048


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kw).stdout


def trace(binary, log):
    sock = "hot_path_%d" % os.getpid()
    tmux = ["tmux", "-L", sock]
    home = tempfile.mkdtemp(prefix="hot_path_")
    cmd = ("cd %s && HOME=%s valgrind --tool=lackey --trace-mem=yes --trace-syscalls=yes "
           "--log-file=%s %s" % (home, home, log, os.path.abspath(binary)))
    subprocess.run(tmux + ["new-session", "-d", "-x", "80", "-y", "25", cmd], check=True)
    try:
        time.sleep(6)
        for key in KEYS:
            subprocess.run(tmux + ["send-keys", key], check=True)
            time.sleep(1.0)
        for key in ("F10", "y", "n"):  # quit, yes, do not save
            subprocess.run(tmux + ["send-keys", key], check=True)
            time.sleep(1.0)
        time.sleep(3)
    finally:
        subprocess.run(tmux + ["kill-server"], capture_output=True)
        shutil.rmtree(home, ignore_errors=True)


def symbols(binary):
    syms = []
    for line in run(["nm", "-n", "-S", "--defined-only", binary]).splitlines():
        f = line.split()
        if len(f) == 4 and f[2] in "tTwWiI":
            syms.append((int(f[0], 16), int(f[1], 16), f[3]))
    return syms


def archive_members(archives):
    """symbol -> (archive, member, size of the member's code) for each static library."""
    found = {}
    for archive in archives:
        sizes = {}
        for line in run(["size", "-A", archive]).splitlines():
            m = re.match(r"^(\S+)\s+\(ex", line)
            if m:
                member = m.group(1)
            m = re.match(r"^(\.text\S*)\s+(\d+)", line)
            if m:
                sizes[member] = sizes.get(member, 0) + int(m.group(2))
        for line in run(["nm", "-A", "--defined-only", archive]).splitlines():
            f = line.split()
            if len(f) == 3 and f[1] in "tTwWiI":
                member = f[0].rsplit(":", 2)[1]
                found.setdefault(f[2], (os.path.basename(archive), member, sizes.get(member, 0)))
    return found


def hot_functions(log, syms, entry):
    """The functions the session's keys run: those most keys run first, then in
    the order first run."""
    starts = [s[0] for s in syms]
    base = None
    reads = 0
    first, keys, this_key = {}, {}, set()
    with open(log, errors="replace") as f:
        for line in f:
            if line.startswith("SYSCALL["):
                if re.search(r"sys_read \( 0,", line):
                    reads += 1
                    for name in this_key:
                        keys[name] = keys.get(name, 0) + 1
                    this_key = set()
                continue
            if not line.startswith("I"):
                continue
            addr = int(line[3:].split(",")[0], 16)
            if base is None:
                base = addr - entry  # the first instruction is the entry point
            # Read 1 is the answer to the start-up's width probe; the session's keys
            # follow it, one read each; what comes after them is leaving.
            if reads < 2 or reads > 1 + len(KEYS):
                continue
            at = addr - base
            i = bisect.bisect_right(starts, at) - 1
            if i >= 0 and at < syms[i][0] + max(syms[i][1], 1):
                name = syms[i][2]
                this_key.add(name)
                first.setdefault(name, len(first))
    return sorted(first, key=lambda name: (-keys.get(name, 0), first[name]))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: hot_path.py BINARY OUTPUT.ld")
    binary, out = sys.argv[1], sys.argv[2]
    entry = int(re.search(r"Entry point address:\s+(0x[0-9a-f]+)", run(["readelf", "-h", binary])).group(1), 16)
    archives = [run(["g++", "-print-file-name=" + name]).strip() for name in ("libc.a",)]
    for name in ("libncursesw.a", "libtinfo.a"):
        for d in ("/usr/lib/x86_64-linux-gnu", "/usr/lib"):
            if os.path.exists(os.path.join(d, name)):
                archives.append(os.path.join(d, name))
                break
    members = archive_members([a for a in archives if os.path.exists(a)])
    with tempfile.TemporaryDirectory() as tmp:
        log = os.path.join(tmp, "lackey.log")
        trace(binary, log)
        order = hot_functions(log, symbols(binary), entry)
    lines, taken = [], set()
    for name in order:
        if name in members:
            archive, member, size = members[name]
            if size <= MEMBER_LIMIT and (archive, member) not in taken:
                taken.add((archive, member))
                lines.append("    *%s:%s(.text .text.*)" % (archive, member))
        else:
            lines.append("    *(.text.%s)" % name)
    with open(out, "w") as f:
        f.write("/* The functions the editing keys run, those most keys run first, laid out\n"
                "   together before the rest of the code. Written by bench/hot_path.py from a\n"
                "   trace of the program; see there. */\n")
        f.write("SECTIONS {\n  .text.hot_path : {\n")
        f.write("\n".join(lines) + "\n")
        f.write("  }\n} INSERT BEFORE .text;\n")
    print("%s: %d functions, %d sections" % (out, len(order), len(lines)))


if __name__ == "__main__":
    main()
