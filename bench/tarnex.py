#!/usr/bin/env python3
"""tarnex.py - tarnex and the schema-file handler: SCH records to LDIF, and entries applied beside ldapadd

Run it through bench/tarnex.sh, which builds the release binaries first.

Two measurements, each process timed by itself (wall clock, and user +
system time from wait4), over --runs rounds, medians with half the range:

    ldif   tarnex -S SCH -f F -o OUT on generated SCH files of 10,000 and
           100,000 records (adds, modify groups, renames, deletes, base64
           values, continuation lines); the growth of the CPU time from the
           smaller to the larger file.
    ldap   10,000 entries applied to a private slapd (tests/support/slapd.sh,
           a fresh database for every run) by tarnex -D LDAP and by
           ldapadd -c -f of the same file, alternating which goes first;
           the rate is entries per second of wall time. Once in plain LDAP,
           once over StartTLS (-ZZ on both sides, the server's certificate
           checked against the authority slapd.sh made for it).
"""
import argparse
import base64
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from compare import cpu_model, fmt_time, load_average, median  # noqa: E402

SLAPD = os.path.join(HERE, "..", "tests", "support", "slapd.sh")


def person(i, dn_only=False):
    dn = f"dn: uid=user{i:06d},ou=people,o=test\n"
    if dn_only:
        return dn
    note = base64.b64encode(f"Notiz für Nutzer {i}".encode()).decode()
    return (dn + "changetype: add\nobjectClass: inetOrgPerson\n"
            f"uid: user{i:06d}\ncn: User {i}\nsn: Number{i % 977}\ngivenName: Given{i % 131}\n"
            f"mail: user{i}@example.org\ntelephoneNumber: +1 555 {i % 10000:04d}\n"
            f"description:: {note}\n")


def sch_records(n):
    """n records of every kind, the same bytes for the same n."""
    out = ["version: 1\n\n"]
    for i in range(n):
        kind = i % 20
        if kind < 14:
            out.append(person(i))
        elif kind < 18:
            out.append(person(i, True) + "changetype: modify\nreplace: sn\nsn: Changed\n-\n"
                       f"add: mail\nmail: second{i}@example.org\n-\ndelete: telephoneNumber\n"
                       "description: a long description that goes on\n  on the next line\n")
        elif kind == 18:
            out.append(person(i, True) + f"changetype: modrdn\nnewrdn: uid=moved{i}\ndeleteoldrdn: 1\n")
        else:
            out.append(person(i, True) + "changetype: delete\n")
        out.append("\n")
    return "".join(out)


def directory_entries(n):
    out = ["dn: o=test\nchangetype: add\nobjectClass: organization\no: test\n\n",
           "dn: ou=people,o=test\nchangetype: add\nobjectClass: organizationalUnit\nou: people\n\n"]
    for i in range(n):
        out.append(person(i) + "\n")
    return "".join(out)


def timed(args, stdout=subprocess.DEVNULL, env=None):
    """(wall s, user + system s) of one process, which must succeed."""
    start = time.perf_counter()
    proc = subprocess.Popen(args, stdout=stdout, stderr=subprocess.PIPE, env=env)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    err = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"tarnex.py: {' '.join(args[:4])} ... failed with {code}:\n{err[-2000:]}")
    return wall, usage.ru_utime + usage.ru_stime


class Slapd:
    """A private slapd; with tls, one that takes StartTLS with a certificate
    signed by an authority of its own (cacert, for LDAPTLS_CACERT)."""

    def __init__(self, work, tls=False):
        self.dir = tempfile.mkdtemp(prefix="slapd-", dir=work)
        self.tls = tls

    def __enter__(self):
        args = [SLAPD, "start", self.dir] + (["--tls"] if self.tls else [])
        out = subprocess.run(args, check=True, capture_output=True, text=True).stdout.split("\n")
        self.uri, self.admin, self.password_file = out[:3]
        extra = dict(line.split("=", 1) for line in out[3:] if "=" in line)
        self.cacert = extra.get("cacert")
        self.port = self.uri.rsplit(":", 1)[1].strip("/")
        return self

    def env(self, base=None):
        """base (the environment) for a client that checks the server's
        certificate against the authority that signed it."""
        env = dict(base or os.environ)
        for name in ("LDAPTLS_CACERT", "LDAPTLS_CACERTDIR", "LDAPTLS_REQCERT"):
            env.pop(name, None)
        if self.cacert:
            env["LDAPTLS_CACERT"] = self.cacert
        return env

    def __exit__(self, *exc):
        subprocess.run([SLAPD, "stop", self.dir], check=True)

    def count(self):
        out = subprocess.run(["ldapsearch", "-x", "-H", self.uri, "-D", self.admin, "-y", self.password_file,
                              "-LLL", "-b", "o=test", "1.1"], capture_output=True, text=True).stdout
        return out.count("dn: ")


def measure_ldif(bindir, work, sizes, runs):
    tarnex = os.path.join(bindir, "tarnex")
    cpu = {}
    print("SCH records to LDIF (tarnex -S SCH -f F -o OUT):")
    rows = []
    for n in sizes:
        sch = os.path.join(work, f"records-{n}.sch")
        with open(sch, "w") as f:
            f.write(sch_records(n))
        walls, cpus = [], []
        for _ in range(runs):
            wall, c = timed([tarnex, "-S", "SCH", "-f", sch, "-o", os.path.join(work, "out.ldif")])
            walls.append(wall)
            cpus.append(c)
        cpu[n] = median(cpus)
        per = median(cpus) / n * 1e6
        rows.append((n, os.path.getsize(sch), walls, cpus, per))
        print(f"  {n:>7} records ({os.path.getsize(sch) / 1048576:.1f} MiB): wall {fmt_time(walls)} s, "
              f"CPU {fmt_time(cpus)} s, {per:.2f} µs CPU a record", flush=True)
    growth = cpu[sizes[-1]] / cpu[sizes[0]]
    print(f"  CPU growth {sizes[0]:,} -> {sizes[-1]:,}: {growth:.2f}x for {sizes[-1] / sizes[0]:.0f}x the records")
    return rows, growth


