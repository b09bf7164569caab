#!/usr/bin/env python3
"""gentree.py - writes a synthetic C source tree of a chosen number of messages, twice

    bench/gentree.py --messages 20000 --out DIR [--changed]

DIR/plain/ holds the tree as kortel reads it: printf and puts calls whose
string literals are the messages. DIR/gettext/ holds the same files with
every literal wrapped in _("...") for xgettext. Both trees have the same
files, lines and texts, so the two tool chains see the same messages.
DIR/plain.list and DIR/gettext.list name the files, one a line, relative
to DIR (kortel reads an argument that begins with '/' as an option).

--changed writes the tree as it looks after an edit of 5% of the files
(every twentieth): in each, a few messages are reworded, one is deleted and
a few are inserted, which moves the lines below them as an edit would. The
other 95% of the files come out byte for byte as without --changed.

The output depends on the arguments only (its own random generator, no
clock, no hash seeds): the same call writes the same bytes on any machine.
"""
import argparse
import os
import sys

MASK = (1 << 64) - 1


class Rng:
    """splitmix64: small, fast, and the same on every Python version."""

    def __init__(self, seed):
        self.state = seed & MASK

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)

    def below(self, n):
        return self.next() % n

    def pick(self, items):
        return items[self.below(len(items))]

    def chance(self, percent):
        return self.below(100) < percent


SUBJECTS = ["configuration file", "device", "print queue", "user account", "volume",
            "network adapter", "backup set", "log file", "license", "session",
            "directory", "disk", "printer", "server", "transaction", "index",
            "mailbox", "certificate", "service", "partition", "cache", "module",
            "driver", "schedule", "profile", "archive", "template", "report"]
VERBS = ["could not be opened", "is not responding", "was removed", "has been locked",
         "is full", "was updated", "cannot be found", "is already in use",
         "has expired", "was created", "could not be written", "is read-only",
         "was restored", "is being checked", "failed to start", "was renamed",
         "is out of date", "could not be deleted", "is not valid", "was skipped"]
ADVICE = ["Please try again later.", "Check the cable and retry.",
          "Ask your administrator for help.", "See the log for details.",
          "Press any key to continue.", "The operation was cancelled.",
          "Free some space and retry.", "Restart the program."]
COMMON = ["Out of memory\\n", "Done.\\n", "Press any key to continue . . .",
          "Operation cancelled by the user\\n", "Invalid argument\\n",
          "Usage: tool [options] file...\\n", "Are you sure? (y/n) ",
          "Error: access denied\\n", "Please wait...", "OK"]

# (format, C type of each argument, argument expression), by conversion.
CONVERSIONS = [("%s", "const char *", "name"), ("%d", "int", "count"),
               ("%5.2f", "double", "load"), ("%ld", "long", "size"),
               ("%u", "unsigned", "flags"), ("%x", "unsigned", "flags"),
               ("%c", "int", "drive")]


def fresh_text(rng, ident):
    """A distinct message body (C escapes kept as written) and its arguments."""
    subject = rng.pick(SUBJECTS)
    verb = rng.pick(VERBS)
    kind = rng.below(12)
    if kind < 4:
        return f"The {subject} {ident} {verb}.", []
    if kind < 6:
        return f"The {subject} {ident} {verb}. {rng.pick(ADVICE)}\\n", []
    if kind == 6:
        return f"Error {ident}: the {subject} \\\"%s\\\" {verb}\\n", ["name"]
    if kind == 7:
        return f"{subject.capitalize()} {ident}\\t%d of %d entries, %5.2f%% used\\n", \
            ["count", "count", "load"]
    if kind == 8:
        return f"Warning: {subject} %s {verb} ({ident})\\n", ["name"]
    if kind == 9:
        return f"Path of {subject} {ident}: C:\\\\DATA\\\\%s\\n", ["name"]
    if kind == 10:
        conv = [rng.pick(CONVERSIONS) for _ in range(1 + rng.below(3))]
        words = " and ".join(c[0] for c in conv)
        return f"Status of the {subject} {ident}: {words}\\n", [c[2] for c in conv]
    return f"{subject.capitalize()} {ident} {verb} after %d attempts\\n", ["count"]


class Message:
    def __init__(self, text, args):
        self.text = text
        self.args = args


class Generator:
    def __init__(self):
        self.made = 0
        self.earlier = []  # a sample of texts to repeat

    def message(self, rng):
        """The next message of the tree: mostly new texts, some repeated."""
        self.made += 1
        if rng.chance(3):
            return Message(rng.pick(COMMON), [])
        if self.earlier and rng.chance(3):
            return rng.pick(self.earlier)
        text, args = fresh_text(rng, f"#{self.made}")
        m = Message(text, args)
        if len(self.earlier) < 500 and rng.chance(10):
            self.earlier.append(m)
        return m


def call(m, wrap, indent):
    lit = wrap(f'"{m.text}"')
    if not m.args:
        if m.text.endswith("\\n") and "%" not in m.text:
            return [f"{indent}printf({lit});"]
        return [f"{indent}puts({lit});"]
    return [f"{indent}printf({lit}, {', '.join(m.args)});"]


