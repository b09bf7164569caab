#!/usr/bin/env python3
"""compare.py - kortel and Pellora side by side with the gettext tools and expat, on generated trees

Run it through bench/compare.sh, which builds the release binaries first.

For every size it generates a tree (gentree.py), its edited form and the
translated files (translate.py). Then, for --runs rounds, each round runs
every pair at every size in turn, alternating which side and which size go
first, so that the sizes are measured under the same load of the machine:

    create   kortel -i         xgettext --keyword=_
    update   kortel -u         msgmerge (old translated catalog, new template)
    export   kortel -em -t     msgfmt (translated catalog)
    load     LoadXliff         expat with empty handlers (XliffBench)

Every pair is run twice over: once free to use every core, once with both
sides pinned to one core (taskset -c 0), where nothing can hide work on a
second core. Each process is timed on its own: wall clock, CPU time (user +
system, from wait4, all its threads) and peak resident memory (from
/usr/bin/time). Above --theirs-up-to messages only our side runs (msgmerge
takes minutes there). The medians, their spread, the ratios ours / theirs,
the memory a message costs and the growth from one size to the next are
printed and written between the result markers of bench/README.md and of
the project's README.md.
"""
import argparse
import datetime
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
BEGIN = "<!-- results: written by bench/compare.sh -->"
END = "<!-- end of results -->"
PAIRS = [("create", "kortel -i", "xgettext"),
         ("update", "kortel -u", "msgmerge"),
         ("export", "kortel -em -t", "msgfmt"),
         ("load", "LoadXliff", "expat")]
# The passes: every core, and one core. A command of the pinned pass is run
# under taskset, which puts the process (and every thread it makes) there.
PASSES = [("all", []), ("one", ["taskset", "-c", "0"])]


class Measure:
    def __init__(self):
        self.wall, self.cpu, self.peak = [], [], []

    def add(self, wall, cpu, peak_kib):
        self.wall.append(wall)
        self.cpu.append(cpu)
        self.peak.append(peak_kib * 1024)


def run(args, cwd, log, pin=()):
    """Runs one process (under pin, a taskset prefix, when given); returns
    (wall s, user + system s, peak KiB).

    The peak comes from /usr/bin/time, which starts the process from its
    own small image: a child forked straight from Python would count
    Python's pages in its peak. The times come from wait4 (time's own
    share is a few milliseconds)."""
    stats = log + ".peak"
    with open(log, "wb") as err:
        start = time.perf_counter()
        proc = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", stats, *pin, *args], cwd=cwd,
                                stdout=err, stderr=subprocess.STDOUT)
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        with open(log, errors="replace") as f:
            tail = f.read()[-3000:]
        sys.exit(f"compare: {' '.join(args[:3])} ... failed with {proc.returncode} in {cwd}:\n{tail}")
    with open(stats) as f:
        peak = int(f.read().split()[-1])
    return wall, usage.ru_utime + usage.ru_stime, peak


def file_list(tree, kind):
    with open(os.path.join(tree, kind + ".list")) as f:
        return [line.strip() for line in f if line.strip()]


def kortel_sources(tree):
    files = file_list(tree, "plain")
    return ["-ls" + files[0]] + files[1:]


def size_of(paths):
    return sum(os.path.getsize(p) for p in paths)


