#!/usr/bin/env python3
"""sameoutput.py - two builds of kortel on the same inputs: every output byte for byte the same

    bench/sameoutput.py --old OLD/kortel --new NEW/kortel [--corpus DIR ...] [--trees N] [--work DIR]

Each case runs the old and the new kortel with the same arguments in two
scratch directories that start with the same files, and compares the exit
code, everything printed, and every file the directory holds afterwards.
The cases:

  fixtures   every case folder of tests/console/data/cases, step by step
             (its in/ files, then the kortel and copy steps of its cmd)
  xliff      every XLIFF input (the XliffReaderFuzz and ExporterFuzz seeds,
             reproducers and --corpus folders, and the .xlf files under
             tests/): -em, -em -t, -uol, -uol with a target language, and -u
             with a small C source
  sources    every source input (the scanners' seeds, reproducers and
             --corpus folders, and the sources under tests/): -i, -i -x -w,
             and -u of the file against the XLIFF file the old kortel made
             from the previous input of its kind under the same name
  trees      with --trees N: the generated tree of N messages and its edited
             form (bench/gentree.py), translated (bench/translate.py):
             -i, -i -w, -u, -u -w, -em, -em -t, -uol

--corpus takes the corpus folders fuzz/run.sh long keeps (DIR/corpus/TARGET);
the target is the folder's name. Prints the number of cases and of
differences by kind, the first differences in detail, and exits with 1 when
any case differs.
"""
import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
LABELS = ["-pP", "-v1.0", "-stCString", "-ffTVM"]
XLIFF_TARGETS = ("XliffReaderFuzz", "ExporterFuzz")
# Scanner targets: the name each input takes as a source file.
SOURCE_TARGETS = {"CScannerFuzz": "FUZZ.C", "AsmScannerFuzz": "FUZZ.ASM",
                  "LoadDefScannerFuzz": "FUZZ.LD$", "LibraryReaderFuzz": "FUZZ.MLC"}
SOURCE_EXTENSIONS = {".c": "C", ".cpp": "C", ".cxx": "C", ".h": "C", ".txt": "C", ".y": "C",
                     ".asm": "ASM", ".386": "ASM", ".inc": "ASM",
                     ".ld&": "LD", ".ld$": "LD", ".dd$": "LD", ".mlc": "MLC"}
# A C source every -u of an XLIFF input reads: tagged, untagged and
# numbered messages, so that loaded records are matched, renumbered and
# marked deleted.
UPDATE_SOURCE = (b'#include "msg.h"\n'
                 b'void f(int n)\n{\n'
                 b'    printf(MSG("Disk %s is full\\n", 1), "a");\n'
                 b'    puts("Hello, world");\n'
                 b'    printf(MSG("%d files", 7), n);\n'
                 b'    puts(MSG("s"));\n}\n')


class Tally:
    def __init__(self):
        self.cases = {}
        self.diffs = {}
        self.details = []

    def add(self, kind, difference):
        self.cases[kind] = self.cases.get(kind, 0) + 1
        if difference:
            self.diffs[kind] = self.diffs.get(kind, 0) + 1
            if len(self.details) < 20:
                self.details.append(difference)


def snapshot(directory):
    """Every file under directory: relative path -> sha256 of its bytes."""
    files = {}
    for base, _, names in os.walk(directory):
        for name in names:
            path = os.path.join(base, name)
            rel = os.path.relpath(path, directory)
            if os.path.islink(path):
                files[rel] = "link " + os.readlink(path)
                continue
            with open(path, "rb") as f:
                files[rel] = hashlib.sha256(f.read()).hexdigest()
    return files


def run_kortel(kortel, args, cwd):
    try:
        p = subprocess.run([kortel, *args], cwd=cwd, stdin=subprocess.DEVNULL,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=600)
        return p.returncode, p.stdout
    except subprocess.TimeoutExpired:
        return "timeout", b""


