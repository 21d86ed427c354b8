#!/usr/bin/env python3
"""Other spellings of one segment get its feature bundle from both bundled charts.

Usage: python3 tests/data_tools/spelling_bundles.py --program PATH

Each case names a chart, a spelling and another spelling of the same segment
(or, marked "differs", of another one); `tarnwick features --matrix` must read
both and give them the same bundle (a different one). The spellings are those
that the charts' composed and respelled segments add for PHOIBLE's
inventories: a superscript nasal for prenasalisation, the tie bars of a
labial-velar, ʼ ʷ ʱ before a letter, ʔ with a sonorant, a long first part of a
diphthong. Exit status 0 when all holds, 1 when not.
"""
import os
import shutil
import subprocess
import sys
import tempfile

PROJECT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHARTS = {"default": os.path.join(PROJECT, "data"), "phoible": os.path.join(PROJECT, "data", "phoible")}
SAME, DIFFERS = "same", "differs"

# (chart, spelling, other spelling, same or differs, why)
CASES = [
    ("default", "ⁿd", "nd", SAME, "a superscript nasal before the letter is prenasalisation"),
    ("default", "ⁿd", "d", DIFFERS, "prenasalised d is nasal"),
    ("default", "ⁿ̠dʒ", "n̠d̠ʒ", SAME, "the retracted mark on ⁿ before a postalveolar"),
    ("default", "ⁿ̪d̪", "n̪d̪", SAME, "the dental mark on ⁿ"),
    ("default", "ⁿq", "ɴq", SAME, "ⁿ before a uvular"),
    ("default", "ŋ͡mɡ͡b", "ŋmɡb", SAME, "the tie bars of the labial-velars"),
    ("default", "ŋɡmb", "ŋmɡb", SAME, "a labial-velar by its velar and labial halves"),
    ("default", "cɕʰ", "t͡ɕʰ", SAME, "the alveolo-palatal affricate with the palatal stop letter"),
    ("default", "ɲɟʑ", "ndʑ", SAME, "its prenasalised spelling"),
    ("default", "t̰ʃ̰", "t͡ʃ̰", SAME, "the creaky mark on the stop letter"),
    ("default", "ɡʟ", "ɡˡ", SAME, "a velar released into the velar lateral"),
    ("default", "ʼm", "ˀm", SAME, "the ejective mark before a sonorant is glottalisation"),
    ("default", "ʼm", "mʼ", DIFFERS, "an ejective m would be voiceless"),
    ("default", "ʷr", "rʷ", SAME, "a mark before the letter has its effect"),
    ("default", "ʱm", "mʱ", SAME, "a mark before the letter has its effect"),
    ("default", "ʔw", "ˀw", SAME, "ʔ before a sonorant is glottalisation"),
    ("default", "jʔ", "jˀ", SAME, "ʔ after a sonorant is glottalisation"),
    ("default", "nr", "r̃", SAME, "a prenasalised sonorant is not told from a nasalised one"),
    ("default", "aːu", "au", SAME, "a long first part: a falling diphthong, long"),
    ("default", "iːɛ", "iɛ̯", SAME, "a long first part is the nucleus"),
    ("default", "iːɛ", "iɛ", DIFFERS, "iɛ rises"),
    ("phoible", "ⁿd", "nd", SAME, "prenasalisation is PHOIBLE's nd"),
    ("phoible", "ⁿd", "dⁿ", DIFFERS, "nasal release is another segment"),
    ("phoible", "ⁿq", "ɴq", SAME, "ⁿ stands for the nasal letter PHOIBLE writes"),
    ("phoible", "ŋ͡mɡ͡b", "ŋmɡb", SAME, "PHOIBLE writes no tie bars"),
    ("phoible", "l̴", "lˠ", SAME, "the tilde through the letter is velarisation"),
]


def bundles(program, chart, symbols):
    """{symbol: feature values} for the symbols `tarnwick features --matrix` reads, and its exit status."""
    folder = tempfile.mkdtemp(prefix="spelling_bundles_")
    try:
        path = os.path.join(folder, "spellings.inv")
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write("".join(s + "\r\n" for s in symbols) + "NoMorePhones\r\n")
        run = subprocess.run([program, "features", "--matrix", "--features", os.path.join(CHARTS[chart], "OLDFEAT.TXT"),
                              "--diacritics", os.path.join(CHARTS[chart], "DIACRITICS.TXT"), path],
                             capture_output=True, text=True, encoding="utf-8", errors="replace")
        rows = [line.split("\t") for line in run.stdout.splitlines()]
        return {row[0]: row[1:] for row in rows[1:]}, run.returncode
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main(argv):
    options = dict(zip(argv[::2], argv[1::2]))
    program = options.get("--program", "")
    if not os.access(program, os.X_OK):
        print(f"spelling_bundles: no program at '{program}' (pass --program)")
        return 1
    problems = []
    for chart in CHARTS:
        cases = [c for c in CASES if c[0] == chart]
        symbols = list(dict.fromkeys(s for _, a, b, _, _ in cases for s in (a, b)))
        read, status = bundles(program, chart, symbols)
        unread = [s for s in symbols if s not in read]
        if status != 0 or unread:
            problems.append(f"{chart} chart: tarnwick features (exit {status}) can't use {' '.join(unread)}")
        for _, a, b, relation, why in cases:
            if a in read and b in read and (read[a] == read[b]) != (relation == SAME):
                wanted = "the same bundle" if relation == SAME else "different bundles"
                problems.append(f"{chart} chart: {a} and {b} should have {wanted} ({why})")
    for p in problems:
        print("spelling_bundles: " + p)
    print(f"spelling_bundles: {len(CASES)} cases, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