class Size:
    """The trees and files of one size, and the commands on them."""

    def __init__(self, n, work, bindir, theirs):
        self.n = n
        self.theirs = theirs  # whether the gettext side runs at this size
        self.dir = os.path.join(work, str(n))
        self.old = os.path.join(self.dir, "old")
        self.new = os.path.join(self.dir, "new")
        self.bin = bindir
        self.log = os.path.join(self.dir, "last.log")

    def prepare(self):
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(self.dir)
        py = sys.executable
        gen = os.path.join(HERE, "gentree.py")
        tr = os.path.join(HERE, "translate.py")
        subprocess.run([py, gen, "--messages", str(self.n), "--out", self.old], check=True)
        subprocess.run([py, gen, "--messages", str(self.n), "--out", self.new, "--changed"], check=True)
        run(self.create_ours("first.xlf"), self.old, self.log)
        subprocess.run([py, tr, "xliff", os.path.join(self.old, "first.xlf"),
                        os.path.join(self.old, "de.xlf")], check=True)
        if self.theirs:
            run(self.create_theirs("first.pot"), self.old, self.log)
            run(self.create_theirs("new.pot"), self.new, self.log)
            subprocess.run([py, tr, "po", os.path.join(self.old, "first.pot"),
                            os.path.join(self.old, "de.po")], check=True)
        plain = [os.path.join(self.old, p) for p in file_list(self.old, "plain")]
        self.sources_bytes = size_of(plain)
        self.xliff_bytes = os.path.getsize(os.path.join(self.old, "de.xlf"))

    def create_ours(self, out):
        return [os.path.join(self.bin, "kortel"), "-i", *kortel_sources(self.old), "-o" + out,
                "-pBench", "-v1.0", "-stCString", "-ffTVM"]

    def create_theirs(self, out):
        return ["xgettext", "--keyword=_", "-o", out, "--files-from=gettext.list"]

    def pair(self, name):
        """(ours, theirs): each a (command, cwd, set-up) triple."""
        if name == "create":
            return ((self.create_ours("run.xlf"), self.old, None),
                    (self.create_theirs("run.pot"), self.old, None))
        if name == "update":
            def fresh_copy():
                shutil.copyfile(os.path.join(self.old, "de.xlf"), os.path.join(self.new, "run.xlf"))
            return (([os.path.join(self.bin, "kortel"), "-u", *kortel_sources(self.new), "-orun.xlf"],
                     self.new, fresh_copy),
                    (["msgmerge", "--quiet", "-o", "run.po", os.path.join(self.old, "de.po"), "new.pot"],
                     self.new, None))
        if name == "export":
            return (([os.path.join(self.bin, "kortel"), "-em", "-sde.xlf", "-orun.msg", "-t"],
                     self.old, None),
                    (["msgfmt", "-o", "run.mo", "de.po"], self.old, None))
        raise ValueError(name)

    def load_round(self, pin):
        """One LoadXliff and one expat parse of the translated file (in an
        order the benchmark draws): (load, expat), each (wall, CPU)."""
        out = os.path.join(self.dir, "load.json")
        run([os.path.join(self.bin, "XliffBench"), "--file=" + os.path.join(self.old, "de.xlf"),
             "--iterations=1", "--benchmark_filter=^BM_(ExpatEmptyHandlersBlocks|LoadXliff)/",
             "--benchmark_repetitions=1", "--benchmark_enable_random_interleaving=true",
             "--benchmark_out_format=json", "--benchmark_out=" + out], self.dir, self.log, pin)
        with open(out) as f:
            data = json.load(f)
        times = {}
        for b in data["benchmarks"]:
            if b.get("run_type") != "iteration":
                continue
            scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[b.get("time_unit", "ns")]
            times[b["run_name"].split("/")[0]] = (b["real_time"] * scale, b["cpu_time"] * scale)
        return times["BM_LoadXliff"], times["BM_ExpatEmptyHandlersBlocks"]


def measure(trees, runs, results):
    """Every round runs each pair at every size, the sizes in turn (their
    order alternating from round to round, as the two sides' order does):
    a change in how busy the machine is falls on every size alike, and the
    growth from one size to the next is measured under the same load."""
    for pass_name, pin in PASSES:
        for name in ("create", "update", "export", "load"):
            for s in trees:
                results[(s.n, pass_name, name)] = (Measure(), Measure())
            for r in range(runs):
                for s in (trees if r % 2 == 0 else trees[::-1]):
                    ours, theirs = results[(s.n, pass_name, name)]
                    if name == "load":
                        (lw, lc), (ew, ec) = s.load_round(pin)
                        ours.add(lw, lc, 0)
                        theirs.add(ew, ec, 0)
                        continue
                    sides = [(ours, s.pair(name)[0])]
                    if s.theirs:
                        sides.append((theirs, s.pair(name)[1]))
                    for m, (cmd, cwd, setup) in (sides if r % 2 == 0 else sides[::-1]):
                        if setup:
                            setup()
                        m.add(*run(cmd, cwd, s.log, pin))
            for s in trees:
                report_line(s.n, pass_name, name, *results[(s.n, pass_name, name)])


def median(xs):
    return statistics.median(xs) if xs else float("nan")


def spread(xs):
    """Half the range of the runs: the median lies within it of every run."""
    return (max(xs) - min(xs)) / 2


def fmt_time(xs):
    return f"{median(xs):.2f} ±{spread(xs):.2f}" if xs else "-"


def fmt_ratio(a, b):
    return f"{median(a) / median(b):.2f}" if a and b else "-"


def mib(b):
    return f"{b / 1048576:.0f}"


def report_line(n, pass_name, name, ours, theirs):
    print(f"  {n:>7} {pass_name:<3} {name:<7} ours {fmt_time(ours.wall)} s wall, "
          f"{fmt_time(ours.cpu)} s CPU; theirs {fmt_time(theirs.wall)} s wall, "
          f"{fmt_time(theirs.cpu)} s CPU; ratio {fmt_ratio(ours.wall, theirs.wall)} wall, "
          f"{fmt_ratio(ours.cpu, theirs.cpu)} CPU", flush=True)


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return "unknown CPU"


def pass_label(pass_name):
    return f"{os.cpu_count()}" if pass_name == "all" else "1"


