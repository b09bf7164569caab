#!/usr/bin/env python3
"""translate.py - makes a fully translated XLIFF file and PO catalog of the same messages

    bench/translate.py xliff IN.xlf OUT.xlf    target language German, a <target> per message
    bench/translate.py po IN.pot OUT.po        every msgstr filled, charset UTF-8

Both apply one "translation" to the texts as they stand in their file
(XML-escaped or C-escaped): a few phrases are replaced by German ones with
umlauts, which every escape and placeholder leaves alone, and the rest is
kept. So the two tool chains compile the same translations, and each text's
conversions stay where they were.
"""
import re
import sys

PHRASES = [
    ("could not be opened", "konnte nicht ge\u00f6ffnet werden"),
    ("is not responding", "antwortet nicht"),
    ("was removed", "wurde entfernt"),
    ("has been locked", "wurde gesperrt"),
    ("is full", "ist voll"),
    ("cannot be found", "ist nicht zu finden"),
    ("is already in use", "wird schon benutzt"),
    ("could not be written", "konnte nicht geschrieben werden"),
    ("could not be deleted", "konnte nicht gel\u00f6scht werden"),
    ("failed to start", "lie\u00df sich nicht starten"),
    ("Please try again later.", "Bitte sp\u00e4ter noch einmal versuchen."),
    ("Press any key to continue", "Weiter mit einer beliebigen Taste"),
    ("Out of memory", "Kein Speicher mehr frei"),
    ("device", "Ger\u00e4t"),
    ("The ", "Der "),
    ("Error", "Fehler"),
    ("Warning", "Warnung"),
    ("Status of the", "Zustand von"),
    ("entries", "Eintr\u00e4ge"),
    ("attempts", "Versuchen"),
    (" and ", " und "),
    (" of ", " von "),
]


def translate(text):
    for english, german in PHRASES:
        text = text.replace(english, german)
    return "\u00bb" + text


def xliff(src, dst):
    source = re.compile(r"^(\t*)<source>(.*)</source>\r?$")
    with open(src, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    out = []
    for line in lines:
        if line.lstrip("\t").startswith("<file ") and "target-language=" not in line:
            line = line.replace(' source-language="en"', ' source-language="en" target-language="de"', 1)
        out.append(line)
        m = source.match(line)
        if m and m.group(2):
            out.append(f"{m.group(1)}<target>{translate(m.group(2))}</target>\r")
    with open(dst, "w", encoding="utf-8", newline="") as f:
        f.write("\n".join(out))


def po(src, dst):
    with open(src, encoding="utf-8") as f:
        entries = f.read().split("\n\n")
    out = []
    for entry in entries:
        lines = entry.split("\n")
        keep, msgid, state = [], [], None
        for line in lines:
            if line.startswith("msgid "):
                state = "id"
                msgid.append(line[len("msgid "):])
                keep.append(line)
            elif line.startswith("msgstr "):
                state = "str"
            elif line.startswith('"') and state == "id":
                msgid.append(line)
                keep.append(line)
            elif line.startswith('"') and state == "str":
                continue
            elif line == "#, fuzzy":
                continue
            else:
                keep.append(line.replace("#, fuzzy, ", "#, "))
        if not msgid:
            out.append(entry)
            continue
        text = "".join(piece[1:-1] for piece in msgid)
        if text == "":
            keep.append('msgstr "Project-Id-Version: bench\\n"')
            keep.append('"PO-Revision-Date: 2000-01-01 00:00+0000\\n"')
            keep.append('"Last-Translator: bench <bench@example.org>\\n"')
            keep.append('"Language-Team: German\\n"')
            keep.append('"Language: de\\n"')
            keep.append('"MIME-Version: 1.0\\n"')
            keep.append('"Content-Type: text/plain; charset=UTF-8\\n"')
            keep.append('"Content-Transfer-Encoding: 8bit\\n"')
        else:
            keep.append(f'msgstr "{translate(text)}"')
        out.append("\n".join(keep))
    with open(dst, "w", encoding="utf-8") as f:
        f.write("\n\n".join(out))


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("xliff", "po"):
        sys.exit(__doc__.strip().splitlines()[2].strip() + "\n" + __doc__.strip().splitlines()[3].strip())
    (xliff if sys.argv[1] == "xliff" else po)(sys.argv[2], sys.argv[3])


if __name__ == "__main__":
    main()