class File:
    """One source file as a list of lines, each either code or a message call."""

    def __init__(self, index):
        self.index = index
        self.lines = []  # (kind, payload): ("code", str) or ("msg", (Message, indent))

    def code(self, text):
        self.lines.append(("code", text))

    def msg(self, m, indent="    "):
        self.lines.append(("msg", (m, indent)))

    def render(self, gettext):
        wrap = (lambda s: f"_({s})") if gettext else (lambda s: s)
        out = []
        for kind, payload in self.lines:
            if kind == "code":
                out.append(payload.replace("@L", "_(" if gettext else "")
                           .replace("@R", ")" if gettext else ""))
            else:
                m, indent = payload
                out.extend(call(m, wrap, indent))
        return "\n".join(out) + "\n"


def build_file(index, count, gen):
    rng = Rng(index * 7919 + 17)
    f = File(index)
    f.code(f"/* module{index:05d}.c - generated: the reports of unit {index} */")
    f.code("#include <stdio.h>")
    f.code("#include <string.h>")
    f.code('#include "common.h"')
    f.code("")
    f.code(f"#define MAX_RETRY_{index} {3 + rng.below(7)}")
    left = count
    m = gen.message(rng)
    # In parentheses, so that the text is a message for both tools: a
    # macro whose whole body is a text may be joined to other texts where
    # it is used, and kortel leaves such a text as it is.
    f.code(f'#define UNIT_NAME_{index} (@L"{m.text}"@R)')
    left -= 1
    f.code("")
    fn = 0
    while left > 0:
        fn += 1
        if rng.chance(40):
            f.code(f"/* Reports the state of part {fn} of unit {index}; the caller")
            f.code("   checks the result. */")
        f.code(f"int report_{index}_{fn}(const char *name, int count, double load, "
               "long size, unsigned flags, int drive)")
        f.code("{")
        f.code("    int i, rc = 0; // counted below")
        f.code("    if (name[0] == '\\0' || name[0] == '\\'')")
        f.code("        return -1;")
        for _ in range(min(left, 2 + rng.below(9))):
            m = gen.message(rng)
            shape = rng.below(6)
            if shape == 0:
                f.code(f"    if (count > MAX_RETRY_{index}) {{")
                f.msg(m, "        ")
                f.code("        rc = 1;")
                f.code("    }")
            elif shape == 1:
                f.code("    for (i = 0; i < count; ++i)")
                f.msg(m, "        ")
            elif shape == 2 and not m.args and len(m.text) < 50 and rng.chance(30):
                # a text in two adjacent literals: one message for both tools
                cut = m.text.rfind(" ")
                if cut > 0 and not m.text[cut - 1] == "\\":
                    head, tail = m.text[:cut + 1], m.text[cut + 1:]
                    f.code(f'    fputs(@L"{head}"')
                    f.code(f'          "{tail}"@R, stdout);')
                else:
                    f.msg(m)
            else:
                f.msg(m)
            left -= 1
            if left == 0:
                break
        f.code("    return rc; /* 0: shown */")
        f.code("}")
        f.code("")
    return f


def file_sizes(total):
    rng = Rng(total)
    sizes = []
    left = total
    while left > 0:
        n = min(left, 50 + rng.below(101))
        sizes.append(n)
        left -= n
    return sizes


def change(f, total):
    """The edit of one file: rewords, one deletion, insertions (lines move)."""
    rng = Rng(f.index * 104729 + 3)
    msgs = [i for i, (kind, _) in enumerate(f.lines) if kind == "msg"]
    for i in sorted({rng.pick(msgs) for _ in range(3)}):
        m, indent = f.lines[i][1]
        text = m.text.replace("The ", "This ", 1) if m.text.startswith("The ") \
            else "Note: " + m.text
        f.lines[i] = ("msg", (Message(text, m.args), indent))
    del f.lines[rng.pick(msgs)]
    for k in range(3):
        at = rng.pick([i for i, (kind, _) in enumerate(f.lines) if kind == "msg"])
        ident = f"#{total + f.index * 10 + k + 1}"
        text, args = fresh_text(rng, ident)
        f.lines.insert(at, ("msg", (Message(text, args), "    ")))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--messages", type=int, required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--changed", action="store_true")
    a = ap.parse_args()
    if a.messages < 1:
        sys.exit("gentree.py: --messages must be 1 or more")
    gen = Generator()
    names = {"plain": [], "gettext": []}
    for index, count in enumerate(file_sizes(a.messages)):
        f = build_file(index, count, gen)
        if a.changed and index % 20 == 7:
            change(f, a.messages)
        rel = f"d{index // 100:03d}/module{index:05d}.c"
        for tree, gettext in (("plain", False), ("gettext", True)):
            path = os.path.join(a.out, tree, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", newline="\n") as out:
                out.write(f.render(gettext))
            names[tree].append(os.path.join(tree, rel))
    for tree, paths in names.items():
        with open(os.path.join(a.out, tree + ".list"), "w") as out:
            out.write("\n".join(paths) + "\n")


if __name__ == "__main__":
    main()
