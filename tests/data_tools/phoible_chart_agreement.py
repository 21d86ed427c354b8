#!/usr/bin/env python3
"""The PHOIBLE chart gives PHOIBLE's own feature values.

Usage: python3 tests/data_tools/phoible_chart_agreement.py [--program PATH] [--source DIR]

For every segment of PHOIBLE's segment table (phoible-segments-features.tsv)
that has no contour value (-,+) and that the chart and diacritic table in
data/phoible can spell, the bundle the program works out (the segment's values,
then each mark's effects in written order; data/tools/phone_bundles.py) must be
the table's row, apart from the exceptions listed below with their reasons.
An exception that agrees again, or can no longer be spelled, is an error too,
so the list stays true. And the rule by which the generator composes the
inventories' other sequences must give PHOIBLE's own diphthongs and
triphthongs (with a contour as 0) exactly. With --program, `tarnwick features`
must read every compared spelling, to the same bundle. Exit status 0 when all holds, 1 when not, 77 (skip)
when PHOIBLE's tables are not beside the project.
"""
import csv
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
PROJECT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(PROJECT, "data", "tools"))
from chart_files import read_lines, split_fields  # noqa: E402
from make_phoible_chart import sequence_values, single_values  # noqa: E402
from phone_bundles import Tables  # noqa: E402

DEFAULT_SOURCE = os.path.join(os.path.dirname(PROJECT), "shared", "cases", "raw", "phoible", "FEATURES")
CHART = os.path.join(PROJECT, "data", "phoible", "OLDFEAT.TXT")
TABLE = os.path.join(PROJECT, "data", "phoible", "DIACRITICS.TXT")
SKIPPED = 77

# A mark's effect is the same on every letter; PHOIBLE's values of these
# segments need one that depends on the letter, or come from a segment whose
# voicing contour the chart writes as 0.
LOWERED_FRICATIVE = "the lowering mark has no effect (it changes nothing in 23 of PHOIBLE's 24 segments with it); " \
    "PHOIBLE reads the lowered fricative β̞ as an approximant"
CLICK_WITH_RELEASE = "ɡ + click + kx is a segment of PHOIBLE's special table, where it has a voicing contour (+,-), " \
    "0 here, and -retractedTongueRoot/-advancedTongueRoot; PHOIBLE's segment with the ejective mark has + and 0, 0"
PALATAL_PALATALISED = "the palatalised mark gives back + as in 77 of PHOIBLE's 79 segments with it; " \
    "on the palatals c and cç PHOIBLE keeps back -"
EXCEPTIONS = {
    "β̞": LOWERED_FRICATIVE, "β̞ː": LOWERED_FRICATIVE, "β̞ʲ": LOWERED_FRICATIVE, "β̞ˠ": LOWERED_FRICATIVE,
    "ɡʘkxʼ": CLICK_WITH_RELEASE, "ɡǀkxʼ": CLICK_WITH_RELEASE, "ɡǁkxʼ": CLICK_WITH_RELEASE + "; and -lateral",
    "ɡǃkxʼ": CLICK_WITH_RELEASE, "ɡǂkxʼ": CLICK_WITH_RELEASE,
    "cʲ": PALATAL_PALATALISED, "cc\u0327\u02b2": PALATAL_PALATALISED,  # cçʲ, ç as c + U+0327 as PHOIBLE writes it
    "ɶ̝": "the raising mark has no effect, as PHOIBLE's notes say of it; PHOIBLE gives ɶ̝ front -",
    "ʔ̬": "the voiced mark gives periodicGlottalSource +; PHOIBLE leaves ʔ̬ voiceless",
}


def published_segments(folder):
    with open(os.path.join(folder, "phoible-segments-features.tsv"), encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f, delimiter="\t"))
    names = rows[0][1:]
    return names, [(r[0], dict(zip(names, r[1:]))) for r in rows[1:]]


def compare(tables, names, segments):
    """(spellings compared, how many through marks, {segment: [(feature, PHOIBLE, chart)]})."""
    compared, through_marks, differences = [], 0, {}
    for symbol, values in segments:
        if any("," in v for v in values.values()):
            continue
        bundle = tables.bundle(symbol)
        if bundle is None:
            continue
        compared.append(symbol)
        through_marks += bool(tables.encode(symbol)[1])
        diff = [(n, values[n], bundle[n]) for n in names if values[n] != bundle[n]]
        if diff:
            differences[symbol] = diff
    return compared, through_marks, differences