class Pair:
    """Two scratch directories with the same files, one for each kortel."""

    def __init__(self, work, old, new):
        self.old, self.new = old, new
        self.dirs = [os.path.join(work, "old"), os.path.join(work, "new")]

    def reset(self, files=None, tree=None):
        for d in self.dirs:
            shutil.rmtree(d, ignore_errors=True)
            if tree:
                shutil.copytree(tree, d, symlinks=True)
            else:
                os.makedirs(d)
            for rel, data in (files or {}).items():
                path = os.path.join(d, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(data)

    def put(self, rel, data):
        for d in self.dirs:
            with open(os.path.join(d, rel), "wb") as f:
                f.write(data)

    def step(self, args):
        """Runs both; returns a description of the first difference, or None."""
        (rc_old, out_old), (rc_new, out_new) = (run_kortel(k, args, d)
                                                for k, d in zip((self.old, self.new), self.dirs))
        if rc_old != rc_new:
            return f"exit {rc_old} / {rc_new}"
        if out_old != out_new:
            return f"output:\n  old: {out_old[-400:]!r}\n  new: {out_new[-400:]!r}"
        snap_old, snap_new = snapshot(self.dirs[0]), snapshot(self.dirs[1])
        if snap_old != snap_new:
            differ = sorted(k for k in set(snap_old) | set(snap_new) if snap_old.get(k) != snap_new.get(k))
            return "files differ: " + ", ".join(differ[:10])
        return None

    def case(self, tally, kind, name, steps):
        """steps: list of argument lists; stops at the first difference."""
        for args in steps:
            difference = self.step(args)
            if difference:
                tally.add(kind, f"{kind} {name}: kortel {' '.join(args)}\n  {difference}")
                return
        tally.add(kind, None)


def files_of(folder):
    found = []
    if os.path.isdir(folder):
        for base, _, names in os.walk(folder):
            found += [os.path.join(base, n) for n in sorted(names)]
    return sorted(found)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def fixture_cases(pair, tally):
    cases = os.path.join(ROOT, "tests", "console", "data", "cases")
    for name in sorted(os.listdir(cases)):
        folder = os.path.join(cases, name)
        if not os.path.isfile(os.path.join(folder, "cmd")):
            continue
        pair.reset(tree=os.path.join(folder, "in") if os.path.isdir(os.path.join(folder, "in")) else None)
        with open(os.path.join(folder, "cmd")) as f:
            lines = [line.split() for line in f if line.strip()]
        difference = None
        for words in lines:
            if words[0] == "copy":
                pair.put(words[2], read(os.path.join(folder, words[1])))
                continue
            args = words[1:]
            difference = pair.step(args)
            if difference:
                tally.add("fixtures", f"fixtures {name}: kortel {' '.join(args)}\n  {difference}")
                break
        if not difference:
            tally.add("fixtures", None)


def xliff_inputs(corpora):
    inputs = []
    for target in XLIFF_TARGETS:
        for kind in ("seeds", "crashes"):
            inputs += files_of(os.path.join(ROOT, "fuzz", kind, target))
    for corpus in corpora:
        if os.path.basename(os.path.normpath(corpus)) in XLIFF_TARGETS:
            inputs += files_of(corpus)
    inputs += [p for p in files_of(os.path.join(ROOT, "tests")) if p.endswith(".xlf")]
    return inputs


def xliff_cases(pair, tally, inputs):
    for path in inputs:
        data = read(path)
        name = os.path.relpath(path, ROOT)
        for args in (["-em", "-sIN.xlf", "-oOUT.msg"], ["-em", "-sIN.xlf", "-oOUT.msg", "-t"],
                     ["-uol", "-oIN.xlf", "-pP", "-v2.0", "-tv3.0", "-stCString", "-ffTVM"],
                     ["-uol", "-oIN.xlf", "-pP", "-v2.0", "-lg7", "-stCString", "-ffZUVAve"],
                     ["-u", "-sx.c", "-oIN.xlf"]):
            pair.reset({"IN.xlf": data, "x.c": UPDATE_SOURCE})
            pair.case(tally, "xliff", name, [args])


def split_library(data):
    """The .MLC and .MLH of a LibraryReaderFuzz input, cut as the target cuts it."""
    if len(data) < 3:
        return data, b""
    pair = data[3:]
    cut = (data[1] | (data[2] << 8)) % (len(pair) + 1)
    return pair[:cut], pair[cut:]


def source_inputs(corpora):
    """(kind, name the source takes, bytes) for every source input."""
    inputs = []
    for target, file_name in SOURCE_TARGETS.items():
        paths = []
        for kind in ("seeds", "crashes"):
            paths += files_of(os.path.join(ROOT, "fuzz", kind, target))
        for corpus in corpora:
            if os.path.basename(os.path.normpath(corpus)) == target:
                paths += files_of(corpus)
        inputs += [(target, file_name, read(p), os.path.relpath(p, ROOT)) for p in paths]
    for path in files_of(os.path.join(ROOT, "tests")):
        if "/cases/" in path:
            continue
        ext = os.path.splitext(path)[1].lower()
        if ext in SOURCE_EXTENSIONS and SOURCE_EXTENSIONS[ext] != "MLC":
            inputs.append(("tests-" + SOURCE_EXTENSIONS[ext], os.path.basename(path), read(path),
                           os.path.relpath(path, ROOT)))
    return inputs


def source_files(file_name, data):
    if file_name.upper().endswith(".MLC"):
        table, defines = split_library(data)
        return {file_name: table, file_name[:-1] + "H": defines}
    return {file_name: data}


def source_cases(pair, tally, inputs):
    previous = {}
    for kind, file_name, data, name in inputs:
        files = source_files(file_name, data)
        string_type = "-stMsgLib" if file_name.upper().endswith(".MLC") else "-stCString"
        labels = ["-pP", "-v1.0", string_type, "-ffTVM"]
        create = ["-i", "-s" + file_name, "-oOUT.xlf", *labels]
        pair.reset(files)
        pair.case(tally, "sources", name, [create])
        pair.reset(files)
        pair.case(tally, "sources", name + " (-x -w)", [create + ["-x", "-w"]])
        # The update reads this input against the XLIFF file of the previous
        # input of the kind, made by the old kortel under the same name.
        if kind in previous:
            pair.reset(source_files(file_name, previous[kind]))
            rc, _ = run_kortel(pair.old, create, pair.dirs[0])
            if rc == 0:
                made = read(os.path.join(pair.dirs[0], "OUT.xlf"))
                pair.reset(dict(files, **{"OUT.xlf": made}))
                pair.case(tally, "sources", name + " (-u)", [["-u", "-s" + file_name, "-oOUT.xlf"]])
        previous[kind] = data


def tree_cases(pair, tally, messages, work):
    """The benchmark trees: made once, copied for every run."""
    base = os.path.join(work, "tree")
    shutil.rmtree(base, ignore_errors=True)
    old, new = os.path.join(base, "old"), os.path.join(base, "new")
    py = sys.executable
    subprocess.run([py, os.path.join(HERE, "gentree.py"), "--messages", str(messages), "--out", old], check=True)
    subprocess.run([py, os.path.join(HERE, "gentree.py"), "--messages", str(messages), "--out", new,
                    "--changed"], check=True)
    with open(os.path.join(old, "plain.list")) as f:
        plain = [line.strip() for line in f if line.strip()]
    sources = ["-ls" + plain[0]] + plain[1:]
    create = ["-i", *sources, "-oTREE.xlf", "-pBench", "-v1.0", "-stCString", "-ffTVM"]
    # The translated file the update and export runs read, made from the old kortel's output.
    rc, out = run_kortel(pair.old, create, old)
    if rc != 0:
        sys.exit(f"sameoutput: the old kortel could not create the tree's XLIFF file: {out[-300:]!r}")
    subprocess.run([py, os.path.join(HERE, "translate.py"), "xliff", os.path.join(old, "TREE.xlf"),
                    os.path.join(old, "DE.xlf")], check=True)
    for tmp in [p for p in files_of(old) if p.endswith(".TMP")] + [os.path.join(old, "TREE.xlf")]:
        os.remove(tmp)
    shutil.copyfile(os.path.join(old, "DE.xlf"), os.path.join(new, "DE.xlf"))
    name = f"{messages:,} messages"
    for tree, steps in ((old, [create]), (old, [create + ["-w"]]),
                        (new, [["-u", *sources, "-oDE.xlf"]]), (new, [["-u", *sources, "-oDE.xlf", "-w"]]),
                        (old, [["-em", "-sDE.xlf", "-oOUT.msg"]]), (old, [["-em", "-sDE.xlf", "-oOUT.msg", "-t"]]),
                        (old, [["-uol", "-oDE.xlf", "-pBench", "-v2.0", "-tv2.0", "-lg7", "-stCString",
                                "-ffDVSysMsg"]])):
        pair.reset(tree=tree)
        pair.case(tally, "trees", name, steps)
    shutil.rmtree(base, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--old", required=True, help="the kortel of the earlier build")
    ap.add_argument("--new", required=True, help="the kortel of this build")
    ap.add_argument("--corpus", action="append", default=[], help="a fuzz corpus folder DIR/corpus/TARGET")
    ap.add_argument("--trees", type=int, default=0, help="also the benchmark trees of this many messages")
    ap.add_argument("--work", default=None, help="scratch directory (default: a new one in TMPDIR)")
    a = ap.parse_args()
    old, new = os.path.abspath(a.old), os.path.abspath(a.new)
    work = a.work or tempfile.mkdtemp(prefix="sameoutput.")
    os.makedirs(work, exist_ok=True)
    pair = Pair(work, old, new)
    tally = Tally()
    try:
        fixture_cases(pair, tally)
        print(f"sameoutput: fixtures done", flush=True)
        xliff_cases(pair, tally, xliff_inputs(a.corpus))
        print(f"sameoutput: xliff inputs done", flush=True)
        source_cases(pair, tally, source_inputs(a.corpus))
        print(f"sameoutput: sources done", flush=True)
        if a.trees:
            tree_cases(pair, tally, a.trees, work)
    finally:
        if not a.work:
            shutil.rmtree(work, ignore_errors=True)
    total = sum(tally.cases.values())
    differing = sum(tally.diffs.values())
    for kind in tally.cases:
        print(f"  {kind:<9} {tally.cases[kind]:>6} cases, {tally.diffs.get(kind, 0)} differ")
    print(f"sameoutput: {total} cases, {differing} differ")
    for detail in tally.details:
        print(detail)
    sys.exit(1 if differing else 0)


if __name__ == "__main__":
    main()
