#!/usr/bin/env python3
"""compare.py - kortel and Pellora side by side with the gettext tools and expat, on generated trees

Run it through bench/compare.sh, which builds the release binaries first.

For every size it generates a tree (gentree.py), its edited form and the
translated files (translate.py), then runs every pair in the same round,
alternating which side goes first, for --runs rounds:

    create   kortel -i         xgettext --keyword=_
    update   kortel -u         msgmerge (old translated catalog, new template)
    export   kortel -em -t     msgfmt (translated catalog)
    load     LoadXliff         expat with empty handlers (XliffBench)

Each process is timed on its own (wall clock, user + system time from
wait4, and peak resident memory from /usr/bin/time). The medians, their spread, the ratios
ours / theirs and the growth from the smallest to the largest size are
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
         ("export", "kortel -em", "msgfmt"),
         ("load", "LoadXliff", "expat")]


class Measure:
    def __init__(self):
        self.wall, self.cpu, self.peak = [], [], []

    def add(self, wall, cpu, peak_kib):
        self.wall.append(wall)
        self.cpu.append(cpu)
        self.peak.append(peak_kib * 1024)


def run(args, cwd, log):
    """Runs one process; returns (wall s, user + system s, peak KiB).

    The peak comes from /usr/bin/time, which starts the process from its
    own small image: a child forked straight from Python would count
    Python's pages in its peak. The times come from wait4 (time's own
    share is a few milliseconds)."""
    stats = log + ".peak"
    with open(log, "wb") as err:
        start = time.perf_counter()
        proc = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", stats, *args], cwd=cwd,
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

    def __init__(self, n, work, bindir):
        self.n = n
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
        run(self.create_theirs("first.pot"), self.old, self.log)
        run(self.create_theirs("new.pot"), self.new, self.log)
        subprocess.run([py, tr, "xliff", os.path.join(self.old, "first.xlf"),
                        os.path.join(self.old, "de.xlf")], check=True)
        subprocess.run([py, tr, "po", os.path.join(self.old, "first.pot"),
                        os.path.join(self.old, "de.po")], check=True)
        plain = [os.path.join(self.old, p) for p in file_list(self.old, "plain")]
        self.sources_bytes = size_of(plain)
        self.xliff_bytes = os.path.getsize(os.path.join(self.old, "de.xlf"))
        self.po_bytes = os.path.getsize(os.path.join(self.old, "de.po"))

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

    def measure(self, runs, results):
        for name in ("create", "update", "export"):
            ours, theirs = Measure(), Measure()
            for r in range(runs):
                sides = [(ours, self.pair(name)[0]), (theirs, self.pair(name)[1])]
                for m, (cmd, cwd, setup) in (sides if r % 2 == 0 else sides[::-1]):
                    if setup:
                        setup()
                    m.add(*run(cmd, cwd, self.log))
            results[(self.n, name)] = (ours, theirs)
            report_line(self.n, name, ours, theirs)
        self.measure_load(runs, results)

    def measure_load(self, runs, results):
        out = os.path.join(self.dir, "load.json")
        run([os.path.join(self.bin, "XliffBench"), "--file=" + os.path.join(self.old, "de.xlf"),
             "--iterations=1", "--benchmark_filter=^BM_(ExpatEmptyHandlersBlocks|LoadXliff)/",
             f"--benchmark_repetitions={runs}", "--benchmark_enable_random_interleaving=true",
             "--benchmark_out_format=json", "--benchmark_out=" + out], self.dir, self.log)
        with open(out) as f:
            data = json.load(f)
        runs_of = {"BM_LoadXliff": Measure(), "BM_ExpatEmptyHandlersBlocks": Measure()}
        for b in data["benchmarks"]:
            if b.get("run_type") != "iteration":
                continue
            scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[b.get("time_unit", "ns")]
            runs_of[b["run_name"].split("/")[0]].add(b["real_time"] * scale, b["cpu_time"] * scale, 0)
        load, expat = runs_of.values()
        results[(self.n, "load")] = (load, expat)
        report_line(self.n, "load", load, expat)


def median(xs):
    return statistics.median(xs)


def spread(xs):
    """Half the range of the runs: the median lies within it of every run."""
    return (max(xs) - min(xs)) / 2


def fmt_time(xs):
    return f"{median(xs):.2f} ±{spread(xs):.2f}"


def mib(b):
    return f"{b / 1048576:.0f}"


def report_line(n, name, ours, theirs):
    print(f"  {n:>7} {name:<7} ours {fmt_time(ours.wall)} s  theirs {fmt_time(theirs.wall)} s  "
          f"ratio {median(ours.wall) / median(theirs.wall):.2f}  "
          f"(cpu {median(ours.cpu) / median(theirs.cpu):.2f})", flush=True)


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


def tables(sizes, results, runs, started, load_before, load_after, files):
    small, big = sizes[0], sizes[-1]
    out = []
    out.append(f"Measured {started:%Y-%m-%d %H:%M} UTC on {os.cpu_count()} cores ({cpu_model()}), "
               f"{runs} runs of each; load average {load_before} before, {load_after} after. "
               "Times are the median ± half the range of the runs; the ratio is ours / theirs "
               "of the medians (below 1: we are faster). Peak is the resident memory of the process.")
    out.append("")
    out.append("| messages | run | ours: wall s | theirs: wall s | ratio wall | ratio CPU | "
               "ours: peak MiB | theirs: peak MiB |")
    out.append("|---:|---|---:|---:|---:|---:|---:|---:|")
    for n in sizes:
        for name, ours_name, theirs_name in PAIRS:
            ours, theirs = results[(n, name)]
            peak_o = mib(median(ours.peak)) if name != "load" else "-"
            peak_t = mib(median(theirs.peak)) if name != "load" else "-"
            out.append(f"| {n:,} | {ours_name} vs {theirs_name} | {fmt_time(ours.wall)} | "
                       f"{fmt_time(theirs.wall)} | {median(ours.wall) / median(theirs.wall):.2f} | "
                       f"{median(ours.cpu) / median(theirs.cpu):.2f} | {peak_o} | {peak_t} |")
    out.append("")
    if len(sizes) > 1:
        factor = big / small
        out.append(f"Growth from {small:,} to {big:,} messages ({factor:g}× the messages). "
                   "Bytes per message: the growth of the peak divided by the added messages; "
                   f"files: the run's input and output files at {big:,}.")
        out.append("")
        out.append("| run | ours: wall × | ours: CPU × | theirs: wall × | theirs: CPU × | "
                   "ours: bytes per message | ours: peak MiB | files MiB | theirs: bytes per message |")
        out.append("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
        for name, ours_name, theirs_name in PAIRS:
            o1, t1 = results[(small, name)]
            o2, t2 = results[(big, name)]
            grow = " | ".join(f"{median(getattr(b, k)) / median(getattr(a, k)):.1f}"
                              for a, b in ((o1, o2), (t1, t2)) for k in ("wall", "cpu"))
            if name == "load":
                out.append(f"| {ours_name} vs {theirs_name} | {grow} | - | - | - | - |")
                continue
            per_o = (median(o2.peak) - median(o1.peak)) / (big - small)
            per_t = (median(t2.peak) - median(t1.peak)) / (big - small)
            out.append(f"| {ours_name} vs {theirs_name} | {grow} | "
                       f"{per_o:,.0f} | {mib(median(o2.peak))} | {mib(files[name])} | {per_t:,.0f} |")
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
    ap.add_argument("--sizes", default="20000,100000,200000")
    ap.add_argument("--runs", type=int, default=5)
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
        for n in sizes:
            s = Size(n, a.work, os.path.abspath(a.bin))
            print(f"compare: generating {n:,} messages", flush=True)
            s.prepare()
            s.measure(a.runs, results)
            if n == sizes[-1]:
                files = {"create": s.sources_bytes + os.path.getsize(os.path.join(s.old, "run.xlf")),
                         "update": s.sources_bytes + 2 * s.xliff_bytes,
                         "export": s.xliff_bytes + os.path.getsize(os.path.join(s.old, "run.msg"))}
            if not a.keep:
                shutil.rmtree(s.dir, ignore_errors=True)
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