def tables(sizes, results, runs, started, load_before, load_after, files):
    out = []
    out.append(f"Measured {started:%Y-%m-%d %H:%M} UTC on {os.cpu_count()} cores ({cpu_model()}), "
               f"{runs} runs of each; load average {load_before} before, {load_after} after. "
               "Every pair ran twice: free to use every core, and with both sides pinned to one "
               "core (`taskset -c 0`). Times are the median ± half the range of the runs; CPU is "
               "user + system time of the whole process; a ratio is ours / theirs of the medians "
               "(below 1: we are faster). Peak is the resident memory of the process, and "
               "B/msg that peak divided by the messages.")
    out.append("")
    out.append("| messages | cores | run | ours: wall s | ours: CPU s | theirs: wall s | theirs: CPU s | "
               "ratio wall | ratio CPU | ours: peak MiB | ours: B/msg | theirs: peak MiB | theirs: B/msg |")
    out.append("|---:|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for n in sizes:
        for pass_name, _ in PASSES:
            for name, ours_name, theirs_name in PAIRS:
                ours, theirs = results[(n, pass_name, name)]
                if name == "load":
                    peaks = "- | - | - | -"
                else:
                    peak_t = (f"{mib(median(theirs.peak))} | {median(theirs.peak) / n:,.0f}"
                              if theirs.peak else "- | -")
                    peaks = f"{mib(median(ours.peak))} | {median(ours.peak) / n:,.0f} | {peak_t}"
                out.append(f"| {n:,} | {pass_label(pass_name)} | {ours_name} vs {theirs_name} | "
                           f"{fmt_time(ours.wall)} | {fmt_time(ours.cpu)} | {fmt_time(theirs.wall)} | "
                           f"{fmt_time(theirs.cpu)} | {fmt_ratio(ours.wall, theirs.wall)} | "
                           f"{fmt_ratio(ours.cpu, theirs.cpu)} | {peaks} |")
    out.append("")
    if len(sizes) > 1:
        out.append("Growth from one size to the next: the medians at the larger size divided by "
                   "those at the smaller (CPU time, on one core and on every core; wall time on "
                   "every core). Files: the run's input and output files at the largest size.")
        out.append("")
        out.append("| run | messages | ours: CPU × one core | ours: CPU × | ours: wall × | "
                   "theirs: CPU × one core | theirs: CPU × | theirs: wall × |")
        out.append("|---|---|---:|---:|---:|---:|---:|---:|")
        for name, ours_name, theirs_name in PAIRS:
            for small, big in zip(sizes, sizes[1:]):
                cells = []
                for side in (0, 1):
                    for pass_name, key in (("one", "cpu"), ("all", "cpu"), ("all", "wall")):
                        a = getattr(results[(small, pass_name, name)][side], key)
                        b = getattr(results[(big, pass_name, name)][side], key)
                        cells.append(f"{median(b) / median(a):.1f}" if a and b else "-")
                out.append(f"| {ours_name} vs {theirs_name} | {small:,} → {big:,} | " + " | ".join(cells) + " |")
        out.append("")
        out.append("Files at " + f"{sizes[-1]:,}" + " messages: " +
                   ", ".join(f"{name} {mib(files[name])} MiB" for name in files) + ".")
        out.append("")
    return "\n".join(out)


def write_readme(path, text):
    with open(path) as f:
        readme = f.read()
    if BEGIN not in readme or END not in readme:
        sys.exit(f"compare: {path} lacks the result markers")
    head, rest = readme.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    with open(path, "w") as f:
        f.write(head + BEGIN + "\n" + text + "\n" + END + tail)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--bin", required=True, help="directory of kortel and XliffBench")
    ap.add_argument("--sizes", default="20000,200000,1000000")
    ap.add_argument("--theirs-up-to", type=int, default=200000,
                    help="the largest size at which the gettext tools run too")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--work", default=os.path.join(tempfile.gettempdir(), "kortel-compare"))
    ap.add_argument("--keep", action="store_true", help="keep the generated trees")
    ap.add_argument("--readme", action="append",
                    help="file whose result markers get the tables (default: bench/README.md "
                         "and the project's README.md)")
    ap.add_argument("--no-readme", action="store_true", help="print the tables only")
    a = ap.parse_args()
    sizes = sorted(int(s) for s in a.sizes.split(","))
    if a.runs < 1 or not sizes or sizes[0] < 1:
        sys.exit("compare: --runs and every size must be 1 or more")

    started = datetime.datetime.now(datetime.timezone.utc)
    load_before = load_average()
    print(f"compare: {os.cpu_count()} cores, load average {load_before}; sizes {sizes}, "
          f"{a.runs} runs each, in {a.work}", flush=True)
    results, files = {}, {}
    try:
        trees = [Size(n, a.work, os.path.abspath(a.bin), n <= a.theirs_up_to) for n in sizes]
        for s in trees:
            print(f"compare: generating {s.n:,} messages", flush=True)
            s.prepare()
        measure(trees, a.runs, results)
        s = trees[-1]
        files = {"create": s.sources_bytes + os.path.getsize(os.path.join(s.old, "run.xlf")),
                 "update": s.sources_bytes + 2 * s.xliff_bytes,
                 "export": s.xliff_bytes + os.path.getsize(os.path.join(s.old, "run.msg"))}
    finally:
        if not a.keep:
            shutil.rmtree(a.work, ignore_errors=True)
    text = tables(sizes, results, a.runs, started, load_before, load_average(), files)
    print()
    print(text)
    if not a.no_readme:
        for path in a.readme or [os.path.join(HERE, "README.md"),
                                 os.path.join(os.path.dirname(HERE), "README.md")]:
            write_readme(path, text)
            print(f"compare: written to {path}")


if __name__ == "__main__":
    main()
