#!/usr/bin/env python3
"""Whole-process timing: the planner against the floor programs on the typical
dialogue, run in turn so that all meet the same machine state. Reports the
ratio of median wall times and of peak resident memory (from /usr/bin/time),
then how refusing or discarding a hostile line grows with its length.

usage: whole_run.py [--runs N] [--launcher PROGRAM] PLANNER FLOOR [FLOOR ...]

With --launcher (Wine, for the Windows build) every program is started
through it, and memory and hostile lines are not measured: the figures would
be the launcher's."""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

TYPICAL_INPUT = b"1\n200\n2000\n5000\n1000\n30\n\n"


LAUNCHER = []


def wall_time(binary, stdin_path):
    """Seconds from spawn to exit of one run, stdin from a file, stdout discarded."""
    command = LAUNCHER + [binary]
    with open(stdin_path, "rb") as stdin, open(os.devnull, "wb") as devnull:
        start = time.perf_counter()
        pid = os.posix_spawn(command[0], command, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, stdin.fileno(), 0),
                                           (os.POSIX_SPAWN_DUP2, devnull.fileno(), 1),
                                           (os.POSIX_SPAWN_DUP2, devnull.fileno(), 2)])
        _, status = os.waitpid(pid, 0)
        elapsed = time.perf_counter() - start
    return elapsed, os.waitstatus_to_exitcode(status)


def peak_rss_kib(binary, stdin_path):
    """Peak resident memory of one run, as /usr/bin/time reports it."""
    with open(stdin_path, "rb") as stdin:
        done = subprocess.run(["/usr/bin/time", "-f", "%M", binary], stdin=stdin,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=False)
    return int(done.stderr.decode().strip().splitlines()[-1])


def typical_file():
    with tempfile.NamedTemporaryFile(delete=False) as typical:
        typical.write(TYPICAL_INPUT)
    return typical.name


def whole_run(binaries, runs):
    typical = typical_file()
    for binary in binaries:
        with open(typical, "rb") as stdin:
            size = len(subprocess.run(LAUNCHER + [binary], stdin=stdin, capture_output=True).stdout)
        print(f"{binary}: {size} bytes of output, file size {os.path.getsize(binary)} bytes")
    times = {binary: [] for binary in binaries}
    for _ in range(10):  # warm the page cache
        for binary in binaries:
            wall_time(binary, typical)
    for _ in range(runs):
        for binary in binaries:
            elapsed, code = wall_time(binary, typical)
            if code != 0:
                sys.exit(f"{binary} exited {code}")
            times[binary].append(elapsed)
    rss = {binary: (statistics.median(peak_rss_kib(binary, typical) for _ in range(20))
                    if not LAUNCHER else float("nan"))
           for binary in binaries}
    os.unlink(typical)

    planner = binaries[0]
    median = {binary: statistics.median(times[binary]) for binary in binaries}
    print(f"whole run, {runs} runs each, median wall time and peak RSS:")
    for binary in binaries:
        print(f"  {binary}: {median[binary] * 1e6:7.0f} us, {rss[binary]:6.0f} KiB")
    for floor in binaries[1:]:
        print(f"  planner / {floor}: time {median[planner] / median[floor]:.3f}, "
              f"memory {rss[planner] / rss[floor]:.3f}")


def hostile_line(planner, prefix, label):
    for mib in (64, 256, 1024):
        with tempfile.NamedTemporaryFile(delete=False) as stdin:
            stdin.write(prefix)
            chunk = b"7" * (1 << 20)
            for _ in range(mib):
                stdin.write(chunk)
            stdin.write(b"\n")
        elapsed, code = wall_time(planner, stdin.name)
        rss = peak_rss_kib(planner, stdin.name)
        os.unlink(stdin.name)
        print(f"{label}, {mib:4d} MiB line: {elapsed * 1e3:7.1f} ms, peak RSS {rss} KiB, exit {code}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=300)
    parser.add_argument("--launcher")
    parser.add_argument("planner")
    parser.add_argument("floors", nargs="+")
    options = parser.parse_args()
    if options.launcher:
        LAUNCHER.append(options.launcher)
    whole_run([options.planner] + options.floors, options.runs)
    if not options.launcher:
        hostile_line(options.planner, b"", "first entry (refused)")
        hostile_line(options.planner, TYPICAL_INPUT[:-1], "closing pause (discarded)")


if __name__ == "__main__":
    main()