def letter_tables(tables):
    """The chart's segments of PHOIBLE's own making (last field component or
    special): what the generator composes a sequence of letters from."""
    kept = [split_fields(line)[0] for line in read_lines(CHART)[2:-1]
            if split_fields(line)[-1] in ("component", "special")]
    return Tables(tables.names, [(s, tables.segments[s]) for s in kept], tables.marks.items())


def vowel_sequence_differences(tables, names, segments):
    """PHOIBLE's diphthongs and triphthongs, composed by the rule that makes the
    chart's sequences, against PHOIBLE's values with each contour as 0:
    (how many compared, [(segment, [(feature, PHOIBLE, rule)])])."""
    letters = letter_tables(tables)
    compared, differences = 0, []
    for symbol, values in segments:
        bare = [c for c in symbol if c not in letters.marks]
        if len(bare) < 2 or not all(c in letters.segments and letters.segments[c]["syllabic"] == "+" for c in bare):
            continue
        composed = sequence_values(names, symbol, letters)
        published = single_values(names, values)
        compared += 1
        diff = [(n, published[n], composed[n]) for n in names if published[n] != composed[n]]
        if diff:
            differences.append((symbol, diff))
    return compared, differences


def program_bundles(program, symbols):
    """{symbol: {feature: value}} as `tarnwick features --matrix` gives them for
    the symbols it can use, with its exit status."""
    folder = tempfile.mkdtemp(prefix="phoible_agreement_")
    try:
        path = os.path.join(folder, "segments.inv")
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write("".join(s + "\r\n" for s in symbols) + "NoMorePhones\r\n")
        run = subprocess.run([program, "features", "--matrix", "--features", CHART, "--diacritics", TABLE, path],
                             capture_output=True, text=True, encoding="utf-8", errors="replace")
        rows = [line.split("\t") for line in run.stdout.splitlines()]
        names = rows[0][1:] if rows else []
        return {row[0]: dict(zip(names, row[1:])) for row in rows[1:]}, run.returncode
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main(argv):
    options = dict(zip(argv[::2], argv[1::2]))
    source = options.get("--source", DEFAULT_SOURCE)
    if not os.path.isfile(os.path.join(source, "phoible-segments-features.tsv")):
        print(f"phoible_chart_agreement: no PHOIBLE feature tables in {source}; skipped")
        return SKIPPED
    tables = Tables.from_files(CHART, TABLE)
    names, segments = published_segments(source)
    problems = []
    if tables.names != names:
        problems.append(f"the chart's features {tables.names} are not PHOIBLE's {names}")
    compared, through_marks, differences = compare(tables, names, segments)
    for symbol, diff in differences.items():
        if symbol not in EXCEPTIONS:
            problems.append(f"{symbol}: (feature, PHOIBLE, chart) {diff}")
    for symbol in EXCEPTIONS:
        if symbol not in differences:
            problems.append(f"{symbol} is listed as an exception but " +
                            ("agrees now" if symbol in compared else "is not compared"))
    sequences, sequence_differences = vowel_sequence_differences(tables, names, segments)
    if sequences < 100:
        problems.append(f"only {sequences} of PHOIBLE's vowel sequences found to compare")
    for symbol, diff in sequence_differences:
        problems.append(f"{symbol} composed as a sequence: (feature, PHOIBLE, chart) {diff}")
    if "--program" in options:
        # The program must read every compared spelling, and to the same bundle
        # as the rules above, so that the comparison is the program's.
        bundles, status = program_bundles(options["--program"], compared)
        unusable = [s for s in compared if s not in bundles]
        disagreeing = [s for s in compared if s in bundles and bundles[s] != tables.bundle(s)]
        if status != 0 or unusable:
            problems.append(f"tarnwick features (exit {status}) can't use: {unusable[:5]}")
        if disagreeing:
            problems.append(f"tarnwick features gives other bundles for: {disagreeing[:5]}")
    print(f"phoible_chart_agreement: {len(compared)} segments compared ({through_marks} through marks), "
          f"{len(differences)} differ, {len(EXCEPTIONS)} listed as exceptions; "
          f"{sequences} vowel sequences composed, {len(sequence_differences)} differ")
    for p in problems:
        print("phoible_chart_agreement: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
