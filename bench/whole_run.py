#!/usr/bin/env python3
"""Whole-process timing: the planner against the floor program on the typical
dialogue, run alternately so both meet the same machine state. Reports the
ratio of medians and the peak resident memory of each, then how the time to
refuse or discard a hostile line grows with what is read."""

import os
import statistics
import sys
import tempfile
import time

TYPICAL_INPUT = b"1\n200\n2000\n5000\n1000\n30\n\n"


def run_once(argv, stdin_path):
    """Wall seconds and peak RSS (KiB) of one run, stdin from a file."""
    with open(stdin_path, "rb") as stdin, open(os.devnull, "wb") as devnull:
        start = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, stdin.fileno(), 0),
                                           (os.POSIX_SPAWN_DUP2, devnull.fileno(), 1)])
        _, status, usage = os.wait4(pid, 0)
        elapsed = time.perf_counter() - start
    return elapsed, usage.ru_maxrss, os.waitstatus_to_exitcode(status)


def output_of(binary, stdin_path):
    import subprocess
    with open(stdin_path, "rb") as stdin:
        return subprocess.run([binary], stdin=stdin, capture_output=True, check=False).stdout


def whole_run(planner, floor, runs):
    with tempfile.NamedTemporaryFile(delete=False) as typical:
        typical.write(TYPICAL_INPUT)
    sizes = (len(output_of(planner, typical.name)), len(output_of(floor, typical.name)))
    print(f"output bytes: planner {sizes[0]}, floor {sizes[1]}")
    times = {planner: [], floor: []}
    rss = {planner: [], floor: []}
    for _ in range(10):  # warm the page cache
        run_once([planner], typical.name)
        run_once([floor], typical.name)
    for _ in range(runs):
        for binary in (planner, floor):
            elapsed, peak, code = run_once([binary], typical.name)
            if code != 0:
                sys.exit(f"{binary} exited {code}")
            times[binary].append(elapsed)
            rss[binary].append(peak)
    os.unlink(typical.name)
    p_med, f_med = statistics.median(times[planner]), statistics.median(times[floor])
    p_rss, f_rss = max(rss[planner]), max(rss[floor])
    print(f"whole run, {runs} runs each: median planner {p_med * 1e6:.0f} us, "
          f"floor {f_med * 1e6:.0f} us, ratio {p_med / f_med:.3f}")
    print(f"peak RSS: planner {p_rss} KiB, floor {f_rss} KiB, ratio {p_rss / f_rss:.3f}")


def hostile_line(planner, prefix, label):
    """Time and memory for one line of 2^k MiB after `prefix`."""
    for mib in (64, 256, 1024):
        with tempfile.NamedTemporaryFile(delete=False) as stdin:
            stdin.write(prefix)
            chunk = b"7" * (1 << 20)
            for _ in range(mib):
                stdin.write(chunk)
            stdin.write(b"\n")
        elapsed, peak, code = run_once([planner], stdin.name)
        os.unlink(stdin.name)
        print(f"{label}: {mib:5d} MiB line: {elapsed * 1e3:8.1f} ms, "
              f"peak RSS {peak} KiB, exit {code}")


def main():
    planner, floor = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 300
    whole_run(planner, floor, runs)
    hostile_line(planner, b"", "entry (refused)")
    hostile_line(planner, TYPICAL_INPUT[:-1], "closing pause (discarded)")


if __name__ == "__main__":
    main()