def tarnex_connection(slapd, tls):
    """tarnex's options for the server, as ldapadd's are given: -H, -ZZ over
    StartTLS, the administrator's password from its file."""
    return ["-D", "LDAP", "-H", slapd.uri] + (["-ZZ"] if tls else []) + ["-d", slapd.admin, "-y",
                                                                        slapd.password_file]


def beside_ldapadd(work, runs, tarnex_args, ldif, expected, base=None, env=None, tls=False):
    """tarnex_args(slapd), and ldapadd -c -f ldif, each into a fresh private
    slapd holding the entries of the LDIF text base first, alternating which
    goes first; every run must leave expected entries under o=test (counted
    with ldapsearch). With tls the server takes StartTLS, ldapadd gets -ZZ
    (tarnex_args gives tarnex its own) and both check its certificate.
    Answers {side: (walls, cpus)} and {side: entries the run added a second
    of wall time}, after printing them."""
    added = expected - (base.count("dn: ") if base else 0)
    results = {"tarnex": ([], []), "ldapadd": ([], [])}
    for r in range(runs):
        order = ["tarnex", "ldapadd"] if r % 2 == 0 else ["ldapadd", "tarnex"]
        for side in order:
            with Slapd(work, tls) as slapd:
                run_env = slapd.env(env)
                if base:
                    subprocess.run(["ldapadd", "-x", "-H", slapd.uri, "-D", slapd.admin, "-y", slapd.password_file],
                                   input=base, text=True, check=True, capture_output=True)
                if side == "tarnex":
                    args = tarnex_args(slapd)
                else:
                    args = ["ldapadd", "-c", "-x", "-H", slapd.uri] + (["-ZZ"] if tls else []) + [
                        "-D", slapd.admin, "-y", slapd.password_file, "-f", ldif]
                wall, c = timed(args, env=run_env)
                found = slapd.count()
                if found != expected:
                    sys.exit(f"{os.path.basename(sys.argv[0])}: {side} left {found} entries, not {expected}")
                results[side][0].append(wall)
                results[side][1].append(c)
    rates = {}
    for side, (walls, cpus) in results.items():
        rates[side] = added / median(walls)
        print(f"  {side:<8} wall {fmt_time(walls)} s, client CPU {fmt_time(cpus)} s, "
              f"{rates[side]:,.0f} entries/s", flush=True)
    print(f"  tarnex's rate / ldapadd's: {rates['tarnex'] / rates['ldapadd']:.2f}")
    return results, rates


def measure_ldap(bindir, work, entries, runs):
    """tarnex's rate over ldapadd's, the smaller of plain LDAP and -ZZ."""
    tarnex = os.path.join(bindir, "tarnex")
    path = os.path.join(work, f"entries-{entries}.sch")
    with open(path, "w") as f:
        f.write(directory_entries(entries))
    ratios = []
    for tls in (False, True):
        print(f"{entries:,} entries applied to a private slapd (a fresh database each run)"
              f"{', over StartTLS (-ZZ)' if tls else ''}:")
        _, rates = beside_ldapadd(
            work, runs, lambda slapd: [tarnex, "-S", "SCH", "-f", path] + tarnex_connection(slapd, tls),
            path, entries + 2, tls=tls)
        ratios.append(rates["tarnex"] / rates["ldapadd"])
    return min(ratios)


def run_benchmark(doc, name, unit, runs, entries, measure_ldif, measure_ldap):
    """The command line and the frame both tarnex benchmarks share: the
    machine and its load, measure_ldif(bin, work, sizes, runs), answering the
    growth of the CPU time from the smallest size to the largest, and
    measure_ldap(bin, work, entries, runs), answering tarnex's rate over
    ldapadd's; the goals checked. unit names what the sizes count."""
    parser = argparse.ArgumentParser(description=doc.split("\n")[0])
    parser.add_argument("--bin", required=True, help="directory of the release tarnex")
    parser.add_argument("--runs", type=int, default=runs)
    parser.add_argument("--sizes", default="10000,100000", help=f"{unit} to LDIF, smallest first")
    parser.add_argument("--entries", type=int, default=entries, help="entries applied to slapd")
    parser.add_argument("--work", help="keep the generated files here")
    args = parser.parse_args()
    sizes = [int(s) for s in args.sizes.split(",")]
    print(f"{time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())} on {os.cpu_count()} cores ({cpu_model()}), "
          f"{args.runs} runs of each; load average {load_average()}")
    with tempfile.TemporaryDirectory(prefix=f"{name}-bench-") as scratch:
        work = args.work or scratch
        os.makedirs(work, exist_ok=True)
        growth = measure_ldif(args.bin, work, sizes, args.runs)
        ratio = measure_ldap(args.bin, work, args.entries, args.runs)
    print(f"load average after: {load_average()}")
    ok = growth <= 11 * (sizes[-1] / sizes[0]) / 10 and ratio >= 0.8
    print(f"goals (growth at most 11x for 10x the {unit}, rate at least 0.8x ldapadd's):",
          "met" if ok else "NOT met")
    return 0 if ok else 1


def main():
    return run_benchmark(__doc__, "tarnex", "records", 5, 10000,
                         lambda *a: measure_ldif(*a)[1], measure_ldap)


if __name__ == "__main__":
    sys.exit(main())
