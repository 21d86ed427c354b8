#!/usr/bin/env python3
"""PHOIBLE's inventories read with each bundled chart, UPSID spelled by either column.

Usage: python3 tests/data_tools/phoible_coverage_figures.py --program PATH [--raw DIR]

Reads PHOIBLE's raw inventories as data/tools/phoible_coverage.py reads them,
UPSID's once by its Phoneme column and once by its PhonemeNew column, and has
the program check them with the default chart and with the PHOIBLE chart. The
number of inventories read with no unusable phoneme must be the figure
data/README.md gives for that chart and column. With PhonemeNew, the spellings
that column was found to lose must be in the inventories, as read, and usable
with both charts; the tone letters with a downstep arrow must be left out.
Exit status 0 when all holds, 1 when not, 77 (skip) when the raw data is not
beside the project.
"""
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True
PROJECT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(PROJECT, "data", "tools"))
from phoible_coverage import CHARTS, DEFAULT_RAW, SOURCES, load_inventories, measure  # noqa: E402

SKIPPED = 77

# (chart, UPSID column, inventories of 1,654 read with no unusable phoneme)
FIGURES = [
    ("default", "Phoneme", 1608),
    ("default", "PhonemeNew", 1607),
    ("phoible", "Phoneme", 1654),
    ("phoible", "PhonemeNew", 1653),
]

# PhonemeNew's spellings once lost, as the script writes them (rr is *R, a last
# ʔ is ˀ, a doubled mark is written once, ɖʂ is ɖʐ).
ONCE_LOST = ["*R", "ⁿ̠dʒ", "ⁿ̪d̪", "ⁿ̪t̪", "ŋ͡mɡ͡b", "kˀ", "pˀ", "sˀ", "ʼm", "ʼn", "ɖʐ", "ɟʑ", "cɕʰ"]
DOWNSTEPPED = "↓˦"


def read_whole(program, chart, inventories):
    """(inventories read with no unusable phoneme, {unusable symbol})."""
    folder = tempfile.mkdtemp(prefix="phoible_coverage_figures_")
    try:
        results = measure(program, os.path.join(CHARTS[chart], "OLDFEAT.TXT"),
                          os.path.join(CHARTS[chart], "DIACRITICS.TXT"), inventories, folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return sum(1 for _, _, bad in results if not bad), {s for _, _, bad in results for s in bad}


def main(argv):
    options = dict(zip(argv[::2], argv[1::2]))
    raw = options.get("--raw", DEFAULT_RAW)
    if not all(os.path.isfile(os.path.join(raw, f)) for _, files, _ in SOURCES for f in files):
        print(f"phoible_coverage_figures: PHOIBLE's inventories are not all in {raw}; skipped")
        return SKIPPED
    program = options.get("--program", "")
    if not os.access(program, os.X_OK):
        print(f"phoible_coverage_figures: no program at '{program}' (pass --program)")
        return 1
    problems = []
    read = {column: load_inventories(raw, False, column)[0] for column in ("Phoneme", "PhonemeNew")}
    written = {column: {p for _, _, phonemes in inventories for p in phonemes} for column, inventories in read.items()}
    for symbol in ONCE_LOST:
        if symbol not in written["PhonemeNew"]:
            problems.append(f"{symbol} is not in the inventories read with PhonemeNew")
    if any(DOWNSTEPPED in phonemes for phonemes in written.values()):
        problems.append(f"{DOWNSTEPPED} is written as a phoneme; tone letters are left out")
    for chart, column, want in FIGURES:
        whole, unusable = read_whole(program, chart, read[column])
        print(f"phoible_coverage_figures: {chart} chart, UPSID's {column}: {whole:,} of {len(read[column]):,} "
              f"inventories read whole ({100.0 * whole / len(read[column]):.1f}%)")
        if whole != want:
            problems.append(f"{chart} chart, {column}: {whole} inventories read whole, data/README.md says {want}")
        if column == "PhonemeNew":
            lost = [s for s in ONCE_LOST if s in unusable]
            if lost:
                problems.append(f"{chart} chart, {column}: still unusable: {' '.join(lost)}")
    for p in problems:
        print("phoible_coverage_figures: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
