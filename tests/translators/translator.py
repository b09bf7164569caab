"""translator.py - what a translator's tool built on translate-toolkit does with our XLIFF files

    translator.py fill FILE      opens FILE with the toolkit's XLIFF storage, sets the
                                 target language (de, unless the file has one), gives
                                 every translatable unit the target "Übersetzt: " and
                                 its source (placeholders kept), and saves FILE
    translator.py targets FILE   prints "ID<TAB>TARGET" for every unit with a target,
                                 as the toolkit reads them

Exits with 77 when translate-toolkit is not installed.
"""
import sys

try:
    from translate.storage import xliff
    from translate.storage.placeables import StringElem
except ImportError:
    sys.exit(77)

Prefix = "Übersetzt: "


def fill(path):
    store = xliff.xlifffile.parsefile(path)
    if not store.gettargetlanguage():
        store.settargetlanguage("de")
    for unit in store.units:
        if unit.isheader() or not unit.istranslatable():
            continue
        unit.rich_target = [StringElem([Prefix] + list(unit.rich_source[0].sub))]
    store.savefile(path)


def targets(path):
    store = xliff.xlifffile.parsefile(path)
    for unit in store.units:
        if not unit.isheader() and unit.target:
            print(f"{unit.getid()}\t{unit.target}")


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("fill", "targets"):
        sys.exit(__doc__)
    {"fill": fill, "targets": targets}[sys.argv[1]](sys.argv[2])
