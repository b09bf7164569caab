#!/usr/bin/env python3
"""lumbra.py - tarnex and the template load handler: entries generated to LDIF, and loaded into slapd

Run it through bench/lumbra.sh (bench/tarnex.sh --template), which builds the release
binaries first.

Two measurements, each process timed by itself (wall clock, and user +
system time from wait4), over --runs rounds, medians with half the range:

    ldif   tarnex -S LOAD -f T -o OUT on a template of eight attributes
           (two lists in a unique cycle, a random list, the counter with a
           format, a random number, two attribute references) for 10,000
           and 100,000 entries; entries per second of CPU time, and the
           growth of the CPU time from the smaller to the larger.
    ldap   the 100,000 entries loaded into a private slapd
           (tests/support/slapd.sh, a fresh database for every run) by
           tarnex -S LOAD -D LDAP, and the same entries as LDIF by
           ldapadd -c -f, alternating which goes first; each run counts the
           entries with ldapsearch. The rate is entries per second of wall
           time.

LUMBRA_SEED is fixed, so that both sides load the same entries.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from compare import fmt_time, median  # noqa: E402
from tarnex import beside_ldapadd, run_benchmark, tarnex_connection, timed  # noqa: E402

SEED = "12345"
BASE = ("dn: o=test\nobjectClass: organization\no: test\n\n"
        "dn: ou=people,o=test\nobjectClass: organizationalUnit\nou: people\n\n")


def write_template(work, n):
    """A template of n entries and its three value lists; answers its path."""
    with open(os.path.join(work, "given.txt"), "w") as f:
        f.write("".join(f"Given{i}\n" for i in range(400)))
    with open(os.path.join(work, "family.txt"), "w") as f:
        f.write("".join(f"Family{i}\n" for i in range(250)))
    with open(os.path.join(work, "title.txt"), "w") as f:
        f.write("".join(f"Title {i}\n" for i in range(30)))
    path = os.path.join(work, f"users-{n}.tmp")
    with open(path, "w") as f:
        f.write(f"# {n} people\n!OBJECTCOUNT={n}\n!UNICYCLE=given.txt,family.txt\n"
                "objectClass: inetOrgPerson\ngivenName: $R(given.txt)\nsn: $R(family.txt)\n"
                "cn: $A(givenName) $A(sn)\nuid: user$C(%06d)\nmail: $A(uid)@example.org\n"
                "telephoneNumber: +1 555 $N(1000-9999,%04d)\ntitle: $R(title.txt)\n"
                "dn: uid=$A(uid),ou=people,o=test\n")
    return path


def measure_ldif(bindir, work, sizes, runs):
    tarnex = os.path.join(bindir, "tarnex")
    env = dict(os.environ, LUMBRA_SEED=SEED)
    cpu = {}
    print("Entries generated to LDIF (tarnex -S LOAD -f T -o OUT):")
    for n in sizes:
        template = write_template(work, n)
        out = os.path.join(work, f"users-{n}.ldif")
        walls, cpus = [], []
        for _ in range(runs):
            wall, c = timed([tarnex, "-S", "LOAD", "-f", template, "-o", out], env=env)
            walls.append(wall)
            cpus.append(c)
        cpu[n] = median(cpus)
        print(f"  {n:>7} entries ({os.path.getsize(out) / 1048576:.1f} MiB of LDIF): wall {fmt_time(walls)} s, "
              f"CPU {fmt_time(cpus)} s, {median(cpus) / n * 1e6:.2f} µs CPU an entry, "
              f"{n / median(cpus):,.0f} entries per CPU second, {n / median(walls):,.0f} per wall second",
              flush=True)
    growth = cpu[sizes[-1]] / cpu[sizes[0]]
    print(f"  CPU growth {sizes[0]:,} -> {sizes[-1]:,}: {growth:.2f}x for {sizes[-1] / sizes[0]:.0f}x the entries")
    return growth


def measure_ldap(bindir, work, n, runs):
    tarnex = os.path.join(bindir, "tarnex")
    env = dict(os.environ, LUMBRA_SEED=SEED)
    template = write_template(work, n)
    ldif = os.path.join(work, f"users-{n}.ldif")
    timed([tarnex, "-S", "LOAD", "-f", template, "-o", ldif], env=env)
    print(f"{n:,} generated entries loaded into a private slapd (a fresh database each run, "
          "the entries counted with ldapsearch after each run):")
    _, rates = beside_ldapadd(
        work, runs, lambda slapd: [tarnex, "-S", "LOAD", "-f", template] + tarnex_connection(slapd, False),
        ldif, n + 2, base=BASE, env=env)
    return rates["tarnex"] / rates["ldapadd"]


def main():
    return run_benchmark(__doc__, "lumbra", "entries", 3, 100000, measure_ldif, measure_ldap)


if __name__ == "__main__":
    sys.exit(main())
