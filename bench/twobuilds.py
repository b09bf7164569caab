#!/usr/bin/env python3
"""twobuilds.py - kortel -i of two builds side by side on one generated tree

    bench/twobuilds.py --before DIR --after DIR [--messages 200000] [--runs 5] [--work DIR]

DIR is a build's bin directory (holding kortel). Both builds run the same
create run as bench/compare.sh does (kortel -i on the plain tree of
gentree.py, the numbered copies written as .TMP files), in rounds that
alternate which build goes first, once free to use every core and once
pinned to the first core (taskset -c 0). Each process is timed by itself:
wall clock, CPU time (user + system) and peak resident memory. Prints the
medians with half their range, and the ratios after / before.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare  # noqa: E402  (run, kortel_sources, Measure, median, fmt_time)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--before", required=True)
    ap.add_argument("--after", required=True)
    ap.add_argument("--messages", type=int, default=200000)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--work")
    a = ap.parse_args()
    for tool in ("/usr/bin/time", "taskset"):
        if not shutil.which(tool):
            sys.exit(f"twobuilds: {tool} is missing; on Debian: sudo apt-get install time util-linux")
    work = a.work or tempfile.mkdtemp(prefix="twobuilds-")
    tree = os.path.join(work, "tree")
    if not os.path.isdir(tree):
        subprocess.run([sys.executable, os.path.join(compare.HERE, "gentree.py"), "--messages",
                        str(a.messages), "--out", tree], check=True)
    log = os.path.join(work, "last.log")
    builds = [("before", a.before), ("after", a.after)]

    def command(bindir):
        return [os.path.join(os.path.abspath(bindir), "kortel"), "-i", *compare.kortel_sources(tree),
                "-orun.xlf", "-pBench", "-v1.0", "-stCString", "-ffTVM"]

    # One untimed run of each: the page cache holds the tree, and both
    # builds must make the same messages.
    reports = {}
    for name, bindir in builds:
        compare.run(command(bindir), tree, log)
        with open(log, errors="replace") as f:
            reports[name] = [line for line in f.read().splitlines() if "new message(s) added" in line]
    print(f"{a.messages:,} messages; before: {reports['before']}; after: {reports['after']}")

    print("| cores | build | wall s | CPU s | peak MiB |")
    print("|---:|---|---:|---:|---:|")
    for pass_name, pin in compare.PASSES:
        results = {name: compare.Measure() for name, _ in builds}
        for r in range(a.runs):
            for name, bindir in (builds if r % 2 == 0 else builds[::-1]):
                results[name].add(*compare.run(command(bindir), tree, log, pin))
        cores = "1" if pin else str(os.cpu_count())
        for name, _ in builds:
            m = results[name]
            print(f"| {cores} | {name} | {compare.fmt_time(m.wall)} | {compare.fmt_time(m.cpu)} | "
                  f"{compare.median(m.peak) / 2**20:.0f} |")
        b, f = results["before"], results["after"]
        print(f"| {cores} | after / before | {compare.median(f.wall) / compare.median(b.wall):.2f} | "
              f"{compare.median(f.cpu) / compare.median(b.cpu):.2f} | |")
    if not a.work:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
